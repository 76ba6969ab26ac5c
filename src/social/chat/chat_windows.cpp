#include "social/chat/chat_windows.h"

#include "core/format.h"
#include "core/log/log.h"
#include "core/text/text_utils.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr const char* kGuildMute = "content/toggleBox/toggle_1";

ChatData& Data() { return ChatManager::Instance().GetChatData(); }

}  // namespace

// The table's colours are HTML ones, which Color::Parse reads (as ChangeColorByHTML did).
void ChatBubbleItemData::PaintText(Text& text) const {
    const std::vector<std::string>& colours = GetTextColor();
    if (!colours.empty()) text.paint.color = Color::Parse(colours.at(0)).value_or(text.paint.color);
    text.paint.gradientTo = colours.size() > 1 ? Color::Parse(colours.at(1)) : std::nullopt;
}

void ChatBubbleItem::SetItemData(const ChatBubbleItemData& bubble) {
    SetText("bubbleName", bubble.GetBubbleName());
    SetActive("selectBox", bubble.GetIsSelect());
    const Ref<Text> sample = Get<Text>("bubblePreview/useText");
    if (sample->GetNode()->ActiveSelf()) bubble.PaintText(*sample);
    SetSprite("bubblePreview", bubble.GetIconPath());
}

void ChatSettingView::OnLoadComplete() {
    Listen(kRefreshChatSettingData, &ChatSettingView::RefreshData);
    InitBtn();
    // No bubble is chosen until the setting arrives, so none of the three buttons stands yet.
    for (const char* button : {"content/horBtns/canUseBtn", "content/horBtns/lockBtn", "content/horBtns/isUsingBtn"})
        SetActive(button, false);
    ChatManager::Instance().SendToGetChatSetting();
}

void ChatSettingView::InitBtn() {
    BindClick("btnMask", &ChatSettingView::CloseThisView);
    BindClick("content/btnClose", &ChatSettingView::CloseThisView);
    BindClick("content/horBtns/canUseBtn", &ChatSettingView::ToUseBubbleItem);
}

void ChatSettingView::RefreshData() {
    InitList();
    InitDisturb();
}

void ChatSettingView::InitDisturb() {
    for (const auto& entry : Data().GetNowChatSetting().notdisturbtube()) {
        if (entry.key() == md::CHAT_TYPE_CLAN) Get<Toggle>(kGuildMute)->SetIsOnWithoutNotify(entry.value());
    }
}

void ChatSettingView::InitList() {
    if (itemList.empty()) {
        for (const Configs::BubbleItem& row : Configs::Bubble()) {
            if (row.IsOpen == 1) itemList.emplace_back(row);
        }
    }
    const auto& owned = Data().GetNowChatBubbleUnlockId();
    bool inUseListed = false;
    for (int i = 0; i < std::ssize(itemList); ++i) {
        ChatBubbleItemData& bubble = itemList.at(i);
        if (std::ranges::find(owned, bubble.GetBubbleId()) != owned.end()) bubble.SetIsLock(false);
        if (bubble.GetBubbleId() == Data().GetNowChatSetting().chatbubbleid()) {
            bubble.SetIsUsing(true);
            bubble.SetIsSelect(true);
            nowClickItemData = i;
            inUseListed = true;
        }
    }
    // A bubble in use that is not listed leaves the buttons as they stand.
    if (inUseListed) RefreshBtnStatus();
    rankScroll.Show(static_cast<int>(itemList.size()),
                    [this](ChatBubbleItem& cell, int index) { OnGetItemByIndex2(cell, index); });
}

// The grid's cell provider: the bubble at the index, a tap on it selects it.
void ChatSettingView::OnGetItemByIndex2(ChatBubbleItem& cell, int index) {
    cell.SetItemData(itemList.at(index));
    // The cell's `Init` and `onClickAction`: the tap is bound here at each fill, by the bubble's place in `itemList`,
    // so the cell keeps no `nowData` of its own.
    cell.BindClick("btnClick", [this, index] { OnClickBubbleItem(index); });
}

void ChatSettingView::OnClickBubbleItem(int index) {
    nowClickItemData = index;
    for (int i = 0; i < std::ssize(itemList); ++i) itemList.at(i).SetIsSelect(i == index);
    rankScroll.Refresh();
    RefreshBtnStatus();
}

void ChatSettingView::RefreshBtnStatus() {
    if (nowClickItemData < 0) return Log::LogInfo("无点击数据");
    const ChatBubbleItemData& bubble = itemList.at(nowClickItemData);
    SetText("content/horBtns/lockBtn/lockText", bubble.GetIntroduce());
    SetActive("content/horBtns/isUsingBtn", bubble.GetIsUsing());
    SetActive("content/horBtns/lockBtn", bubble.GetIsLock());
    // An owned bubble in use shows its mark and the use button both.
    SetActive("content/horBtns/canUseBtn", !bubble.GetIsLock());
}

