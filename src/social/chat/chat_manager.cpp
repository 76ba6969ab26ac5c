/*
 * Owns the chat data and is the one place where server messages enter it. Pushes, history replies
 * and the echo of a sent message are checked for duplicates, decoded into a ChatMsg and stored in
 * the channel of their type; then an event tells the pages to redraw and the red dots are worked
 * out from the unread lists. Reading goes the other way: a page reports unread ids, and they leave
 * the list only when the server has answered. Init must run first, since nearly everything here
 * goes through m_ChatData, which Forget replaces whole on the return to the login screen.
 */
#include "social/chat/chat_manager.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "config/enums/error_code.h"
#include "config/enums/item_quality.h"
#include "config/tables/error_code.h"
#include "config/tables/global_base_config.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/player/func_type.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/session/socket_manager.h"
#include "proto/clan/ctl_clan.pb.h"
#include "proto/system/ctl_system.pb.h"
#include "social/chat/chat_links.h"
#include "social/mentoring/mentoring_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kCooldownRow = 62;
constexpr int kDefaultCooldown = 2;
constexpr int kLeftGuildError = Configs::ERROR_CODE_CLAN_LEAVE;

/// Removes the ids that were reported, and keeps those that arrived meanwhile: an unread list is never emptied whole
/// (as ClearDirectUnreadIdList and ClearMentorUnreadMsgList did).
void RemoveIds(MsgIds& held, const MsgIds& read) {
    // With a, b and c held and a and b reported, c stays. An id that is reported but no longer
    // held is simply passed over, so a second reply for the same ids does no harm.
    std::erase_if(held, [&read](const std::string& id) { return std::ranges::find(read, id) != read.end(); });
}

// Gives the redraw event of a message type's page, or null for a type without one.
// RefreshChatDataList and OnNoticeSendChatStatus dereference the result untested, which holds
// because the switches they consult first return false for the types that have no event here. A
// type added to those switches needs its event here too.
const Event<>* EventOf(md::CHAT_TYPE type) {
    switch (type) {
        case md::CHAT_TYPE_MEMBER_RECRUIT:
        case md::CHAT_RELATION_SHIP_RECRUIT: return &kRefreshRecruitmentData;
        case md::CHAT_TYPE_FRIEND: return &kRefreshDirectData;
        case md::CHAT_TYPE_CLAN: return &kRefreshGuildData;
        case md::CHAT_TYPE_WORLD:
        case md::CHAT_TYPE_BROADCAST: return &kRefreshChatData;
        case md::CHAT_RELATION_SHIP: return &kRefreshChatMentoringData;
        default: return nullptr;
    }
}

}  // namespace

void ChatManager::Init() {
    // ChatData's own set-up (`ChatData::Init`: its channels and their caps) is its constructor.
    m_ChatData = std::make_unique<ChatData>();
    // Registered only once the data exists, as the handlers use m_ChatData without testing it.
    AddEvent();
}

void ChatManager::AddEvent() {
    SocketManager::RegisteHandler<md::CMD_NOTICE_CHAT_MESSAGE>({this, &ChatManager::OnNoticeChatMessage});
    SocketManager::RegisteHandler<md::CMD_NOTICE_SEND_CHAT_STATUS>({this, &ChatManager::OnNoticeSendChatStatus});
    // The removal's body is never read, so one that does not decode still clears the guild channel.
    SocketManager::RegisteReplyHandler<md::CMD_NOTICE_REMOVED_FROM_CLAN>(
        {this, [this](const ReplyOf<md::CMD_NOTICE_REMOVED_FROM_CLAN>& notice) {
             if (notice.status == 0) ClearAllGuildData();
         }});
    SocketManager::RegisteHandler<md::CMD_NOTICE_CHAT_STATUS>({this, &ChatManager::OnNoticeChatStatus});
    EventDispatcher::Add(kOnBackToLogIn, {this, &ChatManager::Forget});
    EventDispatcher::Add(kRefreshMentoringData, {this, &ChatManager::OnMentorRelationshipChange});
}

// Runs on each change of the mentoring data, but acts only when the player is left with no
// mentoring status. The dot is worked out after the clearing because it is read from the unread
// list.
void ChatManager::OnMentorRelationshipChange() {
    if (MentoringManager::Instance().GetMyStatus() != MentoryingStatus::None) return;
    m_ChatData->GetChatMentoringData().ClearAllMessage();
    UpdateMentorRed();
}

