#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "proto/social/ctl_chat.pb.h"
#include "proto/social/ctl_custom_team.pb.h"

namespace wk {

class PlayerInfoData;

enum class MentoryingStatus { None = 0, Master = 1, Student = 2 };

/// The body of a mentoring recruitment: the sender's side and best fight value, as JSON.
struct mentoringMsg {
    MentoryingStatus mentoringStatus = MentoryingStatus::None;
    int64_t bestFightValue = 0;
};

/// A message body, decoded by the message's type.
class ChatMsgBody {
public:
    void SetData(std::string text) { _chatText = std::move(text); }
    const std::string& GetChatText() const { return _chatText; }
    const std::optional<md::InviteJoinTeamMessage>& GetInviteMsg() const { return inviteMsg; }
    const std::optional<mentoringMsg>& GetMentoringMsg() const { return mentoryingStatusMsg; }
    /// False for bytes that are no invitation.
    bool SetImageData(const std::string& bytes);
    /// False for text that is no mentoring recruitment.
    bool SetMentoringData(const std::string& bytes);

private:
    std::string _chatText;
    std::optional<md::InviteJoinTeamMessage> inviteMsg;
    std::optional<mentoringMsg> mentoryingStatusMsg;
};

/// One message with its decoded body, and whether the server refused it.
class ChatMsg {
public:
    /// False when the body does not decode: such a message is left out.
    bool SetData(const md::ChatMessage& message);

    const std::string& GetMsgId() const { return _msgId; }
    md::CHAT_TYPE GetChatType() const { return _chattype; }
    const std::string& GetSendID() const { return _sendId; }
    const std::string& GetReceiveID() const { return _receiveId; }
    const ChatMsgBody& GetMsgBody() const { return _msgbody; }
    int GetBubbleID() const { return _bubbleID; }
    bool GetIsRead() const { return _isRead; }
    md::CHAT_CONTENT GetContent() const { return _chatContent; }
    const md::RoleInfo& GetFromRoleInfo() const { return _formRoleInfo; }
    int64_t GetSendTime() const { return _sendTime; }
    bool GetIsUnSend() const { return isUnSend; }
    void SetIsUnSend(bool unsent) { isUnSend = unsent; }
    bool IsMe() const;
    std::string GetSendName() const { return _formRoleInfo.rolename(); }
    bool ChatTypeIsText() const { return GetContent() == md::CHAT_CONTENT_UNKNOWN; }
    /// Another sender's profile, which is asked for once in a login; null for the player's own message and until it
    /// comes. The player's own row shows the lobby's record, which is always at hand.
    std::shared_ptr<const PlayerInfoData> GetRoleInfo() const;

private:
    std::string _msgId;
    md::CHAT_TYPE _chattype = md::CHAT_TYPE_WORLD;
    std::string _sendId;
    std::string _receiveId;
    /// Kept as sent; the chat shows neither the room, the time nor the region.
    std::string _roomID;
    ChatMsgBody _msgbody;
    int64_t _sendTime = 0;
    std::string _fromRegion;
    bool _isRead = false;
    int32_t _bubbleID = 0;
    md::CHAT_CONTENT _chatContent = md::CHAT_CONTENT_UNKNOWN;
    md::RoleInfo _formRoleInfo;
    bool isUnSend = false;
};

using ChatMsgPtr = std::shared_ptr<ChatMsg>;
using ChatMsgs = std::vector<ChatMsgPtr>;
using MsgIds = std::vector<std::string>;

/// One channel's messages, oldest first, at most a cap taken from a `GlobalBaseConfig` row: a store's ChatWorldMsgs,
/// ChatGuildMsgs or ChatRecruitmentMsgs.
class ChatMsgList {
public:
    explicit ChatMsgList(int capRow) : capRow_(capRow) {}
    const ChatMsgs& Msgs() const { return msgs_; }
    /// Drops the oldest message once when the list is full, then appends. The dropped message's id leaves `unread`
    /// too: a chat can neither show nor read what it no longer holds, so its unread ids stay within its size.
    void Add(ChatMsgPtr message, MsgIds* unread = nullptr);
    bool hasRepeatData(const std::string& id) const;
    /// The last message with the id; false when none has it.
    bool SetChatMsgUnsendByOnlyId(const std::string& id);
    ChatMsgPtr GetNewMsg() const { return msgs_.empty() ? nullptr : msgs_.back(); }
    void Clear() { msgs_.clear(); }
    /// Keeps the newest `count`.
    void OpenLimitOldChats(int count);

private:
    int capRow_;
    ChatMsgs msgs_;
};

/// The world channel's store: world lines and broadcasts, oldest first.
struct ChatWorldData : ChatMsgList {
    ChatWorldData() : ChatMsgList(kWorldCapRow) {}
    void AddMsgInWorld(ChatMsgPtr message) { Add(std::move(message)); }
    void ClearAllData() { Clear(); }
    /// Keeps the newest lines that the world page shows, as many as its `GlobalBaseConfig` row says.
    void OpenLimitOldChats();

private:
    static constexpr int kWorldCapRow = 23;
    static constexpr int kWorldShownRow = 900;
};

/// The guild channel's messages and the ids of those not read yet.
struct ChatGuildData : ChatMsgList {
    ChatGuildData() : ChatMsgList(kGuildCapRow) {}
    void AddMsgInGuild(ChatMsgPtr message) { Add(std::move(message), &GuildChatUnreadMassageList); }
    void AddGuildUnreadIDListInOne(const md::ChatMessage& message) {
        GuildChatUnreadMassageList.push_back(message.msgid());
    }
    void ClearGuildDataUnreadMassageList() { GuildChatUnreadMassageList.clear(); }
    /// The messages and their unread ids.
    void ClearAllMsgData();

