#pragma once

#include <functional>

#include "engine/base/math.h"
#include "engine/text/text_layout.h"
#include "net/session/reply.h"
#include "social/chat/chat_manager.h"
#include "social/common/tab_page.h"
#include "ui/framework/handed.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/head_item.h"

namespace md {
class NoticeRemovedFromClan;
enum RELATION_HANDLE_TYPE : int;
}  // namespace md

namespace wk {

namespace Configs {
struct EmojiItem;
}

class InputField;
class MentoringGroupData;
class Text;

/// A title arrow's angles: turned to point down, as its template has it, and flipped over while its panel is open.
inline Vec3 TitleArrowAngles(bool open) {
    constexpr float kPointDown = -90;
    constexpr float kFlipped = 180;
    return {open ? kFlipped : 0, 0, kPointDown};
}

/// One message: another player's beside their head on the left, the player's own on the right, a team or mentoring
/// recruitment as a card in place of the text. Another player's text is shown as it was typed, never as mark-up.
class ChatMsgItem : public ListItem {
public:
    /// No index: the message holds all that the row shows.
    void SetItemData(const ChatMsgPtr& message);
    /// A touch on another player's text offers to report it.
    static void OnClickText(const ChatMsgPtr& message);
    /// The sender's profile has come: their head, name and title are filled again.
    void RefreshData(const std::string& uid);

private:
    /// Its listener and head widget end with it, so there is no OnDestroy of its own.
    void OnInit() override;
    /// Shows the box of the kept message's kind and fills it.
    void SetPanel();
    void SetHeadItemImage();
    /// `link` is the item link that the body carries, or empty for plain text.
    void SetTextBox(const std::string& link);
    /// The bubble fits its label, and the row the bubble.
    void AdjustmentContentText();
    /// A card's row is as high as the team card's picture, and never lower than `kLeastCardHeight`.
    void AdjustmentContentImg();
    /// Opens the shared item of a link: its parts are the kind and the numbers that the link carries.
    Task<> OnClickLinks(std::vector<std::string> parts, ChatMsgPtr message);
    void SetRecruitBox();
    void SetMentoringBox();
    /// Joins the team of the card's invitation.
    void OnAddTeam();
    /// Applies to the sender of another player's mentoring card, at most once in `sendInterval` seconds from this cell.
    void OnMentoring();

    static constexpr int64_t sendInterval = 10;
    int64_t lastOperationTimestamp = 0;
    ChatMsgPtr _data;
    bool isRecruitImg = false;
    bool isMentoringImg = false;
    /// The label in use: the plain text, or the item link.
    Ref<Text> nowContent;
    /// The invitation of a team recruitment card, and the body of a mentoring one.
    md::InviteJoinTeamMessage _inviteMsg;
    mentoringMsg _mentoringMsg;
    /// The template's text colours, for a message whose bubble has no row.
    TextPaint templatePaint;

    /// The sender's head widget (_headItem), one for each side of the row.
    Child<HeadItem> otherHand{this, "otherBox/otherHand"};
    Child<HeadItem> myHead{this, "myBox/myHead"};
};

/// A channel page of the chat window: its message list, and the button that jumps back to the newest message once
/// the player has scrolled away from it. A page's listeners start in its OnInit (its `addEvent`) and end with it
/// (`removeEvent`); a page builds all it needs there too, so none waits for a first show (`isInit`,
/// `IsFristShowPanel`).
class ChatBaseView : public TabPage {
public:
    void CheckScrollPosition();
    /// The player moved the list away from the newest message: the jump button shows.
    void OnDraging();
    /// The jump button: back to the newest message.
    void OnThrough();
    void RefreshScrollPosition();
    /// The list's cell provider: a message's cell, and an empty entry's cell hidden.
    void OnGetItemByIndex(ChatMsgItem& cell, const ChatMsgPtr& message);

protected:
    explicit ChatBaseView(std::string listPath = "rankListContent/rankScroll",
                          std::string jumpPath = "rankListContent/btn_throughBottom")
        : rankScroll{this, std::move(listPath), "ChatMsgItem"}, jumpButton_(std::move(jumpPath)) {}
    virtual const ChatMsgs& Messages() = 0;
    /// The list of a page that has none to show yet.
    static const ChatMsgs& NoMessages();
    /// Hears the list's scrolling and the jump button.
    void InitScroll();
    void ShowRows(const ChatMsgs& rows);