// A second account must neither see the first one's conversations nor miss its own history.
void ChatManager::Forget() {
    // The handlers from AddEvent stay registered and find the new object through m_ChatData. A
    // reference into the old data dangles from here on, so callers must fetch the data at each
    // use.
    m_ChatData = std::make_unique<ChatData>();
    newChatMsgType = md::CHAT_TYPE_UNKNOWN;
    // Lets GetUnreadMsg ask for the history again, for the account that logs in next.
    isFirstReqChatList = false;
    shareMessage.reset();
    // The dots' counts live in RedDotManager, so replacing the data does not reset them.
    for (const char* dot : {RedDotID::chatView_Friend, RedDotID::chatView_Guild, RedDotID::chatView_Mentor}) {
        RedDotManager::setRedDotCount(dot, 0);
    }
}

int ChatManager::ChatCdInterval() {
    const auto* row = Configs::GlobalBaseConfig().Find(kCooldownRow);
    return row ? row->IntPara : kDefaultCooldown;
}

// Private chat is the one tab with a condition here; the chat window tests the switches of the
// others itself. UpdateDirectRed asks the same question, so a locked private chat shows no dot.
bool ChatManager::CanEnter(CHATVIEW_TYPE tab) {
    return tab != CHATVIEW_TYPE::Direct || FuncUnlockManager::Instance().IsUnlock(EFuncType::PrivateChat).open;
}

void ChatManager::GetUnreadMsg() {
    // The exchange returns the old flag and sets it in one step: the first call gets false and
    // sends the three requests, and later calls get true and leave, until Forget clears the flag.
    // The battle tab can therefore call this at each show.
    if (std::exchange(isFirstReqChatList, true)) return;
    for (const auto type : {md::CHAT_TYPE_FRIEND, md::CHAT_TYPE_CLAN, md::CHAT_RELATION_SHIP})
        SendToGetChatHistory(type);
}

void ChatManager::SendToGetChatHistory(md::CHAT_TYPE type) {
    md::GetChatHistory request;
    request.set_chattype(type);
    SocketManager::SendPbMsg<md::CMD_GET_CHAT_HISTORY>(request,
                                                       {this, [this](const ReplyOf<md::CMD_GET_CHAT_HISTORY>& reply) {
                                                            if (reply) InitGetChatHistoryRsp(*reply);
                                                        }});
}

void ChatManager::SendToGetChatSetting() {
    SocketManager::SendPbMsg<md::CMD_GET_CHAT_SETTING>({},
                                                       {this, [this](const ReplyOf<md::CMD_GET_CHAT_SETTING>& reply) {
                                                            if (!reply) return;
                                                            InitGetChatSetting(*reply);
                                                            // Fired after the setting is stored, so that a
                                                            // listener reads the new one.
                                                            EventDispatcher::Fire(kRefreshChatSettingData);
                                                        }});
}

void ChatManager::InitGetChatSetting(const md::GetChatSettingRsp& reply) {
    // A reply without a setting leaves none: no channel muted, no bubble chosen.
    m_ChatData->SetNowChatSetting(reply.setting());
    m_ChatData->SetNowOwnBubbleID(reply.ownbubbleids());
}

void ChatManager::UpdateNowChatSetting() {
    // Sent before the server's setting arrived, the empty one would take the player's bubble and mutes away.
    if (!m_ChatData->HasReadNowChatSetting()) return Log::LogInfo("聊天设置尚未收到，不更新");
    SendToUpdateChatSetting(m_ChatData->GetNowChatSetting());
}

void ChatManager::SendToUpdateChatSetting(const md::ChatSetting& setting) {
    md::UpdateChatSetting request;
    *request.mutable_setting() = setting;
    SocketManager::SendPbMsg<md::CMD_UPDATE_CHAT_SETTING>(request,
                                                          {this, [](const ReplyOf<md::CMD_UPDATE_CHAT_SETTING>& reply) {
                                                               if (reply) Log::LogInfo("更新聊天设置成功");
                                                           }});
}

// An empty list sends no request, so pages may call this on each redraw. The ids are a copy of the
// live unread list, and this copy is what ReadMsgRsp later removes; messages that arrive before
// the reply are not in it. The uid matters only for private chat.
void ChatManager::ReadChatMsg(md::CHAT_TYPE type, MsgIds ids, std::string uid) {
    if (!ids.empty()) SendToReadChatMessage(type, std::move(ids), std::move(uid));
}