void ChatSettingView::ToUseBubbleItem() {
    if (nowClickItemData < 0) return;
    Data().SetNowChatBubbleId(itemList.at(nowClickItemData).GetBubbleId());
    // No redraw of the grid: a cell shows no in-use mark, only the buttons below it change.
    for (int i = 0; i < std::ssize(itemList); ++i) itemList.at(i).SetIsUsing(i == nowClickItemData);
    RefreshBtnStatus();
}

// Only the guild's entry is the window's to change; the other channels' mutes are kept, not dropped.
void ChatSettingView::UpdateDisturb() {
    std::map<int, bool> tube;
    for (const auto& entry : Data().GetNowChatSetting().notdisturbtube()) tube[entry.key()] = entry.value();
    tube[md::CHAT_TYPE_CLAN] = Get<Toggle>(kGuildMute)->IsOn();
    Data().SetNowChatDisturbTube(tube);
}

void ChatSettingView::CloseThisView() {
    UpdateDisturb();
    SetChatSetting();
    CloseSelf();
}

void ChatSettingView::SetChatSetting() { ChatManager::Instance().UpdateNowChatSetting(); }

void ChatBubbleView::OnInit(const Args& args) {
    chatMsg = args.GetOr<ChatMsgPtr>(0);
    if (const auto* touch = args.Find<Vec2>(1)) mousePosition = *touch;
}

void ChatBubbleView::OnLoadComplete() {
    BindClick("btnMask", &ChatBubbleView::CloseSelf);
    // The box stands at the touch (its nowPosition). The interface's world space is the screen's, so the pointer's
    // pixels are the box's place as they are, with no flip from the bottom edge.
    if (mousePosition) Get("bubbleBox")->SetPosition({mousePosition->x, mousePosition->y, 0});
    BindClick("bubbleBox/btnReport", &ChatBubbleView::OnReport);
}

void ChatBubbleView::OnReport() {
    const ChatMsgPtr reported = chatMsg;
    CloseSelf();
    UIManager::OpenWindow(WindowModel::ChatReportView, {reported});
}

void ChatReportView::OnInit(const Args& args) { chatMsg = args.GetOr<ChatMsgPtr>(0); }

// Its `initViewVar` has nothing to find: the toggles and the description are read by path when the report is made.
void ChatReportView::OnLoadComplete() { InitBtn(); }

void ChatReportView::InitBtn() {
    BindClick("btnMask", &ChatReportView::CloseSelf);
    BindClick("content/btnClose", &ChatReportView::CloseSelf);
    BindClick("content/btn_send", [this] { OnSend(); });
}

// The thanks wait for the server, after the window has closed: a refused report shows only the refusal.
static Task<> ThankWhenSent(Task<bool> sent) {
    if (co_await sent)
        UIManager::OpenWindow(WindowModel::CommonMsgView, {std::string("举报成功,我们已收到您的举报意见")});
}

void ChatReportView::OnSend() {
    md::GameReport report;
    SetReportType(report);
    Task<bool> sent = ReportToDo(std::move(report));  // reads the window before it closes
    CloseSelf();
    ThankWhenSent(std::move(sent));
}

// The first reason ticked is the report's one, written straight into its list rather than kept in a reportArr.
void ChatReportView::SetReportType(md::GameReport& report) {
    for (int i = 0; i < kReasons; ++i) {
        if (Get<Toggle>(Format("content/toggleBox/toggle_{0}", i))->IsOn()) {
            report.add_reportreasonids(i);
            return;
        }
    }
}

Task<bool> ChatReportView::ReportToDo(md::GameReport report) {
    // Opened without a message, the report names no message and no sender.
    if (chatMsg) {
        report.set_id(chatMsg->GetMsgId());
        report.set_reporteduid(chatMsg->GetSendID());
    }
    report.set_reportfromuid(LobbyPlayerDataManager::Instance().Uid());
    report.set_reporttype(md::REPORT_TYPE_HOSTILITY);
    // Its InitUI: the description field is read here, where the report is made.
    report.set_desc(Get<InputField>("content/InputField")->GetText());
    report.set_createtime(ServerManager::ServerTime());
    report.set_reportfrom(md::REPORT_FROM_PLAYER);
    report.set_reportfromuidrolename(LobbyPlayerDataManager::Instance().Name());
    return ChatManager::Instance().DoReportChat(std::move(report));
}

}  // namespace wk
