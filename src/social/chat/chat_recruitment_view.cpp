#include "social/chat/chat_views.h"

namespace wk {

void ChatRecruitmentView::OnInit() {
    Listen(kRefreshRecruitmentData, &ChatRecruitmentView::RefreshRecruitList);
    BindClick("teamRecruit", &ChatRecruitmentView::OnClickTeamRecruit);
    BindClick("montoringRecruit", &ChatRecruitmentView::OnClickMontoringRecruit);
    InitScroll();
    SwitchItemRendSource();
}

void ChatRecruitmentView::onShow() {
    SwitchItemRendSource();
    RefreshRecruitList();
}

void ChatRecruitmentView::SwitchItemRendSource() {
    if (CurRecruitType == md::CHAT_TYPE_MEMBER_RECRUIT)
        curUsedRenderList = &ChatManager::Data().GetChatRecruitmentMsgs();
    if (CurRecruitType == md::CHAT_RELATION_SHIP_RECRUIT)
        curUsedRenderList = &ChatManager::Data().GetMentoringRecruitMsgs();
}

void ChatRecruitmentView::OnClickTeamRecruit() { Select(md::CHAT_TYPE_MEMBER_RECRUIT); }

void ChatRecruitmentView::OnClickMontoringRecruit() { Select(md::CHAT_RELATION_SHIP_RECRUIT); }

void ChatRecruitmentView::Select(md::CHAT_TYPE type) {
    if (type == CurRecruitType) return;
    CurRecruitType = type;
    SwitchItemRendSource();
    RefreshRecruitList();
}

void ChatRecruitmentView::RefreshRecruitList() {
    const bool team = CurRecruitType == md::CHAT_TYPE_MEMBER_RECRUIT;
    for (const auto& [tab, selected] : {std::pair("teamRecruit", team), std::pair("montoringRecruit", !team)}) {
        SetActive(std::string(tab) + "/icon", selected);
        SetColor(std::string(tab) + "/text", selected ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1});
    }
    const ChatMsgs& posts = Messages();
    rankScroll.Show(posts);
    if (std::exchange(isInitList, true) && !posts.empty()) rankScroll.ScrollTo(static_cast<int>(posts.size()) - 1);
}

}  // namespace wk
