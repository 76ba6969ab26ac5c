/*
 * Plays the social features through the lobby's windows: a team battle, a recruitment post,
 * friends and mail, items linked in the world chat, and mentoring. Taps drive the client, and
 * outcomes are read from the client's managers or, through EditPlayer, from the server's player.
 * What other players do takes time, so the tests move the driver or the server's clock forward and
 * then wait for the client's data to show the result. Later steps in a test build on the friends,
 * messages and windows left by earlier ones.
 */
#include <gmock/gmock.h>

#include "battle/battle_mode.h"
#include "config/enums/item_type.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/ports.h"
#include "lobby/tasks/task_manager.h"
#include "social/chat/chat_links.h"
#include "social/chat/chat_manager.h"
#include "social/chat/share_views.h"
#include "social/friends/friend_manager.h"
#include "social/mentoring/mentoring_manager.h"
#include "social/team/lobby_team_manager.h"
#include "social/team/team_views.h"
#include "standin/features/mail.h"
#include "standin/features/mentoring.h"
#include "tests/support/client_test.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/sight.h"
#include "ui/controls/text_link_helper.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// Seconds of the server's clock between the seeded players' world lines, and between their mentoring recruitments.
constexpr int64_t kWorldLineGap = 90;
constexpr int64_t kMentoringRecruitGap = 300;
/// A best fight value above the least a master needs.
constexpr int64_t kMasterFight = 12'000;

class SocialJourney : public LobbyTest {
protected:
    // Reads the server's count, not the client's. The callback changes nothing and only carries
    // the number out through the captured reference.
    int Count(int item) {
        int count = 0;
        Server().EditPlayer([&](standin::Player& player) { count = player.Count(item); });
        return count;
    }
    // Hands out a reference to the manager's own data, so a condition polled through it sees
    // messages that arrive later.
    static const ChatData& Chat() { return ChatManager::Instance().GetChatData(); }
    /// The newest world line said by someone else, once one has come.
    ChatMsgPtr HeardInWorld() {
        ChatMsgPtr heard;
        driver.WaitUntil("a line from another player", [&] {
            for (const ChatMsgPtr& message : Chat().m_ChatWorldData.Msgs()) {
                // Each match replaces the one before, so the last in the list wins: with lines
                // from me, A, B and me again, the result is B's.
                if (message->GetSendID() != ports::Uid()) heard = message;
            }
            return heard != nullptr;
        });
        return heard;
    }
    void CloseRewards() {
        // Waits for the window before closing it, as the reward comes some time after the tap that
        // earned it.
        driver.WaitFor(WindowModel::CommonRewardView);
        UIManager::CloseWindow(WindowModel::CommonRewardView);
        driver.Advance(0.3f);
    }
};

TEST_F(SocialJourney, ASeededMateJoinsFromTheEliteStripAndTheTeamWinsTogether) {
    driver.Tap("toggleElite");
    driver.Tap("SwitchL");
    driver.Tap("btnInvite");
    driver.WaitFor(WindowModel::EliteInviteMemberView);
    driver.Advance(0.3f);
    // Bears the same name as the button that opened this window, but now the window is open and
    // the tap sends the invitation, which closes it.
    driver.Tap("btnInvite");
    driver.WaitForClosed(WindowModel::EliteInviteMemberView, 10);
    // Without a team the battle below would say nothing about team play, so the test ends here.
    ASSERT_TRUE(LobbyTeamManager::Instance().HasTeam());
    driver.Advance(0.5f);
    driver.Tap("btnStart");
    const drive::PlayedBattle battle = drive::PlayBattle(driver);
    EXPECT_EQ(battle.mode, BattleMode::TeamElite);
    EXPECT_TRUE(battle.won);
}

