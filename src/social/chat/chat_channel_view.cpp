#include "social/chat/chat_views.h"

#include "config/tables/emoji.h"
#include "core/format.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "lobby/player/func_type.h"
#include "lobby/player/func_unlock_manager.h"
#include "net/login/server_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {

namespace {

constexpr int kFirstEmoji = 1001;
/// The list's scroll position at which the newest message is in view.
constexpr float kNewestEnd = 0.01f;

/// The pages' toasts carry their text alone, and so the toast's own time.
void Toast(std::string text) { UIManager::OpenWindow(WindowModel::CommonMsgView, {std::move(text)}); }

}  // namespace

void ChatChannelView::OnInit() {
    Subscribe();
    InitUI();
}

void ChatChannelView::Subscribe() {
    Listen(*params_.refresh, [this] { RefreshUI(); });
}

// The pages' `initViewVar` has nothing to find: their controls are reached by path where they are used.
void ChatChannelView::InitUI() {
    BindClick(InSendBox("btn_send"), &ChatChannelView::OnSend);
    BindClick(InSendBox("btn_add"), &ChatChannelView::OnAddClick);
    const Ref<InputField> input = Input();
    input->onValueChanged.Add({this, &ChatChannelView::OnValueChanged});
    // The keyboard's completion (the field's `inputs`) hands back the field's own text, so there is nothing to copy in
    // before the send: it sends what the field holds.
    input->onSubmit.Add({this, [this](const std::string&) { OnSend(); }});
    // The share and send buttons follow the text the field holds: the share button alone while it is empty, as it is
    // unless the player typed before the page was wired.
    OnValueChanged(input->GetText());
    BindClick(InSendBox("btn_emote"), &ChatChannelView::OnEmote);
    InitEmoji();
    InitScroll();
}

const ChatMsgs& ChatBaseView::NoMessages() {
    static const ChatMsgs none;
    return none;
}

void ChatBaseView::InitScroll() {
    BindClick(jumpButton_, &ChatBaseView::OnThrough);
    const Ref<ScrollRect> scroll = Get<ScrollRect>(rankScroll);
    // A glide or a move that ends at the newest message ends the scrolled-away state too; else the jump button would
    // stay over the newest message and a list that follows only the player would stop following.
    scroll->onValueChanged.Add({this, [this, scroll](Vec2) {
                                    if (scroll->IsDragging()) return OnDraging();
                                    CheckScrollPosition();
                                }});
}

void ChatChannelView::OnEmote() {
    isOpenEmote = !isOpenEmote;
    SetActive("emoteBox", isOpenEmote);
}

// The i-th cell shows the emoji of key 1001 + i. A panel with fewer cells than rows shows what it has room for, and a
// key missing from the run leaves its cell as the template has it.
Task<> ChatChannelView::InitEmoji() {
    if (params_.hideEmojiPanel) SetActive("emoteBox", false);
    for (int i = 0; i < Configs::Emoji().Count(); ++i) {
        const Ref<Node> cell = FindComponent(Format("emoteBox/emojis/emojiItem_{0}", i));
        if (!cell) co_return;
        const auto* row = Configs::Emoji().Find(kFirstEmoji + i);
        if (!row) continue;
        const std::shared_ptr<Sprite> icon = co_await ResComp()->LoadSpriteAsyncByAtlas(row->Res);
        // The cells went with the page.
        if (IsDestroy()) co_return;
        // A sprite that failed to load leaves the template's icon; the cell still takes its emoji.
        if (icon) cell->Get("icon")->Get<Image>()->SetSprite(icon);
        BindClick(cell, [this, row] { OnEmojiClick(*row); });
    }
}

void ChatChannelView::RefreshUI() {
    RefreshMessageList();
    ReportRead();
}

// The shown cells are redrawn even while the player reads older messages: a full list drops its oldest as a new one
// comes, so each cell would otherwise keep a message that has moved; only the jump to the newest waits.
void ChatChannelView::RefreshMessageList() { ShowMessages(params_.followAlways || !isDrag); }

// The pooled list makes, caches and first binds the "ChatMsgItem" cell itself and never asks for an index outside the
// list, so the provider is handed that cell and its entry and fills it rather than returning one.
void ChatBaseView::OnGetItemByIndex(ChatMsgItem& cell, const ChatMsgPtr& message) {
    cell.SetActive(message != nullptr);
    if (message) cell.SetItemData(message);
}

void ChatBaseView::ShowRows(const ChatMsgs& rows) {
    rankScroll.Show(rows, [this](ChatMsgItem& cell, const ChatMsgPtr& message) { OnGetItemByIndex(cell, message); });
}

