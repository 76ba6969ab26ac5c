#include "base/skill_cards/loadout_views.h"

#include <algorithm>
#include <array>

#include "base/home_base/main_home_base_panel_manager.h"
#include "base/plunder/guide_close_rule.h"
#include "base/plunder/plunder_manager.h"
#include "base/skill_cards/skill_config_helper.h"
#include "base/skill_cards/skill_preparation_manager.h"
#include "config/tables/battle_skill_buff.h"
#include "config/tables/skill_base.h"
#include "core/text/number_text.h"
#include "engine/ui/rect_transform.h"
#include "growth/skills/lobby_skill_manager.h"
#include "lobby/guide/guide_events.h"
#include "lobby/guide/guide_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kLoadoutGuide = 1116;
constexpr float kGuideDelay = 0.5f;

PlunderManager& Plunder() { return PlunderManager::Instance(); }
PlunderSkillConfigData& Loadouts() { return Plunder().Data().SkillSettingData(); }
GuideManager& Guide() { return GuideManager::Instance(); }

/// The plan's cost and the energy the player holds, in a header whose box fits its text again.
void ShowEnergy(UIElement& view, int plan) {
    view.SetText("Win/totalEnergy", Loadouts().GetTotalEnergy(plan));
    view.SetText("Win/energy/energyProgress", std::to_string(PlunderSkillConfigData::CurSlgEnergy()) + "/" +
                                                  std::to_string(Loadouts().MaxSlgEnergy()));
    view.Get<RectTransform>("Win/energy")->RebuildLayout();
}

}  // namespace

// --- The plans ---

void PlunderSkillSettingConfigView::OnInit(const Args&) {
    m_SkillConfigData = &Loadouts();
    LobbySkillManager::Instance().GetUserSKillDataReq();
}

void PlunderSkillSettingConfigView::OnLoadComplete() {
    for (const char* close : {"Win/attackBtn", "Win/closeBtn", "maskBg"})
        BindClick(close, &PlunderSkillSettingConfigView::CloseSelf);
    BindClick("Win/btnSelectType", &PlunderSkillSettingConfigView::TogglePlanList);
    // `plan1Btn` to `plan3Btn` choose plans 0 to 2.
    for (int plan = 0; plan < kLoadoutPlanCount; ++plan)
        BindClick("Win/rectTypeBtns/plan" + std::to_string(plan + 1) + "Btn", [this, plan] { ChoosePlan(plan); });
    BindClick("Win/autoDeleteAll", [this] { Plunder().AutoDelteAllBaseSkillConfig(m_CurSelectPlanIndex); });
    Listen(kPlunderSelectMainSkillSucc, &PlunderSkillSettingConfigView::RefreshPanel);
    Listen(kPlunderSelectSkillBuffIdListSucc, &PlunderSkillSettingConfigView::RefreshPanel);
    Listen(kRefreshProducePanel, &PlunderSkillSettingConfigView::RefreshPanel);
    Listen(kGuideStateChange, [this](EGuideID step) {
        if (!IsStepOfGuide(step, kLoadoutGuide)) CloseSelf();
    });
}

void PlunderSkillSettingConfigView::OnShow() { Fetch(); }

Task<> PlunderSkillSettingConfigView::Fetch() {
    co_await Plunder().ReqGetBattleSkillCardSetting();
    if (IsDestroy() || !m_SkillConfigData) co_return;
    m_CurSelectPlanIndex = m_SkillConfigData->CurrentPlanIndex();
    RefreshPanel();
    RegisterGuides();
}

void PlunderSkillSettingConfigView::RefreshPanel() {
    if (!m_SkillConfigData || IsDestroy()) return;
    const auto* slots = m_SkillConfigData->GetSkillSettingListByPlanIndex(m_CurSelectPlanIndex);
    const SkillSlotList shown = slots ? *slots : SkillSlotList();
    slots_.Show(static_cast<int>(shown.size()),
                [shown](SkillSettingItem& cell, int index) { cell.SetItemData(shown[index], index); });
    RefreshSelectTypeText();
    ShowEnergy(*this, m_CurSelectPlanIndex);
}

void PlunderSkillSettingConfigView::RefreshSelectTypeText() {
    SetText("Win/btnSelectType/textSelectType", "方案" + MyUtils::ConvertNumberToChinese(m_CurSelectPlanIndex + 1));
}