TEST_F(SocialJourney, ARecruitmentPostedFromTheInviteWindowReachesTheRecruitmentPage) {
    driver.Tap("toggleElite");
    driver.Tap("SwitchL");
    driver.Tap("btnInvite");
    driver.WaitFor(WindowModel::EliteInviteMemberView);
    driver.Advance(0.3f);
    // This static record outlives a single window and could still hold a post from an earlier
    // test. Erasing a missing key does nothing.
    EliteInviteMemberView::timeDic.erase(EliteInviteMemberView::kRecruitKey);
    // Taken while the invite window is open, to be compared with the level carried by the post.
    const int level = EliteInviteMemberView::battleLevel;
    driver.Tap("btnPublicInvite");
    // The text ends at the bracket, so the count shown after it does not matter.
    driver.WaitForText("发布招募(");  // the minute's wait
    driver.Tap("btnClose");
    driver.WaitForClosed(WindowModel::EliteInviteMemberView);

    driver.Tap("btnChat");
    driver.WaitFor(WindowModel::ChatMainView);
    driver.Tap("btn_Recruitment");
    driver.Advance(0.3f);
    const ChatMsgs& posts = Chat().GetChatRecruitmentMsgs();
    // Must stop the test on an empty list, because back() below needs at least one post.
    ASSERT_FALSE(posts.empty());
    EXPECT_TRUE(posts.back()->IsMe());
    EXPECT_EQ(posts.back()->GetMsgBody().GetInviteMsg()->battlelevel(), level);
    EXPECT_TRUE(driver.Shows(Format("精英模式—第{0}关", level)));
    EXPECT_TRUE(driver.Shows(LobbyPlayerDataManager::Instance().Name()));
}

TEST_F(SocialJourney, ANewFriendTradesStaminaTalksAndTheMailboxPays) {
    // A friend from the recommended list, who accepts after a while.
    driver.Tap("菜单");
    driver.Tap("好友");
    driver.WaitFor(WindowModel::FriendMainView);
    driver.Tap("添加好友");
    driver.Tap("btn_addfriend");
    driver.WaitForText("好友申请发送成功！");
    // Gives the other player time to accept; the wait further down then checks the friend list
    // itself.
    driver.Advance(12);
    driver.Tap("btnFriendList");
    // The count must be exactly one, so this journey needs a player who starts without friends.
    driver.WaitUntil("the friend",
                     [] { return FriendManager::Instance().GetFriendData().m_FriendListData.GetNowNum() == 1; });
    driver.Tap("一键赠送");
    driver.WaitForText("赠送体力成功");

    // A private word with that friend, and a reply.
    driver.Tap("btn_chat");
    driver.WaitFor(WindowModel::ChatMainView);
    driver.Type("ChatDirectView/rankListContent/sendBox/InputField", "一起打精英关吗？");
    driver.Tap("ChatDirectView/rankListContent/sendBox/btn_send");
    driver.Advance(6);
    driver.WaitUntil("the reply", [] {
        const auto partners = ChatManager::Instance().GetChatData().m_ChatDirectData.GetAllChatFriendList();
        // The emptiness test has to come first, since front() is undefined on an empty list. Two
        // messages mean the line just sent and its answer.
        return !partners.empty() && ChatManager::Instance()
                                            .GetChatData()
                                            .m_ChatDirectData.GetChatDirectMsgsDicByUid(partners.front()->GetUid())
                                            .Msgs()
                                            .size() == 2;
    });
    driver.Tap("btn_world");
    driver.Type("ChatWorldView/rankListContent/InputField", "大家好");
    driver.Tap("ChatWorldView/rankListContent/btn_send");
    driver.WaitForText("大家好");
    // Moves the server's clock by one full gap, so that a line from a seeded player falls due.
    // HeardInWorld then passes over the player's own greeting.
    Server().GetClock().Advance(kWorldLineGap);
    driver.WaitForText(HeardInWorld()->GetMsgBody().GetChatText());
    UIManager::CloseWindow(WindowModel::ChatMainView);

    // A seeded player asked on the first day: agreed from the applications, it greets with the day's stamina, as the
    // friend who accepted did.
    driver.Tap("添加好友");
    driver.Tap("Buttons/btn_applyment");
    driver.WaitFor(WindowModel::FriendRequestView);
    driver.Tap("applymentBox/btn_applyment");
    driver.Advance(0.5f);
    UIManager::CloseWindow(WindowModel::FriendRequestView);
    driver.Tap("btnFriendList");
    // The friend who accepted earlier plus the one agreed to just now.
    driver.WaitUntil("both friends",
                     [] { return FriendManager::Instance().GetFriendData().m_FriendListData.GetNowNum() == 2; });
    driver.Tap("一键领取");
    driver.WaitForText("领取体力成功");
    UIManager::CloseWindow(WindowModel::FriendMainView);

    // A mail with an attachment, taken from the list.
    Server().EditPlayer([](standin::Player& player) {
        standin::SendMail(player, "好友奖励", "感谢结识新朋友", {{ToInt(EItemType::Diamond), 66}});
    });
    // Counted after the mail is sent but before its attachment is taken, so the difference of 66
    // can only come from claiming it.
    const int diamonds = Count(ToInt(EItemType::Diamond));
    // The menu may still be open from the visit to the friends, so it is tapped only when closed.
    if (!driver.IsOpen(WindowModel::LobbyIconContainView)) driver.Tap("菜单");
    driver.Tap("邮件");
    driver.WaitFor(WindowModel::EmailView);
    driver.Tap("好友奖励");
    driver.WaitFor(WindowModel::EmailDetailView);
    driver.Tap("btnSure");
    CloseRewards();
    EXPECT_EQ(Count(ToInt(EItemType::Diamond)), diamonds + 66);
}

