#include <gmock/gmock.h>

#include "config/enums/item_type.h"
#include "core/game_const.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "social/mail/email_views.h"
#include "social/mail/lobby_email_manager.h"
#include "standin/features/mail.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kDiamond = ToInt(EItemType::Diamond);
constexpr int kCoin = ToInt(EItemType::Coin);

// The ages sit on both sides of each change of unit: 59 seconds is still 刚刚 while 60 is one
// minute, and 3599 is cut down to 59 minutes, not rounded up to an hour. An age of -30 is a mail
// dated 30 seconds after now, which must also read as 刚刚.
TEST(MailAge, CountsWholeMinutesHoursAndDays) {
    const struct {
        int64_t age;
        std::string text;
    } cases[] = {{-30, "刚刚"},     {59, "刚刚"},        {60, "1分钟前"},  {3599, "59分钟前"},
                 {3600, "1小时前"}, {86399, "23小时前"}, {86400, "1天前"}, {10 * 86400 + 5, "10天前"}};
    for (const auto& [age, text] : cases) EXPECT_EQ(MailAgeText(1'000'000 - age, 1'000'000), text) << age;
}

// Send and Count work on the server's player, while Mail and RedDot read the client, so a test has
// to let time pass between a change on one side and a look at the other.
class MailTest : public LobbyTest {
protected:
    static LobbyEmailManager& Mail() { return LobbyEmailManager::Instance(); }
    static bool RedDot() { return RedDotManager::getRedDotCount(RedDotID::mainView_email) > 0; }

    /// Leaves the mailbox with exactly these mails, newest last.
    void Send(int count, const standin::ItemRows& items = {}) {
        // Titles are numbered from 1 on each call, so a second Send repeats 通知1, and the highest
        // number of a call is its newest mail.
        Server().EditPlayer([count, items](standin::Player& player) {
            for (int i = 1; i <= count; ++i) standin::SendMail(player, "通知" + std::to_string(i), "正文", items);
        });
        driver.Advance(0.2f);
    }
    int Count(int item) {
        int count = 0;
        // The edit writes a local that is returned right after, so this relies on EditPlayer
        // having run it before it returns.
        Server().EditPlayer([&](standin::Player& player) { count = player.Count(item); });
        return count;
    }
    void CloseRewards() {
        // The reward window follows the server's answer to a take. Without this wait the close
        // could come first and leave the window to open over the mailbox.
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.3f);
    }
    /// Opens a mail's detail, which reads it, and closes it again.
    void Read(std::string_view title) {
        driver.Tap(title);
        driver.WaitFor(WindowModel::EmailDetailView);
        driver.Tap("EmailDetailView/Win/btnClose");
        driver.WaitForClosed(WindowModel::EmailDetailView);
    }
    void OpenMailbox() {
        driver.Open(WindowModel::EmailView);
        driver.Advance(0.3f);
    }
    std::set<std::string> HeldIds() const {
        std::set<std::string> ids;
        // A set drops repeated ids, so a mail held twice makes this smaller than Mails().
        for (const auto& entity : Mail().Mails()) ids.insert(entity.mail().mailid());
        return ids;
    }
};

TEST_F(MailTest, PagesArriveAsTheListScrollsAndALobbyRefetchAddsNoCopies) {
    Send(98);
    OpenMailbox();
    // The 98 mails sent join two already in the box. Only 40 of the 100 are held at first, and the
    // rest have to be asked for by scrolling.
    ASSERT_EQ(Mail().TotalMailCount(), 100);
    EXPECT_EQ(Mail().Mails().size(), 40u);
    // The battle tab asks for page 1 again while the window holds it.
    Mail().GetMailListReq(1);
    driver.Advance(0.2f);
    EXPECT_EQ(Mail().Mails().size(), 40u);

    // The limit of 60 drags lets a list that stops loading fail at the checks below instead of
    // looping for ever.
    for (int i = 0; i < 60 && Mail().Mails().size() < 100; ++i) driver.Drag("ScrollView", {0, 900});
    EXPECT_EQ(Mail().Mails().size(), 100u);
    EXPECT_EQ(HeldIds().size(), 100u);
    EXPECT_EQ(Mail().Mails().front().mail().title(), "通知98");
}

TEST_F(MailTest, TakeAllGrantsEveryAttachmentButAnUnreadNoteKeepsTheDot) {
    Send(2, {{kDiamond, 30}});
    Send(1);
    OpenMailbox();
    const int diamonds = Count(kDiamond);
    EXPECT_TRUE(RedDot());
    driver.Tap("btnGetAll");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_EQ(Count(kDiamond), diamonds + 60 + 100);  // with the welcome mail's diamonds
    // Taking all stamps a take time on the note too, though it had nothing to give, so the dot
    // checked next hangs on the note being unread.
    for (const auto& entity : Mail().Mails()) EXPECT_GT(entity.mail().taketime(), 0) << entity.mail().title();
    EXPECT_TRUE(RedDot());

    // The button stays whatever the box holds; the server's refusal says that nothing is left.
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.3f);
    driver.ExpectError("TakeMail refused");
    driver.Tap("btnGetAll");
    driver.WaitForText("没有可领取的附件");
}