void ChatManager::SendToReadChatMessage(md::CHAT_TYPE type, MsgIds ids, std::string uid) {
    md::ReadChatMessage request;
    request.set_chattype(type);
    for (const std::string& id : ids) request.add_msgids(id);
    // The request carries only the type and the ids. The partner's uid is kept in the callback, as
    // the reply handler needs it to find the right unread list. On a failed reply the ids stay
    // unread and can be reported again.
    SocketManager::SendPbMsg<md::CMD_READ_CHAT_MESSAGE>(
        request, {this, [this, type, ids, uid](const ReplyOf<md::CMD_READ_CHAT_MESSAGE>& reply) {
                      if (reply) ReadMsgRsp(type, ids, uid);
                  }});
}

void ChatManager::ReadMsgRsp(md::CHAT_TYPE type, const MsgIds& ids, const std::string& uid) {
    switch (type) {
        case md::CHAT_TYPE_FRIEND:
            // The ids go first, then the dot and the event, as both the dot and the partner's cell
            // read what is left in the list. The event carries the uid so that only that partner's
            // cell redraws; the guild and mentoring channels have no marks per partner and need
            // just their dot.
            RemoveIds(m_ChatData->GetChatDirectData().GetChatUnreadMsgIDListByUid(uid), ids);
            UpdateDirectRed();
            EventDispatcher::Fire(kRefreshDirectRed, uid);
            return;
        case md::CHAT_TYPE_CLAN: RemoveIds(m_ChatData->GetGuildChatUnreadMassageList(), ids); return UpdateGuildRed();
        case md::CHAT_RELATION_SHIP:
            RemoveIds(m_ChatData->m_ChatMentoringData.m_MentoringUnreadMsgs, ids);
            return UpdateMentorRed();
        default: return;
    }
}

// The awaited result stands for the optional callback of (status == 0); it comes once the echo below is routed.
Task<bool> ChatManager::SendToSendChatMessage(md::ChatMessage message) {
    md::SendChatMessage request;
    *request.mutable_message() = std::move(message);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_SEND_CHAT_MESSAGE>(request);
    if (!reply) co_return false;
    Log::LogInfo("我已发送聊天");
    // The message may already be in its channel, for instance from a history reply that came
    // first. It is not added twice, but the send still counts as done.
    if (LimitOnlyTaskIdMsg(reply->message().chattype(), reply->message().msgid())) co_return true;
    auto sent = std::make_shared<ChatMsg>();
    // An echo that cannot be decoded is not shown, yet the result is true, because the server has
    // accepted the message.
    if (sent->SetData(reply->message())) RefreshChatDataList(sent);
    co_return true;
}

void ChatManager::SendMentoring() {
    const LobbyPlayerDataManager& player = LobbyPlayerDataManager::Instance();
    // The body is a mentoringMsg as JSON, with the keys that ChatMsgBody reads back.
    nlohmann::ordered_json body;
    // The status travels as the enum's number, so renumbering MentoryingStatus would change what
    // other clients read.
    body["mentoringStatus"] = static_cast<int>(MentoringManager::Instance().GetMyStatus());
    body["bestFightValue"] = player.GetBestFightVal();
    md::ChatMessage message;
    message.set_chattype(md::CHAT_RELATION_SHIP_RECRUIT);
    message.set_fromuserid(player.Uid());
    message.set_msgbody(body.dump());
    SendToSendChatMessage(std::move(message));
}

// The body is the invitation in protobuf's binary form, unlike the JSON of SendMentoring. The
// message type is what tells a reader which of the two to decode.
Task<bool> ChatManager::SendGroupInvitations(md::InviteJoinTeamMessage invitation) {
    md::ChatMessage message;
    message.set_chattype(md::CHAT_TYPE_MEMBER_RECRUIT);
    message.set_msgbody(invitation.SerializeAsString());
    return SendToSendChatMessage(std::move(message));
}

Task<bool> ChatManager::DoReportChat(md::GameReport report) { return SendToDoReport(std::move(report)); }

// Awaited rather than called back, so that the report window can thank the player only once the server has it.
Task<bool> ChatManager::SendToDoReport(md::GameReport report) {
    md::DoReport request;
    *request.mutable_report() = std::move(report);
    if (!co_await SocketManager::SendPbMsgTask<md::CMD_DO_REPORT>(request)) co_return false;
    Log::LogInfo("成功举报上报");
    co_return true;
}