    /// Set up by its first Show (the pages' isInitScroll, the world page's isInit).
    CellList<ChatMsgItem> rankScroll;
    bool isDrag = false;

private:
    std::string jumpButton_;
};

/// What sets the channel pages apart.
struct ChatChannelParams {
    md::CHAT_TYPE chatType;
    const Event<>* refresh;
    /// Moves to the newest message after a refresh even while the player reads older ones.
    bool followAlways;
    /// The function that must be open to send; 0 for none.
    int unlockFunction = 0;
    bool cooldown = true;
    /// Clears the input only once the server has taken the message.
    bool clearOnSuccess = false;
    /// The function that must be open to share an item, when it is not the one to send.
    int shareUnlockFunction = 0;
    /// Where the page's template holds its messages, and its input field and buttons (a prefix).
    const char* list = "rankListContent/rankScroll";
    const char* sendBox = "rankListContent/";
    /// Building the emoji panel hides it; without, it stays as the template has it.
    bool hideEmojiPanel = true;
};

/// The recruitment board: team posts and mentoring posts on two tabs. Its OnDestroy is the base's: the listener, the
/// tabs (`buttonList`, reached by path) and the list shown end with the page, which each window makes anew.
class ChatRecruitmentView : public ChatBaseView {
public:
    ChatRecruitmentView() : ChatBaseView("rankListContent/rankScroll", "btn_throughBottom") {}
    /// The first showing starts at the oldest post; later ones move to the newest. It is the page's `RefreshUI`.
    void RefreshRecruitList();
    void OnClickTeamRecruit();
    void OnClickMontoringRecruit();
    /// Paints the selected tab's mark and label, and the other's. Given the tab's channel: each tab of `kTabs` is
    /// known by the channel it shows, which stands for the tab object.
    void RefreshBtnSelectBg(md::CHAT_TYPE selected);
    /// Points the list at the store of the selected kind of recruitment.
    void SwitchItemRendSource();

private:
    void OnInit() override;
    void onShow() override;
    void Select(md::CHAT_TYPE type);
    const ChatMsgs& Messages() override { return CurUsedRenderList ? *CurUsedRenderList : NoMessages(); }

    md::CHAT_TYPE CurRecruitType = md::CHAT_TYPE_MEMBER_RECRUIT;
    const ChatMsgs* CurUsedRenderList = nullptr;
    bool isInitList = false;
};

/// The list of a channel with its input row, emoji panel, send cooldown and jump to the newest message.
class ChatChannelView : public ChatBaseView {
public:
    virtual void RefreshUI();
    void OnSend();
    /// Opens the share picker with a message for this page's channel.
    void OnAddClick();
    /// The share button while the input is empty, the send button once it holds text.
    void OnValueChanged(const std::string& text);
    void OnEmojiClick(const Configs::EmojiItem& row);
    /// Opens or folds the emoji panel.
    void OnEmote();
    /// Gives each cell its emoji's icon and then its click, one cell after another.
    Task<> InitEmoji();

protected:
    explicit ChatChannelView(ChatChannelParams params) : ChatBaseView(params.list), params_(params) {}
    /// Fills the message before it is sent; false to send nothing.
    virtual bool Address(md::ChatMessage&) { return true; }
    /// Reports what the player has now seen.
    virtual void ReportRead() {}
    /// Pages with an empty-list text show it here.
    virtual void ShowEmptyHint(bool) {}
    void OnInit() override;
    /// Refreshes the page on its channel's event, shown or hidden.
    void Subscribe();
    /// Wires the input row, the emoji panel and the list's scrolling.
    void InitUI();
    /// Follows the newest message unless the player has scrolled away (or the page always follows).
    void RefreshMessageList();
    /// Shows the messages, and moves to the newest when asked.
    void ShowMessages(bool toNewest);

private:
    Task<> Send(md::ChatMessage message, int64_t sentAt);
    /// A node of the input row.
    std::string InSendBox(const char* name) const { return std::string(params_.sendBox) + name; }
    Ref<InputField> Input() const;
    ChatChannelParams params_;
    int64_t lastOperationTimestamp = 0;
    bool isOpenEmote = false;
};

class ChatWorldView : public ChatChannelView {
public:
    ChatWorldView();

private:
    const ChatMsgs& Messages() override;
    void onShow() override;
};

/// The guild's channel, with the guild's notice above it: shown or folded, edited by the captain.
class ChatGuildView : public ChatChannelView {
public:
    ChatGuildView();

    /// Whether the notice is unfolded; it stays so for the next chat window.
    static inline bool isOpenNotice = false;

    void OnSeleteNotice();
    void RefreshExpandWriteBox();
    void RefreshWriteBox();
    void OnWriteNotice();
    Task<> ChangeGuildNotice(std::string notice);
    void OnGoToGuild();

private:
    void OnInit() override;
    void onShow() override;
    void onHide() override;
    const ChatMsgs& Messages() override;
    /// Reports the guild's unread messages while the page is shown.
    void ReportRead() override;
    Task<> ShowNotice();