TEST_F(SocialJourney, AHeroAndAChipSharedInTheWorldOpenFromTheirLinks) {
    driver.Tap("btnChat");
    driver.WaitFor(WindowModel::ChatMainView);
    driver.Tap("ChatWorldView/rankListContent/btn_add");
    driver.WaitFor(WindowModel::ChatSendItemView);
    driver.Tap("btnRole");
    driver.Tap("SendItemViewRoleItem");
    driver.WaitFor(WindowModel::SendItemRoleDetailView);
    // Remembered before sending, as the link and the window opened from it must both show this
    // level.
    const int stars = UIManager::GetWindow<SendItemRoleDetailView>(WindowModel::SendItemRoleDetailView)->StarLevel();
    driver.Tap("btnSend");
    driver.WaitForClosed(WindowModel::SendItemRoleDetailView);
    UIManager::CloseWindow(WindowModel::ChatSendItemView);

    const ChatMsgPtr shared = ChatManager::Instance().GetChatData().m_ChatWorldData.GetNewMsg();
    // The pointer is followed right below, so a missing message has to end the test.
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetContent(), md::CHAT_CONTENT_EQUIPMENT_HERO);
    // Field 1 of the link is the item's id and field 2 the hero's star level. A text that cannot
    // be read as a link makes value() throw, which fails the test.
    const std::vector<std::string> link =
        ReadItemLink(shared->GetMsgBody().GetChatText(), shared->GetContent()).value();
    EXPECT_EQ(link.at(2), std::to_string(stars));

    // The chat shows a link as the item's name in brackets, so the target is built from the id in
    // the link and not from a fixed name.
    driver.Tap("[" + PropHelper::FindPropData(std::stoi(link.at(1)))->propName + "]");
    driver.WaitFor(WindowModel::SendItemRoleDetailView);
    // Opened from a link, the window only displays the hero and must not offer to send it again.
    EXPECT_FALSE(driver.Shows("发送到聊天"));
    EXPECT_EQ(UIManager::GetWindow<SendItemRoleDetailView>(WindowModel::SendItemRoleDetailView)->StarLevel(), stars);
    UIManager::CloseWindow(WindowModel::SendItemRoleDetailView);

    // Another player's link may carry a number past an int: its tap opens nothing.
    const auto links = drive::FindTargets("textBox/extraContent");
    // back() below needs at least one link.
    ASSERT_FALSE(links.empty());
    // Calls the link's handler directly with the first two fields of the real link, so the third
    // is the only one that cannot be used: 99999999999 is far above 2147483647, the largest 32-bit
    // int.
    links.back()->Get<TextLinkHelper>()->callback({link.at(0), link.at(1), "99999999999"});
    // Time passes before the check, so that a window opening with a delay would still be noticed.
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::SendItemRoleDetailView));

    // A helmet chip, picked under its slot's filter.
    driver.Tap("ChatWorldView/rankListContent/btn_add");
    driver.WaitFor(WindowModel::ChatSendItemView);
    driver.Tap("btnSelectType");
    driver.Tap("头盔");
    driver.Tap("SendItemViewChipItem/Root/PropItem");
    driver.WaitFor(WindowModel::SendItemChipDetailView);
    driver.Tap("btnSend");
    driver.WaitForClosed(WindowModel::SendItemChipDetailView);
    UIManager::CloseWindow(WindowModel::ChatSendItemView);
    const ChatMsgPtr chip = ChatManager::Instance().GetChatData().m_ChatWorldData.GetNewMsg();
    ASSERT_EQ(chip->GetContent(), md::CHAT_CONTENT_EQUIPMENT_CLIP);
    // The chip's id is read back from the message, so any chip the filter lists first will do.
    const int chipId = std::stoi(ReadItemLink(chip->GetMsgBody().GetChatText(), chip->GetContent()).value().at(1));
    driver.Tap("[" + PropHelper::FindPropData(chipId)->propName + "]");
    driver.WaitFor(WindowModel::SendItemChipDetailView);
    // As with the hero, the window opened from a link has no send button.
    EXPECT_FALSE(driver.Shows("发送到聊天"));
}

