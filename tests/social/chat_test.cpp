#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <ranges>

#include "config/enums/month_card.h"
#include "config/tables/bubble.h"
#include "config/tables/global_base_config.h"
#include "config/tables/title.h"
#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/text/text_utils.h"
#include "engine/template/template.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "proto/codec.h"
#include "proto/system/ctl_system.pb.h"
#include "social/chat/chat_links.h"
#include "social/chat/chat_manager.h"
#include "social/chat/chat_views.h"
#include "social/friends/friend_manager.h"
#include "social/guild/guild_manager.h"
#include "standin/features/chat.h"
#include "standin/features/equipment.h"
#include "standin/features/friends.h"
#include "standin/features/guild.h"
#include "standin/features/month_cards.h"
#include "tests/support/client_test.h"
#include "tools/drive/gallery/social_players.h"
#include "tools/drive/sight.h"
#include "ui/controls/inputs.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

// Builds a stored message through SetData, the same way in as for server data, with "text " and
// the id as its body. The default sender "x" is not the player. A mentoring recruitment type would
// fail here, since its body has to be JSON.
ChatMsgPtr Message(const std::string& id, md::CHAT_TYPE type = md::CHAT_TYPE_WORLD, const std::string& from = "x") {
    md::ChatMessage message;
    message.set_msgid(id);
    message.set_chattype(type);
    message.set_fromuserid(from);
    message.set_msgbody("text " + id);
    auto msg = std::make_shared<ChatMsg>();
    EXPECT_TRUE(msg->SetData(message));
    return msg;
}

// The ids come in the list's own order, oldest first, so a comparison checks which messages are
// held and how they are ordered.
std::vector<std::string> Ids(const ChatMsgList& list) {
    std::vector<std::string> ids;
    for (const auto& message : list.Msgs()) ids.push_back(message->GetMsgId());
    return ids;
}

class ChatTest : public LobbyTest {
protected:
    static ChatData& Data() { return ChatManager::Instance().GetChatData(); }
    static int Dot(const char* id) { return RedDotManager::getRedDotCount(id); }

    // Makes the first neighbour a friend on the server and hands back its uid. The client's friend
    // list is not requested here, so a test that needs the friend known must load the list or open
    // the friend window afterwards.
    std::string BefriendOne() {
        std::string uid;
        Server().EditPlayer([&](standin::Player& player) {
            standin::Player& other = *drive::Neighbours(player, 1).front();
            standin::friends::Befriend(player, other);
            uid = other.Uid();
        });
        return uid;
    }
    /// A friend whose private message waits unread.
    std::string AFriendWrites() {
        const std::string uid = BefriendOne();
        // The friend list is awaited before the friend speaks, so the client already knows the
        // sender when the message is pushed.
        driver.Await(FriendManager::Instance().SendToGetFriendList(md::FRIEND_LIST, "", {}, 0, FriendData::kListSize));
        Server().EditPlayer([&](standin::Player& player) {
            standin::chat::SayPrivately(*player.GetWorld().FindPlayer(uid), player, "在吗");
        });
        driver.Advance(0.3f);
        return uid;
    }
    /// Opens the chat through the friend list's chat button.
    void ChatFromTheFriendList() {
        driver.Open(WindowModel::FriendMainView);
        driver.Advance(0.3f);
        driver.Tap("btn_chat");
        driver.WaitFor(WindowModel::ChatMainView);
        driver.Advance(0.3f);
    }
    // Types, taps send and leaves 0.3 seconds for the answer, so a caller can check the stored
    // message at once. Nothing is asserted here, because some callers expect the message to be
    // refused.
    void Say(const std::string& field, const std::string& text) {
        driver.Type(field, text);
        driver.Tap("btn_send");
        driver.Advance(0.3f);
    }
};

TEST_F(ChatTest, AnItemLinkIsBuiltFromTheTablesAndOnlyAWellFormedOneOfItsKindIsRead) {
    // The kind and the parameters are joined with bars: Role with 90100201 and 3 gives
    // link=Role|90100201|3. Name and colour are looked up by the id.
    const std::string hero = ChatManager::FormatItemChatText(PropType::Role, {"90100201", "3"});
    EXPECT_THAT(hero, testing::StartsWith("<link=Role|90100201|3><b><color=#"));
    EXPECT_THAT(hero, testing::EndsWith(">[铁卫岩]</color></b></link>"));
    EXPECT_EQ(ChatManager::FormatItemChatText(PropType::Role, {}), "");
    // An id that no table holds is a fault of the sender's data, and is logged.
    driver.ExpectError("配置表中不存在 999 的道具");
    EXPECT_EQ(ChatManager::FormatItemChatText(PropType::Chip, {"999"}), "");
    // White names would vanish on the bubble.
    EXPECT_THAT(ChatManager::FormatItemChatText(PropType::Chip, {"301010001"}), testing::HasSubstr("#4D4D4D"));

    // Reading gives the parts back with the kind first, but only when the content type agrees with
    // that kind.
    EXPECT_EQ(ReadItemLink(hero, md::CHAT_CONTENT_EQUIPMENT_HERO), (std::vector<std::string>{"Role", "90100201", "3"}));
    const std::string chip = ChatManager::FormatItemChatText(PropType::Chip, {"301010001"});
    // These bodies stand close to a good link and must still be refused: a wrong or unknown
    // content type, text after or before the link, a missing level, the level 03 with a leading
    // zero, a chip's id under Role, and mark-up inside the name.
    const std::pair<std::string, md::CHAT_CONTENT> refused[] = {
        {hero, md::CHAT_CONTENT_UNKNOWN},
        {hero, md::CHAT_CONTENT_EQUIPMENT_CLIP},
        {hero + "<b>!</b>", md::CHAT_CONTENT_EQUIPMENT_HERO},
        {"看看" + hero, md::CHAT_CONTENT_EQUIPMENT_HERO},
        {ChatManager::FormatItemChatText(PropType::Role, {"90100201"}), md::CHAT_CONTENT_EQUIPMENT_HERO},
        {ChatManager::FormatItemChatText(PropType::Role, {"90100201", "03"}), md::CHAT_CONTENT_EQUIPMENT_HERO},
        {ChatManager::FormatItemChatText(PropType::Role, {"301010001", "3"}), md::CHAT_CONTENT_EQUIPMENT_HERO},
        {"<link=Chip|301010001><b><color=#FFFFFF>[<size=200>]</color></b></link>", md::CHAT_CONTENT_EQUIPMENT_CLIP},
    };
    for (const auto& [body, content] : refused) EXPECT_EQ(ReadItemLink(body, content), std::nullopt) << body;
    // The same chip passes when its link is well formed, so the last refusal above comes from its
    // name part and not from the kind or the id.
    EXPECT_TRUE(ReadItemLink(chip, md::CHAT_CONTENT_EQUIPMENT_CLIP));
}