    bool isInGuildView = false;
};

/// One conversation of the private page's partner list. Its listener and head widget end with it.
/// Its OnDestroy is the base's: the listener, the partner and the head widget end with the cell.
class ChatDirectItem : public ListItem {
public:
    /// No index: the partner's record holds all that the cell shows.
    void SetItemData(const ChatDirectItemPtr& item);
    /// Marks the cell whose partner is the selected one.
    void SetSelectBg(const std::string& uid);
    void SetClickCallback(std::function<void(const std::string&)> callback) { m_onClick = std::move(callback); }
    /// A conversation that was just read redraws its red dot.
    void ReadMsg(const std::string& uid);
    void OnClick();

private:
    void OnInit() override;
    void RefreshRed();

    ChatDirectItemPtr _data;
    Handed<const std::string&> m_onClick{this};
};

/// The conversations on the left, the selected one on the right.
class ChatDirectView : public ChatChannelView {
public:
    ChatDirectView();
    void InitSelectUID(std::string uid) { _curSelectUid = std::move(uid); }
    /// Reports the selected partner's unread messages, then shows the partners, the conversation, the menu's labels,
    /// the title and the menu.
    void RefreshUI() override;
    void ReadCurSelectChatList();
    void RefreshFriendScroll();
    void OnGetFriendItemByIndex(ChatDirectItem& cell, const ChatDirectItemPtr& item);
    void OnClickFriendItem(const std::string& uid);
    /// The chosen partner's messages, scrolled to the newest.
    void RefreshDetailScroll();
    void RefreshBtn();
    void RefreshTitle();
    void OnExpand();
    void RefreshExpandBox();
    /// A button of the title menu: pin, mute or delete the selected conversation.
    void OnClick(const std::string& button);

private:
    void OnInit() override;
    void onShow() override;
    void onHide() override;
    const ChatMsgs& Messages() override;
    bool Address(md::ChatMessage& message) override;
    void ShowEmptyHint(bool empty) override;
    /// With no partner chosen yet, the first of the list: the newest pinned one, else the newest other.
    void SetDefaultSelectUID();

    CellList<ChatDirectItem> friendScroll{this, "rankListContent/friendScroll", "chatDirectItem"};
    std::string _curSelectUid;
    bool shown_ = false;
    bool isExpand = false;
};

/// The chat of the player's mentoring group, with the group's head count in the title and a way to the group window.
/// When the player's last relation ends, the chat window closes. Its OnDestroy is the base's: the listeners and
/// `messageList` end with the page.
class ChatMentoringView : public ChatChannelView {
public:
    ChatMentoringView();
    /// The messages, then the group's head count, then the read report.
    void RefreshUI() override;
    void OnClickGroupBtn();
    Task<> OnChangeMentor();
    /// Any change of the relation, whatever its kind.
    void OnMentorRelationshipChange(md::RELATION_HANDLE_TYPE type);

private:
    void OnInit() override;
    void onShow() override;
    void onHide() override;
    const ChatMsgs& Messages() override;
    /// Reports the group's unread messages while the page is shown.
    void RefreshUnReadRed();
    /// The page's list and input work once the group's members have been asked for.
    Task<> Init();
    void RefreshTotalPersonText();

    /// The group's chat, from the moment its members have been asked for.
    const ChatMsgs* messageList = nullptr;
    /// The group as the mentoring manager keeps it, from the page's first showing.
    const MentoringGroupData* groupData = nullptr;
    bool isInMentoringView = false;
};

/// The chat window: a tab for each open channel. Arguments (optional): the tab, and the role record of a friend whose
/// conversation to open, which the window makes (or finds) itself.
class ChatMainView : public UIWindowBase {
public:
    /// Closes the window on "CloseChatView" and when the player is removed from the guild.
    void AddEvent();
    /// Binds the tabs, the return and settings buttons, and the tabs' red dots.
    void InitButtons();
    /// Enters the world page first: it is the one tab that is always open.
    void InitDic();
    void HandleAdapterSafeAreaTop();
    /// The player left the guild: its page would show a channel they no longer hear.
    void RefreshUIByNotice(const Reply<md::NoticeRemovedFromClan>& notice);
    void UpdateButtons();
    void UpdatePanel();
    /// The page of an open tab, made the first time it is asked for; a closed tab's page is never made. The pages are
    /// the window's widgets, found by their tab, so no ChatPanelDic keeps them.
    ChatBaseView& GetPage(CHATVIEW_TYPE tab);
    void OnClick(CHATVIEW_TYPE tab);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    /// Opens a tab: makes its page and enters its button.
    void Enter(CHATVIEW_TYPE tab);

    CHATVIEW_TYPE curPageType = CHATVIEW_TYPE::World;
    ChatDirectItemPtr selectFriendChatData;
    std::vector<CHATVIEW_TYPE> ChatButtonsDic;
};

}  // namespace wk