void ChatChannelView::ShowMessages(bool toNewest) {
    ShowRows(Messages());
    ShowEmptyHint(Messages().empty());
    if (toNewest) rankScroll.ScrollTo(static_cast<int>(Messages().size()) - 1);
}

void ChatBaseView::CheckScrollPosition() {
    const Ref<ScrollRect> scroll = Get<ScrollRect>(rankScroll);
    // A list too short to scroll has its newest message in view, though its position reads as its top.
    const bool fits = scroll->content->Size().y <= scroll->viewport->Size().y;
    if (fits || scroll->VerticalNormalizedPosition() <= kNewestEnd) isDrag = false;
    SetActive(jumpButton_, isDrag);
}

void ChatBaseView::OnDraging() {
    if (Messages().empty()) return;
    isDrag = true;
    CheckScrollPosition();
}

void ChatBaseView::OnThrough() { RefreshScrollPosition(); }

void ChatBaseView::RefreshScrollPosition() {
    rankScroll.ScrollTo(static_cast<int>(Messages().size()) - 1);
    rankScroll.Refresh();
    CheckScrollPosition();
}

// The page's `inputField`, reached by its path in the input row rather than held.
Ref<InputField> ChatChannelView::Input() const { return Get<InputField>(InSendBox("InputField")); }

void ChatChannelView::OnEmojiClick(const Configs::EmojiItem& row) {
    const Ref<InputField> input = Input();
    input->SetText(input->GetText() + row.Code);
}

void ChatChannelView::OnValueChanged(const std::string& text) {
    SetActive(InSendBox("btn_add"), text.empty());
    SetActive(InSendBox("btn_send"), !text.empty());
}

void ChatChannelView::OnAddClick() {
    const int function = params_.shareUnlockFunction != 0 ? params_.shareUnlockFunction : params_.unlockFunction;
    if (function != 0) {
        const UnlockState state = FuncUnlockManager::Instance().IsUnlock(function);
        if (!state.open) return Toast(state.text);
    }
    md::ChatMessage message;
    message.set_chattype(params_.chatType);
    message.set_chatbubbleid(ChatManager::Data().GetNowChatSetting().chatbubbleid());
    if (!Address(message)) return;
    UIManager::OpenWindow(WindowModel::ChatSendItemView, {message});
}

void ChatChannelView::OnSend() {
    const Ref<InputField> input = Input();
    if (input->GetText().empty()) return;
    if (params_.unlockFunction != 0) {
        const UnlockState state = FuncUnlockManager::Instance().IsUnlock(params_.unlockFunction);
        if (!state.open) return Toast(state.text);
    }
    const int64_t now = ServerManager::ServerTime();
    const int64_t interval = ChatManager::ChatCdInterval();
    if (params_.cooldown && now - lastOperationTimestamp < interval) {
        return Toast(Format("您发言太快了，休息{0}秒", lastOperationTimestamp + interval - now));
    }
    md::ChatMessage message;
    message.set_chattype(params_.chatType);
    message.set_msgbody(input->GetText());
    message.set_chatbubbleid(ChatManager::Data().GetNowChatSetting().chatbubbleid());
    if (!Address(message)) return;
    if (!params_.clearOnSuccess) {
        if (params_.cooldown) lastOperationTimestamp = now;
        input->SetText("");
    }
    Send(std::move(message), now);
}

// A page that waits for the reply keeps the text and starts no cooldown when the message was refused.
Task<> ChatChannelView::Send(md::ChatMessage message, int64_t sentAt) {
    const bool sent = co_await ChatManager::Instance().SendToSendChatMessage(std::move(message));
    // The chat window may have closed while the message was on its way; its page has no input left to clear.
    if (!sent || !params_.clearOnSuccess || IsDestroy()) co_return;
    if (params_.cooldown) lastOperationTimestamp = sentAt;
    Input()->SetText("");
}

// The world page has no broadcast button, nor its hint bubble (broadcastBubble, InitBubble): the broadcasts stand in
// its list among the lines. Nor has it a title with an expand button and box, which would carry no action here, so
// there is none to hide.
ChatWorldView::ChatWorldView()
    : ChatChannelView({md::CHAT_TYPE_WORLD, &kRefreshChatData, false, ToInt(EFuncType::GlobalChat), true, true}) {}

const ChatMsgs& ChatWorldView::Messages() { return ChatManager::Data().GetChatWorldMsgs(); }

void ChatWorldView::onShow() {
    ChatManager::Data().GetChatWorldData().OpenLimitOldChats();
    ShowMessages(true);
}

}  // namespace wk