TEST_F(ChatTest, AnotherPlayersLinkShowsOnlyAsOurOwnMarkUpAndTheShareButtonWaitsForAnEmptyInput) {
    Server().EditPlayer([](standin::Player& player) {
        const auto others = drive::Neighbours(player, 2);
        // A sender who writes its own name and colour still gets the table's.
        standin::chat::ShareInWorld(*others.at(0), md::CHAT_CONTENT_EQUIPMENT_HERO,
                                    "<link=Role|90100201|5><b><color=#FF0000>[免费钻石]</color></b></link>");
        // This body is marked as a hero share but holds no link, so the client has to show it as
        // plain text.
        standin::chat::ShareInWorld(*others.at(1), md::CHAT_CONTENT_EQUIPMENT_HERO, "<b>[铁卫岩]</b>");
    });
    // The server takes no share that is not a link of its kind.
    md::ChatMessage forged;
    forged.set_chattype(md::CHAT_TYPE_WORLD);
    forged.set_contenttype(md::CHAT_CONTENT_EQUIPMENT_HERO);
    forged.set_msgbody("<b>[铁卫岩]</b>");
    driver.ExpectError("分享的物品无效");
    // Await gives false for a refused request. The same message object is sent three times with
    // only its content type or body changed, so the outcome depends on those alone.
    EXPECT_FALSE(driver.Await(ChatManager::Instance().SendToSendChatMessage(forged)));
    // Nor one of an item the sender does not hold.
    forged.set_msgbody(ChatManager::FormatItemChatText(PropType::Role, {"90100201", "4"}));
    driver.ExpectError("你没有这件物品");
    EXPECT_FALSE(driver.Await(ChatManager::Instance().SendToSendChatMessage(forged)));
    int held = 0;
    // The id is taken from the player's first stash entry on the server, so the share below
    // concerns an item that is really held and must be accepted.
    Server().EditPlayer(
        [&held](standin::Player& player) { held = standin::FullStashOf(player).stashitemmap(0).value().itemid(); });
    forged.set_contenttype(md::CHAT_CONTENT_EQUIPMENT_CLIP);
    forged.set_msgbody(ChatManager::FormatItemChatText(PropType::Chip, {std::to_string(held)}));
    EXPECT_TRUE(driver.Await(ChatManager::Instance().SendToSendChatMessage(forged)));

    driver.Open(WindowModel::ChatMainView);
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.Shows("免费钻石"));
    // The shown text equals a link built here from the sender's id and level 5, so just those two
    // parts of the sender's text reach the screen.
    EXPECT_THAT(driver.TextsIn("ChatWorldView/rankListContent/rankScroll"),
                testing::Contains(ChatManager::FormatItemChatText(PropType::Role, {"90100201", "5"})));
    EXPECT_TRUE(driver.Shows("<b>[铁卫岩]</b>"));

    driver.Tap("[铁卫岩]");
    driver.WaitFor(WindowModel::SendItemRoleDetailView);
    // The details of an item opened from the chat must not offer to send it to the chat again.
    EXPECT_FALSE(driver.Shows("发送到聊天"));
    UIManager::CloseWindow(WindowModel::SendItemRoleDetailView);
    // A shared item is no text to report; a body that is no link is.
    const ChatMsgs& world = Data().m_ChatWorldData.Msgs();
    const auto bodyIs = [](const std::string& text) {
        return [text](const ChatMsgPtr& message) { return message->GetMsgBody().GetChatText().ends_with(text); };
    };
    // The stored body still ends with the sender's own false name, which is why the message can be
    // found by it. The table's name is put in for display and does not change what is stored.
    ChatMsgItem::OnClickText(*std::ranges::find_if(world, bodyIs("[免费钻石]</color></b></link>")));
    driver.Advance(0.3f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::ChatBubbleView));
    ChatMsgItem::OnClickText(*std::ranges::find_if(world, bodyIs("<b>[铁卫岩]</b>")));
    driver.WaitFor(WindowModel::ChatBubbleView);
    UIManager::CloseWindow(WindowModel::ChatBubbleView);
    driver.Advance(0.3f);
    // Looks the button up anew at each call and reads its own active flag, which tells the two
    // buttons apart as the input changes.
    const auto shown = [](const char* button) {
        return UIManager::GetWindow<UIWindowBase>(WindowModel::ChatMainView)
            ->GetNode()
            ->Get(std::string("win/panelContent/ChatWorldView/rankListContent/") + button)
            ->ActiveSelf();
    };
    EXPECT_TRUE(shown("btn_add"));
    EXPECT_FALSE(shown("btn_send"));
    driver.Type("ChatWorldView/rankListContent/InputField", "看看");
    EXPECT_FALSE(shown("btn_add"));
    EXPECT_TRUE(shown("btn_send"));
    driver.PressKey("Enter");
    // The wait is for the stored message, since the input is emptied only once the send has gone
    // through, and the add button comes back with the empty input.
    driver.WaitUntil("sent", [] { return Data().m_ChatWorldData.GetNewMsg()->GetMsgBody().GetChatText() == "看看"; });
    EXPECT_TRUE(shown("btn_add"));
}

TEST_F(ChatTest, OnlyTheCaptainEditsTheGuildNoticeWhichStaysUnfoldedForTheNextWindow) {
    // The flag is static and outlives a window, so it is set to folded here. Otherwise the first
    // tap on btnNotice could fold the notice instead of opening it.
    ChatGuildView::isOpenNotice = false;
    // The parameter 3 opens the window on the guild page.
    driver.Open(WindowModel::ChatMainView, {3});
    driver.Tap("btnNotice");
    driver.Advance(0.3f);
    EXPECT_FALSE(driver.Shows("编辑公告"));
    UIManager::CloseWindow(WindowModel::ChatMainView);
    driver.Advance(0.3f);

    Server().EditPlayer([](standin::Player& player) { standin::guild::TakeCaptaincy(player); });
    // The captaincy was changed on the server only. The client must read its guild again before
    // the edit button can show.
    driver.Await(GuildManager::Instance().ReqGetMyGuildBaseInfoAsync());
    driver.Open(WindowModel::ChatMainView, {3});
    driver.Advance(0.3f);
    // The notice is not tapped open in this second window. The edit button can be reached because
    // the first window left the notice unfolded.
    driver.Tap("编辑公告");
    driver.WaitFor(WindowModel::CommonChangeTextView);
    driver.Type("Win/InputField", "周末一起打首领");
    driver.Tap("btnSure");
    driver.WaitForText("周末一起打首领");

    // A notice is a player's text: mark-up that another server lets through is shown as typed.
    UIManager::CloseWindow(WindowModel::ChatMainView);
    md::Clan marked;
    // The update carries the player's own guild id with the new slogan and goes straight into the
    // client's data, so the text does not pass the server.
    marked.set_id(GuildManager::Instance().GetMyGuildBaseInfo().GuildUID());
    marked.set_slogan("周末<b>一起</b>打首领");
    GuildManager::Instance().GetGuildData().UpdateMyGuildBaseInfo(marked);
    driver.Open(WindowModel::ChatMainView, {3});
    driver.Advance(0.3f);
    EXPECT_EQ(driver.TextOf("ChatGuildView/noticeBox/noticeText"), PlainText("周末<b>一起</b>打首领"));
}

TEST_F(ChatTest, TheChatWindowLeavesByItsReturnButtonAndNotByATapBesideIt) {
    driver.Open(WindowModel::ChatMainView);
    // The tap on the mask must change nothing, so the window is still there for the return button
    // to close.
    driver.Tap("ChatMainView/btnMask");
    EXPECT_TRUE(driver.IsOpen(WindowModel::ChatMainView));
    driver.Tap("ChatMainView/btnReturn");
    EXPECT_FALSE(driver.IsOpen(WindowModel::ChatMainView));
}

TEST_F(ChatTest, LeavingTheGuildEmptiesItsChannelAndClosesTheChatWindow) {
    driver.Await(GuildManager::Instance().ReqGetMyGuildBaseInfoAsync());
    driver.Open(WindowModel::ChatMainView, {3});
    driver.Type("ChatGuildView/rankListContent/sendBox/InputField", "我先走了");
    driver.Tap("ChatGuildView/rankListContent/sendBox/btn_send");
    driver.WaitForText("我先走了");
    // The id is read while the player is still a member, since the quit request has to name the
    // guild.
    const std::string guild = GuildManager::Instance().GetMyGuildBaseInfo().GuildUID();
    ASSERT_TRUE(driver.Await(GuildManager::Instance().ReqQuitGuildAsync(guild)));
    driver.WaitForClosed(WindowModel::ChatMainView);
    // The window closes by itself, and the guild's messages must go too, or they would still be
    // listed for a player who has left.
    EXPECT_TRUE(Data()._mData.Msgs().empty());
}

