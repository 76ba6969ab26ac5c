/*
 * Checks that social windows do not pile up event handlers when closed and opened again, and that
 * server messages reach them. One test compares handler counts, one pushes a clan removal and
 * expects the chat window gone, and one counts list requests after a new mail. Each lets the
 * driver advance after a step before it looks at the result.
 */
#include <gmock/gmock.h>

#include "core/event.h"
#include "proto/clan/ctl_clan.pb.h"
#include "social/chat/chat_manager.h"
#include "social/friends/friend_manager.h"
#include "social/mail/lobby_email_manager.h"
#include "social/mentoring/mentoring_manager.h"
#include "standin/features/mail.h"
#include "tests/support/client_test.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// How many handlers the event has now.
size_t Handlers(const char* event) {
    const EventRoute& route = EventRoute::Named(event);
    // A route with no signal counts as 0, so count is not handed a null pointer.
    return route.signal ? route.count(route.signal.get()) : 0;
}

class SocialWindowsTest : public LobbyTest {
protected:
    void Reopen(WindowModel window) {
        UIManager::CloseWindow(window);
        driver.Advance(0.3f);
        driver.Open(window);
        driver.Advance(0.3f);
    }
};

TEST_F(SocialWindowsTest, AWindowOpenedAgainListensOnceAsTheFirstTimeDid) {
    const struct {
        WindowModel window;
        const char* event;
    } cases[] = {{WindowModel::ChatMainView, kCloseChatView.Name()},
                 {WindowModel::ChatSettingView, kRefreshChatSettingData.Name()},
                 {WindowModel::FriendMainView, kRefreshFriendData.Name()},
                 {WindowModel::FriendRequestView, kRefreshFriendData.Name()},
                 {WindowModel::MentoringRequestView, kRefreshMentoringData.Name()},
                 {WindowModel::EmailView, kMailNoticeRecieveMail.Name()}};
    for (const auto& [window, event] : cases) {
        // Taken anew for each case, since a window need not be the only listener: two of these
        // share kRefreshFriendData.
        const size_t closed = Handlers(event);
        driver.Open(window);
        driver.Advance(0.3f);
        const size_t open = Handlers(event);
        EXPECT_GT(open, closed) << event;
        for (int time = 0; time < 2; ++time) Reopen(window);
        // If each closing left a handler behind, a count of 1 here would have grown to 3 after two
        // reopenings.
        EXPECT_EQ(Handlers(event), open) << event;
        UIManager::CloseWindow(window);
        driver.Advance(0.3f);
    }
}

TEST_F(SocialWindowsTest, TheChatWindowClosesWhenThePlayerIsRemovedFromTheGuild) {
    driver.Open(WindowModel::ChatMainView);
    driver.Advance(0.3f);
    ASSERT_TRUE(driver.IsOpen(WindowModel::ChatMainView));
    Server().EditPlayer(
        [](standin::Player& player) { player.Push<md::CMD_NOTICE_REMOVED_FROM_CLAN>(md::NoticeRemovedFromClan{}); });
    driver.Advance(0.3f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::ChatMainView));
}

TEST_F(SocialWindowsTest, AMailboxOpenedAgainAsksForItsListOnceAtANewMail) {
    const auto askedAtANewMail = [&] {
        // The tally is cumulative, so only the difference across one mail is compared.
        const int before = Server().TimesHandled(md::CMD_GET_MAIL_LIST);
        Server().EditPlayer([](standin::Player& player) { standin::SendMail(player, "通知", "正文", {}); });
        driver.Advance(0.5f);
        return Server().TimesHandled(md::CMD_GET_MAIL_LIST) - before;
    };
    driver.Open(WindowModel::EmailView);
    driver.Advance(0.3f);
    const int once = askedAtANewMail();
    // Without this, a mailbox that asks for nothing would pass the last check as 0 equal to 0.
    EXPECT_GE(once, 1);
    Reopen(WindowModel::EmailView);
    Reopen(WindowModel::EmailView);
    EXPECT_EQ(askedAtANewMail(), once);
}

}  // namespace
}  // namespace wk