void PlunderSkillSettingConfigView::TogglePlanList() {
    const bool shown = Get("Win/rectTypeBtns")->ActiveSelf();
    SetActive("Win/rectTypeBtns", !shown);
    Get("Win/btnSelectType/imgSelectAll")->SetLocalEulerAngles({0, 0, shown ? 180.0f : 0.0f});
}

void PlunderSkillSettingConfigView::HidePlanList() {
    SetActive("Win/rectTypeBtns", false);
    Get("Win/btnSelectType/imgSelectAll")->SetLocalEulerAngles({0, 0, 0});
}

Task<> PlunderSkillSettingConfigView::ChoosePlan(int plan) {
    HidePlanList();
    RefreshSelectTypeText();
    if (plan == m_CurSelectPlanIndex) co_return;
    m_CurSelectPlanIndex = plan;
    const bool switched = co_await Plunder().ReqChangeSkillCardPage(plan);
    if (IsDestroy() || !m_SkillConfigData) co_return;
    // Back to the server's plan after a refusal, or the clear button would empty a plan that is not on screen.
    if (!switched) m_CurSelectPlanIndex = m_SkillConfigData->CurrentPlanIndex();
    RefreshPanel();
}

void PlunderSkillSettingConfigView::RegisterGuides() {
    Guide().RegistGuideNode(EGuideID::SLG_1116090, Get("Win/closeBtn"),
                            {this, &PlunderSkillSettingConfigView::CloseSelf});
    StartTimer(kGuideDelay, &PlunderSkillSettingConfigView::RegisterFirstSlotGuide);
}

void PlunderSkillSettingConfigView::RegisterFirstSlotGuide() {
    for (const Ref<SkillSettingItem>& cell : slots_.Cells()) {
        if (cell->Index() != 0) continue;
        const Ref<Node> button = cell->Get("skillConfigBtn");
        Guide().RegistGuideNode(EGuideID::SLG_1116040, button, {this, [cell] { cell->OpenCards(); }});
    }
    Guide().TryStartGuide(true);
}

// --- Slot windows ---

void LoadoutSlotWindow::OnInit(const Args& args) {
    if (args.empty()) return;
    const auto* slot = args.Find<SkillSlotPtr>(0);
    m_SettingSingleData = slot ? *slot : nullptr;
}

// --- Effect preview ---

void SkillEffectPreview::OnLoadComplete() { BindClick("maskBg", &SkillEffectPreview::CloseSelf); }

void SkillEffectPreview::RefreshPanel() {
    if (!m_SettingSingleData) return;
    SetText("Win/title", m_SettingSingleData->GetBaseSkillName());
    // A copy: a store's reply may take cards off the slot while the window is open, and a line drawn on scrolling
    // would then read past the end of the slot's list.
    const std::vector<int> cards = m_SettingSingleData->GetHaveEquipSkillIdList();
    lines_.Show(static_cast<int>(cards.size()),
                [cards](SkillEffectTipItem& cell, int index) { cell.SetItemData(cards[index], index); });
}

// --- Base skill ---

void PlunderSkillBaseConfigView::OnInit(const Args& args) {
    if (skillBaseIdList.empty()) {
        for (const auto& row : Configs::SkillBase()) {
            if (row.ID != kDefaultBaseSkillId) skillBaseIdList.push_back(row.ID);
        }
        std::ranges::stable_sort(skillBaseIdList, {}, [](int id) { return Configs::SkillBase().At(id).Order; });
    }
    LoadoutSlotWindow::OnInit(args);
    if (m_SettingSingleData) m_OriginSelectSkillId = m_CurSelectSkillId = m_SettingSingleData->BaseSkillId();
}

void PlunderSkillBaseConfigView::OnLoadComplete() {
    BindClick("maskBg", &PlunderSkillBaseConfigView::CloseSelf);
    BindClick("Win/closeBtn", &PlunderSkillBaseConfigView::CloseSelf);
    BindClick("Win/curSelect/deleteBtn", &PlunderSkillBaseConfigView::OnDelete);
    BindClick("Win/surenBtn", &PlunderSkillBaseConfigView::OnSure);
}

void PlunderSkillBaseConfigView::OnDestroy() {
    skillBaseIdList.clear();
    LoadoutSlotWindow::OnDestroy();
}

bool PlunderSkillBaseConfigView::HeldElsewhere(int baseSkillId) const {
    if (!m_SettingSingleData || baseSkillId == 0) return false;
    const auto* slots = Loadouts().GetSkillSettingListByPlanIndex(m_SettingSingleData->PlanIndex());
    return slots && std::ranges::any_of(*slots, [this, baseSkillId](const SkillSlotPtr& slot) {
               return slot != m_SettingSingleData && slot->BaseSkillId() == baseSkillId;
           });
}

