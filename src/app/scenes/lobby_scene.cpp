#include "app/scenes/lobby_scene.h"

#include <utility>

#include "activities/story/lobby_story_manager.h"
#include "battle/query/battle_helper.h"
#include "commerce/pass/lobby_month_card_manager.h"
#include "config/config_loader.h"
#include "core/hooks.h"
#include "core/log/log.h"
#include "core/res/res_helper.h"
#include "core/scene/camera_mgr.h"
#include "core/sound/sound_manager.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_broadcast_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "net/login/server_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr char kLobbyScene[] = "Assets/GameAssets/Scenes/LobbyScene.scene";
constexpr int kLobbyMusic = 5;
constexpr int kOpeningStory = 1;

const LobbyPlayerDataManager& PlayerData() { return LobbyPlayerDataManager::Instance(); }

Task<> OpenLobby() {
    const Task<> scene = ResHelper::LoadSceneAsync(kLobbyScene);
    const auto mainView = UIManager::OpenWindow(WindowModel::UIMainView);
    SoundManager::Instance().PlayBGM(kLobbyMusic);
    co_await mainView;
    if (!PlayerData().IsNeedResume()) co_await UIManager::OpenWindow(WindowModel::MainTitleView);
    co_await scene;
}

/// The story skipped the lobby's screens, so a failed start would leave nothing to tap.
void StartFirstBattle() {
    LobbyBattleLevelManager::StartBattleLevel(1, [](const Reply<md::StartBattleLevelRsp>& reply) {
        const bool failed = !reply && reply.status != kStatusCleared;
        if (failed && LogicSceneManager::Instance().CurIsLobbyScene()) OpenLobby();
    });
}

/// A mode can be played before it has screens of its own.
Task<> Reopen(WindowModel window, Args args = {}) {
    return UIManager::IsRegistered(window) ? UIManager::OpenWindow(window, args) : Task<>();
}

/// The player may have been removed from the guild during its battle.
Task<> ReturnToGuild(Args guildArgs, WindowModel window) {
    if (!PlayerData().IsJoinGuild()) {
        ViewHelper::showTipView("您已被移出公会!");
        co_return;
    }
    co_await Reopen(WindowModel::MainGuildView, guildArgs);
    Reopen(window);
}

Task<> ReturnToMode(WindowModel window, Args args = {}) {
    co_await Reopen(WindowModel::MainBattleModelSelectView);
    Reopen(window, args);
}

/// Reopens the feature from which the battle was started.
Task<> OnBattleToLobby() {
    if (GuideManager::Instance().IsGuiding()) return {};
    using enum WindowModel;
    // By the type of the last battle: `Boss`, `ClanBattle`, `CollectSystem` and the rest, in the protocol's spelling.
    switch (const md::BATTLE_LEVEL_TYPE type = LobbyBattleLevelManager::lastBattleType) {
        case md::BATTLE_LEVEL_TYPE_BOSS: return ReturnToGuild({false, true}, GuildBossView);
        case md::BATTLE_LEVEL_TYPE_CLAN_BATTLE: return ReturnToGuild({false}, GuildWarMainView);
        case md::BATTLE_LEVEL_TYPE_BACKPACK: return ReturnToMode(BackpackSynMainView);
        case md::BATTLE_LEVEL_TYPE_COIN:
        case md::BATTLE_LEVEL_TYPE_HERO:
        case md::BATTLE_LEVEL_TYPE_WEAPON: return ReturnToMode(GoldRushLevelPreView, {type});
        case md::BATTLE_LEVEL_TYPE_COLLECT_SYSTEM: return ReturnToMode(CollectTrialLevelPreView);
        case md::BATTLE_LEVEL_TYPE_RUINS: return ReturnToMode(RuinsMainView);
        case md::BATTLE_LEVEL_TYPE_ARENA: Reopen(ArenaMainView); return {};
        case md::BATTLE_LEVEL_TYPE_WORLD_BOSS: Reopen(WorldBossMainView); return {};
        case md::BATTLE_LEVEL_TYPE_RANK:
            ViewHelper::openMainPanel(PanelModel::MainCastlePanel);
            Reopen(PlunderMainView);
            return {};
        // Unknown, Simple, Hard and Challenge levels come back to the lobby's own pop-ups.
        default: PopPipelineSystem::Instance().TriggerPopFlow(md::PUSH_REQ_BATTLE_FINISH); return {};
    }
}

}  // namespace