TEST_F(SocialJourney, AnApprenticeAnswersAMastersRecruitmentDoesItsTasksAndGraduates) {
    // A seeded master posts its recruitment on the server's clock; the card's button asks to learn.
    Server().GetClock().Advance(kMentoringRecruitGap);
    // Moving the server's clock only makes the post due; the client still has to receive it.
    driver.WaitUntil("a master's recruitment",
                     [] { return !Chat().m_ChatMentoringData.m_MentoringRecruitMsgs.Msgs().empty(); });
    // Copied as a string, because it is needed at the end of the test, long after the message list
    // may have changed.
    const std::string master = Chat().m_ChatMentoringData.m_MentoringRecruitMsgs.Msgs().back()->GetSendID();
    driver.Tap("btnChat");
    driver.WaitFor(WindowModel::ChatMainView);
    driver.Tap("btn_Recruitment");
    driver.Tap("montoringRecruit");
    driver.Tap("前往拜师");
    // Leaves time for the master's answer before the status is polled.
    driver.Advance(12);
    driver.WaitUntil("the master accepts",
                     [] { return MentoringManager::Instance().GetMyStatus() == MentoryingStatus::Student; });
    UIManager::CloseWindow(WindowModel::ChatMainView);

    // The icon now opens the main window: stamina for the master, then both tasks claimed.
    if (!driver.IsOpen(WindowModel::LobbyIconContainView)) driver.Tap("菜单");
    driver.Tap("师徒");
    driver.WaitFor(WindowModel::MentoringMainView);
    driver.Tap("win/panelContent/MentoringListView/Buttons/btn_send");
    driver.WaitForText("赠送体力成功");
    driver.Tap("win/tabContent/taskBtn");
    // Both texts are awaited before claiming. An empty list of claimable tasks, as checked below,
    // would also be found if the tasks were unfinished.
    driver.WaitForText("拜1位师傅(1/1)");
    driver.WaitForText("向师傅赠送1次体力(1/1)");
    // One tap on a single button is expected to claim both tasks.
    driver.Tap("rectTask/receiveBtn");
    CloseRewards();
    driver.WaitUntil("both tasks claimed", [] {
        return TaskManager::Instance().TaskInfo().GetCanReceiveTaskIDlist(md::TASK_SYSTEM_TYPE_RELATION_SHIP).empty();
    });

    // Grown strong, the apprentice graduates from the instruction window and may teach.
    Server().EditPlayer([](standin::Player& player) { player.Role().set_bestfightvalue(kMasterFight); });
    driver.Tap("win/tipsBtn");
    driver.WaitFor(WindowModel::MentoringInstructionView);
    driver.Tap("出师");
    driver.WaitFor(WindowModel::CommonMsgPopView);
    driver.Tap("确定");
    driver.WaitForText("出师成功，可开始收徒！");
    // The test does not close this window itself; graduating has to do it.
    driver.WaitForClosed(WindowModel::MentoringMainView);
    // The checks run inside the callback because the server's player is at hand only there. The
    // player now stands on the mentor's side, and the tie to the former master must be gone.
    Server().EditPlayer([&](standin::Player& player) {
        EXPECT_EQ(standin::mentoring::SideOf(player), md::RELATION_TYPE_MENTOR);
        EXPECT_EQ(standin::mentoring::RelationTo(player, master), md::RELATION_TYPE_UNKNOWN);
    });
}

}  // namespace
}  // namespace wk