void PlunderSkillBaseConfigView::RefreshPanel() {
    if (!m_SettingSingleData || IsDestroy()) return;
    const std::vector<int> ids = skillBaseIdList;
    // The cell list has no step of its own for a new cell, so each fill sets the click action again: the same one.
    const int plan = m_SettingSingleData->PlanIndex();
    skills_.Show(static_cast<int>(ids.size()), [this, ids, plan](PlunderSkillUIItem& cell, int index) {
        cell.m_OnClickAction = Own<int>(&PlunderSkillBaseConfigView::OnClickItem);
        cell.SetItemData(ids[index], index);
        cell.SetCurEquipTip(m_CurSelectSkillId);
        // The slot being edited counts as holding the new choice, though it takes it only once the server has; until
        // then it holds the skill of opening, which the mark leaves out.
        const bool held =
            Loadouts().IsEquipBaseSkillBySkillBaseID(ids[index], plan) || ids[index] == m_CurSelectSkillId;
        cell.RefreshOtherEquipTip(held && ids[index] != m_OriginSelectSkillId);
    });
    const bool chosen = m_CurSelectSkillId > 0;
    SetActive("Win/curSelect/deleteBtn", chosen);
    ShowPictureOnceLoaded(*this, "Win/curSelect/curSelectSkillIcon",
                          chosen ? SkillConfigHelper::GetBaseSkillIconBySkillId(m_CurSelectSkillId) : "");
}

void PlunderSkillBaseConfigView::OnClickItem(int baseSkillId) {
    // The slot takes the choice only from the server's reply: written at once, a choice closed without confirming or
    // refused would show as the slot's, over cards of another base skill, and the card window's store of it would fail.
    if (baseSkillId == m_CurSelectSkillId || HeldElsewhere(baseSkillId)) return;
    m_CurSelectSkillId = baseSkillId;
    RefreshPanel();
}

// As a choice, the removal reaches the slot (its m_BaseSkillID) only with the server's reply to the confirm.
void PlunderSkillBaseConfigView::OnDelete() {
    m_CurSelectSkillId = 0;
    RefreshPanel();
}

void PlunderSkillBaseConfigView::OnSure() {
    if (!m_SettingSingleData) return;
    if (m_CurSelectSkillId != m_OriginSelectSkillId) {
        Plunder().ReqSelectMainBaseSkill(m_SettingSingleData->PlanIndex(), m_SettingSingleData->Index(),
                                         m_CurSelectSkillId);
    }
    CloseSelf();
}

// --- Cards of a slot ---

void PlunderSkillCardConfigView::OnInit(const Args& args) {
    const SkillSlotPtr held = m_SettingSingleData;
    LoadoutSlotWindow::OnInit(args);
    // Given another slot, the window leaves the edit of the one it held, which is stored as a close would store it.
    if (held && held != m_SettingSingleData) Plunder().ReqSelectBattleSkillCard({held.get()});
}

void PlunderSkillCardConfigView::OnLoadComplete() {
    for (const char* close : {"Win/sureBtn", "Win/closeBtn", "maskBg"})
        BindClick(close, &PlunderSkillCardConfigView::StoreAndClose);
    BindClick("Win/openSkillCardFacBtn", &PlunderSkillCardConfigView::OpenFactory);
    Listen(kPlunderSelectSkillBuffIdListSucc, &PlunderSkillCardConfigView::RefreshPanel);
    Listen(kRefreshProducePanel, &PlunderSkillCardConfigView::RefreshPanel);
    Listen(kGuideStateChange, [this](EGuideID step) {
        if (!IsStepOfGuide(step, kLoadoutGuide)) CloseSelf();
    });
}