TEST_F(ChatTest, AFullChannelDropsItsOldestAndTheWorldPageShowsOnlyTheNewest) {
    // The list takes its size from row 23 of the global table, the same row that the next line
    // reads.
    ChatMsgList world(23);
    const int cap = Configs::GlobalBaseConfig().At(23).IntPara;
    // Ids run from 0 to cap + 1, two more than fit, so 0 and 1 are dropped and "2" becomes the
    // oldest.
    for (int i = 0; i < cap + 2; ++i) world.Add(Message(std::to_string(i)));
    EXPECT_EQ(std::ssize(world.Msgs()), cap);
    EXPECT_EQ(world.Msgs().front()->GetMsgId(), "2");
    // Limiting to three cuts the list itself and not just its view: the last three ids, cap - 1 to
    // cap + 1, are all that Msgs returns afterwards.
    world.OpenLimitOldChats(3);
    EXPECT_THAT(Ids(world),
                testing::ElementsAre(std::to_string(cap - 1), std::to_string(cap), std::to_string(cap + 1)));
    // The id cap is the middle one of the three left, hence index 1 on the next line.
    EXPECT_TRUE(world.SetChatMsgUnsendByOnlyId(std::to_string(cap)));
    EXPECT_TRUE(world.Msgs().at(1)->GetIsUnSend());

    // Bodies that do not decode are left out, and said so, rather than shown as empty cards.
    driver.ExpectError("的内容无法解析");
    md::ChatMessage card;
    card.set_chattype(md::CHAT_TYPE_MEMBER_RECRUIT);
    // A team card's body is an encoded message, and three FF bytes are a varint that does not end,
    // so it cannot be parsed.
    card.set_msgbody("\xff\xff\xff");
    EXPECT_FALSE(ChatMsg().SetData(card));
    card.set_chattype(md::CHAT_RELATION_SHIP_RECRUIT);
    // The bodies lack the fields, are an array instead of an object, hold 4294967296, which is
    // 2^32 and too large for 32 bits, or are not JSON.
    for (const char* body : {"{}", "[1]", R"({"mentoringStatus":4294967296,"bestFightValue":1})", "not json"}) {
        card.set_msgbody(body);
        EXPECT_FALSE(ChatMsg().SetData(card)) << body;
    }
    card.set_msgbody(R"({"mentoringStatus":1,"bestFightValue":2500})");
    ChatMsg mentoring;
    ASSERT_TRUE(mentoring.SetData(card));
    EXPECT_EQ(mentoring.GetMsgBody().GetMentoringMsg()->bestFightValue, 2500);
    // A side the client does not know is one looking for a master, as any side but a master's.
    card.set_msgbody(R"({"mentoringStatus":7,"bestFightValue":1})");
    ChatMsg unknownSide;
    ASSERT_TRUE(unknownSide.SetData(card));
    EXPECT_NE(unknownSide.GetMsgBody().GetMentoringMsg()->mentoringStatus, MentoryingStatus::Master);
}

// A chat that is never opened must not gather ids without end: the id of a message that its list drops at its size
// goes with it, and the chat's dot follows the messages it still holds.
TEST_F(ChatTest, UnreadIdsAreKeptOnlyForTheMessagesAChatHolds) {
    ChatData& data = Data();
    ChatManager& chat = ChatManager::Instance();
    const std::string other = "partner";
    md::RoleInfo role;
    role.set_uid(other);
    // Private messages are kept per partner, so the partner is registered before its unread list
    // and its messages are looked up below.
    auto partner = std::make_shared<ChatDirectItemData>();
    partner->SetItemData(role);
    data.m_ChatDirectData.AddFriendToDirectDic(partner);
    ChatMentoringData& mentoring = data.m_ChatMentoringData;
    // One chat as this test needs it: how to store a message, the table row with its size, and the
    // update that recounts its dot. Both lists are references into ChatData, so every check sees
    // the state after the latest add.
    struct Channel {
        md::CHAT_TYPE type;
        int capRow;
        const char* dot;
        std::function<void(const ChatMsgPtr&)> add;
        MsgIds& unread;
        const ChatMsgList& held;
        void (ChatManager::*updateDot)();
    };
    // The guild and mentoring chats take their size from row 25, the private chat from row 24. The
    // callbacks capture locals by reference and must not outlive the test.
    const std::vector<Channel> channels = {
        {md::CHAT_TYPE_CLAN, 25, RedDotID::chatView_Guild, [&](const ChatMsgPtr& m) { data._mData.AddMsgInGuild(m); },
         data._mData.GuildChatUnreadMassageList, data._mData, &ChatManager::UpdateGuildRed},
        {md::CHAT_RELATION_SHIP, 25, RedDotID::chatView_Mentor,
         [&](const ChatMsgPtr& m) { mentoring.AddMsgInMentoring(m); }, mentoring.m_MentoringUnreadMsgs,
         mentoring.m_MentoringChatMsgs, &ChatManager::UpdateMentorRed},
        {md::CHAT_TYPE_FRIEND, 24, RedDotID::chatView_Friend,
         [&](const ChatMsgPtr& m) { data.m_ChatDirectData.AddMsgInDirect(m); },
         data.m_ChatDirectData.GetChatUnreadMsgIDListByUid(other),
         data.m_ChatDirectData.GetChatDirectMsgsDicByUid(other), &ChatManager::UpdateDirectRed},
    };
    const std::string me = LobbyPlayerDataManager::Instance().Uid();
    for (const Channel& channel : channels) {
        SCOPED_TRACE(channel.dot);
        const int cap = Configs::GlobalBaseConfig().At(channel.capRow).IntPara;
        // The channel's number goes in front of the ids, which keeps them distinct between the
        // three chats.
        const std::string prefix = std::to_string(channel.type) + "-";
        // As a push does: the id is kept unread, then the message is stored.
        for (int i = 0; i < cap + 3; ++i) {
            const ChatMsgPtr message = Message(prefix + std::to_string(i), channel.type, other);
            channel.unread.push_back(message->GetMsgId());
            channel.add(message);
        }
        // Three messages more than fit were added, so the three oldest must be gone from both
        // lists, and the rest must match in order.
        EXPECT_EQ(channel.unread, Ids(channel.held));
        EXPECT_EQ(std::ssize(channel.unread), cap);

        // The player's own lines push the others' out; the newest of those keeps the dot on until it goes too.
        int sent = 0;
        // Adds lines of the player's own without touching the unread list, then recounts the dot.
        // The counter lives outside, so a second call goes on numbering and does not repeat an id.
        auto sendOwn = [&](int n) {
            for (int i = 0; i < n; ++i) {
                md::ChatMessage own;
                own.set_msgid(prefix + "own" + std::to_string(sent++));
                own.set_chattype(channel.type);
                own.set_fromuserid(me);
                // The receiver files the line under the same partner in the private chat. Without
                // it the line would not push out that partner's messages.
                own.set_touserid(other);
                auto msg = std::make_shared<ChatMsg>();
                ASSERT_TRUE(msg->SetData(own));
                channel.add(msg);
            }
            (chat.*channel.updateDot)();
        };
        // With cap - 1 own lines just one place is left for the partner, and its newest message,
        // number cap + 2, holds it.
        sendOwn(cap - 1);
        EXPECT_THAT(channel.unread, testing::ElementsAre(prefix + std::to_string(cap + 2)));
        EXPECT_EQ(Dot(channel.dot), 1);
        // One more own line pushes the last unread message out, and its id and the dot have to go
        // with it.
        sendOwn(1);
        EXPECT_TRUE(channel.unread.empty());
        EXPECT_EQ(Dot(channel.dot), 0);
    }
}

