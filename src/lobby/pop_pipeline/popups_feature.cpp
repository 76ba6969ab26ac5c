#include "lobby/pop_pipeline/popups_feature.h"

#include "battle/battle_launch_state.h"
#include "battle/battle_scene_data.h"
#include "core/hooks.h"
#include "core/ports.h"
#include "core/storage_key.h"
#include "engine/task/waits.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "ui/framework/ui_manager.h"
#include "ui/ui_ports.h"

namespace wk {
namespace {

using enum Configs::InterstitialPopBehaviorEnum;

/// Brings the server's pushes into the login series.
struct PopPipelineReqLoginToLobbyCtrl : PopPipelineBaseCtrl {
    Task<bool> onCondition() override { return FromResult(m_PreSceneType == md::PUSH_REQ_LOGIN); }
    Task<> onStart() override { return PopPipeLineDataManager::Instance().GetLobbyPushData(md::PUSH_REQ_LOGIN); }
};

/// Brings in the pushes that the last battle has earned.
struct PopPipelineReqBattleToLobbyCtrl : PopPipelineBaseCtrl {
    Task<bool> onCondition() override { return FromResult(IsAfterBattle()); }
    Task<> onStart() override {
        const bool lost = ports::GetLocalStorage(StorageKey::LAST_BATTLE_IS_FAIL, "", true) == "1";
        return PopPipeLineDataManager::Instance().GetLobbyPushData(
            md::PUSH_REQ_BATTLE_FINISH, {lost ? "1" : "2", std::to_string(BattleSceneData::curLevelNum),
                                         std::to_string(BattleLaunchState::lastBattleType)});
    }
};

/// Shows nothing: while the lobby resumes a saved battle, its row can reject the other pop-ups.
struct PopPipelineCheckNeedResumeBattleCtrl : PopPipelineBaseCtrl {
    Task<bool> onCondition() override {
        return FromResult(!IsAfterBattle() && LobbyPlayerDataManager::Instance().IsNeedResume());
    }
    Task<> onStart() override { return Delay(0.1); }
};

/// The ids that the server may push but that have nothing to show on this client.
struct NothingToShowCtrl : PopPipelineBaseCtrl {
    explicit NothingToShowCtrl(bool countsAsShown) : countsAsShown(countsAsShown) {}
    Task<bool> onCondition() override { return FromResult(countsAsShown); }
    Task<> onStart() override { return {}; }

    bool countsAsShown;
};

/// The full-energy notice of another channel: never due here, and the notice ends its own turn when destroyed.
struct PopPipelineEarlyEnergyReplyCtrl : PopPipelineBaseCtrl {
    Task<bool> onCondition() override {
        TaskSource<bool> shows;
        checkHandle(shows);
        return shows.GetTask();
    }
    static void checkHandle(TaskSource<bool> shows) { shows.SetResult(false); }
    Task<> onStart() override { return ShowWindow(WindowModel::EarlyEnergyReply); }
};

/// The early entry of the auto-patrol rewards, which the login series shows instead; the window reports its own end.
struct PopPipelineEarlyShowAutoPatrol : PopPipelineBaseCtrl {
    Task<bool> onCondition() override { return FromResult(false); }
    Task<> onStart() override {
        UIManager::OpenWindow(WindowModel::AutoPatrolView, {ToInt(INTERSTITIAL_POP_BEHAVIOR_EARLYSHOWAUTOPATROL)});
        return UntilReported();
    }
};

/// The live gift bag's own notice opens it, not the series.
struct PopPipelineLiveBagCtrl : NothingToShowCtrl {
    PopPipelineLiveBagCtrl() : NothingToShowCtrl(false) {}
};

/// Counts as shown, so that the server stops pushing it. Its turn ends at once: nothing would ever report it, and
/// waiting on it would hold up the rest of the series.
struct PopPipelineGameReviewCtrl : NothingToShowCtrl {
    PopPipelineGameReviewCtrl() : NothingToShowCtrl(true) {}
};

}  // namespace

void RegisterPopUpsFeature() {
    using Factory = PopPipelineCtrlFactory;
    Factory::Register<PopPipelineReqLoginToLobbyCtrl>(INTERSTITIAL_POP_BEHAVIOR_LOGINTOLOBBY);
    Factory::Register<PopPipelineReqBattleToLobbyCtrl>(INTERSTITIAL_POP_BEHAVIOR_BATTLETOLOBBY);
    Factory::Register<PopPipelineCheckNeedResumeBattleCtrl>(INTERSTITIAL_POP_BEHAVIOR_NEEDRESUMEBATTLE);
    Factory::Register<PopPipelineEarlyEnergyReplyCtrl>(INTERSTITIAL_POP_BEHAVIOR_EARLYENERGYREPLY);
    Factory::Register<PopPipelineEarlyShowAutoPatrol>(INTERSTITIAL_POP_BEHAVIOR_EARLYSHOWAUTOPATROL);
    Factory::Register<PopPipelineLiveBagCtrl>(INTERSTITIAL_POP_BEHAVIOR_LIVEBAG);
    Factory::Register<PopPipelineGameReviewCtrl>(INTERSTITIAL_POP_BEHAVIOR_GAMEREVIEW);

    // The pipeline's start-up hook (PopPipelineConst::init): the controllers above are registered, then the notice.
    Hooks::Add(Phase::ManagerInit, 12, [] { PopPipelineSystem::Instance().init(); });
    ports::CompleteLiveBagStep.Bind(
        [] { PopPipelineSystem::Instance().onCtrlComplete(INTERSTITIAL_POP_BEHAVIOR_LIVEBAG); });
}

}  // namespace wk
