#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "activities/framework/rank_tab.h"
#include "modes/leaderboard/activity_board_page.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// One board of an activity rank window: the name of its tab, the title and score column it shows, and the time
/// range its board is asked for.
struct ActivityRankTab {
    std::string tab;
    std::string title;
    std::string column;
    md::LB_TIME_RANGE range = md::LB_TIME_RANGE_UNKNOWN;
};

/// An activity's boards over one podium, list and own row: a tab a board (no strip for a single board), the rules
/// and a preview of the rank rewards. Each activity names its boards, texts and reward window.
class ActivityRankView : public UIWindowBase {
protected:
    /// The boards, in the order of the rank ids; a single board has no tab strip.
    virtual std::vector<ActivityRankTab> tabNameData() const = 0;
    /// The rank ids, one a tab, in tab order.
    virtual std::vector<int> RankIds() const = 0;
    /// Asks for every board; by default each rank id with its tab's time range.
    virtual void RequestRanks() const;
    /// Language ids of the rules' title and body.
    virtual std::pair<int, int> RulesTexts() const = 0;
    /// Whether the tab previews rank rewards.
    virtual bool ShowsRewardPreview(int /*tab*/) const { return true; }
    /// Whether a single board still shows its one tab.
    virtual bool ShowsSingleTab() const { return false; }
    virtual void OnClickRewardPreviewBtn() = 0;

    /// The tab's rank id: the first when the list is shorter, 0 without any.
    int CurRankId() const;

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

public:
    void InitAndRegistComp();
    void OnGetItemByIndex1(TurTleMatchRankTab& tab, const TurTleMatchRankTab::Entry& entry);
    void RefreshPanel();
    void OnReqRankInfoSucc(md::LB_TYPE type);
    void RefreshRewardTip();
    void OnTabClick(int index, bool isForceUpdate);
    void UpdataTab();
    void UpdateTitle();
    void OnClickInfoBtn();

private:
    int curIndex = 0;
    std::map<int, Ref<Node>> buttonsDic;
    std::vector<int> idList;
    std::vector<ActivityRankTab> tabs_;
    std::vector<TurTleMatchRankTab::Entry> tabNameList;
    /// The board (its rankInfo): podium (topItemGoList, topItemViewList; topRankItem1, topRankItem2, topRankItem3 over
    /// topBg), places (rankScroll, noDataTip), own row (mineContent, mineItem, mineItemView), titlleText, btnInfo,
    /// btnShowReward and the hidden regionalBox, drawn from getTop3Data, getLeftListData and getMineData.
    Child<ActivityBoardPage> board_{this, "LeaderBoardBasePanel"};
    CellList<TurTleMatchRankTab> tabListScroll{this, "tabListScroll", "commonTab"};
};

}  // namespace wk