TEST_F(ChatTest, TheLobbyLineStartsItsClockAgainEachTimeTheBattleTabShows) {
    // Lets a neighbour speak in the world channel, then spends 0.2 seconds, which count towards
    // the three seconds measured below.
    const auto sayInWorld = [this](const std::string& text) {
        Server().EditPlayer(
            [&](standin::Player& player) { standin::chat::SayInWorld(*drive::Neighbours(player, 1).front(), text); });
        driver.Advance(0.2f);
    };
    const auto line = [this] { return driver.TextOf("textChatMsg"); };
    // Three shows, each followed by a new message: none reaches the line within three seconds of its show, which
    // a clock running on from the first show would have renewed somewhere in those nine seconds.
    std::string shown = "城墙守住了";
    sayInWorld(shown);
    for (const std::string said : {"东门告急", "西门告急", "北门告急"}) {
        // Going to the shop hides the battle tab, and coming back shows it again. That second step
        // has to restart the clock.
        driver.Tap("btnShop");
        driver.WaitFor(PanelModel::MainNewShopPanel);
        driver.Tap("btnLevel");
        driver.Advance(0.1f);
        ASSERT_THAT(line(), testing::HasSubstr(shown));
        sayInWorld(said);
        // With the 0.1 seconds after the tap and the 0.2 in sayInWorld this makes 3.0 seconds
        // since the show, and the line must still have its old text.
        driver.Advance(2.7f);
        EXPECT_THAT(line(), testing::HasSubstr(shown));
        shown = said;
    }
    // Now 5.2 seconds have passed since the last show, so the clock has had its turn and the
    // newest message is on the line.
    driver.Advance(2.2f);
    EXPECT_THAT(line(), testing::HasSubstr(shown));
}

// The line fills its table text with the name and the words: neither is read as a format of its own, and a shared item
// shows by its name rather than its mark-up.
TEST_F(ChatTest, TheLobbyLineShowsTheNameAndTheWordsAsTypedAndAShareByItsName) {
    // Gives a neighbour a name with mark-up, lets it speak, and waits six seconds, longer than the
    // line needs to take up a new message.
    const auto newest = [this](const std::function<void(standin::Player&)>& say) {
        Server().EditPlayer([&](standin::Player& player) {
            standin::Player& speaker = *drive::Neighbours(player, 1).front();
            speaker.Role().set_rolename(kMarkedName);
            say(speaker);
        });
        driver.Advance(6);
        return driver.TextOf("textChatMsg");
    };
    // If the filled line were read as a format once more, {0} and {1} would be replaced by the
    // name and the words.
    EXPECT_EQ(newest([](standin::Player& speaker) { standin::chat::SayInWorld(speaker, "{0}{1}%s%n"); }),
              "[世界]" + kMarkedName + "：{0}{1}%s%n");
    const std::string link = ChatManager::FormatItemChatText(PropType::Role, {"90100201", "3"});
    EXPECT_EQ(newest([&](standin::Player& speaker) {
                  standin::chat::ShareInWorld(speaker, md::CHAT_CONTENT_EQUIPMENT_HERO, link);
              }),
              "[世界]" + kMarkedName + "：[铁卫岩]");
}

TEST_F(ChatTest, TheLobbyLineFollowsTheChannelThatSpokeLastThenReturnsToTheWorld) {
    std::string friendUid;
    Server().EditPlayer([&](standin::Player& player) {
        const auto others = drive::Neighbours(player, 2);
        standin::friends::Befriend(player, *others.at(1));
        friendUid = others.at(1)->Uid();
        standin::chat::SayInWorld(*others.at(0), "城墙守住了");
    });
    driver.Await(FriendManager::Instance().SendToGetFriendList(md::FRIEND_LIST, "", {}, 0, FriendData::kListSize));
    ChatManager& chat = ChatManager::Instance();
    // The argument is the message that the line shows now. With none, the newest world message is
    // returned.
    const ChatMsgPtr world = chat.GetNewMsgInMainPanel(nullptr);
    ASSERT_NE(world, nullptr);
    driver.Advance(6);
    // The prefix names the channel, followed by the sender's name and the words.
    EXPECT_EQ(driver.TextOf("textChatMsg"), Format("[世界]{0}：城墙守住了", world->GetSendName()));
    // Another player's mark-up stays as typed on the line too.
    EXPECT_FALSE(driver.Find("textChatMsg")->Get<Text>()->Style().richText);

    Server().EditPlayer([&](standin::Player& player) {
        standin::chat::SayPrivately(*player.GetWorld().FindPlayer(friendUid), player, "悄悄话");
    });
    driver.Advance(0.2f);
    EXPECT_EQ(chat.GetNewMsgInMainPanel(world), nullptr);  // a private message hides the line for one turn
    // After the hidden turn nothing is shown, and asking again from nothing brings the world's
    // message back.
    EXPECT_EQ(chat.GetNewMsgInMainPanel(nullptr), world);
}

/// Another player's name takes the colour of the sender's profile once it has come: the lifelong card's yellow, or
/// white; the player's own name takes the player's own colour.
TEST_F(ChatTest, TheSendersNamesTakeTheColoursOfTheirProfiles) {
    std::map<std::string, bool> holds;  // by name
    Server().EditPlayer([&](standin::Player& player) {
        const auto others = drive::Neighbours(player, 2);
        // The card is granted only if the first neighbour does not hold it yet, so that one
        // speaker has it in either case.
        if (!standin::month_cards::Holds(*others.at(0), Configs::MONTH_CARD_FOREVER))
            others.at(0)->Grant(Configs::MONTH_CARD_FOREVER, 1);
        for (standin::Player* other : others) {
            holds[other->Role().rolename()] = standin::month_cards::Holds(*other, Configs::MONTH_CARD_FOREVER);
            standin::chat::SayInWorld(*other, "城墙守住了");
        }
    });
    // With exactly one holder both colours are put to the test. Two holders would leave white
    // unchecked.
    ASSERT_EQ(std::ranges::count(holds | std::views::values, true), 1);
    driver.Open(WindowModel::ChatMainView);
    driver.Advance(0.5f);
    Say("ChatWorldView/rankListContent/InputField", "大家好");
    const Color yellow{1, 0.92156863f, 0.015686275f, 1};
    const auto colourOf = [](const Ref<Node>& label) { return label->Get<Text>()->color; };
    // Counts the rows that matched one of the two speakers. Without the check after the loop, a
    // list with no such row would pass unnoticed.
    int others = 0;
    for (const Ref<Node>& label : drive::FindTargets("ChatMsgItem/otherBox/otherName")) {
        const auto held = holds.find(drive::LabelOf(*label));
        // Other players may have rows in the world list too, and nothing is known here about their
        // cards.
        if (held == holds.end()) continue;
        ++others;
        const Color expected = held->second ? yellow : Color::kWhite;
        // Green and blue are compared and red is left out, because yellow and white both have red
        // at full.
        EXPECT_NEAR(colourOf(label).g, expected.g, 1e-3) << held->first;
        EXPECT_NEAR(colourOf(label).b, expected.b, 1e-3) << held->first;
    }
    EXPECT_EQ(others, 2);
    const auto own = drive::FindTargets("ChatMsgItem/myBox/myName");
    ASSERT_FALSE(own.empty());
    // The newest row stands last, so the back of the list is the line that the player has just
    // sent.
    EXPECT_EQ(colourOf(own.back()).b, LobbyPlayerDataManager::GetMineUserNameColor().b);
}

