#include "social/chat/chat_views.h"

namespace wk {

namespace {

/// The team tab, then the mentoring tab (the page's buttonList), with the channel each shows.
constexpr std::pair<const char*, md::CHAT_TYPE> kTabs[] = {
    {"recruitBtnGroup/teamRecruit", md::CHAT_TYPE_MEMBER_RECRUIT},
    {"recruitBtnGroup/montoringRecruit", md::CHAT_RELATION_SHIP_RECRUIT}};

}  // namespace

// Its initViewVar has nothing to find: the list and the tabs are reached by path. It needs no OnDestroy of its own:
// the tab, the list it points at and `buttonList` (kTabs) end with the page, and a new window starts on the team tab.
void ChatRecruitmentView::OnInit() {
    Listen(kRefreshRecruitmentData, &ChatRecruitmentView::RefreshRecruitList);
    // Its InitUI: the list's drag and jump, then the two tabs.
    InitScroll();
    BindClick(kTabs[0].first, &ChatRecruitmentView::OnClickTeamRecruit);
    BindClick(kTabs[1].first, &ChatRecruitmentView::OnClickMontoringRecruit);
}

void ChatRecruitmentView::onShow() {
    SwitchItemRendSource();
    RefreshRecruitList();
}

void ChatRecruitmentView::SwitchItemRendSource() {
    if (CurRecruitType == md::CHAT_TYPE_MEMBER_RECRUIT)
        CurUsedRenderList = &ChatManager::Data().GetChatRecruitmentMsgs();
    if (CurRecruitType == md::CHAT_RELATION_SHIP_RECRUIT)
        CurUsedRenderList = &ChatManager::Data().GetMentoringRecruitMsgs();
}

void ChatRecruitmentView::OnClickTeamRecruit() { Select(md::CHAT_TYPE_MEMBER_RECRUIT); }

void ChatRecruitmentView::OnClickMontoringRecruit() { Select(md::CHAT_RELATION_SHIP_RECRUIT); }

void ChatRecruitmentView::Select(md::CHAT_TYPE type) {
    if (type == CurRecruitType) return;
    CurRecruitType = type;
    RefreshBtnSelectBg(type);
    SwitchItemRendSource();
    RefreshRecruitList();
}

void ChatRecruitmentView::RefreshBtnSelectBg(md::CHAT_TYPE selected) {
    for (const auto& [tab, type] : kTabs) {
        const std::string path = tab;
        if (const Ref<Node> icon = FindComponent(path + "/icon")) icon->SetActive(type == selected);
        if (FindComponent(path + "/text")) SetColor(path + "/text", type == selected ? Color::kBlack : Color::kWhite);
    }
}

void ChatRecruitmentView::RefreshRecruitList() {
    if (!CurUsedRenderList) return;
    ShowRows(*CurUsedRenderList);
    if (std::exchange(isInitList, true)) rankScroll.ScrollTo(static_cast<int>(CurUsedRenderList->size()) - 1);
}

}  // namespace wk
