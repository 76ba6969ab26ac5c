#include <gmock/gmock.h>

#include "battle/battle_mode.h"
#include "core/item/prop_helper.h"
#include "core/ports.h"
#include "social/chat/chat_links.h"
#include "social/chat/chat_manager.h"
#include "social/chat/share_views.h"
#include "social/friends/friend_manager.h"
#include "social/team/lobby_team_manager.h"
#include "standin/features/mail.h"
#include "tests/support/client_test.h"
#include "tools/drive/battle_bot.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

class SocialJourney : public LobbyTest {
protected:
    int Count(int item) {
        int count = 0;
        Server().EditPlayer([&](standin::Player& player) { count = player.Count(item); });
        return count;
    }
    void CloseRewards() {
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
    driver.Tap("btnInvite");
    driver.WaitForClosed(WindowModel::EliteInviteMemberView, 10);
    ASSERT_TRUE(LobbyTeamManager::Instance().HasTeam());
    driver.Advance(0.5f);
    driver.Tap("btnStart");
    const drive::PlayedBattle battle = drive::PlayBattle(driver);
    EXPECT_EQ(battle.mode, BattleMode::TeamElite);
    EXPECT_TRUE(battle.won);
}

TEST_F(SocialJourney, ANewFriendTradesStaminaTalksAndTheMailboxPays) {
    // A friend from the recommended list, who accepts after a while.
    driver.Tap("菜单");
    driver.Tap("好友");
    driver.WaitFor(WindowModel::FriendMainView);
    driver.Tap("添加好友");
    driver.Tap("btn_addfriend");
    driver.WaitForText("好友申请发送成功！");
    driver.Advance(12);
    driver.Tap("btnFriendList");
    driver.WaitUntil("the friend",
                     [] { return FriendManager::Instance().GetFriendData().m_FriendListData.GetNowNum() == 1; });
    driver.Tap("一键赠送");
    driver.WaitForText("赠送体力成功");

    // A private word with that friend, and a reply.
    driver.Tap("btn_chat");
    driver.WaitFor(WindowModel::ChatMainView);
    driver.Type("ChatDirectView/rankListContent/InputField", "一起打精英关吗？");
    driver.Tap("ChatDirectView/rankListContent/btn_send");
    driver.Advance(6);
    driver.WaitUntil("the reply", [] {
        const auto partners = ChatManager::Instance().GetChatData().m_ChatDirectData.GetAllChatFriendList();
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
    UIManager::CloseWindow(WindowModel::ChatMainView);
    UIManager::CloseWindow(WindowModel::FriendMainView);

    // A mail with an attachment, taken from the list.
    Server().EditPlayer(
        [](standin::Player& player) { standin::SendMail(player, "好友奖励", "感谢结识新朋友", {{10101002, 66}}); });
    const int diamonds = Count(10101002);
    if (!driver.IsOpen(WindowModel::LobbyIconContainView)) driver.Tap("菜单");
    driver.Tap("邮件");
    driver.WaitFor(WindowModel::EmailView);
    driver.Tap("好友奖励");
    driver.WaitFor(WindowModel::EmailDetailView);
    driver.Tap("btnSure");
    CloseRewards();
    EXPECT_EQ(Count(10101002), diamonds + 66);
}

TEST_F(SocialJourney, AHeroAndAChipSharedInTheWorldOpenFromTheirLinks) {
    driver.Tap("btnChat");
    driver.WaitFor(WindowModel::ChatMainView);
    driver.Tap("ChatWorldView/rankListContent/btn_add");
    driver.WaitFor(WindowModel::ChatSendItemView);
    driver.Tap("btnRole");
    driver.Tap("SendItemViewRoleItem");
    driver.WaitFor(WindowModel::SendItemRoleDetailView);
    const int stars = UIManager::GetWindow<SendItemRoleDetailView>(WindowModel::SendItemRoleDetailView)->StarLevel();
    driver.Tap("btnSend");
    driver.WaitForClosed(WindowModel::SendItemRoleDetailView);
    UIManager::CloseWindow(WindowModel::ChatSendItemView);

    const ChatMsgPtr shared = ChatManager::Instance().GetChatData().m_ChatWorldData.GetNewMsg();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetContent(), md::CHAT_CONTENT_EQUIPMENT_HERO);
    const std::vector<std::string> link =
        ReadItemLink(shared->GetMsgBody().GetChatText(), shared->GetContent()).value();
    EXPECT_EQ(link.at(2), std::to_string(stars));

    driver.Tap("[" + PropHelper::FindPropData(std::stoi(link.at(1)))->propName + "]");
    driver.WaitFor(WindowModel::SendItemRoleDetailView);
    EXPECT_FALSE(driver.Shows("发送到聊天"));
    EXPECT_EQ(UIManager::GetWindow<SendItemRoleDetailView>(WindowModel::SendItemRoleDetailView)->StarLevel(), stars);
    UIManager::CloseWindow(WindowModel::SendItemRoleDetailView);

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
    const int chipId = std::stoi(ReadItemLink(chip->GetMsgBody().GetChatText(), chip->GetContent()).value().at(1));
    driver.Tap("[" + PropHelper::FindPropData(chipId)->propName + "]");
    driver.WaitFor(WindowModel::SendItemChipDetailView);
    EXPECT_FALSE(driver.Shows("发送到聊天"));
}

}  // namespace
}  // namespace wk