void PlunderSkillCardConfigView::RefreshPanel() {
    if (!m_SettingSingleData || IsDestroy()) return;
    const SkillSlotPtr slot = m_SettingSingleData;
    const std::vector<int> positions = slot->GetSettingSkillIdList();
    // The cell list has no step of its own for a new cell, so each fill sets the cells' callbacks again: the same ones.
    positions_.Show(static_cast<int>(positions.size()), [this, positions](PlunderSkillCardItem& cell, int index) {
        cell.OnClickDeleteBtnEvent = Own<int>(&PlunderSkillCardConfigView::OnRemove);
        cell.SetItemData(positions[index], index);
        cell.RefreshDeleteBtn();
    });
    positions_.ScrollTo(slot->GetScrollToSkillIndex());
    const auto cards = SkillPreparationManager::Instance()
                           .GetData()
                           .GetSkillPreparationCardListByBaseSkillIdSort(slot->BaseSkillId())
                           .value_or(std::vector<SkillCardPtr>());
    cards_.Show(static_cast<int>(cards.size()), [this, slot, cards](SkillPreparationCardItem& cell, int index) {
        const SkillCardPtr& card = cards[index];
        cell.SetClickEvent(Own<SkillCardPtr>(&PlunderSkillCardConfigView::OnAdd));
        cell.RefreshPlunderSKillCardItem(card, index);
        cell.RefreshPluderSkillCardEquipNum(slot->GetSkillEquipCount(card->GetID()));
        cell.RefreshPlunderPreSkillTipContent(slot->CheckIsHadEquipPreSkillBuffId(card->GetID()));
        cell.RefreshPlunderMutexTipContent(slot->CheckIsHadEquipMutexSkillBuffId(card->GetID()));
    });
    ShowEnergy(*this, slot->PlanIndex());
    Guide().RegistGuideNode(EGuideID::SLG_1116080, Get("Win/sureBtn"),
                            {this, &PlunderSkillCardConfigView::StoreAndClose});
    StartTimer(kGuideDelay, &PlunderSkillCardConfigView::RegisterCardGuides);
}

void PlunderSkillCardConfigView::OnAdd(SkillCardPtr card) {
    // A grid cell tapped before its first fill carries no card; a card of another base skill is not the slot's to hold.
    if (!m_SettingSingleData || !card || !card->IsUnlock()) return;
    if (card->Cfg().OwnSkill != m_SettingSingleData->BaseSkillId()) return;
    m_SettingSingleData->AddSkillIdToList(card->GetID());
    RefreshPanel();
}

void PlunderSkillCardConfigView::OnRemove(int cardId) {
    // Opened without a slot, the window has no positions to take a card from.
    if (!m_SettingSingleData) return;
    m_SettingSingleData->RemoveSkillIdFromList(cardId);
    RefreshPanel();
}

void PlunderSkillCardConfigView::StoreAndClose() {
    if (!m_SettingSingleData) return;
    Plunder().ReqSelectBattleSkillCard({m_SettingSingleData.get()});
    CloseSelf();
}

Task<> PlunderSkillCardConfigView::OpenFactory() {
    if (!MainHomeBasePanelManager::Instance().data.IsHadBuildByBuildType(kSkillCardFactoryBuildId)) {
        ViewHelper::showTipView("技能制备厂暂未建造!", 1);
        co_return;
    }
    if (!m_SettingSingleData) co_return;
    SkillPreparationManager& factory = SkillPreparationManager::Instance();
    // The queue and its free capacity as the server holds them now: cards may have been made or ordered meanwhile.
    co_await factory.SendToGetBuildSKillCardData();
    if (IsDestroy() || !m_SettingSingleData) co_return;
    const SkillCardOrder missing =
        Loadouts().GetLackSkillCardProductList(m_SettingSingleData->PlanIndex(), true).value_or(SkillCardOrder());
    const SkillCardOrder order = factory.GetData().FitFreeCapacity(missing);
    if (order.size() < missing.size()) ViewHelper::showTipView("生产容量不足", 1);
    co_await factory.SendToPutSkillCardListInProductQueue(order);
    UIManager::OpenWindow(WindowModel::SkillPreparationMainView, {PanelModel::SkillPreparationProducePanel});
}

void PlunderSkillCardConfigView::RegisterCardGuides() {
    using enum EGuideID;
    const std::array steps = {SLG_1116050, SLG_1116060, SLG_1116070};
    for (const Ref<SkillPreparationCardItem>& cell : cards_.Cells()) {
        const int index = cell->Index();
        if (index < 0 || index >= static_cast<int>(steps.size())) continue;
        // The step clicks the cell's button, which adds the card that the cell shows at that moment.
        Guide().RegistGuideNode(steps[index], cell->GetBtnClick(), {this, [steps, cell] {
                                                                        if (cell) cell->OnClick();
                                                                        for (const EGuideID step : steps)
                                                                            Guide().UnRegistGuideNode(step);
                                                                    }});
    }
    Guide().TryStartGuide(true);
}

}  // namespace wk
