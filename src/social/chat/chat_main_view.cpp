#include "social/chat/chat_views.h"

#include "config/tables/global_base_config.h"
#include "core/red_dot/red_dot_id.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/func_type.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/platform/platform_manager.h"
#include "net/session/socket_manager.h"
#include "proto/clan/ctl_clan.pb.h"
#include "social/guild/guild_manager.h"
#include "social/mentoring/mentoring_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {

namespace {

constexpr int kGuildChatRow = 613;
constexpr int kRecruitmentRow = 22;
constexpr int kMentoringChatRow = 43;
constexpr const char* ShowPath = "Assets/GameAssets/UI/Texture/Chat/liaotian_pindao02_di.png";
constexpr const char* unShowPath = "Assets/GameAssets/UI/Texture/Chat/liaotian_pindao01_di.png";
constexpr Color kSelectedLabel = Color::Rgb(0xFFD629);
constexpr Color kLabel = Color::Rgb(0x4FDF64);
/// The tab buttons of the chat window, in the order of its tabs.
constexpr std::pair<const char*, CHATVIEW_TYPE> kTabs[] = {
    {"win/rewardList/propContent/btn_world", CHATVIEW_TYPE::World},
    {"win/rewardList/propContent/btn_direct", CHATVIEW_TYPE::Direct},
    {"win/rewardList/propContent/btn_guild", CHATVIEW_TYPE::Guild},
    {"win/rewardList/propContent/btn_Recruitment", CHATVIEW_TYPE::Recruitment},
    {"win/rewardList/propContent/btn_mentoring", CHATVIEW_TYPE::Mentoring}};

const char* ButtonOf(CHATVIEW_TYPE tab) {
    return std::ranges::find(kTabs, tab, &std::pair<const char*, CHATVIEW_TYPE>::second)->first;
}

/// A switch row missing from the tables keeps its tab closed rather than leaving the chat without any tab.
bool RowIsOn(int row) {
    const auto* found = Configs::GlobalBaseConfig().Find(row);
    return found && found->IntPara == 1;
}

}  // namespace

void ChatMainView::OnInit(const Args& args) {
    curPageType = static_cast<CHATVIEW_TYPE>(args.GetInt(0, ToInt(CHATVIEW_TYPE::World)));
    if (const auto* conversation = args.Find<ChatDirectItemPtr>(1); conversation && *conversation) {
        selectFriendChatData = *conversation;
        ChatManager::Data().GetChatDirectData().AddFriendToDirectDic(selectFriendChatData);
    }
}

void ChatMainView::OnLoadComplete() {
    AddEvent();
    InitButtons();
    InitDic();
    HandleAdapterSafeAreaTop();
    UpdateButtons();
    UpdatePanel();
}

// Heard from here, as every view does, since `OnInit` runs again on a re-open; both are let go with the window (its
// `RemoveEvent`).
void ChatMainView::AddEvent() {
    Listen(kCloseChatView, &ChatMainView::CloseSelf);
    const auto onRemoved = Own<const Reply<md::NoticeRemovedFromClan>&>(&ChatMainView::RefreshUIByNotice);
    SocketManager::RegisteReplyHandler<md::CMD_NOTICE_REMOVED_FROM_CLAN>(onRemoved);
    OnRelease([onRemoved] { SocketManager::UnRegisteReplyHandler<md::CMD_NOTICE_REMOVED_FROM_CLAN>(onRemoved); });
}

// The closed tabs are hidden by `UpdateButtons`, once it knows which are open.
void ChatMainView::InitButtons() {
    for (const auto& [button, tab] : kTabs) BindClick(button, [this, tab] { OnClick(tab); });
    BindClick("win/Image/btnReturn", &ChatMainView::CloseSelf);
    BindClick("win/Image/btnSetting", [] { UIManager::OpenWindow(WindowModel::ChatSettingView); });
    BindRedDot("win/rewardList/propContent/btn_direct/directRedDot", RedDotID::chatView_Friend);
    BindRedDot("win/rewardList/propContent/btn_guild/guildRedDot", RedDotID::chatView_Guild);
    BindRedDot("win/rewardList/propContent/btn_mentoring/MentorRedDot", RedDotID::chatView_Mentor);
}

