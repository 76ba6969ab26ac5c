// Chat: the world channel that everyone hears, private conversations between friends, the guild's channel and the
// recruitment posts. The server names the sender; a message with a forbidden word is kept from everyone else and its
// sender is told after the reply. Seeded players talk in the world and answer their friends.

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "config/enums/item_quality.h"
#include "config/enums/system_function.h"
#include "config/tables/bubble.h"
#include "config/tables/chip_config.h"
#include "config/tables/chip_type.h"
#include "config/tables/global_base_config.h"
#include "config/tables/hero_config.h"
#include "config/tables/new_gun_quality.h"
#include "config/tables/new_weapon.h"
#include "config/tables/new_weapon_quality_config.h"
#include "engine/text/plain_text.h"
#include "engine/text/utf8.h"
#include "proto/map.h"
#include "proto/social/ctl_chat.pb.h"
#include "proto/social/ctl_custom_team.pb.h"
#include "proto/system/ctl_system.pb.h"
#include "standin/feature.h"
#include "standin/features/chat.h"
#include "standin/features/forbidden_words.h"
#include "standin/features/friends.h"
#include "standin/features/guns.h"
#include "standin/features/heroes.h"
#include "standin/features/mentoring.h"
#include "standin/features/switches.h"
#include "standin/features/teams.h"

