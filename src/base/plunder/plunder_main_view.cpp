/*
 * Fills the plunder entry screen from the managers' stores and turns its buttons into requests or
 * other windows. Showing it asks for fresh data, and the replies come back as events that redraw
 * the screen, so the texts are written on a reply and not on show. While an enemy is on offer, a
 * timer keeps the remaining time current and drops back to the plain search state when the offer
 * ends. A successful search closes the window, and so do guide steps that don't concern it.
 */
#include "base/plunder/plunder_main_view.h"

#include "base/home_base/main_home_base_panel_manager.h"
#include "base/plunder/guide_close_rule.h"
#include "base/plunder/plunder_manager.h"
#include "base/plunder/season_manager.h"
#include "base/skill_cards/skill_preparation_manager.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "core/util/screen_adaptation.h"
#include "engine/ui/rect_transform.h"
#include "lobby/guide/guide_events.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/shell/lobby_navigation.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kOffSeasonTitle = 11033;
constexpr int kSeasonTitle = 11034;
constexpr int kPlunderGuide = 1116;
constexpr const char* kSearchLabel = "content/middle/searchBtn/searchBtnLabel";
constexpr const char* kRefreshTime = "content/middle/searchBtn/nextRefreshTime";
constexpr const char* kDeployGrid = "content/middle/deployInfo/deployinfoGrid";

// The managers' records, read where they are used rather than held by the window (`plunderData`, the plunder
// manager's `m_PlunderData`; `seasonData`), so the window has no InitData step.
PlunderData& Plunder() { return PlunderManager::Instance().Data(); }
SeasonData& Seasons() { return SeasonManager::Instance().Data(); }

}  // namespace

// Children are found by path where they are used, so binding them needs no initViewVar step of its own.
void PlunderMainView::OnLoadComplete() {
    Utils::AdaptRectByScreenRate(RectTransform::Of(*Get("content/middle/rectMask/Image")));
    BindClick("content/backContent/btnReturn", &PlunderMainView::CloseSelf);
    BindClick("content/middle/searchBtn", &PlunderMainView::OnClickSearchBtn);
    const auto openRanks = [] { UIManager::OpenWindow(WindowModel::SeasonRankInfoView); };
    BindClick("content/middle/funcIconContent/rankRewardBtn", openRanks);
    BindClick("content/bottom/rankInfoContent", openRanks);
    // The season board belongs to the leaderboards; its button waits for their window.
    SetActive("content/middle/funcIconContent/rankLeaderBordBtn",
              UIManager::IsRegistered(WindowModel::LeaderBoardMainView));
    BindClick("content/middle/funcIconContent/rankLeaderBordBtn",
              [] { OpenFeatureWindow(WindowModel::LeaderBoardMainView, {static_cast<int>(md::LB_TYPE_RANK_LVRANK)}); });
    BindClick("content/bottom/btnGrid/defendHistoryBtn",
              [] { UIManager::OpenWindow(WindowModel::PlunderDefendRecordView); });
    BindClick("content/bottom/btnGrid/reviseDefendBtn", &PlunderMainView::OnClickReviseDefendBtn);
    BindClick("content/bottom/btnGrid/skillConfigBtn",
              [] { OpenFeatureWindow(WindowModel::PlunderSkillSettingConfigView); });
    // Unbound with the window (`unBindObj`).
    BindRedDot("content/bottom/btnGrid/defendHistoryBtn/RedDotItem", RedDotID::militarybase_attck_record);
    // Its AddEvent; the window's end is its RemoveEvent.
    Listen(kGetLootInfoSuccess, &PlunderMainView::UpdateView);
    // The event's string has no use here, so the lambda drops it. Loot and season replies may come
    // in either order, and each redraws everything from what the stores hold by then.
    Listen(kGetSeasonDataSucc, [this](const std::string&) { UpdateView(); });
    Listen(kGuideStateChange, &PlunderMainView::OnGuideStateChange);
}

void PlunderMainView::OnShow() { WaitFor(ShowAsync()); }

Task<> PlunderMainView::ShowAsync() {
    co_await SkillPreparationManager::Instance().SendToGetBuildSKillCardData();
    // Closed while the card data came: there is no window left to fill or to guide.
    if (IsDestroy()) co_return;
    PlunderManager::Instance().GetLootInfo();
    // Loot info is asked for on each show, season data only while none is held; with it held, the
    // loot reply alone brings the redraw.
    if (!SeasonManager::Instance().IsInitMineSeasonData()) SeasonManager::Instance().GetMineSeasonData();
    RegistGuideNode();
}

// Gives two guide steps the same actions as the buttons they point at. The guide is started last,
// when both nodes are registered.
void PlunderMainView::RegistGuideNode() {
    GuideManager& guide = GuideManager::Instance();
    guide.RegistGuideNode(EGuideID::SLG_1116030, Get("content/bottom/btnGrid/skillConfigBtn"),
                          Own<>([] { OpenFeatureWindow(WindowModel::PlunderSkillSettingConfigView); }));
    guide.RegistGuideNode(EGuideID::SLG_1116100, Get("content/backContent/btnReturn"), Own<>([this] { CloseSelf(); }));
    guide.TryStartGuide(false);
}