TEST_F(MailTest, TheDetailReadsTakesAndANoteWithoutAttachmentsCloses) {
    // The third value is a time in seconds: 2 * 86400 is 172800, which the detail shows as 2天.
    Send(1, {{kCoin, 777, 2 * 86400}});
    driver.Tap("菜单");
    driver.Tap("邮件");
    driver.WaitFor(WindowModel::EmailView);
    driver.Tap("通知1");
    driver.WaitFor(WindowModel::EmailDetailView);
    EXPECT_TRUE(driver.Shows("2天"));
    driver.Advance(0.2f);
    const md::Mail* mail = Mail().FindMail(Mail().Mails().front().mail().mailid());
    ASSERT_NE(mail, nullptr);
    EXPECT_GT(mail->readtime(), 0);
    EXPECT_FALSE(LobbyEmailManager::IsOpened(*mail));  // read, but its attachment waits

    const int coins = Count(kCoin);
    driver.Tap("btnSure");
    driver.WaitFor(WindowModel::CommonRewardView);
    EXPECT_FALSE(driver.IsOpen(WindowModel::EmailDetailView));
    EXPECT_EQ(Count(kCoin), coins + 777);

    CloseRewards();
    // This mail repeats the first one's title but carries nothing. There btnSure led to the reward
    // window; here it only closes the detail.
    Send(1);
    driver.WaitFor(WindowModel::EmailView);
    driver.Tap("通知1");
    driver.WaitFor(WindowModel::EmailDetailView);
    driver.Tap("btnSure");
    driver.WaitForClosed(WindowModel::EmailDetailView);
}

TEST_F(MailTest, ANewMailRestartsTheOpenListAndDeletingClearsWhatWasDealtWith) {
    OpenMailbox();
    const size_t before = Mail().Mails().size();
    Send(1);
    driver.Advance(0.3f);
    ASSERT_EQ(Mail().Mails().size(), before + 1);
    EXPECT_EQ(Mail().Mails().front().mail().title(), "通知1");

    // The new mail is empty, but the welcome mail's diamonds are still there to take, so the
    // reward window that CloseRewards waits for does open.
    driver.Tap("btnGetAll");
    CloseRewards();
    // The take-all has marked it as taken, so it offers no take; showing it reads it.
    Read("通知1");
    driver.Tap("btnDeleteAll");
    driver.Advance(0.5f);
    EXPECT_TRUE(Mail().Mails().empty());
    EXPECT_FALSE(RedDot());
}

// The take-all has left every mail dealt with, so the delete takes them all away.
TEST_F(MailTest, WhileADeleteIsOnItsWayNoRowOpensAndALostOneListsTheMailboxAgain) {
    Send(1);
    OpenMailbox();
    driver.Tap("btnGetAll");
    CloseRewards();
    Read("通知1");
    const int reads = Server().TimesHandled(md::CMD_READ_MAIL);

    // The answer is held back for 2 seconds, and the second delete and the tap on the row both
    // fall within the first 0.6, while the delete is pending. Neither may reach the server: the
    // reads stay as counted and one delete is handled.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_DELMAIL, .seconds = 2});
    driver.Tap("btnDeleteAll");
    driver.Advance(0.3f);
    driver.Tap("btnDeleteAll");
    driver.Tap("通知1");
    driver.Advance(0.3f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::EmailDetailView));
    driver.WaitUntil("the mailbox emptied", [] { return Mail().Mails().empty(); });
    EXPECT_EQ(Server().TimesHandled(md::CMD_READ_MAIL), reads);
    EXPECT_EQ(Server().TimesHandled(md::CMD_DELMAIL), 1);

    // The welcome mail went with the delete, so this mail needs coins of its own; without them the
    // take-all would be refused and no reward window would come.
    Send(1, {{kCoin, 5}});
    driver.WaitUntil("the new mail listed", [] { return !Mail().Mails().empty(); });
    driver.Tap("btnGetAll");
    CloseRewards();
    // Only the reply is spoilt. The server has carried out the delete, so the list read again
    // comes back empty.
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_DELMAIL});
    driver.ExpectError("Delmail");
    driver.Tap("btnDeleteAll");
    driver.WaitUntil("the mailbox listed again", [] { return Mail().Mails().empty(); });
}

// The list asked for after a lost delete is refused as well: the window, which emptied its rows, lists the mailbox
// again once the first page, asked again after a wait, comes.
TEST_F(MailTest, AFirstPageRefusedAfterALostDeleteIsAskedAgain) {
    Send(1);
    OpenMailbox();
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_DELMAIL});
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_GET_MAIL_LIST});
    driver.ExpectError("Delmail");
    driver.ExpectError("GetMailList refused");
    // The mail is neither read nor taken, so the delete leaves it on the server, and the later
    // listing has to bring it back.
    driver.Tap("btnDeleteAll");
    driver.Advance(0.5f);
    EXPECT_TRUE(Mail().Mails().empty());
    driver.WaitUntil("the mailbox listed again", [] { return !Mail().Mails().empty(); }, 5);
    driver.Advance(0.3f);
    EXPECT_TRUE(driver.Shows("通知1"));
}

TEST_F(MailTest, AMailForAnotherPlatformIsDroppedAndALoginForgetsTheMailbox) {
    const size_t before = Mail().Mails().size();
    // The notice is pushed to the client without a mail being added on the server. Its channel
    // list holds GameConst::PlatformType, and such a mail must not enter the list.
    md::NoticeReceiveMail notice;
    notice.mutable_mailentity()->mutable_mail()->set_mailid("x");
    notice.mutable_mailentity()->mutable_mail()->add_channellist(ToInt(GameConst::PlatformType));
    Server().EditPlayer([&](standin::Player& player) { player.Push<md::CMD_NOTICE_RECEIVE_MAIL>(notice); });
    driver.Advance(0.2f);
    EXPECT_EQ(Mail().Mails().size(), before);

    driver.ExpectError("退出到登陆界面");
    ServerManager::QuitGameToLogin("");
    driver.WaitFor(WindowModel::LoginView);
    EXPECT_TRUE(Mail().Mails().empty());
    EXPECT_FALSE(RedDot());
}

}  // namespace
}  // namespace wk
