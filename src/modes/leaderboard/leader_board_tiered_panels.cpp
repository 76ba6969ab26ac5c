#include "modes/leaderboard/leader_board_tiered_panels.h"

#include "base/plunder/rank_icon.h"
#include "base/plunder/season_manager.h"
#include "core/game_const.h"
#include "modes/leaderboard/rank_reward_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

RankRewardManager& Bands() { return RankRewardManager::Instance(); }
SeasonData& Seasons() { return SeasonManager::Instance().Data(); }
constexpr const char* kLeftTime = "rankListContent/leftTimeContent/leftTimeText";

}  // namespace

// The tier's record is taken with the selection, before the base's set-up rather than after it, so that no step of the
// page ever finds the selection without its record. The extra children (initViewVar) are reached by path where used.
void LeaderBoardTieredPanel::Init(LeaderBoardPanelBaseData& data) {
    SelectTier(InitSelection());
    dynamic_cast<LeaderBoardCombatPanelData&>(data).setCurShowRankID(selectRankID);
    // The shared board template hides its tier parts, which the untiered boards do without.
    for (const char* part :
         {"rankLevelContent", "rankListContent/leftTimeContent", "rankListContent/scrollTitleContent"})
        SetActive(Path(part), true);
    SetActive(Path("rankListContent/btnShowReward"), HasRewardWindow());
    LeaderBoardBasePanel::Init(data);
    // The tiers are the rows of their table, so none is empty: the list only keeps an index within their count.
    selectRankLevelScroll.Show(TierCount(), [this](LeaderBoardSelectRankLevelItem& cell, int index) {
        cell.SetClickCallBack([this](int tierId) { onSelectLevel(tierId); });
        FillTierCell(cell, index);
    });
    RedrawSelector();
}

void LeaderBoardTieredPanel::addEvent() {
    LeaderBoardBasePanel::addEvent();
    BindClick(Path("rankLevelContent/selectRankLevelBtn"), [this] {
        selectIsExtend = !selectIsExtend;
        RedrawSelector();
    });
    BindClick(Path("rankLevelListBox"), [this] {
        selectIsExtend = false;
        RedrawSelector();
    });
    BindClick(Path("rankListContent/btnShowReward"), &LeaderBoardTieredPanel::OpenRewards);
    timerId = ShowEverySecond(*this, Path(kLeftTime), [this] { return Tiered().getLeftTimeStr(); });
}

// The season panel's badge (its RankIcon) is a widget of its node and ends with it, as events are removed only when
// the panel is destroyed.
void LeaderBoardTieredPanel::removeEvent() {
    LeaderBoardBasePanel::removeEvent();
    StopTimer(std::exchange(timerId, 0));
}

void LeaderBoardTieredPanel::OnClickSelectRegionBtn() {
    if (!Get(Path("rankLevelListBox"))->ActiveSelf()) return;
    selectIsExtend = !selectIsExtend;
    RedrawSelector();
}

void LeaderBoardTieredPanel::updateRankView(md::LB_TYPE type) {
    if (type != Data().getLbType()) return;
    LeaderBoardBasePanel::updateRankView(type);
    SetText(Path("rankListContent/scrollTitleContent/titlle3"), ColumnTitle());
    const bool stamped = GameConst::ClientType != EBuildType::Master;
    SetActive(Path("rankListContent/leftTimeStamp"), stamped);
    if (stamped) SetText(Path("rankListContent/leftTimeStamp"), Tiered().getEndTimeStampStr());
}

void LeaderBoardTieredPanel::updateMineItemView() {
    const bool inTier = Tiered().mineInCurShowRank();
    if (inTier) LeaderBoardBasePanel::updateMineItemView();
    SetActive(Path("rankListContent/mineContent/mineItem"), inTier);
    SetActive(Path("rankListContent/mineContent/noRankTip"), !inTier);
}

void LeaderBoardTieredPanel::SelectTier(int tierId) {
    selectRankID = tierId;
    hasRankItemData = TakeRankItemData(tierId);
}

void LeaderBoardTieredPanel::RedrawSelector() {
    SetActive(Path("rankLevelListBox"), selectIsExtend);
    // A stored selection whose tier has left the tables cannot be drawn.
    if (!hasRankItemData) return;
    SetText(Path("rankLevelContent/selectRankLevelBtn/rankLevel"), TierName());
    Get(Path("rankLevelContent/selectRankLevelBtn/selectIcon"))
        ->SetLocalEulerAngles({0, 0, selectIsExtend ? 180.f : 0.f});
    // The one badge; the panel's template has no second, undrawn one (curRankIcon2).
    DrawBadge(Path("rankLevelContent/rankIconContent/curRankIcon"));
    const int index = IndexOf(selectRankID);
    if (index >= 0 && index < TierCount()) selectRankLevelScroll.ScrollTo(index);
}

