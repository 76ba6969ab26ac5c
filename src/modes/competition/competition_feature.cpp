/*
 * Plugs the points competitions into the lobby and the battle tab. One registration call ties the
 * windows to their prefab paths, adds the end-notice step to the pop pipeline, hooks the manager's
 * set-up and data request to their phases, and binds the ports. No state is kept here: the ports
 * ask the single manager afresh at each call, so their answers follow the competitions it holds at
 * that moment.
 */
#include "modes/competition/competition_feature.h"

#include "core/hooks.h"
#include "lobby/launch/launch_ports.h"
#include "lobby/pop_pipeline/pop_pipeline_base_ctrl.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/shell/lobby_slots.h"
#include "modes/competition/competition_views.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

ShortPointCompetitionManager& Competitions() { return ShortPointCompetitionManager::Instance(); }

/// Shows the finish windows of the competitions that ended, one after the other.
struct PopPipelineShortPopNoticePop : PopPipelineBaseCtrl {
    Task<bool> onCondition() override { return FromResult(Competitions().GetPopNoticePage()); }
    Task<> onStart() override {
        Competitions().StartPopNoticePage();
        return UntilReported();
    }
};

// `level` counts from 1 while the check takes an index from 0: level 12 asks about index 11.
LevelCompetition CompetitionOfLevel(int level) {
    ShortPointCompetitionManager& competitions = Competitions();
    const bool counts = LevelCountsForCompetition(level - 1);
    const ShortPointCompetitionData* play = competitions.GetNowPlayShortPointData();
    // Only the tip and the power change depend on `counts`; the rate and bonus seconds are filled
    // in for other levels too. With no competition in play the rate is 1, which leaves a
    // multiplied cost unchanged.
    return {.wantsTip = counts && competitions.AgreeToPopTips(),
            .canChangePower = counts && competitions.BranchCanUseChangePower(),
            .energyRate = play ? play->EnergyRate() : 1,
            .bonusSeconds = competitions.IsChangePowerOpenTime() ? competitions.GetChangePowerTime() : 0};
}

void BindPorts() {
    ports::CompetitionOfLevel.Bind(CompetitionOfLevel);
    ports::RequestCompetition.Bind([] { Competitions().SendToGetCompetitionData(); });
    ports::NoteCompetitionTipShown.Bind([] { Competitions().SetTimeError(); });
    // With no competition in play the caller gets an empty table, not a null.
    ports::CompetitionEnergyRates.Bind([] {
        const ShortPointCompetitionData* play = Competitions().GetNowPlayShortPointData();
        return play ? play->CfgEnergyRate() : Configs::Array<Configs::Array<int>>();
    });
}

}  // namespace

void RegisterCompetitionFeature() {
    UIManager::RegisterView<ShortPointMainView>(
        {WindowModel::ShortPointMainView, "ShortPoint/ShortPointMain/ShortPointMainView"});
    UIManager::RegisterView<ShortPointSummaryView>(
        {WindowModel::ShortPointSummaryView, "ShortPoint/ShortPointMain/ShortPointSummaryView"});
    // Closing one finish window at once asks the manager for the next notice, so a second may open
    // before the first is gone.
    UIManager::RegisterView<ShortPointFinishView>({WindowModel::ShortPointFinishView,
                                                   "ShortPoint/ShortPointMain/ShortPointFinishView",
                                                   WindowSortingLayer::Popup, kMultipleWindows});
    UIManager::RegisterView<ShortPointGeneralView>(
        {WindowModel::ShortPointGeneralView, "ShortPoint/ShortPointMain/ShortPointGeneralView"});
    UIManager::RegisterView<ShortPointInstructionView>(
        {WindowModel::ShortPointInstructionView, "ShortPoint/ShortPointMain/ShortPointInstructionView"});
    UIManager::RegisterView<ShortPointTipsView>({WindowModel::ShortPointTipsView, "ShortPoint/ShortPointTipsView"});
    UIManager::RegisterView<ShortPointCompeteView>(
        {WindowModel::ShortPointCompeteView, "ShortPoint/ShortPointCompeteView"});
    // `ShortPointFinishView::OnDestroy` reports completion under this same id, so the two must
    // change together.
    PopPipelineCtrlFactory::Register<PopPipelineShortPopNoticePop>(
        Configs::INTERSTITIAL_POP_BEHAVIOR_SHORTPOINTNOTICEPOP);
    Hooks::Add(Phase::ManagerInit, 29, [] { Competitions().Init(); });
    // The reply makes the lobby button restart its timers and redraw.
    Hooks::Add(Phase::BattleTabShow, 42, [] { Competitions().SendToGetCompetitionData(); });
    LobbySlots::Add<ShortPointBtnView>(SlotHost::BattleTab, "ShortPointBtn/ShortPointBtnView");
    BindPorts();
}

}  // namespace wk
