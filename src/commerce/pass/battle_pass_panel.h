#pragma once

#include <string>

#include "commerce/pass/track_pass_view.h"
#include "proto/commerce/ctl_activitybattlepass.pb.h"

namespace wk {

/// An activity pass counted in login days, opened from a turntable with its pass group: a free track, two bought
/// ones, the login days so far and the time left. Its level rows (`ActivityPassCheckViewItem`, a cell
/// `ActivityPassCheckViewItemBtn` for each track) are the base's; the free and paid tracks' ids (`basePassId`,
/// `pay1PassId`, `pay2PassId`) come from `Tracks`, and the base's redraw stands for `RefreshAll` and `RefreshList`.
/// Like every pass window it hears its events from load to close, not only while shown (`AddEventListener`). Its
/// price widgets (`costLv1`, `costLv2`), list (`mListView`, its rows `itemsDic` filled by `ListViewUpdateFunc`),
/// `OnClickGetAllReward` and `OnShopPanelOpen` are the base's `costItemLv1`, `costItemLv2`, `passItemList`
/// (`OnGetItemByIndex`), `OnClickGetAllBtn` and its closing when the shop opens. The base also binds btnMask,
/// btnReturn, btnGetAll and rectLvBtns (btnFree; btnLv1 with imgGotLv1, btnLv2 with imgGotLv2) and writes textTip; a
/// row draws root, rectExp with imgExp, textLv and its lv, and each cell its btn, rectLocked, rectUnLocked,
/// rectUnLockedButNoBuy, rectGet and item. Rows and cells are their own nodes, so they keep no gameObject,
/// rectTransform or resComp; the store's activityDatas, activityLevelDic and activityMaxLevelDic are the manager's.
class BattlePassPanel : public TrackPassView {
public:
    void OnInit(const Args& args) override;
    void OnDestroy() override;
    void OnLoadComplete() override;
    void InitPropItemBar();
    void RefreshUI();
    /// After a claim or an unlock the list stays where the player scrolled it.
    void BattlePassInfoChangeCallback() override { OnBattlePassDataRefresh(); }
    void OnBattlePassDataRefresh();

private:
    int PassType() const override { return 0; }
    int ActivityGroup() const override { return groupId; }
    void ShowCurrencies() override;
    void RefreshOwn() override { RefreshUI(); }
    std::string LevelLabel(const PassLevelData& level) const override;
    float SegmentFill(const PassLevelData& level) const override;
    int RowShown(const SinglePassData* pass) const override;
    bool OffersUnboughtTracks() const override { return true; }
    bool ClaimedDropsReachedMark() const override { return true; }
    bool ShowsPassDesc() const override { return false; }
    TrackGears Tracks() const override;
    /// The server's record of the free track, which holds the login days, the current day and the reset time.
    const md::ClientActivityBattlePassData* FreeRecord() const;
    void RefreshRestTime(const md::ClientActivityBattlePassData& record);
    void StopTimer();

    int groupId = 110;
    int timerId = 0;
};

}  // namespace wk