// The frame's top stays below a notch; where there is none the template's place is kept.
void ChatMainView::HandleAdapterSafeAreaTop() {
    if (const float top = PlatformManager::GetSafeAreaTop(); top != 0)
        Get<RectTransform>("win")->SetOffsetMax({0, top});
}

void ChatMainView::InitDic() {
    if (ChatButtonsDic.empty()) Enter(CHATVIEW_TYPE::World);
}

void ChatMainView::Enter(CHATVIEW_TYPE tab) {
    ChatBaseView& page = GetPage(tab);
    if (tab == CHATVIEW_TYPE::Direct && selectFriendChatData) {
        static_cast<ChatDirectView&>(page).InitSelectUID(selectFriendChatData->GetUid());
    }
    ChatButtonsDic.push_back(tab);
}

// Its body is never read, so one that does not decode closes the window all the same.
void ChatMainView::RefreshUIByNotice(const Reply<md::NoticeRemovedFromClan>& notice) {
    if (notice.status == 0) CloseSelf();
}

void ChatMainView::UpdateButtons() {
    if (ChatManager::CanEnter(CHATVIEW_TYPE::Direct)) Enter(CHATVIEW_TYPE::Direct);
    if (RowIsOn(kRecruitmentRow)) Enter(CHATVIEW_TYPE::Recruitment);
    if (LobbyPlayerDataManager::Instance().IsJoinGuild() && RowIsOn(kGuildChatRow)) Enter(CHATVIEW_TYPE::Guild);
    if (FuncUnlockManager::Instance().IsUnlock(EFuncType::Mentoring).open && RowIsOn(kMentoringChatRow))
        Enter(CHATVIEW_TYPE::Mentoring);
    for (const auto& [button, tab] : kTabs)
        SetActive(button, std::ranges::find(ChatButtonsDic, tab) != ChatButtonsDic.end());
}

void ChatMainView::OnClick(CHATVIEW_TYPE tab) {
    if (tab == CHATVIEW_TYPE::Mentoring && !MentoringManager::Instance().IsHaveMentoringRelationShip())
        return ViewHelper::showTipView("暂时没有师徒关系!");
    curPageType = tab;
    UpdatePanel();
}

ChatBaseView& ChatMainView::GetPage(CHATVIEW_TYPE tab) {
    switch (tab) {
        case CHATVIEW_TYPE::Direct: return *GetWidget<ChatDirectView>("win/panelContent/ChatDirectView");
        case CHATVIEW_TYPE::Guild: return *GetWidget<ChatGuildView>("win/panelContent/ChatGuildView");
        case CHATVIEW_TYPE::Recruitment: return *GetWidget<ChatRecruitmentView>("win/panelContent/ChatRecruitmentView");
        case CHATVIEW_TYPE::Mentoring: return *GetWidget<ChatMentoringView>("win/panelContent/ChatMentoringView");
        default: return *GetWidget<ChatWorldView>("win/panelContent/ChatWorldView");
    }
}

// A tab's background comes in its own time: no page waits to be shown or hidden for another tab's picture. A tab has
// one look whose picture and label colour change, in place of a selected and an unselected child.
void ChatMainView::UpdatePanel() {
    for (const CHATVIEW_TYPE tab : ChatButtonsDic) {
        const std::string button = ButtonOf(tab);
        const bool selected = tab == curPageType;
        SetSprite(button, selected ? ShowPath : unShowPath);
        SetColor(button + "/Text", selected ? kSelectedLabel : kLabel);
        if (selected) {
            GetPage(tab).showPanel();
        } else {
            GetPage(tab).hidePanel();
        }
    }
}

}  // namespace wk
