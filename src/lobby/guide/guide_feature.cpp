#include "lobby/guide/guide_feature.h"

#include "core/hooks.h"
#include "engine/task/waits.h"
#include "lobby/guide/func_unlock_flow_manager.h"
#include "lobby/guide/func_unlock_view.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/guide/guide_trigger_manager.h"
#include "lobby/guide/guide_views.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_base_ctrl.h"
#include "ui/framework/ui_manager.h"
#include "ui/ui_ports.h"

namespace wk {
namespace {

GuideManager& Guide() { return GuideManager::Instance(); }
FuncUnlockFlowManager& Unlocks() { return FuncUnlockFlowManager::Instance(); }
const LobbyPlayerDataManager& Player() { return LobbyPlayerDataManager::Instance(); }

/// The guide's turn, which lasts until no guide is left in its queue.
class PopPipelineGuideViewCtrl : public PopPipelineBaseCtrl {
    Task<bool> onCondition() override {
        // The turn comes once in a series, so a guide whose check is still with the server must not miss it.
        while (GuideTriggerManager::Instance().IsChecking()) co_await NextFrame();
        co_return Guide().IsCanStartNewGuide();
    }
    Task<> onStart() override {
        Guide().LanuchNewGuide();
        return UntilReported();
    }
};

/// What the last battle has opened.
class PopPipelineFuncUnlockFlowCtrl : public PopPipelineBaseCtrl {
public:
    // The level is read as the pipeline makes the controller, just before it asks the condition, which then tests it
    // (a level below 1 has nothing to show).
    PopPipelineFuncUnlockFlowCtrl(const FuncUnlockFlow& flow, int level) : flow_(flow), curLevel(level) {}

    Task<bool> onCondition() override { return FromResult(IsAfterBattle() && flow_.isNeedUnlockFlowAni(curLevel)); }
    // The turn ends when the unlock windows are gone rather than on the flow's end callback: each window opens the
    // next as it closes, and one closed some other way (a return to login) would never call back and hold the series.
    Task<> onStart() override {
        flow_.showUnlockFlow(curLevel, {});
        return WaitUntil([] { return !UIManager::IsOpen(WindowModel::FuncUnlockView); });
    }

private:
    const FuncUnlockFlow& flow_;
    int curLevel;
};

/// What the player's last level-up has opened. Its condition and start are the manager's
/// isNeedPlayerLevelUnlockFlowAni and showPlayerLevelUnlockFlow, reached through the player-level flow they wrap.
struct PopPipelineFuncPlayerLevelUnlockFlowCtrl : PopPipelineFuncUnlockFlowCtrl {
    PopPipelineFuncPlayerLevelUnlockFlowCtrl()
        : PopPipelineFuncUnlockFlowCtrl(Unlocks().playerLevelFlow, Player().Lv()) {}
};

void RegisterPopUps() {
    using Factory = PopPipelineCtrlFactory;
    Factory::Register<PopPipelineGuideViewCtrl>(Configs::INTERSTITIAL_POP_BEHAVIOR_GUIDEVIEW);
    Factory::Register(Configs::INTERSTITIAL_POP_BEHAVIOR_FUNCUNLOCKFLOW, [] {
        return std::make_shared<PopPipelineFuncUnlockFlowCtrl>(Unlocks().passLevelFlow, Player().GetPlayerPassLevel());
    });
    Factory::Register<PopPipelineFuncPlayerLevelUnlockFlowCtrl>(
        Configs::INTERSTITIAL_POP_BEHAVIOR_FUNCPLAYERLEVELUNLOCKFLOW);
}

}  // namespace

void RegisterGuideFeature() {
    UIManager::RegisterView<GuideView>(
        {WindowModel::GuideView, "Guide/GuideView", WindowSortingLayer::Guide, kMultipleWindows});
    UIManager::RegisterView<GuideMaskView>(
        {WindowModel::GuideMaskView, "Guide/GuideMaskView", WindowSortingLayer::Guide, kMultipleWindows});
    UIManager::RegisterView<GuideDialogueView>(
        {WindowModel::GuideDialogueView, "Guide/GuideDialogueView", WindowSortingLayer::Guide, kMultipleWindows});
    UIManager::RegisterView<FuncUnlockView>(
        {WindowModel::FuncUnlockView, "FuncUnlock/FuncUnlockView", WindowSortingLayer::Guide});
    ports::FinishCurGuide.Bind([] { Guide().FinishCurGuide(); });
    RegisterPopUps();

    Hooks::Add(Phase::ManagerInit, 8, [] { Unlocks().Init(); });
    Hooks::Add(Phase::ManagerInit, 57, [] { Guide().Init(); });
    Hooks::Add(Phase::BattleTabShow, 2, [] { Guide().UpdateGuideDataWithSrvMsg(); });
}

}  // namespace wk
