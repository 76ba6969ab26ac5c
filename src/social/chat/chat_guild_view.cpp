#include "social/chat/chat_views.h"

#include "core/ports.h"
#include "core/text/text_utils.h"
#include "social/guild/guild_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"

namespace wk {

ChatGuildView::ChatGuildView()
    : ChatChannelView({.chatType = md::CHAT_TYPE_CLAN,
                       .refresh = &kRefreshGuildData,
                       .followAlways = true,
                       .sendBox = "rankListContent/sendBox/"}) {}

const ChatMsgs& ChatGuildView::Messages() { return ChatManager::Data().GetChatGuildMsgs(); }

void ChatGuildView::OnInit() {
    ChatChannelView::OnInit();
    BindClick("titleBox/btnNotice", &ChatGuildView::OnSeleteNotice);
    BindClick("noticeBox/btnWrite", &ChatGuildView::OnWriteNotice);
    BindClick("noticeBox/btnGotoGuild", &ChatGuildView::OnGoToGuild);
}

void ChatGuildView::onShow() {
    isInGuildView = true;
    RefreshUI();
    RefreshExpandWriteBox();
    ShowNotice();
}

// The page has no OnDestroy of its own: the flag ends with the page, and the base's ends its listener.
void ChatGuildView::onHide() { isInGuildView = false; }

// The lobby may not have asked for the guild's record yet; else the captain would find no edit button.
Task<> ChatGuildView::ShowNotice() {
    RefreshWriteBox();
    if (!GuildManager::Instance().GetMyGuildBaseInfo().GuildUID().empty()) co_return;
    co_await GuildManager::Instance().ReqGetMyGuildBaseInfoAsync();
    if (!IsDestroy()) RefreshWriteBox();
}

void ChatGuildView::OnSeleteNotice() {
    isOpenNotice = !isOpenNotice;
    RefreshExpandWriteBox();
}

void ChatGuildView::RefreshExpandWriteBox() {
    Get("titleBox/btnNotice/noticeImg")->SetLocalEulerAngles(TitleArrowAngles(isOpenNotice));
    SetActive("noticeBox", isOpenNotice);
}

// Only the captain edits the notice; vice-captains read it like everyone else.
void ChatGuildView::RefreshWriteBox() {
    const GuildBaseInfoData& guildInfo = GuildManager::Instance().GetMyGuildBaseInfo();
    SetActive("noticeBox/btnWrite", guildInfo.captainUid() == ports::Uid());
    // The notice is a player's text: shown as typed, its mark-up can neither style nor link anything.
    SetText("noticeBox/noticeText", PlainText(guildInfo.guildSlogan()));
}

void ChatGuildView::OnWriteNotice() {
    ChangeTextViewData change{.title = "修改公会公告",
                              .content = GuildManager::Instance().GetMyGuildBaseInfo().guildSlogan()};
    change.onSure = {this, [this](const std::string& notice) { ChangeGuildNotice(notice); }};
    UIManager::OpenWindow(WindowModel::CommonChangeTextView, {change});
}

Task<> ChatGuildView::ChangeGuildNotice(std::string notice) {
    const GuildBaseInfoData& guild = GuildManager::Instance().GetMyGuildBaseInfo();
    const bool changed = co_await GuildManager::Instance().ReqEditGuild(guild.guildName(), notice, guild.applyType());
    // The chat window may have closed while the edit was on its way; its page draws nothing more.
    if (changed && !IsDestroy()) RefreshWriteBox();
}

void ChatGuildView::OnGoToGuild() {
    UIManager::CloseWindow(WindowModel::ChatMainView);
    UIManager::OpenWindow(WindowModel::MainGuildView, {false});
}

void ChatGuildView::ReportRead() {
    if (!isInGuildView) return;
    ChatManager::Instance().ReadChatMsg(md::CHAT_TYPE_CLAN, ChatManager::Data().GetGuildChatUnreadMassageList(), "");
}

}  // namespace wk