namespace wk::standin {
namespace {

constexpr std::size_t kMaxLength = 200;  ///< Characters, of a message or a report.
constexpr int kWorldKept = 100;
constexpr int kConversationKept = 50;
constexpr int kGuildKept = 50;
/// The read marks of one request: more messages than any channel keeps, each id as short as ours are.
constexpr int kMostReadAtOnce = 2 * kWorldKept;
constexpr size_t kMessageIdBytes = 32;
constexpr int64_t kSeededLineGap = 90;
constexpr int64_t kSeededAnswerDelay = 5;
/// Seconds a player waits between two recruitment posts of one kind.
constexpr int64_t kRecruitPostGap = 60;
/// Seconds of the server's clock between the seeded players' team recruitments, and their mentoring ones.
constexpr int64_t kSeededTeamRecruitGap = 240;
constexpr int64_t kSeededMentoringRecruitGap = 300;
/// Seeded players recruiting for a team at once; each holds its team open while its cards may be listed.
constexpr std::size_t kMostSeededRecruiters = 4;
/// The `GlobalBaseConfig` row of the messages a client keeps of the recruitment channels.
constexpr int kRecruitCardsRow = 25;

constexpr std::string_view kSeededLines[] = {
    "有人组队刷精英关卡吗？",   "今天的补给领了没？", "城墙升级之后轻松多了", "求个靠谱的队友",
    "这波怪物有点猛啊",         "新英雄真好用",       "第十关的首领怎么打？", "记得每天给好友送体力",
    "公会还差几个人，欢迎加入", "终于通关了！"};
constexpr std::string_view kSeededRecruitWords[] = {"来个输出强的", "速刷，来人", "新手也欢迎", "老玩家带飞"};
constexpr std::string_view kSeededAnswers[] = {"收到！", "好的，稍等", "哈哈，共同加油", "刚打完一把，马上来"};

struct StoredMessages {
    std::vector<Wire<md::ChatMessage>> messages;  ///< Oldest first.
    WK_STATE(StoredMessages, messages)
};

/// What every channel has said, by channel: "world", "guild:<id>", "private:<uid>:<uid>".
struct ChatChannels {
    int nextId = 1;
    std::map<std::string, StoredMessages> channels;
    int64_t lastSeededSlot = 0;
    WK_STATE(ChatChannels, nextId, channels, lastSeededSlot)
};

struct ChatReadIds {
    std::set<std::string> ids;
    WK_STATE(ChatReadIds, ids)
};

struct ChatSettingState {
    md::ChatSetting setting;
    WK_STATE(ChatSettingState, setting)
};

/// Verdicts on a player's messages and answers of seeded friends, sent once the reply is out.
struct ChatLater {
    std::vector<md::NoticeSendChatStatus> verdicts;
    std::vector<std::pair<int64_t, std::string>> answers;  ///< When, and which seeded friend.
    WK_STATE(ChatLater, verdicts, answers)
};

/// When the player last posted a mentoring recruitment.
struct MentoringRecruitPostTime {
    int64_t postedAt = 0;
    WK_STATE(MentoringRecruitPostTime, postedAt)
};

/// When the player last posted a team recruitment.
struct TeamRecruitPostTime {
    int64_t postedAt = 0;
    WK_STATE(TeamRecruitPostTime, postedAt)
};

/// The slots of the server's clock in which seeded players last posted recruitments.
struct SeededRecruitSlots {
    int64_t teamSlot = 0;
    int64_t mentoringSlot = 0;
    std::string teamRecruiter;  ///< The last team recruiter, as an older store names it; its team is now held.
    WK_STATE(SeededRecruitSlots, teamSlot, mentoringSlot, teamRecruiter)
};

struct Reports {
    std::vector<md::GameReport> reports;
    WK_STATE(Reports, reports)
};

ChatChannels& Channels(Player& player) { return player.GetWorld().Shared<ChatChannels>(); }

/// The bubbles that every player has; none are sold yet.
std::vector<int> OwnedBubbles() {
    std::vector<int> owned;
    for (const Configs::BubbleItem& row : Configs::Bubble()) {
        if (row.Default == 1 && row.IsOpen == 1) owned.push_back(row.Id);
    }
    return owned;
}

std::string PrivateKey(const std::string& a, const std::string& b) {
    return "private:" + std::min(a, b) + ":" + std::max(a, b);
}

void Keep(StoredMessages& channel, const md::ChatMessage& message, int kept) {
    channel.messages.push_back(message);
    if (std::ssize(channel.messages) > kept) channel.messages.erase(channel.messages.begin());
}

std::vector<Player*> OnlineGuildMembers(Player& player) {
    std::vector<Player*> members;
    for (Player* other : player.GetWorld().OnlinePlayers()) {
        if (other->Role().clanid() == player.Role().clanid()) members.push_back(other);
    }
    return members;
}

/// Whether the body is text that the sender typed, as against a share link or a recruitment that the game builds.
bool IsTyped(const md::ChatMessage& message) {
    return message.contenttype() == md::CHAT_CONTENT_UNKNOWN && message.chattype() != md::CHAT_TYPE_MEMBER_RECRUIT &&
           message.chattype() != md::CHAT_RELATION_SHIP_RECRUIT;
}

/// The message as the server keeps it: the sender and the time are its own. Typed text reaches its readers as it was
/// typed: one that shows bodies as rich text must not be styled by it, nor take it for a share link.
md::ChatMessage Stamp(Player& sender, md::ChatMessage message) {
    if (IsTyped(message)) message.set_msgbody(PlainText(message.msgbody()));
    message.set_msgid("c" + std::to_string(Channels(sender).nextId++));
    message.set_fromuserid(sender.Uid());
    *message.mutable_fromroleinfo() = sender.Role();
    message.set_sendtime(sender.Now());
    message.set_isread(false);
    return message;
}

void Deliver(const std::vector<Player*>& to, const Player& sender, const md::ChatMessage& message) {
    md::NoticeChatMessage notice;
    *notice.mutable_message() = message;
    for (Player* player : to) {
        if (player->Uid() != sender.Uid()) player->Push<md::CMD_NOTICE_CHAT_MESSAGE>(notice);
    }
}

void SendInWorld(Player& sender, const md::ChatMessage& message, bool heard) {
    Keep(Channels(sender).channels["world"], message, kWorldKept);
    if (heard) Deliver(sender.GetWorld().OnlinePlayers(), sender, message);
}

/// A recruitment post names the sender's own team: the inviter and the team are the server's.
std::string RecruitmentOf(Player& player, const std::string& body) {
    auto invitation = teams::InvitationAsSent(DecodedOf<md::InviteJoinTeamMessage>(body, "招募信息不正确"));
    invitation.set_customteamid(teams::LeadTeam(player, invitation.battlelevel()));
    invitation.set_inviteruid(player.Uid());
    invitation.set_invitername(player.Role().rolename());
    invitation.set_teammembercount(2);
    invitation.set_currentmembercount(1);
    return invitation.SerializeAsString();
}

/// A mentoring recruitment tells the sender's side and best fight value as the server knows them.
std::string MentoringRecruitmentOf(Player& player) {
    nlohmann::ordered_json body;
    body["mentoringStatus"] = static_cast<int>(mentoring::SideOf(player));
    body["bestFightValue"] = player.Role().bestfightvalue();
    return body.dump();
}

/// The kinds of item that chat shares: a link's name for each, and the count of numbers after it.
const std::map<md::CHAT_CONTENT, std::pair<std::string, size_t>> kLinkKinds = {
    {md::CHAT_CONTENT_EQUIPMENT_CLIP, {"Chip", 1}},
    {md::CHAT_CONTENT_EQUIPMENT_HERO, {"Role", 2}},
    {md::CHAT_CONTENT_EQUIPMENT_WEAPON, {"NewGun", 3}}};

/// The numbers of a shared item's link: one link of its kind, with its count of numbers, around a label.
std::optional<std::vector<int64_t>> LinkNumbersOf(md::CHAT_CONTENT content, const std::string& body) {
    static const std::regex kLink(
        R"(<link=(\w+)((?:\|(?:0|[1-9][0-9]{0,17}))+)><b><color=#[0-9A-Fa-f]{6}>\[[^<>\[\]]*\]</color></b></link>)");
    std::smatch match;
    const auto kind = kLinkKinds.find(content);
    if (kind == kLinkKinds.end() || !std::regex_match(body, match, kLink) || match[1] != kind->second.first) return {};
    std::vector<int64_t> numbers;
    std::istringstream parts(match[2].str().substr(1));
    for (std::string part; std::getline(parts, part, '|');) numbers.push_back(std::stoll(part));
    if (numbers.size() != kind->second.second) return {};
    return numbers;
}

/// How the game labels a shared item: its name and the quality that colours it.
struct SharedLooks {
    std::string name;
    int quality = 0;
};

/// The looks of an item of the kind that the link shares; nothing for an item of another kind, which cannot be shared.
std::optional<SharedLooks> SharedLooksOf(md::CHAT_CONTENT content, int itemId) {
    switch (content) {
        case md::CHAT_CONTENT_EQUIPMENT_CLIP: {
            const auto* chip = Configs::ChipConfig().Find(itemId);
            const auto* type = chip ? Configs::ChipType().Find(chip->ChipType) : nullptr;
            if (type) return SharedLooks{type->Name, type->Quality};
            return {};
        }
        case md::CHAT_CONTENT_EQUIPMENT_HERO:
            if (const auto* hero = Configs::HeroConfig().Find(itemId)) return SharedLooks{hero->NameKey, hero->Quailty};
            return {};
        case md::CHAT_CONTENT_EQUIPMENT_WEAPON: {
            const auto* gun = Configs::NewGunQuality().Find(itemId);
            const auto* weapon = gun ? Configs::NewWeapon().Find(gun->WeaponID) : nullptr;
            if (!weapon) return {};
            const auto* quality = Configs::NewWeaponQualityConfig().Find(gun->QualityLevel);
            return SharedLooks{weapon->Name, quality ? quality->Quality : 1};
        }
        default: return {};
    }
}

/// Whether the sender holds the gun by its unique id, of the kind and quality that the link names.
bool HoldsSharedGun(Player& player, const std::vector<int64_t>& numbers) {
    const auto* held = MapFind(ReadGunsOf(player).weapondatamap(), std::to_string(numbers[1]));
    const auto* named = Configs::NewGunQuality().Find(static_cast<int>(numbers[0]));
    return held && named && named->WeaponID == held->value().weaponid() &&
           named->QualityLevel == held->value().quality() && numbers[2] == held->value().quality();
}

/// Whether the sender holds what it shares: the chip, the gun, the hero at the stars it names. A hero shared from a
/// list of every hero, such as a draw's featured one, may be one the sender lacks, which claims no stars.
bool HoldsSharedItem(Player& player, md::CHAT_CONTENT content, const std::vector<int64_t>& numbers) {
    const int itemId = static_cast<int>(numbers[0]);
    switch (content) {
        case md::CHAT_CONTENT_EQUIPMENT_CLIP: return player.Count(itemId) > 0;
        case md::CHAT_CONTENT_EQUIPMENT_HERO: {
            const auto* hero = MapFind(HeroesOf(player).herodatamap(), itemId);
            if (hero && hero->value().num() > 0) return hero->value().level() == numbers[1];
            return numbers[1] == 0;
        }
        case md::CHAT_CONTENT_EQUIPMENT_WEAPON: return HoldsSharedGun(player, numbers);
        default: return false;
    }
}

/// The link that the game builds for the item a share names: its label is the item's own name in its quality's
/// colour, whatever the sender wrote there, so that no share passes for another item or for the game's words.
std::string SharedLinkOf(Player& player, md::CHAT_CONTENT content, const std::string& body) {
    const auto numbers = LinkNumbersOf(content, body);
    Require(numbers.has_value(), "分享的物品无效");
    // An item id past an int names no item: cut down, it could pass for one.
    const auto looks = std::in_range<int>(numbers->front()) ? SharedLooksOf(content, static_cast<int>(numbers->front()))
                                                            : std::nullopt;
    Require(looks.has_value(), "这件物品不能分享");
    Require(HoldsSharedItem(player, content, *numbers), "你没有这件物品");
    std::string linkId = kLinkKinds.at(content).first;
    for (const int64_t number : *numbers) linkId += "|" + std::to_string(number);
    return ItemLinkText(linkId, looks->name, looks->quality);
}

/// At most one recruitment post of a kind a minute from a player.
void RequirePostGap(const Player& player, int64_t postedAt) {
    const int64_t wait = postedAt + kRecruitPostGap - player.Now();
    Require(postedAt == 0 || wait <= 0, "您发布的太频繁了，休息" + std::to_string(wait) + "秒");
}

/// A mentoring group's chat is kept under its master.
std::string MentoringKey(const Player& master) { return "mentoring:" + master.Uid(); }

/// Only what a sender chooses: the other fields, and any the server does not know, would be kept and handed to every
/// reader as sent, with no bound on their size.
md::ChatMessage AsSent(const md::ChatMessage& sent) {
    md::ChatMessage message;
    message.set_chattype(sent.chattype());
    if (sent.chattype() == md::CHAT_TYPE_FRIEND) message.set_touserid(sent.touserid());
    message.set_msgbody(sent.msgbody());
    message.set_chatbubbleid(sent.chatbubbleid());
    message.set_contenttype(sent.contenttype());
    message.set_intparam(sent.intparam());
    return message;
}

void Send(Player& player, const md::SendChatMessage& request, md::SendChatMessageRsp& response) {
    md::ChatMessage message = AsSent(request.message());
    Require(!message.msgbody().empty(), "发送内容不能为空");
    // The body is bytes, so nothing below it checks that it is text. What is not typed the server builds again below.
    if (IsTyped(message)) RequireMessage(message.msgbody(), "发送内容无效");
    Require(FirstCharacters(message.msgbody(), kMaxLength).size() == message.msgbody().size(), "发送内容过长",
            Configs::ERROR_CODE_MAXIMUM_WORDS);
    Require(
        message.contenttype() >= md::CHAT_CONTENT_UNKNOWN && message.contenttype() <= md::CHAT_CONTENT_EQUIPMENT_WEAPON,
        "消息类型不存在");
    if (message.contenttype() != md::CHAT_CONTENT_UNKNOWN)
        message.set_msgbody(SharedLinkOf(player, message.contenttype(), message.msgbody()));
    const std::vector<int> bubbles = OwnedBubbles();
    if (std::ranges::find(bubbles, message.chatbubbleid()) == bubbles.end()) {
        message.set_chatbubbleid(bubbles.empty() ? 0 : bubbles.front());
    }
    message = Stamp(player, message);
    const bool heard = !HasForbiddenWord(message.msgbody());
    switch (message.chattype()) {
        case md::CHAT_TYPE_WORLD:
            Require(IsFunctionUnlocked(player, Configs::SYSTEM_FUNCTION_GLOBALCHAT), "世界频道暂未开放",
                    Configs::ERROR_CODE_FUNCTION_NOT_OPEN);
            SendInWorld(player, message, heard);
            break;
        case md::CHAT_TYPE_FRIEND: {
            Require(IsFunctionUnlocked(player, Configs::SYSTEM_FUNCTION_PRIVATECHAT), "私聊暂未开启",
                    Configs::ERROR_CODE_FUNCTION_NOT_OPEN);
            Require(friends::AreFriends(player, message.touserid()), "对方不是你的好友",
                    Configs::ERROR_CODE_CHAT_NOT_FRIEND);
            Require(!friends::AreBlocked(player, message.touserid()), "无法给对方发送消息");
            Player& to = Found(player.GetWorld().FindPlayer(message.touserid()));
            Keep(Channels(player).channels[PrivateKey(player.Uid(), to.Uid())], message, kConversationKept);
            if (heard) Deliver({&to}, player, message);
            if (heard && to.IsSeeded())
                player.State<ChatLater>().answers.emplace_back(player.Now() + kSeededAnswerDelay, to.Uid());
            break;
        }
        case md::CHAT_TYPE_CLAN:
            Require(!player.Role().clanid().empty(), "你还没有加入公会", Configs::ERROR_CODE_CUSTOM_NO_IN_CLAN);
            Keep(Channels(player).channels["guild:" + player.Role().clanid()], message, kGuildKept);
            if (heard) Deliver(OnlineGuildMembers(player), player, message);
            break;
        case md::CHAT_TYPE_MEMBER_RECRUIT: {
            int64_t& postedAt = player.State<TeamRecruitPostTime>().postedAt;
            RequirePostGap(player, postedAt);
            message.set_msgbody(RecruitmentOf(player, message.msgbody()));
            postedAt = player.Now();
            Keep(Channels(player).channels["recruit"], message, kWorldKept);
            if (heard) Deliver(player.GetWorld().OnlinePlayers(), player, message);
            break;
        }
        case md::CHAT_RELATION_SHIP: {
            const std::vector<Player*> group = mentoring::GroupOf(player);
            Require(!group.empty(), "你还没有师徒关系", Configs::ERROR_CODE_VALIDATE);
            Keep(Channels(player).channels[MentoringKey(*group.front())], message, kGuildKept);
            if (heard) Deliver(group, player, message);
            break;
        }
        case md::CHAT_RELATION_SHIP_RECRUIT: {
            int64_t& postedAt = player.State<MentoringRecruitPostTime>().postedAt;
            RequirePostGap(player, postedAt);
            postedAt = player.Now();
            message.set_msgbody(MentoringRecruitmentOf(player));
            Keep(Channels(player).channels["mentoring-recruit"], message, kGuildKept);
            if (heard) Deliver(player.GetWorld().OnlinePlayers(), player, message);
            break;
        }
        default: Refuse("该频道暂未开放");
    }
    if (!heard) {
        md::NoticeSendChatStatus verdict;
        verdict.set_msgid(message.msgid());
        verdict.set_chattype(message.chattype());
        verdict.set_status(Configs::ERROR_CODE_FORBIDDEN_WORDS);
        player.State<ChatLater>().verdicts.push_back(verdict);
    }
    response.set_msgid(message.msgid());
    *response.mutable_message() = message;
}

/// The channel's messages, newest first; a channel that nobody has spoken in yet has none.
void AddHistory(Player& player, const ChatChannels& channels, const std::string& key, md::GetChatHistoryRsp& response) {
    const auto channel = channels.channels.find(key);
    if (channel == channels.channels.end()) return;
    const auto& read = player.State<ChatReadIds>().ids;
    for (auto it = channel->second.messages.rbegin(); it != channel->second.messages.rend(); ++it) {
        md::ChatMessage& message = *response.add_messagelist();
        it->DecodeInto(message);
        message.set_isread(message.fromuserid() == player.Uid() || read.contains(message.msgid()));
    }
}

// Only read: the history changes no channel, so the commit has none to compare or write.
void History(Player& player, const md::GetChatHistory& request, md::GetChatHistoryRsp& response) {
    const ChatChannels& channels = player.GetWorld().ReadShared<ChatChannels>();
    switch (request.chattype()) {
        case md::CHAT_TYPE_FRIEND:
            for (const auto& [key, channel] : channels.channels) {
                if (key.starts_with("private:") && key.find(player.Uid()) != std::string::npos)
                    AddHistory(player, channels, key, response);
            }
            std::ranges::stable_sort(*response.mutable_messagelist(), std::greater{}, &md::ChatMessage::sendtime);
            return;
        case md::CHAT_TYPE_CLAN:
            if (!player.Role().clanid().empty())
                AddHistory(player, channels, "guild:" + player.Role().clanid(), response);
            return;
        case md::CHAT_TYPE_WORLD: AddHistory(player, channels, "world", response); return;
        case md::CHAT_RELATION_SHIP: {
            const std::vector<Player*> group = mentoring::GroupOf(player);
            if (!group.empty()) AddHistory(player, channels, MentoringKey(*group.front()), response);
            return;
        }
        default: return;
    }
}

/// Whether the channel's messages reach the player: the world, the player's guild, mentoring group and conversations.
bool Hears(Player& player, const std::string& key) {
    if (key == "world") return true;
    if (key.starts_with("private:")) return key.find(player.Uid()) != std::string::npos;
    if (!player.Role().clanid().empty() && key == "guild:" + player.Role().clanid()) return true;
    const std::vector<Player*> group = mentoring::GroupOf(player);
    return !group.empty() && key == MentoringKey(*group.front());
}

/// A read mark is kept only while its message is: one for a message no channel holds would never be shown, and would
/// make the player's marks grow with every read.
void Read(Player& player, const md::ReadChatMessage& request, md::ReadChatMessageRsp&) {
    Bounded(request.msgids_size(), 0, kMostReadAtOnce, "消息过多");
    for (const std::string& id : request.msgids()) Require(id.size() <= kMessageIdBytes, "消息不存在");
    std::set<std::string> held;
    for (const auto& [key, channel] : player.GetWorld().ReadShared<ChatChannels>().channels) {
        if (!Hears(player, key)) continue;
        for (const Wire<md::ChatMessage>& message : channel.messages) held.insert(message.Decoded().msgid());
    }
    std::set<std::string>& read = player.State<ChatReadIds>().ids;
    std::erase_if(read, [&held](const std::string& id) { return !held.contains(id); });
    for (const std::string& id : request.msgids()) {
        if (held.contains(id)) read.insert(id);
    }
}

void GetSetting(Player& player, const md::GetChatSetting&, md::GetChatSettingRsp& response) {
    md::ChatSetting& setting = player.State<ChatSettingState>().setting;
    const std::vector<int> owned = OwnedBubbles();
    if (setting.chatbubbleid() == 0 && !owned.empty()) setting.set_chatbubbleid(owned.front());
    *response.mutable_setting() = setting;
    response.mutable_ownbubbleids()->Add(owned.begin(), owned.end());
}

void UpdateSetting(Player& player, const md::UpdateChatSetting& request, md::UpdateChatSettingRsp&) {
    md::ChatSetting& setting = player.State<ChatSettingState>().setting;
    const std::vector<int> owned = OwnedBubbles();
    Require(std::ranges::find(owned, request.setting().chatbubbleid()) != owned.end(), "尚未拥有该气泡");
    setting.set_chatbubbleid(request.setting().chatbubbleid());
    *setting.mutable_notdisturbtube() = request.setting().notdisturbtube();
}

void Report(Player& player, const md::DoReport& request, md::DoReportRsp&) {
    Require(request.has_report(), "举报内容不能为空", Configs::ERROR_CODE_REPORT_TYPE_NULL);
    md::GameReport report = request.report();
    report.set_reportfromuid(player.Uid());
    report.set_createtime(player.Now());
    report.mutable_desc()->resize(FirstCharacters(report.desc(), kMaxLength).size());
    player.State<Reports>().reports.push_back(report);
}

/// Seeded players say a line in the world every so often, the same line at the same time on every run.
void SeededWorldLines(Player& player) {
    if (player.IsSeeded() || !IsFunctionUnlocked(player, Configs::SYSTEM_FUNCTION_GLOBALCHAT)) return;
    const int64_t slot = player.Now() / kSeededLineGap;
    // Most requests come within the slot of the last line: they only read the channels, which are not compared then.
    if (slot <= player.GetWorld().ReadShared<ChatChannels>().lastSeededSlot) return;
    Channels(player).lastSeededSlot = slot;
    const std::vector<Player*> seeded = player.GetWorld().SeededPlayers();
    if (seeded.empty()) return;
    Player& speaker = *seeded.at(slot % seeded.size());
    md::ChatMessage line;
    line.set_chattype(md::CHAT_TYPE_WORLD);
    line.set_msgbody(std::string(kSeededLines[slot % std::size(kSeededLines)]));
    SendInWorld(speaker, Stamp(speaker, line), true);
}

/// The most cards of team recruitments that a client lists: the newest, as many as it keeps.
std::size_t ListedCards() {
    const auto* row = Configs::GlobalBaseConfig().Find(kRecruitCardsRow);
    return row && row->IntPara > 0 ? static_cast<std::size_t>(row->IntPara) : kWorldKept;
}

/// The teams that the cards a client may still list name.
std::set<std::string> ListedTeams(World& world) {
    std::set<std::string> listed;
    const auto& channels = world.ReadShared<ChatChannels>().channels;
    const auto channel = channels.find("recruit");
    if (channel == channels.end()) return listed;
    const auto& posts = channel->second.messages;
    const std::size_t cards = std::min(posts.size(), ListedCards());
    for (auto post = posts.end() - static_cast<std::ptrdiff_t>(cards); post != posts.end(); ++post) {
        md::ChatMessage message;
        post->DecodeInto(message);
        md::InviteJoinTeamMessage invitation;
        if (invitation.ParseFromString(message.msgbody())) listed.insert(invitation.customteamid());
    }
    return listed;
}

/// Who may post the next seeded team recruitment: a held recruiter whom nobody joined yet, or, while there are fewer
/// than the most recruiters, a seeded player who leads no team.
std::vector<Player*> TeamRecruiters(World& world) {
    const std::vector<std::string> held = teams::HeldLeaders(world);
    std::vector<Player*> seeded = world.SeededPlayers();
    std::erase_if(seeded, [&](Player* other) {
        const std::size_t members = teams::MembersLedBy(world, other->Uid()).size();
        if (std::ranges::find(held, other->Uid()) != held.end()) return members != 1;
        return held.size() >= kMostSeededRecruiters || members != 0;
    });
    return seeded;
}

/// A seeded player posts a team recruitment for the highest elite level it has reached, and its team stays open while a
/// client may still list one of its cards: a card names a team that can be joined.
void SeededTeamRecruitment(World& world, int64_t slot, SeededRecruitSlots& slots) {
    if (!slots.teamRecruiter.empty()) teams::HoldForCards(world, std::exchange(slots.teamRecruiter, {}));
    const std::vector<Player*> recruiters = TeamRecruiters(world);
    if (!recruiters.empty()) {
        Player& speaker = *recruiters.at(slot % recruiters.size());
        try {
            chat::Recruit(speaker, teams::EliteLevelReached(speaker),
                          std::string(kSeededRecruitWords[slot % std::size(kSeededRecruitWords)]));
            teams::HoldForCards(world, speaker.Uid());
        } catch (const Refusal&) {
            // The speaker is a mate in another team, or has reached no elite level: it posts nothing this time.
        }
    }
    teams::ReleaseUnlisted(world, ListedTeams(world));
}

/// A seeded player who may teach registers as a master and looks for an apprentice.
void SeededMentoringRecruitment(World& world, int64_t slot) {
    std::vector<Player*> seeded = world.SeededPlayers();
    std::erase_if(seeded, [](Player* other) { return !mentoring::MayTeach(*other); });
    if (seeded.empty()) return;
    Player& speaker = *seeded.at(slot % seeded.size());
    mentoring::RegisterAsMaster(speaker);
    chat::PostMentoringRecruitment(speaker);
}

/// Seeded players post recruitments on the server's clock while a player who has the world channel open is about.
void SeededRecruitments(Player& player) {
    if (player.IsSeeded() || !IsFunctionUnlocked(player, Configs::SYSTEM_FUNCTION_GLOBALCHAT)) return;
    World& world = player.GetWorld();
    SeededRecruitSlots& slots = world.Shared<SeededRecruitSlots>();
    if (slots.teamSlot == 0) {
        // The first posts come at the next turn of each gap, not the moment the server starts.
        slots.teamSlot = player.Now() / kSeededTeamRecruitGap;
        slots.mentoringSlot = player.Now() / kSeededMentoringRecruitGap;
        return;
    }
    if (const int64_t slot = player.Now() / kSeededTeamRecruitGap; slot > slots.teamSlot) {
        slots.teamSlot = slot;
        SeededTeamRecruitment(world, slot, slots);
    }
    if (const int64_t slot = player.Now() / kSeededMentoringRecruitGap; slot > slots.mentoringSlot) {
        slots.mentoringSlot = slot;
        SeededMentoringRecruitment(world, slot);
    }
}

/// Tells of refused messages and lets seeded friends answer, after the reply that caused them.
void Later(Player& player) {
    ChatLater& later = player.State<ChatLater>();
    for (const auto& verdict : std::exchange(later.verdicts, {})) player.Push<md::CMD_NOTICE_SEND_CHAT_STATUS>(verdict);
    std::vector<std::pair<int64_t, std::string>> waiting;
    for (const auto& [due, uid] : std::exchange(later.answers, {})) {
        Player* seeded = player.GetWorld().FindPlayer(uid);
        if (due > player.Now() || !seeded) {
            if (seeded) waiting.emplace_back(due, uid);
            continue;
        }
        md::ChatMessage answer;
        answer.set_chattype(md::CHAT_TYPE_FRIEND);
        answer.set_touserid(player.Uid());
        answer.set_msgbody(std::string(kSeededAnswers[Channels(player).nextId % std::size(kSeededAnswers)]));
        answer = Stamp(*seeded, answer);
        Keep(Channels(player).channels[PrivateKey(player.Uid(), uid)], answer, kConversationKept);
        Deliver({&player}, *seeded, answer);
    }
    later.answers = std::move(waiting);
}

md::ChatMessage Text(md::CHAT_TYPE type, const std::string& text) {
    md::ChatMessage message;
    message.set_chattype(type);
    message.set_msgbody(text);
    return message;
}

}  // namespace

void chat::SayInWorld(Player& speaker, const std::string& text) {
    SendInWorld(speaker, Stamp(speaker, Text(md::CHAT_TYPE_WORLD, text)), true);
}

void chat::ShareInWorld(Player& speaker, md::CHAT_CONTENT content, const std::string& link) {
    md::ChatMessage message = Text(md::CHAT_TYPE_WORLD, link);
    message.set_contenttype(content);
    SendInWorld(speaker, Stamp(speaker, message), true);
}

void chat::SayInMentoring(Player& speaker, const std::string& text) {
    const std::vector<Player*> group = mentoring::GroupOf(speaker);
    if (group.empty()) return;
    const md::ChatMessage message = Stamp(speaker, Text(md::CHAT_RELATION_SHIP, text));
    Keep(Channels(speaker).channels[MentoringKey(*group.front())], message, kGuildKept);
    Deliver(group, speaker, message);
}

void chat::SayPrivately(Player& from, Player& to, const std::string& text) {
    md::ChatMessage message = Text(md::CHAT_TYPE_FRIEND, text);
    message.set_touserid(to.Uid());
    message = Stamp(from, message);
    Keep(Channels(from).channels[PrivateKey(from.Uid(), to.Uid())], message, kConversationKept);
    Deliver({&to}, from, message);
}

void chat::PostMentoringRecruitment(Player& speaker) {
    const md::ChatMessage message =
        Stamp(speaker, Text(md::CHAT_RELATION_SHIP_RECRUIT, MentoringRecruitmentOf(speaker)));
    Keep(Channels(speaker).channels["mentoring-recruit"], message, kGuildKept);
    Deliver(speaker.GetWorld().OnlinePlayers(), speaker, message);
}

void chat::Recruit(Player& speaker, int level, const std::string& words) {
    md::InviteJoinTeamMessage invitation;
    invitation.set_battlelevel(level);
    invitation.set_message(words);
    md::ChatMessage message =
        Stamp(speaker, Text(md::CHAT_TYPE_MEMBER_RECRUIT, RecruitmentOf(speaker, invitation.SerializeAsString())));
    Keep(Channels(speaker).channels["recruit"], message, kWorldKept);
    Deliver(speaker.GetWorld().OnlinePlayers(), speaker, message);
}

WK_STANDIN_FEATURE(Chat) {
    routes.Handle<md::CMD_SEND_CHAT_MESSAGE>(Send);
    routes.Handle<md::CMD_GET_CHAT_HISTORY>(History);
    routes.Handle<md::CMD_READ_CHAT_MESSAGE>(Read);
    routes.Handle<md::CMD_GET_CHAT_SETTING>(GetSetting);
    routes.Handle<md::CMD_UPDATE_CHAT_SETTING>(UpdateSetting);
    routes.Handle<md::CMD_DO_REPORT>(Report);
    routes.On<TimePassed>([](Player& player, const TimePassed&) {
        Later(player);
        SeededWorldLines(player);
        SeededRecruitments(player);
    });
}

}  // namespace wk::standin