// Builds the mark-up of a shared item from its kind and numbers, the first of which is the item
// id. Arguments 1203 and 4 give a link id of the kind's name followed by |1203|4, the form that
// ReadItemLink takes apart. The name and quality come from the item tables.
std::string ChatManager::FormatItemChatText(PropType kind, const std::vector<std::string>& args) {
    if (args.empty()) return "";
    int id = 0;
    // from_chars reports a bad or oversized number through its error instead of throwing. It also
    // stops quietly at the first character that is no digit, so 12a would read as 12 without the
    // test of the end below.
    const auto [end, error] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), id);
    // An id that is no whole number names no item, which gives the empty text as a missing item does.
    if (error != std::errc{} || end != args[0].data() + args[0].size()) return "";
    const std::optional<PropData> item = PropHelper::getPropDataByID(id);
    if (!item) return "";
    std::string linkId = EnumName(kind);
    for (const std::string& arg : args) linkId += "|" + arg;
    return ItemLinkText(linkId, item->propName, item->quality);
}

// The picker's message (ChatSendItemView's `chatMsg`) is kept here, so that the detail window of another feature can
// send into it; before a picker has opened there is nothing to send into.
void ChatManager::SendItemLink(PropType kind, const std::vector<std::string>& args) {
    if (!shareMessage) return;
    // A copy is filled in, so the kept message stays a blank that the next share can use again.
    md::ChatMessage message = *shareMessage;
    message.set_msgbody(FormatItemChatText(kind, args));
    // ReadItemLink accepts a link only under the content type of its own kind, so body and type
    // must be set from the same kind.
    message.set_contenttype(ContentOf(kind));
    SendToSendChatMessage(std::move(message));
}

void ChatManager::DeleteDirectDataByUid(const std::string& uid) {
    m_ChatData->GetChatDirectData().ClearDirectDataByUid(uid);
    // The deleted partner's unread messages may have been what lit the dot.
    UpdateDirectRed();
}

// Each message's own channel is searched, recruitment and mentoring included, and the history too: a push that
// came before the history, or came twice, would otherwise show as two rows.
bool ChatManager::LimitOnlyTaskIdMsg(md::CHAT_TYPE type, const std::string& id) const {
    const ChatData& data = *m_ChatData;
    switch (type) {
        case md::CHAT_TYPE_MEMBER_RECRUIT: return data.m_ChatRecruitmentData.hasRepeatData(id);
        case md::CHAT_TYPE_FRIEND: return data.m_ChatDirectData.hasRepeatData(id);
        case md::CHAT_TYPE_CLAN: return data._mData.hasRepeatData(id);
        case md::CHAT_RELATION_SHIP: return data.m_ChatMentoringData.m_MentoringChatMsgs.hasRepeatData(id);
        case md::CHAT_RELATION_SHIP_RECRUIT: return data.m_ChatMentoringData.m_MentoringRecruitMsgs.hasRepeatData(id);
        // World and broadcast messages share one list, and a type with no channel of its own is
        // looked up there as well.
        default: return data.m_ChatWorldData.hasRepeatData(id);
    }
}

// Stores a message in its channel without redrawing, and returns false when the type has no
// channel. A history reply calls it once per message and fires its events at the end;
// RefreshChatDataList adds the event for a single live message.
bool ChatManager::RefreshChatDataInInitChatHistory(const ChatMsgPtr& message) {
    ChatData& data = *m_ChatData;
    switch (message->GetChatType()) {
        case md::CHAT_TYPE_MEMBER_RECRUIT: data.GetChatRecruitmentData().AddMsgInRecruit(message); return true;
        case md::CHAT_TYPE_FRIEND:
            data.GetChatDirectData().AddFriendInList(*message);
            data.GetChatDirectData().AddMsgInDirect(message);
            return true;
        case md::CHAT_TYPE_CLAN: data.GetChatGuildData().AddMsgInGuild(message); return true;
        case md::CHAT_TYPE_WORLD:
        case md::CHAT_TYPE_BROADCAST: data.GetChatWorldData().AddMsgInWorld(message); return true;
        case md::CHAT_RELATION_SHIP:
        case md::CHAT_RELATION_SHIP_RECRUIT: return data.GetChatMentoringData().AddMsgInMentoring(message);
        default: return false;
    }
}