Task<> LobbyScene::OnEnter(std::string oldSceneType, Args) {
    CameraMgr::ChangeCameraType(ECameraType::OutBattle);
    if (isFirstEnterLobby) {
        co_await onFirstEnterLobby();
        isFirstEnterLobby = false;
    }
    // A battle always ends in the lobby's screens, even when the story's record was lost on its way to the server.
    if (oldSceneType == SceneType::Battle || !CheckCanSkipLobbyAssetLoad()) {
        co_await OpenLobby();
    } else {
        // The cards' privileges hold in the story's battles too.
        LobbyMonthCardManager::Instance().GetPrivilegeCardReq();
        LobbyMonthCardManager::Instance().GetPrivilegeCardTaskDataReq();
    }
    LobbyBroadcastManager::StartLobbyBroadcast();
}

Task<> LobbyScene::OnSceneLoadedComplete(std::string oldSceneType, Args) {
    if (oldSceneType == SceneType::Login) return OnLoginToLobby();
    if (oldSceneType == SceneType::Battle) return OnBattleToLobby();
    if (oldSceneType == SceneType::PVPTest && ServerManager::IsOpenAirplane()) return OnPVPTestToLobby();
    return {};
}

void LobbyScene::OnExit(const std::string& newSceneType) {
    LobbyBroadcastManager::StopLobbyBroadcast();
    if (newSceneType == SceneType::Battle) CameraMgr::ChangeCameraType(ECameraType::Battle);
    UIManager::CloseAllWindow({WindowModel::UILoadingView});
    ConfigLoader::UnloadAllConfigs();
    ResHelper::UnloadHttpSpriteRes();
}

bool LobbyScene::IsDemoPending() const { return ServerManager::IsOpenAirplane() && !hasHandleSpecialFlow; }

bool LobbyScene::CheckCanSkipLobbyAssetLoad() const { return !IsDemoPending() && PlayerData().IsNeedShowStory(); }

// In the features' order: `CheckReportSideBarComplete`, the task processes' `OnInit`, then `ReqExtraTaskList`. None of
// them is waited for, so the work is done when the hooks return.
Task<> LobbyScene::onFirstEnterLobby() {
    Hooks::Run(Phase::FirstLobbyEntry);
    return {};
}

// No caller passes a start callback: the first battle's is always `StartFirstBattle`'s own, which reopens the lobby.
Task<> LobbyScene::GotoFirstGuide() {
    return UIManager::OpenWindow(WindowModel::StoryPlayView, {kOpeningStory, Action(StartFirstBattle)});
}

void LobbyScene::GoToSecondGuide() { BattleHelper::EnterPvpTestScene(true); }

Task<> LobbyScene::OnLoginToLobby() {
    if (IsDemoPending()) {
        hasHandleSpecialFlow = true;
        UIManager::CloseWindow(WindowModel::CommonSysNoticePopView);
        // Decided now: the demo's own story is recorded as played, and the role notice refreshes the role.
        demoBeforeStory_ = PlayerData().IsNeedShowStory();
        GoToSecondGuide();
        co_return;
    }
    if (PlayerData().IsNeedShowStory()) {
        UIManager::CloseWindow(WindowModel::CommonSysNoticePopView);
        co_await GotoFirstGuide();
    } else {
        co_await ResumeBattleOrShowPopUps();
    }
}

Task<> LobbyScene::OnPVPTestToLobby() {
    if (!std::exchange(demoBeforeStory_, false)) return ResumeBattleOrShowPopUps();
    LobbyStoryManager::UpdateRoleStoryIdReq(kOpeningStory);
    StartFirstBattle();
    return {};
}

Task<> LobbyScene::ResumeBattleOrShowPopUps() {
    if (!std::exchange(hasHandleResumeBattle, true)) {
        Log::LogInfo("检测战局重回");
        const auto [needResume, save] = BattleHelper::CheckNeedResumeBattle();
        if (needResume && !LogicSceneManager::Instance().CheckCurSceneIsFight()) {
            co_await UIManager::OpenWindow(WindowModel::CommonWattingView);
            UIManager::CloseWindow(WindowModel::CommonSysNoticePopView);
            // Guarded, so that a start that fails still takes the waiting window down.
            co_await GuardedTask(LobbyBattleLevelManager::StartBattleLevelFromSaveData(save));
            UIManager::CloseWindow(WindowModel::CommonWattingView);
            co_return;
        }
    }
    PopPipelineSystem::Instance().TriggerPopFlow(md::PUSH_REQ_LOGIN);
}

}  // namespace wk
