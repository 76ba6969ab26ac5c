#include <algorithm>

#include "config/enums/item_type.h"
#include "core/item/prop_helper.h"
#include "proto/social/ctl_custom_team.pb.h"
#include "social/chat/chat_manager.h"
#include "social/chat/chat_views.h"
#include "social/mentoring/mentoring_manager.h"
#include "standin/features/chat.h"
#include "standin/features/mail.h"
#include "standin/features/mentoring.h"
#include "tools/drive/gallery.h"
#include "tools/drive/gallery/social_players.h"

namespace wk::drive {
namespace {

// In seconds, the unit in which the mail ages below are subtracted from the player's clock.
constexpr int64_t kHour = 3600;

/// A mailbox of every kind of mail: waiting attachments, taken ones, read and unread notes, of different ages.
void FillMailbox(standin::Player& player) {
    using standin::SendMail;
    // Backdates a mail against the player's own clock, so its age stays the same whenever the
    // gallery runs. Each returned mail is finished before the next SendMail, so no reference is
    // used after a later mail has been added.
    const auto age = [&player](md::Mail& mail, int64_t seconds) { mail.set_sendtime(player.Now() - seconds); };
    auto& patch =
        SendMail(player, "版本更新补偿",
                 "亲爱的指挥官：\n服务器已于今日凌晨完成维护，感谢您的耐心等待。附件为补偿奖励，请及时领取。",
                 {{ToInt(EItemType::Diamond), 200}, {ToInt(EItemType::Coin), 20000}, {ToInt(EItemType::Power), 30}});
    // Three days, 3 * 24 * 3600 = 259200 seconds. No read or take time is set, so this is the mail
    // whose attachments still wait.
    age(patch, 3 * 24 * kHour);
    auto& arena = SendMail(player, "竞技场赛季奖励", "恭喜您在上赛季竞技场中获得第128名，赛季奖励已随邮件发放。",
                           {{ToInt(EItemType::Diamond), 150}});
    age(arena, 26 * kHour);
    // Both times lie one hour back, after the sending 26 hours back, so the mail was read and
    // emptied in a believable order. OpenTakenMail depends on this mail being the taken one.
    arena.set_readtime(player.Now() - kHour);
    arena.set_taketime(player.Now() - kHour);
    auto& notice = SendMail(player, "防沉迷提醒", "适度游戏益脑，沉迷游戏伤身。请合理安排游戏时间，享受健康生活。");
    age(notice, 5 * kHour);
    // This mail carries no attachments, so a read time alone finishes it and there is no take time
    // to set.
    notice.set_readtime(player.Now() - kHour);
    auto& event = SendMail(player, "周末双倍活动预告", "本周六、周日全天，精英关卡掉落翻倍，千万不要错过！");
    age(event, 40 * 60);
}

/// The veteran, strong enough to teach, as an apprentice still.
void MakeStrongApprentice(standin::Player& player) {
    // Bind takes the master first and the apprentice second, the reverse of the roles in
    // MakeSoughtMaster. Looping over a list of at most one neighbour means that without a
    // neighbour no bond is made, where front() would need one to exist.
    for (standin::Player* master : Neighbours(player, 1)) standin::mentoring::Bind(*master, player);
}

/// A master of one apprentice whom four others have asked to teach them.
void MakeSoughtMaster(standin::Player& player) {
    // With five neighbours, index 0 becomes the apprentice and indexes 1 to 4 send the four
    // requests. At least one neighbour must exist, because front() has no meaning on an empty
    // list.
    const auto others = Neighbours(player, 5);
    standin::mentoring::Bind(player, *others.front());
    for (size_t i = 1; i < others.size(); ++i) standin::mentoring::ApplyTo(*others[i], player, false);
}

/// A master of two apprentices who talk in their group.
void MakeTalkingGroup(standin::Player& player) {
    MakeSoughtMaster(player);
    // MakeSoughtMaster has used the first five neighbours, indexes 0 to 4. The last of seven is
    // index 6, so the second apprentice is neither the first one nor one of those still asking.
    standin::mentoring::Bind(player, *Neighbours(player, 7).back());
    // Read only after both bonds exist: the lines below speak for members 1 and 2, so the group
    // needs at least three members.
    const auto group = standin::mentoring::GroupOf(player);
    using standin::chat::SayInMentoring;
    SayInMentoring(*group.at(1), "师父，精英第6关的首领太硬了");
    SayInMentoring(player, "先把城墙升到10级，再带上冰霜技能");
    SayInMentoring(*group.at(2), "我也卡在那里，一起组队吧！");
}

void OpenMentoringChat(Driver& driver) {
    // The relation data is awaited before the chat window opens, so that the mentoring page has
    // the player's group to show when its button is tapped.
    driver.Await(MentoringManager::Instance().SendToGetRelationData(false));
    driver.Open(WindowModel::ChatMainView);
    driver.Tap("btn_mentoring");
    driver.Advance(0.5f);
}

void OpenMentoringGroup(Driver& driver) {
    OpenMentoringChat(driver);
    // The group button belongs to the mentoring page of the chat, so that page has to be open
    // first.
    driver.Tap("mentorGroupBtn");
    driver.WaitFor(WindowModel::MentoringGroupView);
    driver.Advance(0.5f);
}

void InviteMentoringPartners(Driver& driver) {
    driver.Open(WindowModel::EliteInviteMemberView, {2});
    driver.Advance(0.3f);
    driver.Tap("toggleMentoring");
    driver.Advance(0.5f);
}

void OpenMentoringRequests(Driver& driver) {
    driver.Await(MentoringManager::Instance().SendToGetRelationData(false));
    driver.Open(WindowModel::MentoringRequestView);
    driver.Advance(0.3f);
}

/// The mentoring window as the lobby icon opens it for a player with a side, on one of its tabs.
void OpenMentoringTab(Driver& driver, const char* tab) {
    driver.Await(MentoringManager::Instance().SendToGetRelationData(false));
    // The status is read after the await and handed over as the window's argument, so it reflects
    // the answer that has just come and not an older state.
    driver.Open(WindowModel::MentoringMainView, {MentoringManager::Instance().GetMyStatus()});
    // With no tab given, the window stays on the one it opens with. Otherwise the name completes a
    // path: "taskBtn" becomes "win/tabContent/taskBtn".
    if (tab != nullptr) driver.Tap(std::string("win/tabContent/") + tab);
    driver.Advance(0.5f);
}

/// The instruction window as the lobby icon opens it, once the relation data has come.
void OpenMentoringInstruction(Driver& driver) {
    driver.Await(MentoringManager::Instance().SendToGetRelationData(false));
    driver.Open(WindowModel::MentoringInstructionView);
}

void OpenFirstMail(Driver& driver) {
    driver.Open(WindowModel::EmailView);
    driver.Tap("ScrollView/Item");
    driver.WaitFor(WindowModel::EmailDetailView);
}

void OpenTakenMail(Driver& driver) {
    driver.Open(WindowModel::EmailView);
    // Found by its title, which must stay the same as the one FillMailbox gives to the mail
    // already taken.
    driver.Tap("竞技场赛季奖励");
    driver.WaitFor(WindowModel::EmailDetailView);
}

void SearchForAPlayer(Driver& driver) {
    driver.Open(WindowModel::FriendMainView, {1});
    driver.Type("InputField", "守");
    driver.Tap("btn_search");
    driver.Advance(0.3f);
}

/// Friends who have talked with the player, and a busy world channel.
void MakeConversations(standin::Player& player) {
    MakeSocialCircle(player);
    // Indexes up to 5 are used below, so six neighbours are needed. Neighbours 0 and 1 also write
    // privately, which gives two separate conversations: three lines with the first and one with
    // the second.
    const auto others = Neighbours(player, 6);
    using standin::chat::SayInWorld;
    using standin::chat::SayPrivately;
    SayInWorld(*others.at(5), "今天的首领掉了两个传奇芯片，欧气满满");
    SayInWorld(*others.at(1), "恭喜恭喜，我打了三次一个都没有");
    SayInWorld(*others.at(2), "有人一起刷精英第5关吗？");
    SayInWorld(player, "我来！等我升完城墙");
    SayInWorld(*others.at(5), "第5关的蝙蝠群记得带连锁闪电");
    SayInWorld(*others.at(3), "记得每天给好友送体力😀");
    SayInWorld(*others.at(1), "铁壁守望公会招人，每天捐献就行，首领必打");
    // The angle brackets are part of the message, so the picture shows how the chat treats text
    // that looks like a markup tag.
    SayInWorld(*others.at(4), "冰霜流求配招，<冰霜新星>要练到几级？");
    SayPrivately(*others.at(0), player, "晚上一起打公会首领吗？");
    SayPrivately(player, *others.at(0), "好啊，八点见");
    SayPrivately(*others.at(0), player, "我把新拿的英雄练起来了👍");
    SayPrivately(*others.at(1), player, "谢谢你送的体力！");
}

// The same id is written into the chat by MakeShares and looked up by OpenSharedLink to find the
// link's name. Changing it in one place only would leave the opener tapping a link that was not
// posted.
constexpr int kSharedChip = 301010001;
constexpr int kSharedHero = 90100201;
constexpr int kSharedGun = 404001;

/// A world channel where friends show off a chip and a hero, between the words about them.
void MakeShares(standin::Player& player) {
    // The ordinary talk goes in first, which leaves the shared items as the latest messages of the
    // world channel.
    MakeConversations(player);
    const auto others = Neighbours(player, 6);
    using standin::chat::SayInWorld;
    using standin::chat::ShareInWorld;
    ShareInWorld(*others.at(2), md::CHAT_CONTENT_EQUIPMENT_CLIP,
                 ChatManager::FormatItemChatText(PropType::Chip, {std::to_string(kSharedChip)}));
    SayInWorld(*others.at(3), "这个芯片配头盔正好");
    ShareInWorld(*others.at(4), md::CHAT_CONTENT_EQUIPMENT_HERO,
                 ChatManager::FormatItemChatText(PropType::Role, {std::to_string(kSharedHero), "3"}));
}

md::ChatMessage WorldShare() {
    md::ChatMessage message;
    // Only the channel is filled in; the picker gets it as its argument and so knows where a
    // chosen item would be sent.
    message.set_chattype(md::CHAT_TYPE_WORLD);
    return message;
}

/// The share picker as the world page's share button opens it, on one of its tabs.
void OpenPicker(Driver& driver, const char* tab) {
    driver.Open(WindowModel::ChatSendItemView, {WorldShare()});
    driver.Advance(0.5f);
    if (tab != nullptr) driver.Tap(tab);
    driver.Advance(0.3f);
}

/// A detail window in send mode, as a tap in the picker opens it.
void OpenFromPicker(Driver& driver, const char* tab, const std::string& item, WindowModel detail) {
    OpenPicker(driver, tab);
    driver.Tap(item);
    driver.WaitFor(detail);
    driver.Advance(0.3f);
}

/// The chat window's newest shared item, opened from its link.
void OpenSharedLink(Driver& driver, WindowModel detail, int itemId) {
    driver.Open(WindowModel::ChatMainView);
    driver.Advance(0.5f);
    // The link is tapped by its visible text, the item's name in square brackets, so the id must
    // be in the prop table: the result of the lookup is used directly.
    driver.Tap("[" + PropHelper::FindPropData(itemId)->propName + "]");
    driver.WaitFor(detail);
    driver.Advance(0.3f);
}

void OpenRecruitment(Driver& driver) {
    driver.Server().EditPlayer([](standin::Player& player) {
        // Twelve neighbours are asked for because the two posts come from indexes 10 and 11. They
        // are made before the window opens, so its recruitment page already finds them.
        const auto others = Neighbours(player, 12);
        standin::chat::Recruit(*others.at(10), 3, "来个输出强的");
        standin::chat::Recruit(*others.at(11), 5, "");
    });
    driver.Open(WindowModel::ChatMainView, {4});
    driver.Advance(0.5f);
}

/// The guild channel with its notice unfolded.
void OpenGuildNotice(Driver& driver) {
    // The flag is static and outlives a window, so it may still be true from an earlier one.
    // Clearing it makes the tap below unfold the notice instead of folding it.
    ChatGuildView::isOpenNotice = false;
    driver.Open(WindowModel::ChatMainView, {3});
    driver.Advance(0.3f);
    driver.Tap("btnNotice");
    driver.Advance(0.5f);
}

/// The mentoring half of the recruitment board: a master looking for apprentices, and two who look for a master.
void OpenMentoringPosts(Driver& driver) {
    driver.Server().EditPlayer([](standin::Player& player) {
        const auto others = Neighbours(player, 9);
        // The post call is given only the player, so the side must come from that player's bonds.
        // Neighbour 8 therefore gets an apprentice before posting, while 1 and 2 post without a
        // bond made here.
        standin::mentoring::Bind(*others.at(8), *others.at(0));
        standin::chat::PostMentoringRecruitment(*others.at(8));
        standin::chat::PostMentoringRecruitment(*others.at(1));
        standin::chat::PostMentoringRecruitment(*others.at(2));
    });
    driver.Open(WindowModel::ChatMainView, {4});
    driver.Tap("montoringRecruit");
    driver.Advance(0.5f);
}

/// The world channel with the emoji panel open under a few lines.
void OpenEmojiPanel(Driver& driver) {
    driver.Open(WindowModel::ChatMainView);
    driver.Advance(0.3f);
    // The private page has a button of the same name, so the path starts at the world view to pick
    // the right one.
    driver.Tap("ChatWorldView/rankListContent/btn_emote");
    driver.Advance(0.3f);
}

void OpenPrivateChat(Driver& driver) {
    driver.Open(WindowModel::ChatMainView, {2});
    driver.Advance(0.3f);
}

void OpenPrivateMenu(Driver& driver) {
    OpenPrivateChat(driver);
    driver.Tap("btnExpand");
}

void OpenPrivateEmojiPanel(Driver& driver) {
    OpenPrivateChat(driver);
    driver.Tap("ChatDirectView/rankListContent/sendBox/btn_emote");
    driver.Advance(0.3f);
}

void ShowInvitation(Driver& driver) {
    // Filled inside the edit below through a reference and used after it, so it is declared out
    // here.
    md::NoticeInviteJoinTeam notice;
    driver.Server().EditPlayer([&notice](standin::Player& player) {
        // A neighbour from another server, when there is one, to show the server's mark.
        const auto near = Neighbours(player, 3);
        // For a player in group 1 and neighbours in groups 1, 2 and 1, this finds the second. If
        // all three are in group 1 it finds none, and the last of them invites instead, then
        // without a foreign server to show. The list must not be empty.
        const auto away = std::ranges::find_if(near, [&](standin::Player* other) {
            return other->User().servergroupid() != player.User().servergroupid();
        });
        standin::Player& inviter = **(away != near.end() ? away : near.end() - 1);
        *notice.mutable_inviterroleinfo() = inviter.Role();
        notice.set_inviterserverid(inviter.User().servergroupid());
    });
    // The notice goes straight to the window as its argument, so the team id need not belong to a
    // team on the server.
    notice.mutable_message()->set_customteamid("t1");
    notice.mutable_message()->set_battlelevel(3);
    driver.Open(WindowModel::EliteInviteNoticePop, {notice});
    driver.Advance(0.3f);
}

void InviteFriends(Driver& driver) {
    driver.Open(WindowModel::EliteInviteMemberView, {2});
    driver.Advance(0.3f);
    driver.Tap("toggleFriend");
    driver.Advance(0.3f);
    driver.Tap("btnInvite");
    driver.Advance(0.5f);
}

void TapAMessage(Driver& driver) {
    driver.Open(WindowModel::ChatMainView);
    driver.Advance(0.3f);
    // Needs at least one message in the world channel, which is why both entries that come through
    // here use MakeConversations.
    driver.Tap("ChatWorldView/rankListContent/rankScroll/ChatMsgItem/textBox/textBg");
    driver.WaitFor(WindowModel::ChatBubbleView);
}

void ReportAMessage(Driver& driver) {
    TapAMessage(driver);
    // The report button is in the bubble that TapAMessage waits for.
    driver.Tap("btnReport");
    driver.WaitFor(WindowModel::ChatReportView);
    driver.Tap("toggle_0");
}

// Where a view appears more than once, one entry has no variant and the others carry distinct
// ones, so view and variant together name an entry. Keep that when adding to the list. The lambdas
// are there because an opener is called with the driver alone, while some helpers also need a tab,
// a window or an item.
const GalleryEntries kEntries{
    {.view = WindowModel::ChatSettingView},
    {.view = WindowModel::ChatBubbleView, .show = TapAMessage, .account = MakeConversations},
    {.view = WindowModel::ChatReportView, .show = ReportAMessage, .account = MakeConversations},
    {.view = WindowModel::EliteInviteMemberView, .args = {2}},
    {.view = WindowModel::EliteInviteMemberView,
     .show = InviteFriends,
     .account = MakeSocialCircle,
     .variant = "Friends"},
    {.view = WindowModel::EliteInviteNoticePop, .show = ShowInvitation},
    {.view = WindowModel::ChatMainView, .account = MakeConversations},
    {.view = WindowModel::ChatMainView, .show = OpenPrivateChat, .account = MakeConversations, .variant = "Private"},
    {.view = WindowModel::ChatMainView,
     .show = OpenPrivateMenu,
     .account = MakeConversations,
     .variant = "PrivateMenu"},
    {.view = WindowModel::ChatMainView,
     .show = OpenPrivateEmojiPanel,
     .account = MakeConversations,
     .variant = "PrivateEmoji"},
    {.view = WindowModel::ChatMainView, .variant = "Quiet"},
    {.view = WindowModel::ChatMainView, .show = OpenEmojiPanel, .account = MakeConversations, .variant = "Emoji"},
    {.view = WindowModel::ChatMainView, .show = OpenGuildNotice, .variant = "GuildNotice"},
    {.view = WindowModel::ChatMainView, .show = OpenRecruitment, .variant = "Recruitment"},
    {.view = WindowModel::ChatMainView, .show = OpenMentoringPosts, .variant = "MentoringPosts"},
    {.view = WindowModel::ChatMainView, .account = MakeShares, .variant = "Shares"},
    {.view = WindowModel::ChatSendItemView, .show = [](Driver& driver) { OpenPicker(driver, nullptr); }},
    {.view = WindowModel::ChatSendItemView,
     .show = [](Driver& driver) { OpenPicker(driver, "btnSelectType"); },
     .variant = "Kinds"},
    {.view = WindowModel::ChatSendItemView,
     .show = [](Driver& driver) { OpenPicker(driver, "btnRole"); },
     .variant = "Heroes"},
    {.view = WindowModel::ChatSendItemView,
     .show = [](Driver& driver) { OpenPicker(driver, "btnGun"); },
     .variant = "Guns"},
    {.view = WindowModel::SendItemChipDetailView,
     .show =
         [](Driver& driver) {
             // No tab is tapped because the chips are on the page the picker opens with; the
             // heroes below need their own tab first.
             OpenFromPicker(driver, nullptr, "Content/SendItemViewChipItem/Root/PropItem",
                            WindowModel::SendItemChipDetailView);
         }},
    {.view = WindowModel::SendItemChipDetailView,
     .show = [](Driver& driver) { OpenSharedLink(driver, WindowModel::SendItemChipDetailView, kSharedChip); },
     .account = MakeShares,
     .variant = "Link"},
    {.view = WindowModel::SendItemRoleDetailView,
     .show =
         [](Driver& driver) {
             OpenFromPicker(driver, "btnRole", "SendItemViewRoleItem", WindowModel::SendItemRoleDetailView);
         }},
    {.view = WindowModel::SendItemRoleDetailView,
     .show = [](Driver& driver) { OpenSharedLink(driver, WindowModel::SendItemRoleDetailView, kSharedHero); },
     .account = MakeShares,
     .variant = "Link"},
    // As its gun-id cell opens it: the weapon id, in send mode.
    {.view = WindowModel::SendItemGunDetailView, .args = {kSharedGun, true}},
    // In view mode: the level and quality passed, which are not the veteran's gun's, so in a world of its own.
    {.view = WindowModel::SendItemGunDetailView,
     .args = {kSharedGun, false, 5, 2},
     .account = MakeShares,
     .variant = "View"},
    {.view = WindowModel::FriendMainView, .account = MakeSocialCircle},
    {.view = WindowModel::FriendMainView, .variant = "NoFriends"},
    {.view = WindowModel::FriendMainView, .args = {1}, .account = MakeSocialCircle, .variant = "Recommended"},
    {.view = WindowModel::FriendMainView, .show = SearchForAPlayer, .account = MakeSocialCircle, .variant = "Search"},
    {.view = WindowModel::FriendMainView, .args = {2}, .account = MakeSocialCircle, .variant = "BlackList"},
    {.view = WindowModel::FriendRequestView, .account = MakeSocialCircle},

    {.view = WindowModel::MentoringInstructionView, .show = OpenMentoringInstruction},
    {.view = WindowModel::MentoringInstructionView,
     .show = OpenMentoringInstruction,
     .account = MakeStrongApprentice,
     .variant = "Apprentice"},

    {.view = WindowModel::MentoringMainView,
     .show = [](Driver& driver) { OpenMentoringTab(driver, nullptr); },
     .account = MakeSoughtMaster},
    {.view = WindowModel::MentoringMainView,
     .show = [](Driver& driver) { OpenMentoringTab(driver, "searchBtn"); },
     .account = MakeSoughtMaster,
     .variant = "Search"},
    {.view = WindowModel::MentoringMainView,
     .show = [](Driver& driver) { OpenMentoringTab(driver, "taskBtn"); },
     .account = MakeSoughtMaster,
     .variant = "Tasks"},
    {.view = WindowModel::MentoringMainView,
     .show = [](Driver& driver) { OpenMentoringTab(driver, nullptr); },
     .account = MakeStrongApprentice,
     .variant = "Apprentice"},
    {.view = WindowModel::MentoringRequestView, .show = OpenMentoringRequests, .account = MakeSoughtMaster},
    {.view = WindowModel::MentoringGroupView, .show = OpenMentoringGroup, .account = MakeTalkingGroup},
    {.view = WindowModel::ChatMainView, .show = OpenMentoringChat, .account = MakeTalkingGroup, .variant = "Mentoring"},
    {.view = WindowModel::EliteInviteMemberView,
     .show = InviteMentoringPartners,
     .account = MakeTalkingGroup,
     .variant = "Mentoring"},
    {.view = WindowModel::MentoringRequestView, .show = OpenMentoringRequests, .variant = "NoSide"},

    {.view = WindowModel::EmailView, .account = FillMailbox},
    {.view = WindowModel::EmailDetailView, .show = OpenFirstMail, .account = FillMailbox},
    {.view = WindowModel::EmailDetailView, .show = OpenTakenMail, .account = FillMailbox, .variant = "Taken"},
};

}  // namespace
}  // namespace wk::drive