    MsgIds GuildChatUnreadMassageList;

private:
    static constexpr int kGuildCapRow = 25;
};

struct ChatRecruitmentData : ChatMsgList {
    ChatRecruitmentData() : ChatMsgList(kRecruitCapRow) {}
    void AddMsgInRecruit(ChatMsgPtr message) { Add(std::move(message)); }

private:
    static constexpr int kRecruitCapRow = 25;
};

/// One private conversation of the list.
class ChatDirectItemData {
public:
    void SetItemData(const md::RoleInfo& role) { _roleInfo = role; }
    /// The role's own, kept nowhere else (_id).
    const std::string& GetUid() const { return _roleInfo.uid(); }
    /// The role's own, kept nowhere else (_name).
    const std::string& GetName() const { return _roleInfo.rolename(); }
    const md::RoleInfo& GetRoleInfo() const { return _roleInfo; }
    bool GetIsTop() const { return _isTop; }
    bool GetIsDisTurb() const { return _isDisturb; }
    void UpdateTopStatu() { _isTop = !_isTop; }
    void SetIsDisturb() { _isDisturb = !_isDisturb; }
    bool GetIsRed() const;

private:
    md::RoleInfo _roleInfo;
    bool _isTop = false;
    bool _isDisturb = false;
};

using ChatDirectItemPtr = std::shared_ptr<ChatDirectItemData>;

class ChatDirectData {
public:
    /// The pinned conversations, then the others, each most recently active first; a fresh list each time, so that a
    /// view walking it may pin or drop a conversation on the way.
    std::vector<ChatDirectItemPtr> GetAllChatFriendList() const;
    ChatDirectItemPtr GetChatItemDataByUid(const std::string& uid) const;
    ChatMsgList& GetChatDirectMsgsDicByUid(const std::string& uid);
    MsgIds& GetChatUnreadMsgIDListByUid(const std::string& uid) { return chatUnreadMassageDic[uid]; }
    void AddDirectUnreadIDListInOne(const md::ChatMessage& message) {
        GetChatUnreadMsgIDListByUid(message.fromuserid()).push_back(message.msgid());
    }
    const std::map<std::string, MsgIds>& GetchatUnreadMassageDic() const { return chatUnreadMassageDic; }
    void AddFriendToDirectDic(const ChatDirectItemPtr& item);
    void SetFriendItemInTop(const ChatDirectItemPtr& item, bool top);
    /// Moves the other party's conversation to the front of its list, or starts one with a friend.
    void AddFriendInList(const ChatMsg& message);
    void AddMsgInDirect(const ChatMsgPtr& message);
    void ClearDirectDataByUid(const std::string& uid);
    bool hasRepeatData(const std::string& id) const;
    bool SetChatMsgUnsendByOnlyId(const std::string& id);

    static const std::string& OtherParty(const ChatMsg& message);

private:
    /// Moves the uid's conversation to the front of its list; false when that list has none.
    bool TryMoveTopInUnTopList(const std::string& uid);
    bool TryMoveTopInTopList(const std::string& uid);

