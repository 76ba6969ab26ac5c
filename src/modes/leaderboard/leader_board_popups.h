#pragma once

#include "modes/leaderboard/leader_board_cells.h"
#include "modes/leaderboard/rank_reward_manager.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// A fight-value tier of the reward window's strip. Like the stage cell below, it reads its record as it fills and
/// keeps none (`itemData`); the band keeps only its id for the press. Its chosen look is the whole selectContent, so
/// the selectIcon inside it needs no drawing of its own.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class RankRewardIconItem : public ListItem {
public:
    void SetItemData(const RankRewardItemData& tier, int index);
    void SetClickCallBack(std::function<void(int)> handler) { mClickHandler = std::move(handler); }
    bool HasClickCallBack() const { return static_cast<bool>(mClickHandler); }

private:
    void OnInit() override;

    int tierId_ = 0;
    std::function<void(int)> mClickHandler;
};

/// A place range of a tier with what it pays.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class RankRewardShowItem : public ListItem {
public:
    void SetItemData(const RankRewardShowStageData& stage, int index);
};

/// The fight-value tiers and what each range of places in a tier earns. Argument, optional: the tier to open on.
class RankRewardInfoView : public UIWindowBase {
public:
    void onSelectIconItem(int tierId);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override { curIconItemData = nullptr; }

    /// The band whose stages are listed; none before the first choice.
    const RankRewardItemData* curIconItemData = nullptr;
    CellList<RankRewardIconItem> iconScroll{this, "content/IconListContent/iconScroll"};
    CellList<RankRewardShowItem> rewardScrollView{this, "content/rewardDetailContent/rewardScrollView"};
    int initRankID = 1;
};

/// Picks a province and one of its cities; confirming reports the city and hands it to the opener.
/// Arguments: a callback with the city id, optionally empty.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class SelectRegionView : public UIWindowBase {
public:
    void ShowCities();
    void OnProvinceChosen(const std::string& name, int id);
    void OnCityChosen(const std::string& name, int id);
    void OnSure();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;

    CellList<SelectRegionItem> selectRankLevelScroll{
        this, "Win/center/province/provinceListBox/provinceListContent/selectRankLevelScroll"};
    CellList<SelectRegionItem> cityLevelScroll{this, "Win/center/city/cityListBox/cityListContent/cityLevelScroll"};
    int nowRegionID = 1001;
    int nowProvinceID = 1;
    Delegate<int> onSure;
};

}  // namespace wk