void LeaderBoardTieredPanel::onSelectLevel(int tierId) {
    selectIsExtend = false;
    MarkSelected(tierId);
    SelectTier(tierId);
    RedrawSelector();
    selectRankLevelScroll.Refresh();
    LeaderBoardCombatPanelData& data = Tiered();
    data.setCurShowRankID(tierId);
    if (data.hasDataForRankID(tierId)) return updateRankView(data.getLbType());
    data.pullDataWithRankID(tierId);
}

int LeaderBoardCombatPanel::InitSelection() {
    Bands().initSelectRankID();
    return Bands().getSelectRankID();
}

int LeaderBoardCombatPanel::TierCount() { return static_cast<int>(Bands().getRankRewardsList().size()); }

int LeaderBoardCombatPanel::IndexOf(int tierId) { return Bands().getIndexByRankID(tierId); }

void LeaderBoardCombatPanel::MarkSelected(int tierId) { Bands().setItemDataRankSelected(tierId); }

void LeaderBoardCombatPanel::FillTierCell(LeaderBoardSelectRankLevelItem& cell, int index) {
    cell.SetItemData(*Bands().getRankRewardsList().at(index), index);
}

bool LeaderBoardCombatPanel::TakeRankItemData(int tierId) {
    rankItemData = Bands().getRankRewardItemData(tierId);
    return rankItemData;
}

std::string LeaderBoardCombatPanel::TierName() { return rankItemData->getName(); }

void LeaderBoardCombatPanel::DrawBadge(const std::string& image) {
    SetSprite(image, rankItemData->getIconPath(), {.nativeSize = true});
}

std::string LeaderBoardCombatPanel::ColumnTitle() {
    return rankItemData ? "战力\n(" + rankItemData->getCombatIntervalStr() + ")" : "战力";
}

void LeaderBoardCombatPanel::OpenRewards() {
    UIManager::OpenWindow(WindowModel::RankRewardInfoView, {Bands().getSelectRankID()});
}

void LeaderBoardCombatPanel::OnClickToRegionBtn() {
    SetActive(Path("rankListContent/btnShowReward"), Data().getLbRegionType() == md::LB_REGION_TYPE_UNKNOWN);
}

int LeaderBoardSeasonRankPanel::InitSelection() {
    Seasons().initSelectRankID();
    return Seasons().getSelectRankID();
}

int LeaderBoardSeasonRankPanel::TierCount() { return static_cast<int>(Seasons().GetRankInfoList().size()); }

int LeaderBoardSeasonRankPanel::IndexOf(int tierId) { return Seasons().getIndexByRankID(tierId); }

void LeaderBoardSeasonRankPanel::MarkSelected(int tierId) { Seasons().setItemDataRankSelected(tierId); }

void LeaderBoardSeasonRankPanel::FillTierCell(LeaderBoardSelectRankLevelItem& cell, int index) {
    cell.SetItemDataForSeasonRank(Seasons().GetRankInfoList().at(index), index);
}

bool LeaderBoardSeasonRankPanel::TakeRankItemData(int tierId) {
    rankItemData = Seasons().GetRankInfo(tierId);
    return rankItemData;
}

std::string LeaderBoardSeasonRankPanel::TierName() { return rankItemData->GetName(); }

void LeaderBoardSeasonRankPanel::DrawBadge(const std::string& image) {
    const auto rankIconView = GetWidget<RankIcon>(image);
    rankIconView->UpdateView(rankItemData);
}

std::string LeaderBoardSeasonRankPanel::ColumnTitle() {
    const std::string range = rankItemData ? rankItemData->GetRankScoreStr() : std::string();
    // A rank without a score range names the column alone rather than show empty brackets.
    return range.empty() ? "排位分" : "排位分\n(" + range + ")";
}

void LeaderBoardSeasonRankPanel::OpenRewards() { UIManager::OpenWindow(WindowModel::SeasonRankInfoView); }

/// The season's rank window belongs to the season feature; the button waits for it.
bool LeaderBoardSeasonRankPanel::HasRewardWindow() const {
    return UIManager::IsRegistered(WindowModel::SeasonRankInfoView);
}

}  // namespace wk