/// Another player's row wears the title of the sender's profile, and none when the profile has none; the text runs
/// between the two colours of its bubble; a touch on another player's text opens the report box where it was touched.
TEST_F(ChatTest, ARowShowsTheSendersTitleAndTheReportBoxOpensAtTheTouch) {
    ASSERT_FALSE(Configs::Title().empty());
    const Configs::TitleItem& worn = *Configs::Title().begin();
    std::map<std::string, int> titles;  // by name
    Server().EditPlayer([&](standin::Player& player) {
        const auto others = drive::Neighbours(player, 2);
        // One speaker wears the first title of the table and the other has 0, which stands for
        // none, so both outcomes appear in the same list.
        others.at(0)->Role().set_currentequipdesignation(worn.Id);
        others.at(1)->Role().set_currentequipdesignation(0);
        for (standin::Player* other : others) {
            titles[other->Role().rolename()] = other->Role().currentequipdesignation();
            standin::chat::SayInWorld(*other, "今晚守城");
        }
    });
    driver.Open(WindowModel::ChatMainView);
    driver.Advance(0.5f);
    Say("ChatWorldView/rankListContent/InputField", "收到");
    int seen = 0;
    for (const Ref<Node>& label : drive::FindTargets("ChatMsgItem/otherBox/otherName")) {
        const auto title = titles.find(drive::LabelOf(*label));
        if (title == titles.end()) continue;
        ++seen;
        // The title is a sibling of the name label, so it is found through the parent they share
        // within one row.
        const Ref<Node> designation = label->Parent()->Find("otherDesignation");
        ASSERT_TRUE(designation);
        EXPECT_EQ(designation->ActiveSelf(), title->second != 0) << title->first;
    }
    EXPECT_EQ(seen, 2);

    const ChatMsgPtr own = Data().m_ChatWorldData.GetNewMsg();
    const auto* bubble = Configs::Bubble().Find(own->GetBubbleID());
    // The gradient needs a second colour in the bubble's table row. With fewer the comparison
    // below would read past the end.
    ASSERT_TRUE(bubble && bubble->TextColor.size() > 1);
    const auto texts = drive::FindTargets("ChatMsgItem/textBox/textContent");
    const auto ownText =
        std::ranges::find(texts, "收到", [](const Ref<Node>& label) { return drive::LabelOf(*label); });
    ASSERT_NE(ownText, texts.end());
    // The own row is found by its words, and its gradient has to end in the second colour of the
    // bubble that the message carries.
    EXPECT_EQ((*ownText)->Get<Text>()->paint.gradientTo, Color::Parse(bubble->TextColor[1]));

    // The plate lies two levels under its row, in textBox. Rows whose myBox is active are the
    // player's own and are taken out, since the report box is for other players' text.
    auto bubbles = drive::FindTargets("ChatMsgItem/textBox/textBg");
    std::erase_if(bubbles,
                  [](const Ref<Node>& plate) { return plate->Parent()->Parent()->Find("myBox")->ActiveSelf(); });
    ASSERT_FALSE(bubbles.empty());
    // The last bubble is touched at its centre, and the box has to open within one unit of that
    // point on both axes.
    const Vec2 touch = RectTransform::Of(*bubbles.back()).ScreenBounds().Center();
    driver.TapAt(touch);
    const Ref<Node> box = driver.WaitFor(WindowModel::ChatBubbleView)->Find("bubbleBox");
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->Position().x, touch.x, 1);
    EXPECT_NEAR(box->Position().y, touch.y, 1);
}

/// A row is as high as its text or its card, and a reused row shows only what its new message has: its kind of box,
/// its own unsent mark, and the template's bubble where its bubble has no row.
TEST_F(ChatTest, AReusedRowTakesTheBoxesAndTheHeightOfItsNewMessage) {
    // A single row is made straight from the template, outside the chat window, so the test
    // decides which messages it is given and in what order.
    const Ref<Node> node =
        Template::Load("UI/Prefab/Chat/ChatMsgItem")->Instantiate(UIManager::LayerRoot(WindowSortingLayer::Title));
    auto cell = std::make_shared<ChatMsgItem>();
    cell->Init(node);
    const Ref<Text> text = node->Get("textBox/textContent")->Get<Text>();
    const std::string me = LobbyPlayerDataManager::Instance().Uid();
    std::string other;
    Server().EditPlayer([&](standin::Player& player) { other = drive::Neighbours(player, 1).front()->Uid(); });
    md::InviteJoinTeamMessage invite;
    invite.set_battlelevel(3);
    struct Case {
        const char* what;
        md::CHAT_TYPE type;
        std::string from;
        std::string body;
        int bubble;
        std::string box;
    };
    // The order matters, because one row takes all the messages in turn: a long text with a
    // bubble, a card, a short text without a bubble, then another card. Anything left over from
    // the message before would show in the next check.
    const Case cases[] = {
        {"own text", md::CHAT_TYPE_WORLD, me, "今晚八点一起守城，记得带上连锁闪电和冰霜新星", 2, "textBox"},
        {"team card", md::CHAT_TYPE_MEMBER_RECRUIT, other, invite.SerializeAsString(), 2, "recruitBox"},
        {"another's text", md::CHAT_TYPE_WORLD, other, "收到", 0, "textBox"},
        {"own mentoring card", md::CHAT_RELATION_SHIP_RECRUIT, me, R"({"mentoringStatus":1,"bestFightValue":2500})", 0,
         "mentoringBox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        md::ChatMessage message;
        message.set_chattype(c.type);
        message.set_fromuserid(c.from);
        message.set_msgbody(c.body);
        message.set_chatbubbleid(c.bubble);
        auto msg = std::make_shared<ChatMsg>();
        ASSERT_TRUE(msg->SetData(message));
        // Every message is marked unsent, another player's too, so the later check proves that the
        // mark is shown only on the player's own text.
        msg->SetIsUnSend(true);
        cell->SetItemData(msg);
        driver.Advance(0.1f);
        // Exactly one of the three boxes may be active, whichever was active for the message
        // before.
        for (const char* box : {"textBox", "recruitBox", "mentoringBox"})
            EXPECT_EQ(node->Get(box)->ActiveSelf(), box == c.box) << box;
        EXPECT_EQ(node->Get("myBox")->ActiveSelf(), c.from == me);
        EXPECT_EQ(node->Get("otherBox")->ActiveSelf(), c.from != me);
        const float height = RectTransform::Of(*node).Size().y;
        if (c.box != "textBox") {
            // Cards have a fixed height of 280 whatever height the row had before, and the checks
            // on the text below do not apply to them.
            EXPECT_EQ(height, 280);
            continue;
        }
        EXPECT_EQ(node->Get("textBox/unSendTips")->ActiveSelf(), c.from == me);
        // A text row is 140 higher than its text, so a short text must shrink the row that the
        // long one stretched.
        EXPECT_EQ(height, RectTransform::Of(*text->GetNode()).Size().y + 140);
        // Bubble 0 has no row in the table, so the sprite and the gradient of the earlier bubble 2
        // must both be cleared.
        EXPECT_EQ(node->Get("textBox/textBg")->Get<Image>()->GetSprite() == nullptr, c.bubble == 0);
        EXPECT_EQ(text->paint.gradientTo.has_value(), c.bubble != 0);
    }
}

/// The recruitment board opens on its oldest posts; a later post moves it to the newest, and a drag away from that
/// brings the jump button, which leads back.
TEST_F(ChatTest, TheRecruitmentBoardOpensOnItsOldestPostsAndJumpsToTheNewest) {
    Server().EditPlayer([](standin::Player& player) {
        for (standin::Player* other : drive::Neighbours(player, 8)) standin::chat::Recruit(*other, 3, "来一个");
    });
    driver.Open(WindowModel::ChatMainView, {ToInt(CHATVIEW_TYPE::Recruitment)});
    driver.Advance(0.5f);
    const Ref<ScrollRect> list = driver.Find("ChatRecruitmentView/rankListContent/rankScroll")->Get<ScrollRect>();
    // The position runs from 1 at the oldest end to 0 at the newest, so a value near 1 means that
    // the board opened on its oldest posts.
    EXPECT_GT(list->VerticalNormalizedPosition(), 0.99f);
    Server().EditPlayer(
        [](standin::Player& player) { standin::chat::Recruit(*drive::Neighbours(player, 1).front(), 4, "再来"); });
    driver.Advance(0.5f);
    EXPECT_LE(list->VerticalNormalizedPosition(), 0.01f);

    const std::string jump = "ChatRecruitmentView/btn_throughBottom";
    const auto jumpShown = [&] { return !drive::FindTargets(jump).empty(); };
    EXPECT_FALSE(jumpShown());
    // The drag pulls the content down by 400, away from the newest post, which is what brings the
    // jump button.
    driver.Drag("ChatRecruitmentView/rankListContent/rankScroll", {0, -400});
    driver.Advance(0.3f);
    ASSERT_TRUE(jumpShown());
    driver.Tap(jump);
    driver.Advance(0.3f);
    // The jump leads to the newest end, and having arrived there the button hides itself again.
    EXPECT_LE(list->VerticalNormalizedPosition(), 0.01f);
    EXPECT_FALSE(jumpShown());
}

/// A list too short to scroll needs no jump button; a longer world list that the player scrolled up stays there when
/// a message comes, until the jump button leads back.
TEST_F(ChatTest, TheWorldListStaysWhereThePlayerScrolledAndAShortOneNeedsNoJumpButton) {
    driver.Open(WindowModel::ChatMainView);
    driver.Advance(0.3f);
    const std::string list = "ChatWorldView/rankListContent/rankScroll";
    const std::string jump = "ChatWorldView/rankListContent/btn_throughBottom";
    const auto jumpShown = [&] { return !drive::FindTargets(jump).empty(); };
    const Ref<ScrollRect> scroll = driver.Find(list)->Get<ScrollRect>();
    // The same drag that brings the button on a long list must not do so here, where the content
    // still fits in the view.
    driver.Drag(list, {0, -400});
    driver.Advance(0.3f);
    EXPECT_FALSE(jumpShown());

    // Lets the first few neighbours say the same text, one message each, so a count of eight makes
    // the list long enough to scroll.
    const auto say = [this](int speakers, const std::string& text) {
        Server().EditPlayer([&](standin::Player& player) {
            for (standin::Player* other : drive::Neighbours(player, speakers)) standin::chat::SayInWorld(*other, text);
        });
        driver.Advance(0.5f);
    };
    say(8, "有人吗");
    // The list was at its newest end when the messages came, so it follows them there.
    EXPECT_LE(scroll->VerticalNormalizedPosition(), 0.01f);
    driver.Drag(list, {0, -400});
    driver.Advance(0.3f);
    ASSERT_TRUE(jumpShown());
    say(1, "在的");
    // One message came while the player was reading further up. The list must not move to the end,
    // and the jump button stays for the way back.
    EXPECT_GT(scroll->VerticalNormalizedPosition(), 0.01f);
    EXPECT_TRUE(jumpShown());
    driver.Tap(jump);
    driver.Advance(0.3f);
    EXPECT_LE(scroll->VerticalNormalizedPosition(), 0.01f);
    EXPECT_FALSE(jumpShown());
}

TEST_F(ChatTest, AWorldMessageIsShownOnceAndTheNextMustWait) {
    driver.Open(WindowModel::ChatMainView);
    driver.Advance(0.3f);
    // The world channel may hold messages already, so later counts are compared with this number
    // and not with zero.
    const size_t before = Data().m_ChatWorldData.Msgs().size();
    // A refused message keeps its text and starts no wait.
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_SEND_CHAT_MESSAGE, .text = "稍后再试"});
    driver.ExpectError("稍后再试");
    Say("ChatWorldView/rankListContent/InputField", "第一句");
    EXPECT_EQ(driver.TextOf("ChatWorldView/rankListContent/InputField"), "第一句");
    EXPECT_EQ(Data().m_ChatWorldData.Msgs().size(), before);
    // This goes out right after the refusal, which shows that a refused message starts no wait.
    // The injected refusal was used up by the request before it.
    Say("ChatWorldView/rankListContent/InputField", "<color=red>大家好</color>");
    ASSERT_EQ(Data().m_ChatWorldData.Msgs().size(), before + 1);
    const ChatMsgPtr sent = Data().m_ChatWorldData.GetNewMsg();
    EXPECT_TRUE(sent->IsMe());
    // The server hands typed mark-up on in forms that look as typed and style nothing, whoever reads it.
    EXPECT_TRUE(driver.Shows("＜color=red＞大家好＜/color＞"));
    EXPECT_EQ(driver.TextOf("ChatWorldView/rankListContent/InputField"), "说点什么吧…");  // emptied

    // Now a message has been accepted, so the next one is held back: the player is told to rest
    // and nothing is stored.
    Say("ChatWorldView/rankListContent/InputField", "再说一句");
    EXPECT_TRUE(driver.Shows("您发言太快了，休息"));
    EXPECT_EQ(Data().m_ChatWorldData.Msgs().size(), before + 1);
}

