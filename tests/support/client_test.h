#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/enum.h"
#include "lobby/player/ab_test_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "standin/features/switches.h"
#include "standin/player.h"
#include "tools/drive/accounts.h"
#include "tools/drive/driver.h"

namespace wk {

/// A name as a player may type it, with a tag, placeholders and printf conversions: shown as typed, it keeps them all.
inline const std::string kMarkedName = "<b>{0}</b>{1}%s%n[url=x]y[/url]";

/// The real client and the stand-in, with the client not yet started. Any error that is logged fails the test, unless
/// `driver.ExpectError` announced it. See docs/DRIVER.md.
class ClientTest : public testing::Test {
protected:
    /// The game's info log is off, as in the shipped build: a test that reads it asks for it.
    explicit ClientTest(const drive::DriverOptions& options = {.infoLog = false}) : driver(options) {}

    void TearDown() override { driver.Finish(); }

    standin::Server& Server() const { return driver.Server(); }

    /// Logs in as the veteran, changed by `edit`, and clears the lobby of pop-ups.
    void EnterLobby(const drive::AccountEdit& edit = {}) {
        Server().EditPlayer(drive::MakeVeteran);
        if (edit) Server().EditPlayer(edit);
        driver.Login();
        driver.CloseLobbyPopUps();
    }

    /// Sets the client's clock to the stand-in's, as a heartbeat does. Between beats the client counts whole seconds
    /// on its own, so that its clock and the stand-in's may otherwise be a second apart.
    void SyncClientClock() { ServerManager::SetServerTime(Server().GetClock().Now()); }

    /// Moves the stand-in's clock a second past its next midnight, and the client's with it, and lets what the new day
    /// asks for come back.
    void PassMidnight() {
        Server().GetClock().Set(Server().GetClock().NextMidnight() + 1);
        SyncClientClock();
        driver.Advance(1);
    }

    /// Puts the player in exactly these A/B tests (tested function ids) and waits for the client to hear of it.
    void JoinAbTests(std::vector<int> functions) {
        Server().EditPlayer(
            [functions](standin::Player& player) { player.State<standin::AbTests>().functions = functions; });
        ABTestManager::Instance().GetAbTestDataReq();
        driver.Advance(0.1f);
    }

    /// Breaks the connection and changes the account before the client is back, so that it hears none of the
    /// change's notices and knows of it only by reading the data again.
    void EditWhileCut(const drive::AccountEdit& edit) {
        for (const char* error : {"Socket Error", "onSocketError", "doReconnectSilence", "重连成功"}) {
            driver.ExpectError(error);
        }
        Server().CutConnections();
        driver.WaitUntil("the cut", [] { return !SocketManager::IsSocketConnected(); });
        Server().EditPlayer(edit);
    }

    /// Opens the window and checks that it shows no close button and that a tap on its backdrop closes it.
    void ExpectLeftByItsBackdropAlone(WindowModel window, const Args& args = {}) {
        SCOPED_TRACE(EnumName(window));
        const Ref<Node> view = driver.Open(window, args);
        driver.Advance(0.5f);
        EXPECT_FALSE(view->Find("Win/btnClose"));
        driver.Tap("btnMask");
        driver.WaitForClosed(window);
    }

    drive::Driver driver;
};

/// Begins in the lobby, as the veteran. `Server().EditPlayer` changes the account from there.
class LobbyTest : public ClientTest {
protected:
    void SetUp() override { EnterLobby(); }
};

}  // namespace wk
