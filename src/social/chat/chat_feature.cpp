#include "social/chat/chat_feature.h"

#include <optional>
#include <utility>

#include "config/tables/global_base_config.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/text/language_manager.h"
#include "lobby/shell/lobby_slots.h"
#include "social/chat/chat_links.h"
#include "social/chat/chat_manager.h"
#include "social/chat/chat_views.h"
#include "social/chat/chat_windows.h"
#include "social/chat/share_views.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kLineIntervalRow = 651;

/// The text of the lobby's chat line for a message, by its channel; none for a channel that leaves the line as it is.
std::optional<std::string> LineText(const ChatMsg& message) {
    const LanguageManager& texts = LanguageManager::Instance();
    const std::string name = message.GetSendName();
    // The line is plain text: a shared item shows by its name rather than its mark-up.
    const std::string& body = message.GetMsgBody().GetChatText();
    const std::string label = ItemLinkLabel(body, message.GetContent());
    const std::string& text = label.empty() ? body : label;
    switch (message.GetChatType()) {
        case md::CHAT_TYPE_MEMBER_RECRUIT: {
            const auto& invite = message.GetMsgBody().GetInviteMsg();
            // A message reaches a channel only with its body decoded (ChatMsg::SetData), so the 0 is never shown.
            return texts.GetText(1000006, name, invite ? invite->battlelevel() : 0);
        }
        case md::CHAT_TYPE_CLAN: return texts.GetText(1000010, name, text);
        case md::CHAT_TYPE_WORLD: return texts.GetText(1000005, name, text);
        case md::CHAT_RELATION_SHIP: return texts.GetText(1000009, name, text);
        case md::CHAT_RELATION_SHIP_RECRUIT: {
            const auto& body = message.GetMsgBody().GetMentoringMsg();
            // Its mentoring body is there for the same reason; the test only reads the optional safely.
            return texts.GetText(body && body->mentoringStatus == MentoryingStatus::Master ? 1000007 : 1000008, name);
        }
        default: return std::nullopt;
    }
}

/// The battle tab's chat button: the newest message on one plain line, renewed on a timer while the tab is shown.
class ChatEntry : public LobbySlot {
    void OnInit() override {
        BindClick("", &ChatEntry::OnBtnChatClick);
        BindRedDot("RedDotItem", RedDotID::mainView_Chat);
        SetActive(true);
        SetActive("textChatMsg", false);
        // Without its interval the line is never renewed.
        if (const auto* row = Configs::GlobalBaseConfig().Find(kLineIntervalRow)) {
            lineInterval_ = static_cast<float>(row->IntPara);
        }
    }
    /// Each show starts the line's clock again, on game time: the first line at once, then one an interval.
    void OnHostShow() override {
        if (!lineInterval_) return;
        StopTimer(std::exchange(chatTimerId, 0));
        chatTimerId = StartTimer(0, [this] { UpdateChatMsg(); }, true, *lineInterval_);
    }

    void OnBtnChatClick() { UIManager::OpenWindow(WindowModel::ChatMainView); }

    void UpdateChatMsg() {
        // No step of the tab's hiding reaches its widgets, so the clock runs on while it is hidden and draws nothing.
        if (!Host().IsShow()) return;
        nowChatMsg = ChatManager::Instance().GetNewMsgInMainPanel(nowChatMsg);
        SetActive("textChatMsg", nowChatMsg != nullptr);
        if (!nowChatMsg) return;
        if (const auto line = LineText(*nowChatMsg)) SetText("textChatMsg", *line);
    }

    ChatMsgPtr nowChatMsg;
    std::optional<float> lineInterval_;
    // 0 stands for no clock: stopping an id this widget never started does nothing. A show stops the old clock
    // before starting one, so there is never more than one.
    int chatTimerId = 0;
};

}  // namespace

void RegisterChatFeature() {
    RedDotManager::registerWithChildren(
        RedDotID::mainView_Chat, {RedDotID::chatView_Friend, RedDotID::chatView_Guild, RedDotID::chatView_Mentor});
    UIManager::RegisterView<ChatMainView>({WindowModel::ChatMainView, "Chat/ChatMainView"});
    UIManager::RegisterView<ChatSettingView>({WindowModel::ChatSettingView, "Chat/ChatSettingView"});
    UIManager::RegisterView<ChatBubbleView>({WindowModel::ChatBubbleView, "Chat/ChatBubbleView"});
    UIManager::RegisterView<ChatReportView>({WindowModel::ChatReportView, "Chat/ChatReportView"});
    UIManager::RegisterView<ChatSendItemView>({WindowModel::ChatSendItemView, "Chat/SendItem/ChatSendItemView"});
    UIManager::RegisterView<SendItemChipDetailView>(
        {WindowModel::SendItemChipDetailView, "Chat/SendItem/SendItemChipDetailView", WindowSortingLayer::Info});
    UIManager::RegisterView<SendItemGunDetailView>(
        {WindowModel::SendItemGunDetailView, "Chat/SendItem/SendItemGunDetailView"});
    UIManager::RegisterView<SendItemRoleDetailView>(
        {WindowModel::SendItemRoleDetailView, "Chat/SendItem/SendItemRoleDetailView"});
    Hooks::Add(Phase::ManagerInit, 28, [] { ChatManager::Instance().Init(); });
    Hooks::Add(Phase::BattleTabShow, 50, [] { ChatManager::Instance().GetUnreadMsg(); });
    Hooks::Add(Phase::BattleTabShow, 51, [] { ChatManager::Instance().SendToGetChatSetting(); });
    LobbySlots::Add<ChatEntry>(SlotHost::BattleTab, "btnChat");
}

}  // namespace wk
