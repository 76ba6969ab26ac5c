/*
 * Checks the two ways into a session: a tap through the login screen, and the automatic return
 * after a lost connection. Both count the login commands that the server handled.
 */
#include "core/game_const.h"
#include "core/scene/logic_scene_manager.h"
#include "proto/command.h"
#include "tests/support/client_test.h"

namespace wk {
namespace {

TEST_F(ClientTest, APlayerTapsThroughTheLoginScreenIntoTheLobby) {
    // With automatic login on, the screen would not wait, and the zero count two seconds later
    // would fail.
    GameConst::IsAutoLogin = false;
    Server().EditPlayer(drive::MakeVeteran);
    driver.Step();
    driver.CheckLayout();  // The start-up's loading screen, which is no window and so not in the gallery.
    const Ref<Node> view = driver.WaitFor(WindowModel::LoginView);
    driver.Advance(2);
    EXPECT_EQ(Server().TimesHandled(md::CMD_LOGIN), 0);

    driver.Login();
    EXPECT_TRUE(LogicSceneManager::Instance().CurIsLobbyScene());
    EXPECT_EQ(Server().TimesHandled(md::CMD_LOGIN), 1);
    // The reference turns empty once the login view's node is gone.
    EXPECT_FALSE(view);
}

TEST_F(LobbyTest, ACutConnectionComesBackByItself) {
    for (const char* error : {"Socket Error", "onSocketError", "重连"}) driver.ExpectError(error);
    driver.CutConnection();
    // The fixture's own login was the first.
    driver.WaitUntil("the second login", [&] { return Server().TimesHandled(md::CMD_LOGIN) == 2; }, 60);
    driver.Advance(1);
    EXPECT_TRUE(LogicSceneManager::Instance().CurIsLobbyScene());
}

}  // namespace
}  // namespace wk
