#include "lobby/timed_events/novice_seven_sprint_view.h"

#include "core/format.h"
#include "core/text/language_manager.h"
#include "core/text/number_text.h"
#include "core/text/text_utils.h"
#include "engine/ui/rect_transform.h"
#include "net/platform/platform_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/head_item.h"
#include "ui/widgets/prop_strip.h"

namespace wk {
namespace {

constexpr int kLastRank = NoviceSevenSprintManager::kPageSize * NoviceSevenSprintManager::kMaxPages;
constexpr float kRewardWidth = 120;
constexpr float kMaxRewardsWidth = 180;
constexpr float kRewardEffectScale = 0.83f;
constexpr int kRulesTitle = 1110;
constexpr int kRulesText = 1111;

NoviceSevenSprintManager& Sprint() { return NoviceSevenSprintManager::Instance(); }

const char* HostOf(md::LB_TYPE race) {
    return race == md::LB_TYPE_RANK_FIGHT_VALUE_RUSH ? "panelContent/combatEffectPanel" : "panelContent/levelPanel";
}

void ShowRules() {
    auto& texts = LanguageManager::Instance();
    ViewHelper::ShowCommonDescPopView(texts.GetText(kRulesTitle), texts.GetText(kRulesText));
}

}  // namespace

void NoviceSevenSprintItem::SetItemData(const NoviceSevenSprintItemData& entry) {
    const int rank = entry.getIndex();
    SetText("rankText", rank >= 1 && rank <= kLastRank ? std::to_string(rank) : Format("{0}+", kLastRank));
    ShowPlayer(entry);
}

void NoviceSevenSprintItem::ShowPlayer(const NoviceSevenSprintItemData& entry) {
    // Another player's name, shown as typed: markup in it must not style the row.
    SetText("nameText", PlainText(entry.getName()));
    const auto headItemView = GetWidget<HeadItem>("HeadItem");
    headItemView->canClick = false;
    headItemView->SetDataByRoleInfo(entry.getRoleInfo());

    const bool byFightValue = entry.getType() == md::LB_TYPE_RANK_FIGHT_VALUE_RUSH;
    SetActive("combatVal", byFightValue);
    SetActive("levelInfo", !byFightValue);
    SetText("combatVal", entry.getBattleVal());
    SetText("levelInfo/levelText", Format("第<color=#F1B516>{0}</color>关", entry.getBattleLevel()));

    const std::vector<PropData> rewards = entry.GetRewardList();
    Get<RectTransform>("rewardList")
        ->SetWidth(std::min(kRewardWidth * static_cast<float>(rewards.size()), kMaxRewardsWidth));
    GetWidget<PropStrip>("rewardList")->Show(rewards, [](PropItem& cell, const PropData& reward) {
        cell.SetEffectScale(kRewardEffectScale);
        // Two cells share the strip's width, too narrow for five digits: counts from ten thousand read 15k.
        cell.SetNumText(MyUtils::FormatCombatEffectVal(reward.count));
    });
}

void NoviceSevenSprintPanel::showPanel(md::LB_TYPE type) {
    SetActive(true);
    if (panelData_) return;
    panelData_ = &Sprint().getPanelData(type);
    FitSafeArea();
    SetSprite("topBg", panelData_->GetBgPath());
    SetText("titleContent/titlleText", panelData_->getName());
    BindClick("titleContent/btnInfo", [] { ShowRules(); });  // its onBtnInfo
    // Its OnSecondTimer: the shared countdown runs from here until the page ends, hidden or not (secondTimerId).
    ShowCountdown(*this, "titleContent/leftTime", Sprint().Period());
    // Its addEvent; the page's end is its removeEvent.
    Listen(kGetSevenDayRushLeaderBoardDataSuccess, &NoviceSevenSprintPanel::updateRankView);
    Sprint().GetLeaderBoardData(type);  // its pullinitCurTypeData: the race's first page
}

// The page moves down, clear of a notch, while its picture still reaches the top of the screen.
void NoviceSevenSprintPanel::FitSafeArea() {
    const float top = PlatformManager::GetSafeAreaTop();
    // Without a notch the page and its picture stay where the template puts them.
    if (top == 0) return;
    Get<RectTransform>()->SetOffsetMax({0, top});
    const auto picture = Get<RectTransform>("topBg");
    picture->SetAnchoredPosition({0, -top});
    picture->SetHeight(picture->Height() - top);
}

void NoviceSevenSprintPanel::updateRankView(md::LB_TYPE type) {
    if (type != panelData_->getLbType()) return;
    ShowPodium(panelData_->getTop3Data());
    ranks_.Show(panelData_->getLeftListData());
    SetActive("rankListContent/noDataTip", ranks_.Count() == 0);

    // Its updateMineItemView: the own row (mineItemView).
    const auto& mine = panelData_->getMineData();
    SetActive("rankListContent/mineContent", mine.has_value());
    if (mine) GetWidget<NoviceSevenSprintItem>("rankListContent/mineContent/mineItem")->SetItemData(*mine);
}

/// The podium's places (topItemGoList), each a NoviceSevenSprintItem (topItemViewList).
void NoviceSevenSprintPanel::ShowPodium(const NoviceSevenSprintPanelBaseData::Entries& top) {
    int place = 0;
    for (const NoviceSevenSprintItemData& entry : top) {
        const Ref<Node> stand = Get(Format("topRankContent/TopRankItem{0}", ++place));
        SetActive(stand->Get("noItemInfoContent"), entry.isNoInfo());
        SetActive(stand->Get("hasItemInfoContent"), !entry.isNoInfo());
        if (entry.isNoInfo()) continue;
        SetText(stand->Get("bg/rankContent/rankText"), entry.getIndex());
        GetWidget<NoviceSevenSprintItem>(stand->Get("hasItemInfoContent"))->ShowPlayer(entry);
    }
}

void NoviceSevenSprintView::OnLoadComplete() {
    BindClick("Bot/btnReturn", &NoviceSevenSprintView::CloseSelf);
    CloseWhenOver(Sprint().Period());  // its OnIconTimeEnd
}

void NoviceSevenSprintView::OnRefresh() {
    if (!Sprint().isEffective()) return CloseSelf();
    // The tabs (tabItemViewList, made as the list needs them: initTabListView, createTabItem, updateTabListView; the
    // list gives them back itself, with no clearTabItemViewList).
    tabs_.Show(NoviceSevenSprintManager::kRaces, [this](ListItem& tab, md::LB_TYPE race) { ShowTab(tab, race); });
    // Its updatePanel: the shown race's page shows (showPanel) and the other's hides (hidePanel).
    for (const md::LB_TYPE race : NoviceSevenSprintManager::kRaces) SetActive(HostOf(race), race == curShowType_);
    getPanelView(curShowType_)->showPanel(curShowType_);
}

/// The pages are the widgets on their hosts, which stand for a panelViewDic.
Ref<NoviceSevenSprintPanel> NoviceSevenSprintView::getPanelView(md::LB_TYPE type) {
    return GetWidget<NoviceSevenSprintPanel>(HostOf(type));
}

void NoviceSevenSprintView::ShowTab(ListItem& tab, md::LB_TYPE type) {
    tab.SetText("text", Sprint().getPanelData(type).getName());
    tab.SetActive("icon", type == curShowType_);
    // A race's tab is never locked, so the tab carries no lock icon ("lockIcon") to hide.
    // onRechangeBtn. The race shown is the one selected, so the manager keeps no marks (setPanelIsSelected).
    BindClick(tab.GetNode(), [this, type] {
        if (std::exchange(curShowType_, type) != type) OnRefresh();
    });
}

// The pages end with the window, as its widgets do (clearPanelView); the races' ranks are dropped here.
void NoviceSevenSprintView::OnDestroy() { Sprint().clearAllPanelData(); }

}  // namespace wk
