#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/item/prop_data.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "proto/system/db_system.pb.h"
#include "social/chat/chat_data.h"

namespace wk {

inline const Event<> kRefreshChatData{"RefreshChatData"};
inline const Event<> kRefreshGuildData{"RefreshGuildData"};
inline const Event<> kRefreshDirectData{"RefreshDirectData"};
inline const Event<> kRefreshRecruitmentData{"RefreshRecruitmentData"};
inline const Event<> kRefreshChatMentoringData{"RefreshChatMentoringData"};
inline const Event<> kRefreshChatSettingData{"RefreshChatSettingData"};
inline const Event<std::string> kRefreshDirectRed{"RefreshDirectRed"};
inline const Event<> kCloseChatView{"CloseChatView"};

/// The tabs of the chat window.
enum class CHATVIEW_TYPE { None, World, Direct, Guild, Recruitment, Mentoring };

/// The one chat service: routes every message into its channel, keeps the unread ids and the three chat red dots,
/// and sends the chat commands.
class ChatManager : public Singleton<ChatManager> {
public:
    void Init();
    ChatData& GetChatData() { return *m_ChatData; }
    static ChatData& Data() { return Instance().GetChatData(); }

    /// Seconds between two sends from one input box.
    static int ChatCdInterval();
    static bool CanEnter(CHATVIEW_TYPE tab);

    /// The history of private, guild and mentoring chat, once a login.
    void GetUnreadMsg();
    void SendToGetChatHistory(md::CHAT_TYPE type);
    void SendToGetChatSetting();
    /// Sends the setting that the settings window has edited; nothing while the server's setting has not arrived.
    void UpdateNowChatSetting();
    void SendToUpdateChatSetting(const md::ChatSetting& setting);
    /// Reports the ids as read; nothing for none. `uid` is the other party of a private chat.
    void ReadChatMsg(md::CHAT_TYPE type, MsgIds ids, std::string uid);
    void SendToReadChatMessage(md::CHAT_TYPE type, MsgIds ids, std::string uid);
    /// The common send path: the caller fills the message, the server fills the sender.
    Task<bool> SendToSendChatMessage(md::ChatMessage message);
    /// Posts a team recruitment; true once the server has taken it.
    Task<bool> SendGroupInvitations(md::InviteJoinTeamMessage invitation);
    /// Posts a mentoring recruitment with the player's side and best fight value.
    void SendMentoring();
    void DeleteDirectDataByUid(const std::string& uid);
    /// True once the server has taken the report.
    Task<bool> DoReportChat(md::GameReport report);
    Task<bool> SendToDoReport(md::GameReport report);

    /// An item link: the kind and the arguments, parted by "|", around the item's name in its quality's colour. Empty
    /// with no argument, or when the first argument is no item.
    static std::string FormatItemChatText(PropType kind, const std::vector<std::string>& args);
    /// The message that the share picker composes: the channel, receiver and bubble of the page that opened it. Held
    /// here rather than by the picker (as ChatSendItemView::chatMsg): the detail windows send it, and it outlives the
    /// picker's window.
    /// None leaves the detail windows nothing to send into, so they hide their send button.
    void SetShareMessage(std::optional<md::ChatMessage> message) { shareMessage = std::move(message); }
    bool HasShareMessage() const { return shareMessage.has_value(); }
    /// Puts an item link into the picker's message and sends it; nothing before a picker was opened.
    void SendItemLink(PropType kind, const std::vector<std::string>& args);

    /// The message for the lobby's chat line: after a new message in another channel, that channel's newest once.
    ChatMsgPtr GetNewMsgInMainPanel(const ChatMsgPtr& shown);

    void UpdateDirectRed();
    void UpdateGuildRed();
    void UpdateMentorRed();
    /// Whether a message of the id is held in its channel already.
    bool LimitOnlyTaskIdMsg(md::CHAT_TYPE type, const std::string& id) const;

private:
    /// The four chat notices, then the mentoring listener.
    void AddEvent();
    void OnNoticeChatMessage(const md::NoticeChatMessage& notice);
    /// Once the player has no mentoring side, the mentoring chat is gone; its recruitment posts stay.
    void OnMentorRelationshipChange();
    void OnNoticeSendChatStatus(const md::NoticeSendChatStatus& notice);
    void OnNoticeChatStatus(const md::NoticeChatStatus& notice);
    void ClearAllGuildData();
    void InitGetChatHistoryRsp(const md::GetChatHistoryRsp& reply);
    void InitGetChatSetting(const md::GetChatSettingRsp& reply);
    /// Marks the refused message as unsent in its channel; false for a type that no channel keeps.
    bool RefreshChatDataStatusList(const md::NoticeSendChatStatus& notice);
    void RefreshChatDataList(const ChatMsgPtr& message);
    /// Stores the message in its channel without an event, as the history does; false for a type that no channel
    /// keeps.
    bool RefreshChatDataInInitChatHistory(const ChatMsgPtr& message);
    void ReadMsgRsp(md::CHAT_TYPE type, const MsgIds& ids, const std::string& uid);
    /// Drops the account's messages, unread ids and setting, and puts the dots out.
    void Forget();

    std::unique_ptr<ChatData> m_ChatData;
    md::CHAT_TYPE newChatMsgType = md::CHAT_TYPE_UNKNOWN;
    bool isFirstReqChatList = false;
    /// The share picker's pending message (`ChatSendItemView::chatMsg`), kept here for its detail windows to send.
    std::optional<md::ChatMessage> shareMessage;
};

}  // namespace wk