void ChatManager::RefreshChatDataList(const ChatMsgPtr& message) {
    if (RefreshChatDataInInitChatHistory(message)) EventDispatcher::Fire(*EventOf(message->GetChatType()));
    // Tells the lobby's chat line which channel spoke last. History does not pass through here, so
    // old messages do not steer the line.
    newChatMsgType = message->GetChatType();
}

void ChatManager::OnNoticeChatMessage(const md::NoticeChatMessage& notice) {
    if (!notice.has_message()) return;
    const md::ChatMessage& message = notice.message();
    // Tested before anything is stored, so a repeated push adds neither a second row nor a second
    // unread id.
    if (LimitOnlyTaskIdMsg(message.chattype(), message.msgid())) return;
    auto msg = std::make_shared<ChatMsg>();
    // The player's own messages are added from the reply in SendToSendChatMessage, and must not
    // count as unread.
    if (!msg->SetData(message) || msg->IsMe()) return;
    // The unread id is recorded before the redraw event below, because a page that is open reports
    // the unread ids it finds when it redraws.
    switch (message.chattype()) {
        case md::CHAT_RELATION_SHIP: m_ChatData->GetChatMentoringData().AddUnreadIDListInOne(message); break;
        case md::CHAT_TYPE_CLAN: m_ChatData->GetChatGuildData().AddGuildUnreadIDListInOne(message); break;
        case md::CHAT_TYPE_FRIEND: m_ChatData->GetChatDirectData().AddDirectUnreadIDListInOne(message); break;
        default: break;
    }
    RefreshChatDataList(msg);
    // The dots come after the message is stored, since UpdateDirectRed passes over unread ids
    // whose partner has no entry in the list.
    UpdateDirectRed();
    UpdateGuildRed();
    UpdateMentorRed();
}

void ChatManager::InitGetChatHistoryRsp(const md::GetChatHistoryRsp& reply) {
    // The reply is walked from its last message to its first: a list of c, b, a enters the channel
    // as a, b, c.
    for (auto it = reply.messagelist().rbegin(); it != reply.messagelist().rend(); ++it) {
        if (LimitOnlyTaskIdMsg(it->chattype(), it->msgid())) continue;
        auto msg = std::make_shared<ChatMsg>();
        if (!msg->SetData(*it)) continue;
        // The duplicate test above has passed by now, so an id that a push already recorded is not
        // recorded again.
        if (!it->isread() && it->chattype() == md::CHAT_TYPE_FRIEND) {
            m_ChatData->GetChatDirectData().AddDirectUnreadIDListInOne(*it);
        }
        RefreshChatDataInInitChatHistory(msg);
    }
    // Fired once after the loop, so a long history costs each page one redraw instead of one per
    // message.
    EventDispatcher::Fire(kRefreshGuildData);
    EventDispatcher::Fire(kRefreshDirectData);
    UpdateDirectRed();
}

void ChatManager::OnNoticeSendChatStatus(const md::NoticeSendChatStatus& notice) {
    // Status 0 reports no trouble, so there is nothing to mark or tell the player.
    if (notice.status() == 0) return;
    UIManager::OpenWindow(WindowModel::CommonMsgView, {std::string("发送的信息存在敏感词汇")});
    if (RefreshChatDataStatusList(notice)) EventDispatcher::Fire(*EventOf(notice.chattype()));
}

// Marks the refused message in the channel of its type. The result says whether that type has a
// channel, not whether the id was found in it.
bool ChatManager::RefreshChatDataStatusList(const md::NoticeSendChatStatus& notice) {
    ChatData& data = *m_ChatData;
    switch (notice.chattype()) {
        case md::CHAT_TYPE_MEMBER_RECRUIT:
            data.GetChatRecruitmentData().SetChatMsgUnsendByOnlyId(notice.msgid());
            break;
        case md::CHAT_TYPE_FRIEND: data.GetChatDirectData().SetChatMsgUnsendByOnlyId(notice.msgid()); break;
        case md::CHAT_TYPE_CLAN: data.GetChatGuildData().SetChatMsgUnsendByOnlyId(notice.msgid()); break;
        case md::CHAT_TYPE_WORLD:
        case md::CHAT_TYPE_BROADCAST: data.GetChatWorldData().SetChatMsgUnsendByOnlyId(notice.msgid()); break;
        case md::CHAT_RELATION_SHIP:
        case md::CHAT_RELATION_SHIP_RECRUIT:
            // Mentoring keeps two lists, chat and recruitment, so the type goes along with the id.
            data.GetChatMentoringData().SetChatMsgUnsendByOnlyId(notice.msgid(), notice.chattype());
            break;
        default: return false;
    }
    return true;
}

