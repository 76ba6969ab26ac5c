/*
 * Decodes incoming chat messages and keeps each channel's recent ones in capped lists, with unread
 * ids beside the direct, guild and mentoring chats. A raw message first passes through
 * ChatMsg::SetData, and only if that returns true is it fit to be added to a channel's store.
 * Direct chat is kept in three parts tied together by the other player's uid: the pinned and
 * unpinned conversation lists, the messages and the unread ids. Adding a friend by hand, pinning
 * and clearing fire kRefreshDirectData, while storing a message changes the same state without
 * firing it.
 */
#include "social/chat/chat_data.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "config/tables/global_base_config.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "lobby/profile/player_info_manager.h"
#include "proto/codec.h"
#include "proto/map.h"
#include "social/chat/chat_manager.h"
#include "social/friends/friend_manager.h"

namespace wk {
namespace {

// A row key of GlobalBaseConfig, not the cap itself; Cap() turns it into a number.
constexpr int kDirectCapRow = 24;

int Cap(int row) { return Configs::GlobalBaseConfig().At(row).IntPara; }

template <class Item>
auto FindUid(std::vector<Item>& items, const std::string& uid) {
    return std::ranges::find_if(items, [&uid](const Item& item) { return item->GetUid() == uid; });
}

/// Moves the conversation of the uid to the front of its list; false when it is not there.
bool MoveToFront(std::vector<ChatDirectItemPtr>& items, const std::string& uid) {
    // The found element goes first and those before it shift back by one: with C in [A, B, C, D]
    // the result is [C, A, B, D].
    const auto found = FindUid(items, uid);
    if (found == items.end()) return false;
    std::rotate(items.begin(), found, std::next(found));
    return true;
}

}  // namespace

bool ChatMsgBody::SetImageData(const std::string& bytes) {
    try {
        // A failed parse throws before the assignment, so inviteMsg keeps what it held.
        inviteMsg = ParseMessage<md::InviteJoinTeamMessage>(bytes);
        return true;
    } catch (const ParseError&) {
        return false;
    }
}

bool ChatMsgBody::SetMentoringData(const std::string& bytes) {
    // With exceptions switched off, malformed text gives a discarded value, which is no object and
    // so fails the next check.
    const auto json = nlohmann::ordered_json::parse(bytes, nullptr, false);
    // Each key is checked for presence before it is read, because operator[] on a const object
    // requires the key to exist.
    if (!json.is_object() || !json.contains("mentoringStatus") || !json["mentoringStatus"].is_number_integer() ||
        !json.contains("bestFightValue") || !json["bestFightValue"].is_number()) {
        return false;
    }
    // Any status but a master's reads as one looking for a master, a side this client does not know too.
    const int64_t status = json["mentoringStatus"].get<int64_t>();
    // The enum is stored as an int, so a status such as 5000000000 is refused here rather than cut
    // down to some other value by the cast.
    if (!std::in_range<int>(status)) return false;
    // A fractional fight value passes the number check and loses its fraction: 12.7 is kept as 12.
    mentoryingStatusMsg = mentoringMsg{static_cast<MentoryingStatus>(status), json["bestFightValue"].get<int64_t>()};
    return true;
}

// The plain fields are copied before the body is decoded, so the log line can name the id and
// type, and a message that returns false is still partly filled. The unsent mark is left alone.
bool ChatMsg::SetData(const md::ChatMessage& message) {
    _msgId = message.msgid();
    _chattype = message.chattype();
    _sendId = message.fromuserid();
    _receiveId = message.touserid();
    _roomID = message.roomid();
    _sendTime = message.sendtime();
    _fromRegion = message.fromregion();
    _isRead = message.isread();
    _bubbleID = message.chatbubbleid();
    _chatContent = message.contenttype();
    _formRoleInfo = message.fromroleinfo();
    const bool decoded = [&] {
        switch (message.chattype()) {
            case md::CHAT_TYPE_MEMBER_RECRUIT: return _msgbody.SetImageData(message.msgbody());
            case md::CHAT_RELATION_SHIP_RECRUIT: return _msgbody.SetMentoringData(message.msgbody());
            default: _msgbody.SetData(message.msgbody()); return true;
        }
    }();
    // The message is left out of its channel, and the others of its batch are kept.
    if (!decoded) Log::LogError("聊天消息{0}(类型{1})的内容无法解析，已忽略", _msgId, static_cast<int>(_chattype));
    return decoded;
}

bool ChatMsg::IsMe() const { return GetSendID() == ports::Uid(); }

// The player's own lines are drawn from the lobby's record of the player, and a line without a sender (a broadcast)
// has no one to ask about: no profile is asked for either.
std::shared_ptr<const PlayerInfoData> ChatMsg::GetRoleInfo() const {
    if (IsMe() || GetSendID().empty()) return nullptr;
    return PlayerInfoManager::Instance().getPlayerInfoData(GetSendID(), {.isReqInfo = true, .cachePlayer = true});
}

// An id dropped with its message: else the dot would stay lit for a line the chat no longer holds.
void ChatMsgList::Add(ChatMsgPtr message, MsgIds* unread) {
    // A cap of 0 leaves nothing to drop from an empty list.
    if (std::ssize(msgs_) >= Cap(capRow_) && !msgs_.empty()) {
        // The id is read from the oldest message, so this has to come before that message is
        // erased.
        if (unread) std::erase(*unread, msgs_.front()->GetMsgId());
        // One message goes per call, so a list already above its cap does not shrink to it. With a
        // cap of 3, three messages become two and then three again; with a cap of 0 the newest
        // message replaces the one held.
        msgs_.erase(msgs_.begin());
    }
    msgs_.push_back(std::move(message));
}

bool ChatMsgList::hasRepeatData(const std::string& id) const {
    return std::ranges::any_of(msgs_, [&id](const ChatMsgPtr& message) { return message->GetMsgId() == id; });
}

bool ChatMsgList::SetChatMsgUnsendByOnlyId(const std::string& id) {
    const auto found = std::ranges::find_if(msgs_.rbegin(), msgs_.rend(),
                                            [&id](const ChatMsgPtr& msg) { return msg->GetMsgId() == id; });
    if (found == msgs_.rend()) return false;
    (*found)->SetIsUnSend(true);
    return true;
}

void ChatMsgList::OpenLimitOldChats(int count) {
    // With 5 messages and a count of 3 the first two go. A list of exactly `count` or fewer stays
    // as it is.
    if (std::ssize(msgs_) > count) msgs_.erase(msgs_.begin(), msgs_.end() - count);
}

void ChatWorldData::OpenLimitOldChats() { ChatMsgList::OpenLimitOldChats(Cap(kWorldShownRow)); }

// The lookup goes through operator[] of the unread map, so asking about a uid without an entry
// adds an empty one. Code that walks GetchatUnreadMassageDic must expect empty lists.
bool ChatDirectItemData::GetIsRed() const {
    return !ChatManager::Instance().GetChatData().m_ChatDirectData.GetChatUnreadMsgIDListByUid(GetUid()).empty();
}

std::vector<ChatDirectItemPtr> ChatDirectData::GetAllChatFriendList() const {
    std::vector<ChatDirectItemPtr> allChatFriendList = topChatFriendList;
    allChatFriendList.insert(allChatFriendList.end(), unTopChatFriendList.begin(), unTopChatFriendList.end());
    return allChatFriendList;
}

ChatDirectItemPtr ChatDirectData::GetChatItemDataByUid(const std::string& uid) const {
    for (const auto& item : GetAllChatFriendList()) {
        if (item->GetUid() == uid) return item;
    }
    return nullptr;
}

ChatMsgList& ChatDirectData::GetChatDirectMsgsDicByUid(const std::string& uid) {
    // A list is made on the first request for a uid, even one that only reads. Map entries do not
    // move, so the returned reference holds until ClearDirectDataByUid erases that uid.
    return chatDirectMsgsDic.try_emplace(uid, kDirectCapRow).first->second;
}

void ChatDirectData::AddFriendToDirectDic(const ChatDirectItemPtr& item) {
    // Only a window opened on a friend passes a conversation; a null one has nothing to add.
    if (!item || GetChatItemDataByUid(item->GetUid())) return;
    // A conversation already in either list returned above, without being moved and without an
    // event.
    unTopChatFriendList.insert(unTopChatFriendList.begin(), item);
    EventDispatcher::Fire(kRefreshDirectData);
}

// Pinning B with [A, B] unpinned and [T] pinned gives [A] and [B, T]. The item's own GetIsTop flag
// is not changed here, and the event fires even when nothing moved.
void ChatDirectData::SetFriendItemInTop(const ChatDirectItemPtr& item, bool top) {
    auto& from = top ? unTopChatFriendList : topChatFriendList;
    auto& to = top ? topChatFriendList : unTopChatFriendList;
    if (const auto found = FindUid(from, item->GetUid()); found != from.end()) {
        // The pointer is copied first, since the erase invalidates the iterator.
        const ChatDirectItemPtr moved = *found;
        from.erase(found);
        to.insert(to.begin(), moved);
    }
    EventDispatcher::Fire(kRefreshDirectData);
}

// The uid under which a message is filed: a line the player sent to B and a line from B both give
// B. The reference points into the message and lives no longer than it.
const std::string& ChatDirectData::OtherParty(const ChatMsg& message) {
    return message.IsMe() ? message.GetReceiveID() : message.GetSendID();
}

void ChatDirectData::AddFriendInList(const ChatMsg& message) {
    const std::string& uid = OtherParty(message);
    if (TryMoveTopInUnTopList(uid) || TryMoveTopInTopList(uid)) return;
    const FriendBaseItemData* friendRow =
        FriendManager::Instance().GetFriendData().m_FriendListData.GetBaseItemData(uid);
    // A sender or receiver who is not in the friend list gets no conversation entry;
    // AddMsgInDirect does not depend on one.
    if (!friendRow) return;
    auto item = std::make_shared<ChatDirectItemData>();
    item->SetItemData(friendRow->GetNowListItem().friendroleinfo());
    unTopChatFriendList.insert(unTopChatFriendList.begin(), item);
}

bool ChatDirectData::TryMoveTopInUnTopList(const std::string& uid) { return MoveToFront(unTopChatFriendList, uid); }

bool ChatDirectData::TryMoveTopInTopList(const std::string& uid) { return MoveToFront(topChatFriendList, uid); }

void ChatDirectData::AddMsgInDirect(const ChatMsgPtr& message) {
    const std::string& uid = OtherParty(*message);
    // find() is used instead of GetChatUnreadMsgIDListByUid so that storing a message creates no
    // empty unread entry.
    const auto unread = chatUnreadMassageDic.find(uid);
    GetChatDirectMsgsDicByUid(uid).Add(message, unread == chatUnreadMassageDic.end() ? nullptr : &unread->second);
}

void ChatDirectData::ClearDirectDataByUid(const std::string& uid) {
    for (auto* list : {&unTopChatFriendList, &topChatFriendList}) {
        const auto last = std::ranges::find_if(list->rbegin(), list->rend(),
                                               [&uid](const ChatDirectItemPtr& item) { return item->GetUid() == uid; });
        // The base() of a reverse iterator points one past its element, so it is advanced first:
        // for B in [A, B, C], last.base() is C and next(last).base() is B.
        if (last != list->rend()) list->erase(std::next(last).base());
    }
    chatDirectMsgsDic.erase(uid);
    chatUnreadMassageDic.erase(uid);
    EventDispatcher::Fire(kRefreshDirectData);
}

bool ChatDirectData::hasRepeatData(const std::string& id) const {
    return std::ranges::any_of(chatDirectMsgsDic, [&id](const auto& entry) { return entry.second.hasRepeatData(id); });
}

bool ChatDirectData::SetChatMsgUnsendByOnlyId(const std::string& id) {
    // Conversations are tried from the highest uid down, and the first that holds the id ends the
    // search.
    for (auto entry = chatDirectMsgsDic.rbegin(); entry != chatDirectMsgsDic.rend(); ++entry) {
        if (entry->second.SetChatMsgUnsendByOnlyId(id)) return true;
    }
    return false;
}

void ChatGuildData::ClearAllMsgData() {
    Clear();
    ClearGuildDataUnreadMassageList();
}

// A type that no mentoring list holds is stored nowhere, so it has no cap row to read.
bool ChatMentoringData::AddMsgInMentoring(const ChatMsgPtr& message) {
    switch (message->GetChatType()) {
        // The chat passes its unread ids so that a dropped line takes its id along; recruitments
        // track none.
        case md::CHAT_RELATION_SHIP: m_MentoringChatMsgs.Add(message, &m_MentoringUnreadMsgs); return true;
        case md::CHAT_RELATION_SHIP_RECRUIT: m_MentoringRecruitMsgs.Add(message); return true;
        default: return false;
    }
}

bool ChatMentoringData::SetChatMsgUnsendByOnlyId(const std::string& id, md::CHAT_TYPE type) {
    switch (type) {
        case md::CHAT_RELATION_SHIP: return m_MentoringChatMsgs.SetChatMsgUnsendByOnlyId(id);
        case md::CHAT_RELATION_SHIP_RECRUIT: return m_MentoringRecruitMsgs.SetChatMsgUnsendByOnlyId(id);
        default: return false;
    }
}

void ChatMentoringData::ClearAllMessage() {
    m_MentoringChatMsgs.Clear();
    m_MentoringUnreadMsgs.clear();
}

// There is no ChatData::Init: the five stores and the empty setting are members, made with the object that
// ChatManager::Init creates.
void ChatData::SetNowOwnBubbleID(const google::protobuf::RepeatedField<int32_t>& ids) {
    for (const int id : ids) {
        // Ids are only added, in the order they come, and repeats within `ids` are caught too:
        // owning [3] and receiving [3, 5, 5] gives [3, 5].
        if (std::ranges::find(m_OwnBubbleID, id) == m_OwnBubbleID.end()) m_OwnBubbleID.push_back(id);
    }
}

bool ChatData::IsDisturbed(md::CHAT_TYPE type) const {
    // A type without an entry counts as not muted, as does one whose entry is false.
    return std::ranges::any_of(m_NowChatSetting.notdisturbtube(),
                               [type](const auto& entry) { return entry.key() == type && entry.value(); });
}

void ChatData::SetNowChatDisturbTube(const std::map<int, bool>& tube) {
    auto& kept = *m_NowChatSetting.mutable_notdisturbtube();
    // MapPut only adds or overwrites, so without this a type missing from `tube` would keep its
    // old mute.
    kept.Clear();
    for (const auto& [type, muted] : tube) MapPut(&kept, type, muted);
}

}  // namespace wk
