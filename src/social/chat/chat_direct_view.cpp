#include "social/chat/chat_views.h"

#include "core/text/text_utils.h"
#include "engine/ui/text.h"
#include "lobby/player/lobby_player_data_manager.h"

namespace wk {

namespace {

/// The private page's title: the channel's name, or the partner's in a smaller type.
constexpr float kChannelTitleSize = 70;
constexpr float kPartnerTitleSize = 55;

}  // namespace

void ChatDirectItem::SetItemData(const ChatDirectItemPtr& item, bool selected) {
    SetText("nameText", PlainText(item->GetName()));
    SetActive("selected", selected);
    partner = item;
    RefreshRed();
    SetActive("topMark", item->GetIsTop());
    GetWidget<HeadItem>("HeadItem")->SetDataByRoleInfo(item->GetRoleInfo());
}

void ChatDirectItem::OnInit() { Listen(kRefreshDirectRed, &ChatDirectItem::ReadMsg); }

void ChatDirectItem::ReadMsg(const std::string& uid) {
    if (partner && partner->GetUid() == uid) RefreshRed();
}

// A muted partner's unread messages still mark the cell; they only leave the channel's dot.
void ChatDirectItem::RefreshRed() { SetActive("RedDotItem", partner->GetIsRed()); }

ChatDirectView::ChatDirectView() : ChatChannelView({md::CHAT_TYPE_FRIEND, &kRefreshDirectData, true, 0, false}) {}

void ChatDirectView::OnInit() {
    ChatChannelView::OnInit();
    BindClick("titleBox/btnExpand", &ChatDirectView::OnExpand);
    for (const char* button : {"btnPinned", "btnDisturb", "btnDelete"}) {
        BindClick(std::string("titleBox/expandBox/") + button, [this, button] { OnClick(button); });
    }
    SetActive("titleBox/expandBox", false);
    Listen(kRefreshDirectData, &ChatDirectView::RefreshFriendScroll);
}

void ChatDirectView::onShow() {
    shown_ = true;
    SetDefaultSelectUID();
    RefreshFriendScroll();
    ChatChannelView::onShow();
}

void ChatDirectView::SetDefaultSelectUID() {
    const auto partners = ChatManager::Data().GetChatDirectData().GetAllChatFriendList();
    if (_curSelectUid.empty() && !partners.empty()) _curSelectUid = partners.front()->GetUid();
}

void ChatDirectView::onHide() { shown_ = false; }

void ChatDirectView::RefreshFriendScroll() {
    const auto partners = ChatManager::Data().GetChatDirectData().GetAllChatFriendList();
    friendList.Show(
        partners, [this](ChatDirectItem& cell, const ChatDirectItemPtr& item) { OnGetFriendItemByIndex(cell, item); });
    SetActive("friendListContent/friendScroll", !partners.empty());
    RefreshTitle();
}

void ChatDirectView::OnGetFriendItemByIndex(ChatDirectItem& cell, const ChatDirectItemPtr& item) {
    cell.SetItemData(item, item->GetUid() == _curSelectUid);
    cell.BindClick("", [this, uid = item->GetUid()] { OnClickFriendItem(uid); });
}

void ChatDirectView::OnClickFriendItem(const std::string& uid) {
    if (uid == _curSelectUid) return;
    _curSelectUid = uid;
    RefreshFriendScroll();
    RefreshDetailScroll();
}

void ChatDirectView::ShowEmptyHint(bool empty) {
    if (!_curSelectUid.empty()) SetActive("rankListContent/noDetailLits", empty);
}

void ChatDirectView::RefreshDetailScroll() {
    RefreshUI();
    RefreshScrollPosition();
}

void ChatDirectView::RefreshTitle() {
    const Ref<Text> title = Get<Text>("titleBox/titleText");
    if (_curSelectUid.empty()) {
        title->SetText("私聊频道");
        title->SetFontSize(kChannelTitleSize);
        return;
    }
    // A deleted conversation keeps its name and labels over the page: what is sent now still goes to that player.
    const ChatDirectItemPtr partner = ChatManager::Data().GetChatDirectData().GetChatItemDataByUid(_curSelectUid);
    if (!partner) return;
    title->SetText(PlainText(partner->GetName()));
    title->SetFontSize(kPartnerTitleSize);
    SetText("titleBox/expandBox/btnPinned/pineedText", partner->GetIsTop() ? "取消置顶" : "置顶");
    SetText("titleBox/expandBox/btnDisturb/disturbText", partner->GetIsDisTurb() ? "取消免扰" : "免扰");
}

void ChatDirectView::OnExpand() {
    isExpand = !isExpand;
    RefreshExpandBox();
}

void ChatDirectView::RefreshExpandBox() {
    SetActive("titleBox/expandBox", isExpand);
    Get("titleBox/btnExpand/expandImg")->SetLocalEulerAngles({isExpand ? 180.0f : 0, 0, -90});
}

void ChatDirectView::OnClick(const std::string& button) {
    const ChatDirectItemPtr partner = ChatManager::Data().GetChatDirectData().GetChatItemDataByUid(_curSelectUid);
    if (_curSelectUid.empty()) return OnExpand();
    if (!partner) return;
    if (button == "btnPinned") {
        partner->UpdateTopStatu();
        ChatManager::Data().GetChatDirectData().SetFriendItemInTop(partner, partner->GetIsTop());
    } else if (button == "btnDisturb") {
        partner->SetIsDisturb();
        // The channel's dot follows the mute at once rather than at the next message.
        ChatManager::Instance().UpdateDirectRed();
    } else {
        ChatManager::Instance().DeleteDirectDataByUid(_curSelectUid);
    }
    OnExpand();
    RefreshTitle();
}

const ChatMsgs& ChatDirectView::Messages() {
    static const ChatMsgs kNone;
    return _curSelectUid.empty()
               ? kNone
               : ChatManager::Data().GetChatDirectData().GetChatDirectMsgsDicByUid(_curSelectUid).Msgs();
}

bool ChatDirectView::Address(md::ChatMessage& message) {
    if (_curSelectUid.empty()) return false;
    message.set_fromuserid(LobbyPlayerDataManager::Instance().Uid());
    message.set_touserid(_curSelectUid);
    return true;
}

void ChatDirectView::ReportRead() { ReadCurSelectChatList(); }

// Only a page that the player looks at reports its messages as read.
void ChatDirectView::ReadCurSelectChatList() {
    if (!shown_ || _curSelectUid.empty()) return;
    ChatManager::Instance().ReadChatMsg(
        md::CHAT_TYPE_FRIEND, ChatManager::Data().GetChatDirectData().GetChatUnreadMsgIDListByUid(_curSelectUid),
        _curSelectUid);
}

}  // namespace wk
