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
    Listen(kLiftMentoringRelationShip, &ChatMentoringView::OnChangeMentor);
    Subscribe();
    Listen(kMentoringRelationShipChangeMsg, &ChatMentoringView::OnMentorRelationshipChange);
    Init();
}

// Its initViewVar has nothing to find: the title, the group button and the input row are reached by path.
Task<> ChatMentoringView::Init() {
    co_await MentoringManager::Instance().ReqGetMentorMemberListAsync();
    // The window, and the page's nodes with it, may have gone meanwhile.
    if (IsDestroy()) co_return;
    messageList = &ChatManager::Data().GetMentoringChatMsgs();
    InitUI();
    BindClick("titleBox/mentorGroupBtn", &ChatMentoringView::OnClickGroupBtn);
    // A page shown while the members were on their way would show no messages until the next one came.
    if (isInMentoringView) RefreshUI();
}

void ChatMentoringView::OnClickGroupBtn() { UIManager::OpenWindow(WindowModel::MentoringGroupView); }

void ChatMentoringView::onShow() {
    groupData = &MentoringManager::Instance().MentorGroupData();
    isInMentoringView = true;
    RefreshUI();
}

void ChatMentoringView::onHide() { isInMentoringView = false; }

const ChatMsgs& ChatMentoringView::Messages() { return messageList ? *messageList : NoMessages(); }

void ChatMentoringView::RefreshUI() {
    if (messageList) RefreshMessageList();
    RefreshTotalPersonText();
    RefreshUnReadRed();
}

void ChatMentoringView::RefreshUnReadRed() {
    if (isInMentoringView)
        ChatManager::Instance().ReadChatMsg(md::CHAT_RELATION_SHIP, ChatManager::Data().GetChatUnreadMassageList(), "");
}

void ChatMentoringView::RefreshTotalPersonText() {
    if (!groupData) return;
    SetText("titleBox/titleText", Format("师徒频道({0}人)", groupData->MentorCnt() + groupData->MenteeCnt()));
}

// Before the page has been shown, a change of the relations is left to the chat window's next opening.
void ChatMentoringView::OnMentorRelationshipChange(md::RELATION_HANDLE_TYPE) { OnChangeMentor(); }

Task<> ChatMentoringView::OnChangeMentor() {
    if (!groupData) co_return;
    co_await MentoringManager::Instance().ReqGetMentorMemberListAsync();
    if (IsDestroy()) co_return;
    if (groupData->MentorCnt() + groupData->MenteeCnt() < 1) co_return EventDispatcher::Fire(kCloseChatView);
    RefreshUI();
}

}  // namespace wk