    std::vector<ChatDirectItemPtr> topChatFriendList;
    std::vector<ChatDirectItemPtr> unTopChatFriendList;
    std::map<std::string, ChatMsgList> chatDirectMsgsDic;
    std::map<std::string, MsgIds> chatUnreadMassageDic;
};

/// The mentoring chat, its unread ids and the mentoring recruitments.
struct ChatMentoringData {
    ChatMsgList m_MentoringChatMsgs{kMentoringCapRow};
    ChatMsgList m_MentoringRecruitMsgs{kMentoringCapRow};
    MsgIds m_MentoringUnreadMsgs;

    /// Stores a mentoring chat line or recruitment; false (nothing stored) for any other type.
    bool AddMsgInMentoring(const ChatMsgPtr& message);
    /// The last message of the type's list with the id; false for any other type.
    bool SetChatMsgUnsendByOnlyId(const std::string& id, md::CHAT_TYPE type);
    void AddUnreadIDListInOne(const md::ChatMessage& message) { m_MentoringUnreadMsgs.push_back(message.msgid()); }
    /// Empties the chat and its unread ids; the recruitments stay.
    void ClearAllMessage();

private:
    static constexpr int kMentoringCapRow = 25;
};

/// Every channel's messages, the unread ids, the player's setting and owned bubbles.
struct ChatData {
    ChatWorldData m_ChatWorldData;
    ChatDirectData m_ChatDirectData;
    ChatGuildData _mData;
    ChatRecruitmentData m_ChatRecruitmentData;
    ChatMentoringData m_ChatMentoringData;
    /// Never absent: a reply without one empties it, and a new account starts from the default.
    md::ChatSetting m_NowChatSetting;
    /// Whether the server's setting has arrived since the login; until then the setting is the empty one.
    bool m_NowChatSettingRead = false;
    std::vector<int> m_OwnBubbleID;

    ChatWorldData& GetChatWorldData() { return m_ChatWorldData; }
    ChatDirectData& GetChatDirectData() { return m_ChatDirectData; }
    ChatGuildData& GetChatGuildData() { return _mData; }
    ChatRecruitmentData& GetChatRecruitmentData() { return m_ChatRecruitmentData; }
    ChatMentoringData& GetChatMentoringData() { return m_ChatMentoringData; }
    const ChatMsgs& GetChatWorldMsgs() const { return m_ChatWorldData.Msgs(); }
    const ChatMsgs& GetChatGuildMsgs() const { return _mData.Msgs(); }
    const ChatMsgs& GetChatRecruitmentMsgs() const { return m_ChatRecruitmentData.Msgs(); }
    const ChatMsgs& GetMentoringChatMsgs() const { return m_ChatMentoringData.m_MentoringChatMsgs.Msgs(); }
    const ChatMsgs& GetMentoringRecruitMsgs() const { return m_ChatMentoringData.m_MentoringRecruitMsgs.Msgs(); }
    ChatMsgPtr GetNewRecruitMsg() const { return m_ChatMentoringData.m_MentoringRecruitMsgs.GetNewMsg(); }
    MsgIds& GetGuildChatUnreadMassageList() { return _mData.GuildChatUnreadMassageList; }
    /// The mentoring chat's unread ids.
    MsgIds& GetChatUnreadMassageList() { return m_ChatMentoringData.m_MentoringUnreadMsgs; }
    const md::ChatSetting& GetNowChatSetting() const { return m_NowChatSetting; }
    void SetNowChatSetting(const md::ChatSetting& setting) {
        m_NowChatSetting = setting;
        m_NowChatSettingRead = true;
    }
    bool HasReadNowChatSetting() const { return m_NowChatSettingRead; }
    const std::vector<int>& GetNowChatBubbleUnlockId() const { return m_OwnBubbleID; }
    void SetNowChatBubbleId(int id) { m_NowChatSetting.set_chatbubbleid(id); }
    /// Appends the ids not owned yet.
    void SetNowOwnBubbleID(const google::protobuf::RepeatedField<int32_t>& ids);
    bool IsDisturbed(md::CHAT_TYPE type) const;
    /// Replaces every channel's mute by the map's entries.
    void SetNowChatDisturbTube(const std::map<int, bool>& tube);
};

}  // namespace wk
