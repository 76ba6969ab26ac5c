#include "app/scenes/lobby_scene.h"

#include <gmock/gmock.h>

#include "battle/battle_launch_state.h"
#include "core/hooks.h"
#include "core/sound/sound_manager.h"
#include "engine/scene/scene.h"
#include "net/login/server_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "standin/features/guild.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using enum WindowModel;

class LobbyFlows : public ClientTest {
protected:
    void Login(bool veteran, void (*edit)(standin::Player&) = nullptr) {
        // The veteran is made first, so that the caller's edit works on the finished veteran.
        if (veteran) Server().EditPlayer(drive::MakeVeteran);
        if (edit) Server().EditPlayer(edit);
        driver.Step();
        driver.Login();
    }

    void ReturnFrom(md::BATTLE_LEVEL_TYPE battle) {
        BattleLaunchState::lastBattleType = battle;
        driver.Await(LobbyScene::Get().OnSceneLoadedComplete(SceneType::Battle, {}));
    }
};

TEST_F(LobbyFlows, ANewPlayerGetsTheStoryWithoutTheLobbysScreens) {
    Login(false);
    driver.WaitFor(StoryPlayView);
    EXPECT_FALSE(driver.IsOpen(UIMainView));
}

TEST_F(LobbyFlows, AVeteranGetsTheScreensAtEachLoginAndTheFirstEntryWorkOnce) {
    int firstEntries = 0;
    // The hook outlives the return to login, so a second run of the first-entry work would make
    // the count 2.
    Hooks::Add(Phase::FirstLobbyEntry, 0, [&] { ++firstEntries; });
    Login(true);
    driver.WaitFor(MainTitleView);
    EXPECT_FALSE(Scene::Find("Entrance"));
    EXPECT_TRUE(SoundManager::Instance().CheckSoundPlayByAudioId(5));

    driver.ExpectError("退出到登陆界面");
    ServerManager::QuitGameToLogin("");
    driver.WaitFor(LoginView);
    EXPECT_FALSE(driver.IsOpen(UIMainView));
    driver.Login();
    driver.WaitFor(UIMainView);
    EXPECT_EQ(firstEntries, 1);
}

TEST_F(LobbyFlows, ABattleLeadsBackToItsFeature) {
    Login(true, standin::guild::ForgetMembership);  // as if removed from the guild during its battle
    ReturnFrom(md::BATTLE_LEVEL_TYPE_CLAN_BATTLE);
    driver.WaitForText("您已被移出公会!");
    ReturnFrom(md::BATTLE_LEVEL_TYPE_RUINS);
    driver.WaitFor(RuinsMainView);
    EXPECT_TRUE(driver.IsOpen(MainBattleModelSelectView));
}

}  // namespace
}  // namespace wk
