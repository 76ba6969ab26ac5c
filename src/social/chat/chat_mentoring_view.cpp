#include "social/chat/chat_views.h"

#include "core/format.h"
#include "lobby/player/func_type.h"
#include "social/mentoring/mentoring_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {

ChatMentoringView::ChatMentoringView()
    : ChatChannelView({.chatType = md::CHAT_RELATION_SHIP,
                       .refresh = &kRefreshChatMentoringData,
                       .followAlways = false,
                       .shareUnlockFunction = ToInt(EFuncType::Mentoring)}) {}

void ChatMentoringView::OnInit() {
    ChatChannelView::OnInit();
    BindClick("titleBox/mentorGroupBtn", &ChatMentoringView::OnClickGroupBtn);
    Listen(kLiftMentoringRelationShip, &ChatMentoringView::OnChangeMentor);
    Listen(kMentoringRelationShipChangeMsg, [this](md::RELATION_HANDLE_TYPE) { OnChangeMentor(); });
    LoadGroup();
}

// The page may be gone by the time the group arrives, with its window.
Task<> ChatMentoringView::LoadGroup() {
    co_await MentoringManager::Instance().ReqGetMentorMemberListAsync();
    if (!IsDestroy()) RefreshTotalPersonText();
}

void ChatMentoringView::OnClickGroupBtn() { UIManager::OpenWindow(WindowModel::MentoringGroupView); }

void ChatMentoringView::onShow() {
    isInMentoringView = true;
    RefreshTotalPersonText();
    ChatChannelView::onShow();
}

void ChatMentoringView::onHide() { isInMentoringView = false; }

const ChatMsgs& ChatMentoringView::Messages() { return ChatManager::Data().GetMentoringChatMsgs(); }

void ChatMentoringView::ReportRead() { RefreshUnReadRed(); }

void ChatMentoringView::RefreshUI() {
    RefreshMessageList();
    RefreshTotalPersonText();
    RefreshUnReadRed();
}

void ChatMentoringView::RefreshUnReadRed() {
    if (isInMentoringView)
        ChatManager::Instance().ReadChatMsg(md::CHAT_RELATION_SHIP, ChatManager::Data().GetChatUnreadMassageList(), "");
}

void ChatMentoringView::RefreshTotalPersonText() {
    const MentoringGroupData& groupData = MentoringManager::Instance().MentorGroupData();
    SetText("titleBox/titleText", Format("师徒频道({0}人)", groupData.MentorCnt() + groupData.MenteeCnt()));
}

Task<> ChatMentoringView::OnChangeMentor() {
    co_await MentoringManager::Instance().ReqGetMentorMemberListAsync();
    if (IsDestroy()) co_return;
    const MentoringGroupData& groupData = MentoringManager::Instance().MentorGroupData();
    if (groupData.MentorCnt() + groupData.MenteeCnt() < 1) co_return EventDispatcher::Fire(kCloseChatView);
    RefreshUI();
}

}  // namespace wk