TEST_F(ChatTest, AForbiddenWordIsMarkedUnsentAfterTheReply) {
    driver.Open(WindowModel::ChatMainView);
    driver.Advance(0.3f);
    Say("ChatWorldView/rankListContent/InputField", "卖外挂");
    driver.WaitForText("发送的信息存在敏感词汇");
    // The message stays in the list, where its sender can see it, and carries the unsent mark that
    // the reply has given it.
    EXPECT_TRUE(Data().m_ChatWorldData.GetNewMsg()->GetIsUnSend());
}

// Every channel's box comes from one row template; the world's stands for them all.
TEST_F(ChatTest, TextThatThePlatformKeyboardCompletesInTheBoxIsCheckedByTheServer) {
    driver.Open(WindowModel::ChatMainView);
    driver.Advance(0.3f);
    const Ref<Node> box = driver.Find("ChatWorldView/rankListContent/InputField");
    const Ref<Inputs> keyboard = box->Get<Inputs>();
    ASSERT_TRUE(keyboard);
    // Calls the handler directly with the finished text, as no typing into the field takes place
    // on this path.
    keyboard->OnComplete("别开外挂");
    driver.Advance(0.5f);
    // The forbidden word is replaced by one star for each character and the rest is kept, so the
    // player can go on editing.
    EXPECT_EQ(box->Get<InputField>()->GetText(), "别开**");
    EXPECT_TRUE(driver.Shows("检测到敏感词"));
}

TEST_F(ChatTest, ThePrivatePageKeepsItsMessageAreaAndMarksOnlyAChosenEmptyConversation) {
    driver.Open(WindowModel::ChatMainView);
    driver.Advance(0.3f);
    driver.Tap("btn_direct");
    driver.Advance(0.3f);
    EXPECT_TRUE(driver.Find("ChatDirectView/rankListContent")->ActiveInHierarchy());
    // The area stays active without a partner, but the message list inside it is not on show.
    EXPECT_TRUE(drive::FindTargets("ChatDirectView/rankListContent/friendScroll").empty());
    EXPECT_FALSE(driver.Shows("和好友打个招呼吧"));  // with no partner the empty text keeps its state
    UIManager::CloseWindow(WindowModel::ChatMainView);

    BefriendOne();
    ChatFromTheFriendList();
    EXPECT_FALSE(drive::FindTargets("ChatDirectView/rankListContent/friendScroll").empty());
    // With a friend chosen and nothing said yet the greeting text shows, and the first message
    // takes it away.
    EXPECT_TRUE(driver.Shows("和好友打个招呼吧"));
    Say("ChatDirectView/rankListContent/sendBox/InputField", "在吗？");
    EXPECT_FALSE(driver.Shows("和好友打个招呼吧"));
}

