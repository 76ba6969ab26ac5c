#include "social/chat/chat_views.h"

#include "core/text/text_utils.h"
#include "engine/ui/text.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "social/friends/friend_manager.h"

namespace wk {

namespace {

/// The private page's title: the channel's name, or the partner's in a smaller type.
constexpr float kChannelTitleSize = 70;
constexpr float kPartnerTitleSize = 55;

// The store's private data, read at each use rather than held by the page (directData).
ChatDirectData& DirectData() { return ChatManager::Data().GetChatDirectData(); }

}  // namespace

// Its OnDestroy is the element's own end: the "RefreshDirectRed" subscription, the `_headItem` widget and the handed
// callback all go with the cell.
void ChatDirectItem::OnInit() {
    BindClick("btn_click", &ChatDirectItem::OnClick);
    Listen(kRefreshDirectRed, &ChatDirectItem::ReadMsg);
}

void ChatDirectItem::SetItemData(const ChatDirectItemPtr& item) {
    _data = item;
    SetText("nameText", PlainText(item->GetName()));
    // The avatar's `_headItem`, made on the "HeadItem" child (headItem) at its first use.
    GetWidget<HeadItem>("HeadItem")->SetDataByRoleInfo(item->GetRoleInfo());
    RefreshRed();
    SetActive("topBg", item->GetIsTop());
}

void ChatDirectItem::SetSelectBg(const std::string& uid) {
    if (!_data) return;
    const bool selected = _data->GetUid() == uid;
    SetActive("bright", selected);
    SetActive("nameBright", selected);
    SetColor("nameText", selected ? Color::kBlack : Color::kWhite);
}

// A reply that reads the conversation clears only the ids it was about: what came in meanwhile keeps the mark, which
// hiding it would lose.
void ChatDirectItem::ReadMsg(const std::string& uid) {
    if (_data && _data->GetUid() == uid) RefreshRed();
}

// The unread mark (redDotItem). A muted partner's unread messages still mark the cell; they only leave the channel's
// dot.
void ChatDirectItem::RefreshRed() { SetActive("RedDotItem", _data->GetIsRed()); }

void ChatDirectItem::OnClick() {
    if (_data && m_onClick) m_onClick(_data->GetUid());
}

ChatDirectView::ChatDirectView()
    : ChatChannelView({.chatType = md::CHAT_TYPE_FRIEND,
                       .refresh = &kRefreshDirectData,
                       .followAlways = true,
                       .cooldown = false,
                       .list = "rankListContent/detailScroll",
                       .sendBox = "rankListContent/sendBox/",
                       .hideEmojiPanel = false}) {}

void ChatDirectView::OnInit() {
    ChatChannelView::OnInit();
    BindClick("titleBox/btnExpand", &ChatDirectView::OnExpand);
    for (const char* button : {"btnPinned", "btnDisturb", "btnDelete"}) {
        BindClick(std::string("expandBox/") + button, [this, button] { OnClick(button); });
    }
}

void ChatDirectView::onShow() {
    shown_ = true;
    SetDefaultSelectUID();
    RefreshUI();
}

void ChatDirectView::SetDefaultSelectUID() {
    const auto partners = DirectData().GetAllChatFriendList();
    if (_curSelectUid.empty() && !partners.empty()) _curSelectUid = partners.front()->GetUid();
}

// A hide keeps the selection; there is no OnDestroy of its own, as the selection (`_curSelectUid`) ends with the page
// and a new window chooses afresh.
void ChatDirectView::onHide() { shown_ = false; }

void ChatDirectView::RefreshUI() {
    ReadCurSelectChatList();
    RefreshFriendScroll();
    RefreshDetailScroll();
    RefreshBtn();
    RefreshTitle();
    RefreshExpandBox();
}

// A hidden page would mark as read messages that the player has not seen.
void ChatDirectView::ReadCurSelectChatList() {
    if (!shown_ || _curSelectUid.empty()) return;
    ChatManager::Instance().ReadChatMsg(md::CHAT_TYPE_FRIEND, DirectData().GetChatUnreadMsgIDListByUid(_curSelectUid),
                                        _curSelectUid);
}

void ChatDirectView::RefreshFriendScroll() {
    const auto partners = DirectData().GetAllChatFriendList();
    friendScroll.Show(
        partners, [this](ChatDirectItem& cell, const ChatDirectItemPtr& item) { OnGetFriendItemByIndex(cell, item); });
    // An emptied list is hidden with its position as it stands: with no cell there is nothing to scroll back to.
    SetActive("rankListContent/friendScroll", !partners.empty());
}

void ChatDirectView::OnGetFriendItemByIndex(ChatDirectItem& cell, const ChatDirectItemPtr& item) {
    cell.SetClickCallback([this](const std::string& uid) { OnClickFriendItem(uid); });
    cell.SetItemData(item);
    cell.SetSelectBg(_curSelectUid);
}

void ChatDirectView::OnClickFriendItem(const std::string& uid) {
    if (uid == _curSelectUid) return;
    _curSelectUid = uid;
    RefreshUI();
}

void ChatDirectView::RefreshDetailScroll() {
    if (!_curSelectUid.empty()) RefreshMessageList();
}

void ChatDirectView::ShowEmptyHint(bool empty) { SetActive("rankListContent/noDetailLits", empty); }

void ChatDirectView::RefreshBtn() {
    const ChatDirectItemPtr partner = DirectData().GetChatItemDataByUid(_curSelectUid);
    if (!partner) return;
    SetText("expandBox/btnPinned/pineedText", partner->GetIsTop() ? "取消置顶" : "置顶");
    SetText("expandBox/btnDisturb/disturbText", partner->GetIsDisTurb() ? "取消免扰" : "免扰");
}

void ChatDirectView::RefreshTitle() {
    const Ref<Text> title = Get<Text>("titleBox/titleText");
    if (_curSelectUid.empty()) {
        title->SetText("私聊频道");
        title->SetFontSize(kChannelTitleSize);
        return;
    }
    const ChatDirectItemPtr partner = DirectData().GetChatItemDataByUid(_curSelectUid);
    if (!partner) return;
    title->SetText(PlainText(partner->GetName()));
    title->SetFontSize(kPartnerTitleSize);
}

void ChatDirectView::OnExpand() {
    isExpand = !isExpand;
    RefreshExpandBox();
}

void ChatDirectView::RefreshExpandBox() {
    Get("titleBox/btnExpand/expandImg")->SetLocalEulerAngles(TitleArrowAngles(isExpand));
    SetActive("expandBox", isExpand);
}

void ChatDirectView::OnClick(const std::string& button) {
    if (_curSelectUid.empty()) return OnExpand();
    const ChatDirectItemPtr partner = DirectData().GetChatItemDataByUid(_curSelectUid);
    if (!partner) return;
    if (button == "btnPinned") {
        partner->UpdateTopStatu();
        DirectData().SetFriendItemInTop(partner, partner->GetIsTop());
    } else if (button == "btnDisturb") {
        partner->SetIsDisturb();
    } else {
        ChatManager::Instance().DeleteDirectDataByUid(_curSelectUid);
    }
    OnExpand();
    RefreshBtn();
}

// The selected partner's messages (_curChatDetailList), which the shared message cells show (OnGetChatItemByIndex,
// GetItemCount); none while no partner is selected.
const ChatMsgs& ChatDirectView::Messages() {
    return _curSelectUid.empty() ? NoMessages() : DirectData().GetChatDirectMsgsDicByUid(_curSelectUid).Msgs();
}

bool ChatDirectView::Address(md::ChatMessage& message) {
    // A friendship whose end is on its way is over once the server reads the message, which it would then refuse; the
    // text stays in the field.
    if (_curSelectUid.empty() || FriendManager::Instance().IsRemoving(_curSelectUid)) return false;
    message.set_fromuserid(LobbyPlayerDataManager::Instance().Uid());
    message.set_touserid(_curSelectUid);
    return true;
}

}  // namespace wk