void PlunderMainView::UpdateView() {
    UpdateSeasonInfo();
    UpdateSearchBtn();
    UpdateDeployInfo();
}

void PlunderMainView::UpdateSeasonInfo() {
    const bool off = Seasons().IsBenned();
    SetText("content/middle/titleText", LanguageManager::Instance().GetText(off ? kOffSeasonTitle : kSeasonTitle));
    SetActive("content/middle/rankTimeText", !off);
    if (!off) SetText("content/middle/rankTimeText", Seasons().GetSeasonShowTimeStr());
    SetText("content/bottom/rankInfoContent/rankScore", "积分：" + std::to_string(Plunder().GetCurLvRankScore()));
    // Null while the store has no own season entry, which leaves the rank name blank. The name
    // comes from the season store, but the score and badge come from the plunder store.
    const SeasonPlayerData* mineSeasonInfo = Seasons().GetMineSeasonInfo();
    SetText("content/bottom/rankInfoContent/rankName", mineSeasonInfo ? mineSeasonInfo->GetRankName() : std::string());
    rankIconView->UpdateView(Plunder().GetCurRankItemData());
}

void PlunderMainView::UpdateDeployInfo() {
    // Each first value is also the name of a child node under the grid, so it must match the
    // layout exactly. A row with an empty text is hidden.
    const std::pair<const char*, std::string> texts[] = {
        {"deployLevelText", PlunderData::GetDeployBuildLevelStr()},
        {"plunderRateText", PlunderData::GetLootRateStr()},
        {"plunderLimiteText", PlunderData::GetLootLimiteStr()},
    };
    for (const auto& [name, text] : texts) {
        const std::string path = std::string(kDeployGrid) + "/" + name;
        SetActive(path, !text.empty());
        SetText(path, text);
    }
    // Rows may just have been shown or hidden, so the grid is laid out again after the loop.
    RectTransform::Of(*Get(kDeployGrid)).RebuildLayout();
}

void PlunderMainView::UpdateSearchBtn() {
    // Hidden first, so that the two early returns below leave no old time on screen; only an enemy
    // on offer brings it back.
    SetActive(kRefreshTime, false);
    const bool off = Seasons().IsBenned();
    SetInteractable("content/middle/searchBtn", !off);
    if (off) return SetText(kSearchLabel, "休赛中");
    if (!Plunder().HasMathchResult()) return SetText(kSearchLabel, "搜索敌人");
    StartTimerID();
    SetActive(kRefreshTime, true);
    SetText(kSearchLabel, "查看敌人");
}

// Can be called with no timer running: -1 marks none, and only ids above 0 are stopped.
void PlunderMainView::ClearTimerID() {
    if (secondTimerId > 0) StopTimer(secondTimerId);
    secondTimerId = -1;
}

void PlunderMainView::StartTimerID() {
    // Each redraw with an enemy on offer comes through here, so the old timer must go first or a
    // second one would tick beside it.
    ClearTimerID();
    if (Plunder().HasMathchResult()) secondTimerId = StartTimer(0, &PlunderMainView::OnSecondTimer, true, 1);
}

void PlunderMainView::OnSecondTimer() {
    // The offer can run out between two ticks; the button is then redrawn without the time.
    if (!Plunder().HasMathchResult()) return UpdateSearchBtn();
    SetText(kRefreshTime, Plunder().GetMatchCDLeftTimeTip());
}

Task<> PlunderMainView::OnClickSearchBtn() {
    // Read before the request, because the reply overwrites the stored match and would hide
    // whether an enemy was already on offer. An earlier offer leads straight to the enemy's
    // details, a new one to the search window.
    const bool hadMatch = Plunder().HasMathchResult();
    const bool matched = co_await PlunderManager::Instance().ReqMatchEnemy(false);
    // The request also yields false while another match is on its way, so a second tap opens
    // nothing. The window may have closed during the wait, hence the second test.
    if (!matched || IsDestroy()) co_return;
    UIManager::OpenWindow(hadMatch ? WindowModel::PlunderEnemyDetailView : WindowModel::PlunderSearchView);
    CloseSelf();
}

void PlunderMainView::OnClickReviseDefendBtn() {
    // With the command centre available the line-up opens over this window, which stays; otherwise
    // the repair window opens and this one closes.
    if (MainHomeBasePanelManager::Instance().data.GetBuildAvailableByBuildType(kCommandCentreBuildId)) {
        return OpenFeatureWindow(WindowModel::DeployMainView);
    }
    OpenFeatureWindow(WindowModel::HomeBaseFixPop, {kCommandCentreBuildId});
    CloseSelf();
}

void PlunderMainView::OnGuideStateChange(EGuideID step) {
    if (step == EGuideID::SLG_1120100) return;
    // Steps of the plunder guide must not close the window, since that guide points at buttons on
    // it.
    if (!IsStepOfGuide(step, kPlunderGuide)) CloseSelf();
}

}  // namespace wk