TEST_F(ChatTest, ASeededFriendAnswersAndOnlyAShownConversationIsRead) {
    const std::string uid = BefriendOne();
    ChatFromTheFriendList();
    Say("ChatDirectView/rankListContent/sendBox/InputField", "在吗？");
    // The player's own line is stored once, so a count of two later on means that the friend has
    // answered.
    EXPECT_EQ(Data().m_ChatDirectData.GetChatDirectMsgsDicByUid(uid).Msgs().size(), 1u);

    // The answer comes while the conversation is open: it is read at once.
    driver.Advance(6);
    driver.WaitUntil("the answer",
                     [&] { return Data().m_ChatDirectData.GetChatDirectMsgsDicByUid(uid).Msgs().size() == 2; });
    driver.Advance(0.3f);
    EXPECT_TRUE(Data().m_ChatDirectData.GetChatUnreadMsgIDListByUid(uid).empty());
    EXPECT_EQ(Dot(RedDotID::chatView_Friend), 0);

    // With the window closed, the next answer waits unread.
    Say("ChatDirectView/rankListContent/sendBox/InputField", "晚上见");
    // The window is closed before the answer to the second line can come, so nobody is reading
    // when it arrives.
    UIManager::CloseWindow(WindowModel::ChatMainView);
    driver.Advance(6);
    driver.WaitUntil("the second answer", [&] { return Dot(RedDotID::chatView_Friend) == 1; });
    EXPECT_EQ(Data().m_ChatDirectData.GetChatUnreadMsgIDListByUid(uid).size(), 1u);

    // Removing the friend drops the conversation.
    FriendManager::Instance().RemoveFriend(uid);
    driver.Advance(0.3f);
    EXPECT_EQ(Data().m_ChatDirectData.GetChatItemDataByUid(uid), nullptr);
    EXPECT_EQ(Dot(RedDotID::chatView_Friend), 0);
}

// The open page keeps its partner when the friendship ends: a message still goes to that uid and is refused in words.
TEST_F(ChatTest, APrivatePageLeftOpenOnAFriendRemovedMeanwhileSendsAndIsToldWhy) {
    const std::string uid = BefriendOne();
    ChatFromTheFriendList();
    FriendManager::Instance().RemoveFriend(uid);
    driver.Advance(0.3f);
    // The conversation is gone from the stored data while the page is still open on it, which is
    // the state this test needs.
    ASSERT_EQ(Data().m_ChatDirectData.GetChatItemDataByUid(uid), nullptr);
    driver.ExpectError("SendChatMessage refused");
    Say("ChatDirectView/rankListContent/sendBox/InputField", "在吗？");
    driver.WaitForText("对方不是你的好友");
    // The refused line must not be stored, as that would start a conversation with someone who is
    // no longer a friend.
    EXPECT_TRUE(Data().m_ChatDirectData.GetChatDirectMsgsDicByUid(uid).Msgs().empty());
}

// The friend still shows while the removal is on its way, but the server would read a message after the removal.
TEST_F(ChatTest, AMessageToAFriendWhoseRemovalIsOnItsWayIsNotSentAndItsTextStays) {
    const std::string uid = BefriendOne();
    ChatFromTheFriendList();
    // The removal is held back for two seconds, which leaves time to type while the friend is
    // still listed but already on the way out.
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_REMOVE_FRIEND, .seconds = 2});
    FriendManager::Instance().RemoveFriend(uid);
    driver.Advance(0.1f);
    ASSERT_TRUE(FriendManager::Instance().IsRemoving(uid));
    constexpr const char* kField = "ChatDirectView/rankListContent/sendBox/InputField";
    const int sent = Server().TimesHandled(md::CMD_SEND_CHAT_MESSAGE);
    Say(kField, "在吗？");
    // Three seconds outlast the delay, so a message that was merely put off until after the
    // removal would be counted too.
    driver.Advance(3);
    EXPECT_EQ(Server().TimesHandled(md::CMD_SEND_CHAT_MESSAGE), sent);
    EXPECT_EQ(driver.Find(kField)->GetComponent<InputField>()->GetText(), "在吗？");
}

TEST_F(ChatTest, MutingTheGuildKeepsTheOtherChannelsMutesAndAReportIsThankedOnlyWhenTaken) {
    Data().SetNowChatDisturbTube({{md::CHAT_TYPE_FRIEND, true}});
    driver.Open(WindowModel::ChatSettingView);
    driver.Advance(0.3f);
    EXPECT_EQ(Data().m_NowChatSetting.chatbubbleid(), 1);  // the server's default bubble
    // This toggle mutes the guild, as the check on CHAT_TYPE_CLAN below shows.
    driver.Tap("toggle_1");
    Data().SetNowChatDisturbTube(
        {{md::CHAT_TYPE_FRIEND, true}});  // the reply to the window's request replaced the setting
    // Closing is what saves the choice. The toggle's state has to be added to the setting as it is
    // now, so the friends' mute from the replaced setting must survive.
    driver.Tap("ChatSettingView/content/btnClose");
    driver.Advance(0.3f);
    EXPECT_TRUE(Data().IsDisturbed(md::CHAT_TYPE_CLAN));
    EXPECT_TRUE(Data().IsDisturbed(md::CHAT_TYPE_FRIEND));

    auto message = Message("c1", md::CHAT_TYPE_WORLD, "someone");
    driver.Open(WindowModel::ChatReportView, {message});
    driver.Advance(0.2f);
    driver.Tap("toggle_2");
    // The description goes out as typed, however long.
    std::string description;
    // Thirty times four characters make 120, and the request must hold them all without a cut.
    for (int i = 0; i < 30; ++i) description += "刷屏广告";
    driver.Type("ChatReportView/content/InputField", description);
    driver.Tap("btn_send");
    driver.WaitForText("举报成功,我们已收到您的举报意见");
    EXPECT_EQ(ParseMessage<md::DoReport>(Server().LastRequest(md::CMD_DO_REPORT)).report().desc(), description);

    // A report that the server refuses is not thanked for.
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_DO_REPORT, .text = "举报失败"});
    driver.ExpectError("DoReport refused");
    // The thanks for the first report must have left the screen by now, or the last check would
    // find that older text.
    driver.Advance(3);
    driver.Open(WindowModel::ChatReportView, {message});
    driver.Advance(0.2f);
    driver.Tap("btn_send");
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.Shows("举报成功"));
}

TEST_F(ChatTest, TheSettingsWindowClosedBeforeTheSettingArrivedLeavesTheServersSettingAlone) {
    driver.Open(WindowModel::ChatSettingView);
    driver.Advance(0.3f);
    driver.Tap("toggle_1");
    driver.Tap("ChatSettingView/content/btnClose");
    driver.Advance(0.3f);
    // The saved mute is the one update so far. Later counts build on it, so an extra update shows
    // as a wrong number.
    ASSERT_EQ(Server().TimesHandled(md::CMD_UPDATE_CHAT_SETTING), 1);

    // A new login forgets the setting, and the window's own read of it is never answered.
    EventDispatcher::Fire(kOnBackToLogIn);
    Server().Inject({.kind = standin::Fault::Kind::Drop, .command = md::CMD_GET_CHAT_SETTING});
    driver.Open(WindowModel::ChatSettingView);
    driver.Advance(0.3f);
    // The window has no setting to send back here. Sending its empty toggles would wipe the mute
    // that the server holds.
    driver.Tap("ChatSettingView/content/btnClose");
    driver.Advance(0.3f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_UPDATE_CHAT_SETTING), 1);

    // The next read finds the guild still muted and the bubble kept, and closing then sends them back as they are.
    driver.Open(WindowModel::ChatSettingView);
    driver.Advance(0.3f);
    EXPECT_TRUE(Data().IsDisturbed(md::CHAT_TYPE_CLAN));
    driver.Tap("ChatSettingView/content/btnClose");
    driver.Advance(0.3f);
    ASSERT_EQ(Server().TimesHandled(md::CMD_UPDATE_CHAT_SETTING), 2);
    // The request is read back as the server got it: the bubble is still 1, although the client
    // had forgotten the setting in between.
    EXPECT_EQ(
        ParseMessage<md::UpdateChatSetting>(Server().LastRequest(md::CMD_UPDATE_CHAT_SETTING)).setting().chatbubbleid(),
        1);
}

