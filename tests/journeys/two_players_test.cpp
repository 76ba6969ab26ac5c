/*
 * Runs two clients in one world chat: the first greets, the second waits for the greeting and
 * answers, and the first checks that the answer carries the other's uid and is not its own. The
 * second client follows the script given to its constructor, begun by Start and seen to its end by
 * Finish.
 */
#include <gtest/gtest.h>

#include "core/ports.h"
#include "social/chat/chat_manager.h"
#include "tools/drive/accounts.h"
#include "tools/drive/second_client.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr char kInput[] = "ChatWorldView/rankListContent/InputField";
constexpr char kAnswer[] = "欢迎欢迎，一起守城！";
// In virtual seconds: the two clients take turns, a frame each.
constexpr float kConversation = 60;

void EnterLobby(drive::Driver& driver) {
    driver.Login();
    driver.CloseLobbyPopUps();
}

void Say(drive::Driver& driver, const std::string& text) {
    driver.Type(kInput, text);
    driver.Tap("btn_send");
}

/// The newest world message, once it says `text`.
ChatMsgPtr Heard(const std::string& text) {
    // Only the newest message is looked at, so a line that came after the awaited one would hide
    // it; each side therefore speaks once.
    ChatMsgPtr newest = ChatManager::Instance().GetChatData().m_ChatWorldData.GetNewMsg();
    return newest && newest->GetMsgBody().GetChatText() == text ? newest : nullptr;
}

TEST(TwoPlayers, HearEachOtherInTheWorldChannel) {
    const drive::DriverOptions options{.infoLog = false};
    drive::SecondClient other(options, [](drive::Driver& driver, const std::string& greeting) {
        EnterLobby(driver);
        driver.Open(WindowModel::ChatMainView);
        driver.WaitUntil("the greeting", [&] { return Heard(greeting) && driver.Shows(greeting); }, kConversation);
        Say(driver, kAnswer);
        // IsMe tells the client's own line, come back through the channel, from one that another
        // player sent.
        driver.WaitUntil("the answer's echo", [] { return Heard(kAnswer) && Heard(kAnswer)->IsMe(); });
    });
    drive::Driver driver(options);
    driver.Server().EditPlayer(drive::MakeVeteran);
    EnterLobby(driver);
    const std::string greeting = "大家好，我刚来！";
    other.Start(driver, greeting);
    // The uid stays empty until the other client has its account, and the sender check below
    // compares against it.
    driver.WaitUntil("the other player's account", [&other] { return !other.Uid().empty(); }, kConversation);

    driver.Open(WindowModel::ChatMainView);
    driver.Advance(1);
    Say(driver, greeting);
    driver.WaitUntil("the answer", [&] { return Heard(kAnswer) && driver.Shows(kAnswer); }, kConversation);
    EXPECT_EQ(Heard(kAnswer)->GetSendID(), other.Uid());
    EXPECT_FALSE(Heard(kAnswer)->IsMe());
    other.Finish(driver, kConversation);
}

}  // namespace
}  // namespace wk