void ChatManager::ClearAllGuildData() {
    // A missing text costs only the toast: the guild's channel is emptied all the same.
    const auto* row = Configs::ErrorCode().Find(kLeftGuildError);
    if (row) UIManager::OpenWindow(WindowModel::CommonMsgView, {row->Text});
    m_ChatData->GetChatGuildData().ClearAllMsgData();
    UpdateGuildRed();
}

void ChatManager::OnNoticeChatStatus(const md::NoticeChatStatus&) {
    // No redraw event follows the clearing, so the window is closed and its pages are drawn afresh
    // when it next opens.
    UIManager::CloseWindow(WindowModel::ChatMainView);
    m_ChatData->GetChatWorldData().ClearAllData();
}

// Picks the message for the lobby's chat line; the caller passes the one it got last time. With
// none shown yet, the first channel in the order below that holds a message wins, even if a later
// channel has a newer one. Private messages are not in that list, so they do not appear on the
// line.
ChatMsgPtr ChatManager::GetNewMsgInMainPanel(const ChatMsgPtr& shown) {
    const ChatData& data = *m_ChatData;
    if (!shown) {
        for (const ChatMsgList* list : std::initializer_list<const ChatMsgList*>{
                 &data.m_ChatWorldData, &data._mData, &data.m_ChatMentoringData.m_MentoringChatMsgs,
                 &data.m_ChatRecruitmentData, &data.m_ChatMentoringData.m_MentoringRecruitMsgs}) {
            if (ChatMsgPtr newest = list->GetNewMsg()) return newest;
        }
        return nullptr;
    }
    ChatMsgPtr pick;
    // Each arrival is used once: the exchange resets the type, so a later call with nothing new
    // gets UNKNOWN and takes the newest world message. After a guild message, one call gives the
    // guild's and the next goes back to the world's.
    switch (std::exchange(newChatMsgType, md::CHAT_TYPE_UNKNOWN)) {
        case md::CHAT_TYPE_UNKNOWN:
        case md::CHAT_TYPE_WORLD: pick = data.m_ChatWorldData.GetNewMsg(); break;
        case md::CHAT_TYPE_MEMBER_RECRUIT: pick = data.m_ChatRecruitmentData.GetNewMsg(); break;
        case md::CHAT_TYPE_CLAN: pick = data._mData.GetNewMsg(); break;
        case md::CHAT_RELATION_SHIP: pick = data.m_ChatMentoringData.m_MentoringChatMsgs.GetNewMsg(); break;
        case md::CHAT_RELATION_SHIP_RECRUIT: pick = data.GetNewRecruitMsg(); break;
        default: break;
    }
    return pick;
}

void ChatManager::UpdateDirectRed() {
    const ChatDirectData& direct = m_ChatData->m_ChatDirectData;
    // One partner is enough, if listed, not muted and with an unread id. A muted partner with
    // three unread messages and another with none leave the dot off.
    const bool waiting = std::ranges::any_of(direct.GetchatUnreadMassageDic(), [&direct](const auto& entry) {
        const ChatDirectItemPtr item = direct.GetChatItemDataByUid(entry.first);
        return item && !item->GetIsDisTurb() && !entry.second.empty();
    });
    const bool on = waiting && CanEnter(CHATVIEW_TYPE::Direct) && !m_ChatData->IsDisturbed(md::CHAT_TYPE_FRIEND);
    // The count is only ever 1 or 0, a plain mark and not the number of messages.
    RedDotManager::setRedDotCount(RedDotID::chatView_Friend, on ? 1 : 0);
}

void ChatManager::UpdateGuildRed() {
    const bool on =
        !m_ChatData->GetGuildChatUnreadMassageList().empty() && !m_ChatData->IsDisturbed(md::CHAT_TYPE_CLAN);
    RedDotManager::setRedDotCount(RedDotID::chatView_Guild, on ? 1 : 0);
}

void ChatManager::UpdateMentorRed() {
    const bool on = !m_ChatData->GetChatUnreadMassageList().empty() && !m_ChatData->IsDisturbed(md::CHAT_RELATION_SHIP);
    RedDotManager::setRedDotCount(RedDotID::chatView_Mentor, on ? 1 : 0);
}

}  // namespace wk
