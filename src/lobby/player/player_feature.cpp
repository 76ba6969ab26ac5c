/*
 * Joins the player managers to the rest of the program through ports and start-up hooks. The ports
 * answer other code's questions by asking the manager singletons at the time of each call, so
 * binding them touches no manager. The player data manager's Init, hooked to ManagerInit, itself
 * runs the PlayerDataInit phase, and from there the unlock, A/B test and reward managers start.
 */
#include "lobby/player/player_feature.h"

#include "core/hooks.h"
#include "core/ports.h"
#include "lobby/player/ab_test_manager.h"
#include "lobby/player/func_common_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/player/lobby_reward_manager.h"
#include "net/ports.h"
#include "proto/player/db_user.pb.h"
#include "ui/ui_ports.h"

namespace wk {
namespace {

LobbyPlayerDataManager& PlayerData() { return LobbyPlayerDataManager::Instance(); }

void BindPorts() {
    ports::PlayerDataOnLogin.Bind([](const md::LoginRsp& reply) { PlayerData().OnLogin(reply); });
    // The lambda returns a copy, so the caller's text outlives a role record replaced by a later
    // reply.
    ports::Uid.Bind([] { return PlayerData().Uid(); });
    ports::PlayerLevel.Bind([] { return PlayerData().Lv(); });
    ports::PlayerPassLevel.Bind([] { return PlayerData().GetPlayerPassLevel(); });
    // The user record is null before login and after ClearAllData; the channel then reads as 0.
    ports::UserChannelId.Bind([] { return PlayerData().UserInfo() ? PlayerData().UserInfo()->channelid() : 0; });
    ports::IsAlreadySetUserInfoWithPlatform.Bind([] { return PlayerData().IsAlreadySetUserInfoWithPlatform(); });
    ports::ItemCount.Bind([](int itemId) { return PlayerData().GetItemOwnNums(itemId); });
    ports::IsFunctionOpen.Bind([](int id) { return FuncUnlockManager::Instance().IsCanJump(id); });
    ports::IsInABTest.Bind([](EABTestFunc test) { return ABTestManager::Instance().IsInABTest(test); });
    ports::IsGameManager.Bind([] { return PlayerData().UserInfo() && PlayerData().UserInfo()->gamemangertag() > 0; });
    // Points into the manager's own list: the next notice overwrites it and ClearAll ends it, so
    // it is read at once and not kept.
    ports::LatestRewardExtends.Bind([] { return LobbyRewardManager::Instance().GetNowList(); });
}

}  // namespace

void RegisterPlayerFeature() {
    BindPorts();
    Hooks::Add(Phase::ManagerInit, 7, FuncCommonManager::OnInit);
    Hooks::Add(Phase::ManagerInit, 9, [] { PlayerData().Init(); });
    Hooks::Add(Phase::PlayerDataInit, 18, [] { FuncUnlockManager::Instance().Init(); });
    Hooks::Add(Phase::PlayerDataInit, 29, [] { ABTestManager::Instance().Init(); });
    Hooks::Add(Phase::PlayerDataInit, 30, [] { LobbyRewardManager::Instance().Init(); });
    Hooks::Add(Phase::FirstLobbyEntry, 0, FuncCommonManager::CheckReportSideBarComplete);
    Hooks::Add(Phase::MainViewShow, 10, [] { ABTestManager::Instance().GetAbTestDataReq(); });
}

}  // namespace wk