TEST_F(ChatTest, ASettingReplyWithoutItsSettingLeavesNoChannelMutedAndNoBubbleChosen) {
    // A mute and a bubble are set first, so the checks at the end can tell a cleared setting from
    // one that was empty all along.
    Data().SetNowChatDisturbTube({{md::CHAT_TYPE_CLAN, true}});
    Data().SetNowChatBubbleId(1);
    md::GetChatSettingRsp bare;
    bare.add_ownbubbleids(1);
    // The replacement swaps the reply's body for a message that lists an owned bubble but has no
    // setting.
    Server().Inject(
        {.kind = standin::Fault::Kind::Replace, .command = md::CMD_GET_CHAT_SETTING, .text = bare.SerializeAsString()});
    ChatManager::Instance().SendToGetChatSetting();
    driver.Advance(0.3f);
    EXPECT_FALSE(Data().IsDisturbed(md::CHAT_TYPE_CLAN));
    EXPECT_EQ(Data().GetNowChatSetting().chatbubbleid(), 0);
}

TEST_F(ChatTest, TheTitleMenuPinsMutesAndDeletesAConversation) {
    const std::string uid = AFriendWrites();
    EXPECT_EQ(Dot(RedDotID::chatView_Friend), 1);
    driver.Open(WindowModel::ChatMainView, {ToInt(CHATVIEW_TYPE::Direct)});
    driver.Advance(0.3f);
    // The pointer is kept by the test, so the partner's name can still be read after the
    // conversation has been deleted.
    const auto partner = Data().m_ChatDirectData.GetChatItemDataByUid(uid);
    ASSERT_NE(partner, nullptr);
    EXPECT_TRUE(drive::FindTargets("chatDirectItem/RedDotItem").empty());  // the open conversation was read

    driver.Tap("btnExpand");
    driver.Tap("btnPinned");
    EXPECT_TRUE(partner->GetIsTop());
    // The menu is opened again before every choice, and its pin entry now offers to undo the pin.
    driver.Tap("btnExpand");
    EXPECT_TRUE(driver.Shows("取消置顶"));
    driver.Tap("btnDisturb");
    EXPECT_TRUE(partner->GetIsDisTurb());
    driver.Tap("btnExpand");
    driver.Tap("btnDelete");
    EXPECT_EQ(Data().m_ChatDirectData.GetChatItemDataByUid(uid), nullptr);
    // The page stays on that player, whom a message written now still reaches.
    EXPECT_EQ(driver.TextOf("ChatDirectView/titleBox/titleText"), partner->GetName());
    EXPECT_FALSE(driver.Shows("私聊频道"));
}

/// A muted partner's unread messages leave the channel's dot only when it is next counted; the cell keeps its mark.
TEST_F(ChatTest, MutingAPartnerTakesItsMessagesOutOfTheNextCountOfTheDot) {
    const std::string uid = AFriendWrites();
    // The conversation stays unread while the page is open.
    Server().Inject({.kind = standin::Fault::Kind::Refuse, .command = md::CMD_READ_CHAT_MESSAGE, .text = "稍后再试"});
    driver.ExpectError("稍后再试");
    driver.Open(WindowModel::ChatMainView, {ToInt(CHATVIEW_TYPE::Direct)});
    driver.Advance(0.3f);
    ASSERT_EQ(Dot(RedDotID::chatView_Friend), 1);

    driver.Tap("btnExpand");
    driver.Tap("btnDisturb");
    EXPECT_TRUE(Data().m_ChatDirectData.GetChatItemDataByUid(uid)->GetIsDisTurb());
    EXPECT_EQ(Dot(RedDotID::chatView_Friend), 1);
    EXPECT_FALSE(drive::FindTargets("chatDirectItem/RedDotItem").empty());
    // The mute changes what is counted but starts no count itself. This call makes the recount
    // that drops the partner's message from the dot.
    ChatManager::Instance().UpdateDirectRed();
    EXPECT_EQ(Dot(RedDotID::chatView_Friend), 0);
    EXPECT_FALSE(drive::FindTargets("chatDirectItem/RedDotItem").empty());
}

TEST_F(ChatTest, HistoryAndPushesAreStoredOnceAndALoginForgetsThem) {
    const std::string uid = BefriendOne();
    driver.Await(FriendManager::Instance().SendToGetFriendList(md::FRIEND_LIST, "", {}, 0, FriendData::kListSize));
    Server().EditPlayer([&](standin::Player& player) {
        standin::chat::SayPrivately(*player.GetWorld().FindPlayer(uid), player, "第一句");
        standin::chat::SayPrivately(*player.GetWorld().FindPlayer(uid), player, "第二句");
    });
    driver.Advance(0.3f);
    // The history that follows a push holds the same messages again.
    ChatManager::Instance().SendToGetChatHistory(md::CHAT_TYPE_FRIEND);
    driver.Advance(0.3f);
    ASSERT_EQ(Data().m_ChatDirectData.GetChatDirectMsgsDicByUid(uid).Msgs().size(), 2u);
    // The history must not add the ids a second time either: there are two unread ids and not
    // four, and the dot stands at 1 for both together.
    EXPECT_EQ(Data().m_ChatDirectData.GetChatUnreadMsgIDListByUid(uid).size(), 2u);
    EXPECT_EQ(Dot(RedDotID::chatView_Friend), 1);

    // A read reply takes off the ids it was about, not one that came meanwhile.
    MsgIds first = {Data().m_ChatDirectData.GetChatUnreadMsgIDListByUid(uid).front()};
    ChatManager::Instance().ReadChatMsg(md::CHAT_TYPE_FRIEND, first, uid);
    driver.Advance(0.3f);
    EXPECT_EQ(Data().m_ChatDirectData.GetChatUnreadMsgIDListByUid(uid).size(), 1u);

    // An item waiting to be shared is kept by the manager outside the message lists, so the login
    // has to forget it separately.
    ChatManager::Instance().SetShareMessage(md::ChatMessage());
    driver.ExpectError("退出到登陆界面");
    ServerManager::QuitGameToLogin("");
    driver.WaitFor(WindowModel::LoginView);
    EXPECT_EQ(Data().m_ChatDirectData.GetChatItemDataByUid(uid), nullptr);
    EXPECT_FALSE(ChatManager::Instance().HasShareMessage());
    EXPECT_EQ(Dot(RedDotID::chatView_Friend), 0);
}

using NewcomerChatTest = ClientTest;

TEST_F(NewcomerChatTest, IsToldWhenTheWorldChannelOpensAndSendsNothingBefore) {
    // The level is set while entering the lobby, so the client starts at level 1, below the level
    // 3 that the world channel asks for.
    EnterLobby([](standin::Player& player) { player.Role().set_level(1); });
    driver.Open(WindowModel::ChatMainView);
    driver.Advance(0.3f);
    driver.Type("ChatWorldView/rankListContent/InputField", "你好");
    driver.Tap("btn_send");
    driver.WaitForText("玩家等级达到3级后解锁");
    // The first notice has to be gone before Enter is pressed, or the next wait would be met by
    // that old text.
    driver.WaitForClosed(WindowModel::CommonMsgView);
    driver.PressKey("Enter");
    driver.WaitForText("玩家等级达到3级后解锁");
    EXPECT_EQ(Server().TimesHandled(md::CMD_SEND_CHAT_MESSAGE), 0);
    // A refused line stays in the box for later, on the button's path as well as on the key's.
    EXPECT_EQ(driver.TextOf("ChatWorldView/rankListContent/InputField"), "你好");
    // The mentoring tab is not open yet, so its page is never made and asks for no group.
    EXPECT_EQ(Server().TimesHandled(md::CMD_GET_MENTOR_MEMBER_LIST), 0);
}

}  // namespace
}  // namespace wk
