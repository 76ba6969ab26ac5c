#include "base/skill_cards/skill_preparation_views.h"

#include <algorithm>

#include "base/home_base/main_home_base_panel_manager.h"
#include "base/skill_cards/skill_preparation_manager.h"
#include "config/enums/item_type.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/item/prop_helper.h"
#include "core/util/time_utils.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list.h"
#include "growth/skills/lobby_skill_manager.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "net/login/server_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// The card guides wait for the grid to place its first cells.
constexpr float kGuideDelay = 0.5f;
/// Where a refill of the queue puts its last cell (the add cell), from the list's leading edge.
constexpr float kLastLineOffset = 130;
constexpr int kBlockedByMissing = 39018, kBlockedByDamage = 39017, kBlockedByUpgrade = 39019;

SkillPreparationManager& Factory() { return SkillPreparationManager::Instance(); }
GuideManager& Guide() { return GuideManager::Instance(); }

}  // namespace

// --- The window ---

void SkillPreparationMainView::OnInit(const Args& args) {
    if (const auto* panel = args.Find<PanelModel>(0)) curPanelMode = *panel;
}

void SkillPreparationMainView::OnLoadComplete() {
    Guide().RegistGuideNode(EGuideID::SLG_1115090, Get("Win/btnReturn"), {this, &SkillPreparationMainView::CloseSelf});
    Guide().TryStartGuide(false);
    BindClick("maskBg", &SkillPreparationMainView::CloseSelf);
    BindClick("Win/btnReturn", &SkillPreparationMainView::CloseSelf);
    BindClick("Win/changeBtn", &SkillPreparationMainView::ChangePanel);
    BindClick("Win/skillConfigBtn", [] { UIManager::OpenWindow(WindowModel::PlunderSkillSettingConfigView); });
    BindClick("Win/btnSelectType", &SkillPreparationMainView::OnClickSelectTypeBtn);
    Listen(kOnShopPanelOpen, &SkillPreparationMainView::CloseSelf);
}

void SkillPreparationMainView::OnShow() {
    LobbySkillManager::Instance().GetUserSKillDataReq();
    RefreshListView();
    RefreshPanel();
}

void SkillPreparationMainView::RefreshPanel() {
    RefreshBuildingTitle();
    RefreshChangeBtnLabel();
    RefreshSubPanel();
    RefreshRankScrollActive();
}

void SkillPreparationMainView::RefreshBuildingTitle() {
    const auto* item = Factory().GetData().GetBuildData();
    // The openers check that the factory stands; a map that has lost it meanwhile leaves the title empty.
    SetText("Win/buildingTitle", item ? item->GetName() + Format("Lv.{0}", item->GetLevel()) : std::string());
}

void SkillPreparationMainView::RefreshChangeBtnLabel() {
    // The label names the panel that is shown.
    const char* label = curPanelMode == PanelModel::SkillPreparationBuildingPanel  ? "建筑详情"
                        : curPanelMode == PanelModel::SkillPreparationProducePanel ? "技能生产"
                                                                                   : "";
    SetText("Win/changeBtn/changeBtnLabel", label);
}

void SkillPreparationMainView::RefreshSubPanel() {
    HideAllPanels();
    OpenPanel(curPanelMode, {}, Get("Win/panelContent"));
}

void SkillPreparationMainView::RefreshRankScrollActive() {
    const bool producing = curPanelMode != PanelModel::SkillPreparationBuildingPanel;
    SetActive("Win/bottomBg/rankScroll", producing);
    SetActive("Win/bottomBg", producing);
    SetActive("Win/skillConfigBtn", producing);
}

void SkillPreparationMainView::ChangePanel() {
    curPanelMode = curPanelMode == PanelModel::SkillPreparationBuildingPanel
                       ? PanelModel::SkillPreparationProducePanel
                       : PanelModel::SkillPreparationBuildingPanel;
    RefreshPanel();
}

void SkillPreparationMainView::SetClickAction(int baseSkillId) {
    Factory().SetNowSelectId(baseSkillId);
    RefreshListView();
}

void SkillPreparationMainView::RefreshListView() {
    const auto tabs = Factory().GetBottomNavigationDataList();
    // The cell list has no step of its own for a new cell, so each bind sets the click action again: the same one.
    tabs_.Show(static_cast<int>(tabs.size()), [this, tabs](SkillPreparationNavigationItem& cell, int index) {
        cell.SetClickAction(Own<int>(&SkillPreparationMainView::SetClickAction));
        cell.SetItemData(tabs[index], index);
    });
}

void SkillPreparationMainView::OnClickSelectTypeBtn() {
    const bool shown = Get("Win/rectTypeBtns")->ActiveSelf();
    Get("Win/btnSelectType/imgSelectAll")->SetLocalEulerAngles({0, 0, shown ? 180.0f : 0.0f});
    SetActive("Win/rectTypeBtns", !shown);
}

// --- Production panel ---

void SkillPreparationProducePanel::OnLoadComplete() {
    BindClick("clearBtn", &SkillPreparationProducePanel::OnClearLine);
    BindClick("completeBtn", &SkillPreparationProducePanel::OnCompleted);
    Listen(kClickSelectNavigationItem, &SkillPreparationProducePanel::RefreshCardsList);
    Listen(kRefreshCardLineSucc, &SkillPreparationProducePanel::RefreshLineAndNumList);
    Listen(kRefreshProducePanel, &SkillPreparationProducePanel::RefreshAllList);
}

void SkillPreparationProducePanel::OnShow() { Fill(); }

Task<> SkillPreparationProducePanel::Fill() {
    co_await Factory().SendToGetBuildSKillCardData();
    // Closed while the factory's data came: there is no panel left to fill.
    if (IsDestroy()) co_return;
    _data = &Factory().GetData();
    RefreshAllList();
    SetGuideNode();
}

void SkillPreparationProducePanel::RefreshAllList() {
    RefreshCardsList();
    RefreshLineAndNumList();
}

void SkillPreparationProducePanel::RefreshLineAndNumList() {
    RefreshNum();
    RefreshLinesList();
}

// The factory's events may come before the first show has taken the model; the lists then wait for that show.
void SkillPreparationProducePanel::RefreshNum() {
    if (!_data) return;
    SetText("currentCapNum", "生产占用" + _data->GetCurrentCaps());
    SetText("storageCapNum", "库存占用" + _data->GetStorageCaps());
}

void SkillPreparationProducePanel::RefreshCardsList() {
    if (!_data) return;
    const auto cards = _data->GetSkillPreparationCardListByBaseSkillIdSort(Factory().GetNowSelectId())
                           .value_or(std::vector<SkillCardPtr>());
    // The card cell builder (`OnGetItemByIndex2`). The grid sets itself up on its first fill and keeps its place on
    // later ones, so it needs no isInitCardRank flag. The click action is set again at each bind, as on the tabs.
    cards_.Show(static_cast<int>(cards.size()), [this, cards](SkillPreparationCardItem& cell, int index) {
        cell.SetClickEvent(Own<SkillCardPtr>(&SkillPreparationProducePanel::OnClickCard));
        cell.SetItemData(cards[index], index);
    });
}

void SkillPreparationProducePanel::RefreshLinesList() {
    const auto lines = Factory().GetLineDataList();
    // The line cell builder (`OnGetItemByIndex`).
    lines_.Show(static_cast<int>(lines.size()),
                [lines](SkillPreparationLineItem& cell, int index) { cell.SetItemData(lines[index], index); });
    // The first fill opens at the head of the queue; later ones bring its end, where cards are added, into view. A
    // queue forgotten at a return to login has not even its add cell, and then there is no last cell to move to.
    if (isInitLineRank && !lines.empty()) {
        Get<RecyclingList>("lineRankScroll")->MoveToItem(static_cast<int>(lines.size()) - 1, kLastLineOffset);
    }
    isInitLineRank = true;
}

void SkillPreparationProducePanel::OnClickCard(SkillCardPtr card) {
    if (card) UIManager::OpenWindow(WindowModel::SkillPreparationCardQuickSelectView, {card});
}

void SkillPreparationProducePanel::OnClearLine() {
    ViewHelper::showComfirmView("将清除生产队列中所有技能卡片，是否继续", [] { Factory().ClearSkillInQueue(); });
}

void SkillPreparationProducePanel::OnCompleted() {
    if (Guide().IsGuiding()) return Factory().CompletedLine(false, {}, true);
    Factory().CompletedLine(true, Own<md::Reward>(&SkillPreparationProducePanel::OnPrice), false);
}

void SkillPreparationProducePanel::OnPrice(md::Reward price) {
    // The price window outlives this panel when a shop opens: the sure action holds only the price.
    ViewHelper::showTipViewWithIcon(price, [price] {
        const int item = static_cast<int>(price.itemid());
        if (LobbyPlayerDataManager::Instance().CheckEnoughTip(item, price.quantity()).empty()) {
            Factory().CompletedLine(false, {}, false);
        } else {
            LobbyPlayerDataManager::FireBuyNotEngougJumpEvent(item, false);
        }
    });
}

void SkillPreparationProducePanel::SetGuideNode() {
    Guide().RegistGuideNode(EGuideID::SLG_1115080, Get("completeBtn"),
                            {this, &SkillPreparationProducePanel::OnCompleted});
    StartTimer(kGuideDelay, &SkillPreparationProducePanel::RegisterCardGuides);
}

void SkillPreparationProducePanel::RegisterCardGuides() {
    using enum EGuideID;
    const EGuideID steps[] = {SLG_1115040, SLG_1115050, SLG_1115060};
    for (const Ref<SkillPreparationCardItem>& cell : cards_.Cells()) {
        const int index = cell->Index();
        if (index < 0 || index >= static_cast<int>(std::size(steps))) continue;
        // The step clicks the cell's button, which opens the card that the cell shows at that moment.
        Guide().RegistGuideNode(steps[index], cell->GetBtnClick(), {this, [cell] {
                                                                        if (cell) cell->OnClick();
                                                                    }});
    }
    Guide().TryStartGuide(true);
}

// --- Storage panel ---

// The panel has no opener in the factory, yet it lists the cards in store, so that wherever it is opened it shows
// what it is for rather than an empty grid.
Task<> SkillPreparationInventoryPanel::Fill() {
    co_await Factory().SendToGetBuildSKillCardData();
    if (IsDestroy()) co_return;
    const auto cards = Factory().GetData().GetStockedCards();
    cards_.Show(static_cast<int>(cards.size()),
                [cards](SkillPreparationCardItem& cell, int index) { cell.SetItemData(cards[index], index); });
}

// --- Building panel ---

void SkillPreparationBuildingPanel::OnInit(const Args&) { posId = SkillPreparationManager::GetBuildPosId(); }

void SkillPreparationBuildingPanel::OnLoadComplete() {
    BindClick("levelUpContent/levelBtn", &SkillPreparationBuildingPanel::OnClickLevelBtn);
    BindClick("levelUpContent/accelerateBuildingBtn", &SkillPreparationBuildingPanel::OnClickAccelerateBtn);
    BindClick("levelUpContent/lockContent/gotoBtn", &SkillPreparationBuildingPanel::OnGotoBtn);
    Listen(kMainHomeBasePanelGetAllInfoSuccess, &SkillPreparationBuildingPanel::RefreshPanel);
    Listen(kMainHomeBasePanelGetSingleInfoSuccess, &SkillPreparationBuildingPanel::LevelUpCallBack);
    Listen(kErrorMaxBuildQueue, &SkillPreparationBuildingPanel::OnErrorMaxBuildQueue);
    Listen(kOnItemCountChange, [this](int item, int) {  // its OnItemCountChange
        if (item == ToInt(EItemType::Ore)) RefreshCost();
    });
}

void SkillPreparationBuildingPanel::LevelUpCallBack(int position) {
    if (position == posId) RefreshPanel();
}

// The worker queue is full: the whole factory window gives way to the queue's own window. A panel shown on its own,
// with no window above it, has none to close, here or on the way to a blocking building.
void SkillPreparationBuildingPanel::OnErrorMaxBuildQueue() {
    if (parentUIBase) parentUIBase->CloseSelf();
}

void SkillPreparationBuildingPanel::OnShow() { Fetch(); }

Task<> SkillPreparationBuildingPanel::Fetch() {
    co_await Factory().SendToGetBuildSKillCardData();
    if (!IsDestroy()) RefreshPanel();
}

void SkillPreparationBuildingPanel::OnDestroy() {
    if (lvTimerId > 0) StopTimer(lvTimerId);
    skillPreparationData = nullptr;
}

void SkillPreparationBuildingPanel::RefreshPanel() {
    skillPreparationData = &Factory().GetData();
    if (IsDestroy()) return;
    RefreshBuildingImg();
    RefreshCurLevelInfo();
    RefreshNextLevelInfo();
    RefreshLevelUpEndTime();
    RefreshLevelUpCostTime();
    RefreshAccelarateStatu();
    RefreshCost();
    RefreshLockState();
    RefreshMaxLevelState();
    RefreshCompLayout();
}

void SkillPreparationBuildingPanel::RefreshCompLayout() {
    for (const char* box : {"levelUpContent/costContent/priceContent1", "levelUpContent/costContent/priceContent2",
                            "levelUpContent/costContent"}) {
        Get<RectTransform>(box)->RebuildLayout();
    }
}

void SkillPreparationBuildingPanel::RefreshBuildingImg() {
    const std::string image = skillPreparationData->GetBuildingImg();
    // A level without a picture shows none, rather than an empty frame and a load error.
    if (image.empty()) return SetActive("buildBg/buildingImg", false);
    SetSprite("buildBg/buildingImg", image, {.hideUntilLoaded = true});
}

void SkillPreparationBuildingPanel::RefreshCurLevelInfo() {
    RefreshLevelInfo(skillPreparationData->Level(), "curLevelContent", "curMaxContainsCount", "curMaxTrainningCount",
                     "生产容量上限：{0}");
}

// The next level's line is written with an ASCII colon.
void SkillPreparationBuildingPanel::RefreshNextLevelInfo() {
    RefreshLevelInfo(skillPreparationData->Level() + 1, "nextLevelContent", "nextMaxContainsCount",
                     "nextMaxTrainningCount", "生产容量上限:{0}");
}

void SkillPreparationBuildingPanel::RefreshLevelInfo(int level, const std::string& box, const std::string& produce,
                                                     const std::string& store, const char* produceFormat) {
    const int capacity = skillPreparationData->GetProduceCapacity(level);
    SetActive(box, capacity > 0);
    SetText(box + "/" + produce, Format(produceFormat, capacity));
    SetText(box + "/" + store, Format("库存容量上限：{0}", skillPreparationData->GetSaveCapacity(level)));
}

void SkillPreparationBuildingPanel::RefreshLevelUpEndTime() {
    if (lvTimerId > 0) StopTimer(lvTimerId);
    lvTimerId = 0;
    endTime = skillPreparationData->GetUpgradeEndTime();
    const bool running = endTime - ServerManager::ServerTime() > 0;
    SetActive("levelUpContent/tickTip", running);
    if (running) SetActTimeText();
}

void SkillPreparationBuildingPanel::SetActTimeText() {
    // The countdown stops itself once no second is left, and the text keeps its last value.
    lvTimerId = ShowCountdown(*this, "levelUpContent/tickTip/levelUpEndTime", endTime, "{0}",
                              TimeUtils::FormatSecondToHHMMSS, {.run = [this] { lvTimerId = 0; }});
}

void SkillPreparationBuildingPanel::RefreshLevelUpCostTime() {
    const bool idle = !skillPreparationData->IsAccelerating();
    SetActive("levelUpContent/timeBg", idle);
    const int seconds = skillPreparationData->GetUpgradeTimeConsume(skillPreparationData->Level() + 1);
    SetText("levelUpContent/timeBg/levelUpConsumeTime", TimeUtils::FormatSecondToHHMMSS(seconds));
}

void SkillPreparationBuildingPanel::RefreshAccelarateStatu() {
    const bool running = skillPreparationData->IsAccelerating();
    SetActive("levelUpContent/accelerateBuildingBtn", running);
    SetActive("levelUpContent/levelBtn", !running);
    SetActive("levelUpContent/costContent", !running);
}

void SkillPreparationBuildingPanel::RefreshCost() {
    // An item change before the first refresh finds no model; that refresh draws the cost.
    if (!skillPreparationData) return;
    RefreshLevelUpCost(
        skillPreparationData->GetConsumePropList(skillPreparationData->Level() + 1).value_or(std::vector<PropData>()));
}

void SkillPreparationBuildingPanel::RefreshLevelUpCost(const std::vector<PropData>& costs) {
    struct PriceSlot {
        const char *box, *icon, *amount;
    };
    static constexpr PriceSlot kSlots[] = {
        {"levelUpContent/costContent/priceContent1", "costImg1", "costNum1"},
        {"levelUpContent/costContent/priceContent2", "costImg2", "costNum2"},
    };
    for (size_t slot = 0; slot < std::size(kSlots); ++slot) {
        const PriceSlot& price = kSlots[slot];
        const bool shown = slot < costs.size();
        SetActive(price.box, shown);
        if (!shown) continue;
        SetSprite(std::string(price.box) + "/" + price.icon, costs[slot].propIcon);
        SetText(std::string(price.box) + "/" + price.amount, PropHelper::GetConsumePropTipStr(costs[slot]));
    }
    if (!costs.empty()) {
        costID = costs[0].propID;
        costNum = costs[0].count;
    }
}

void SkillPreparationBuildingPanel::RefreshLockState() {
    const bool unlocked = skillPreparationData->IsHasUnlock();
    SetActive("levelUpContent/levelBtn", unlocked);
    SetActive("levelUpContent/lockContent", !unlocked);
    if (!unlocked) SetText("levelUpContent/lockContent/lockTip", skillPreparationData->GetLockStr());
}

void SkillPreparationBuildingPanel::RefreshMaxLevelState() {
    const bool top = skillPreparationData->IsTopLevel();
    SetActive("levelUpContent", !top);
    // Below the top the next level's box still follows its capacity: a level that produces nothing shows no box.
    SetActive("nextLevelContent", !top && Get("nextLevelContent")->ActiveSelf());
    SetActive("buildBg/maxLevelTip", top);
}

void SkillPreparationBuildingPanel::OnClickLevelBtn() {
    if (!skillPreparationData) return;
    if (LobbyPlayerDataManager::Instance().CheckIsEnough(costID, costNum)) {
        MainHomeBasePanelManager::Instance().OperateBuild(posId, skillPreparationData->BuildingId(),
                                                          md::CITY_BUILD_OPERATE_UPGRADE);
    } else {
        UIManager::OpenWindow(WindowModel::CommonSourceView, {costID});
    }
}

void SkillPreparationBuildingPanel::OnClickAccelerateBtn() {
    if (skillPreparationData)
        MainHomeBasePanelManager::OpenSpeedUpPopForBuild(skillPreparationData->GetUpgradeEndTime(), {posId});
}

void SkillPreparationBuildingPanel::OnGotoBtn() {
    // Tapped before the first refresh has brought the model, the button knows of no blocking building yet.
    const int buildId = skillPreparationData ? skillPreparationData->GetLockBuildID() : -1;
    if (buildId < 1) return;
    const auto* item = MainHomeBasePanelManager::Instance().data.GetTopLevelMapItemDataByBuildID(buildId);
    const BaseBuildStatus status = item ? item->GetBuildStatus() : BaseBuildStatus::None;
    switch (status) {
        case BaseBuildStatus::None: return ViewHelper::showTipViewByLanguageKey(kBlockedByMissing);
        case BaseBuildStatus::Damage: return ViewHelper::showTipViewByLanguageKey(kBlockedByDamage);
        case BaseBuildStatus::UpgradeIng: return ViewHelper::showTipViewByLanguageKey(kBlockedByUpgrade);
        default:
            if (parentUIBase) parentUIBase->CloseSelf();
            MainHomeBasePanelManager::OpenUpgradePop(item);
    }
}

// --- Order window ---

// Given the card and the free capacity, so the rule reads without a window; `MaxNum` asks it for this window's card.
int SkillPreparationCardQuickSelectView::GetMaxProductNum(const SkillPreparationCardItemData* card, int remainCap) {
    if (!card) return 1;
    if (card->GetDepense() < 1) return remainCap;
    return remainCap / card->GetDepense();
}

int SkillPreparationCardQuickSelectView::Bounded(int count, int most) {
    if (count < 0) return 0;
    return count > most ? most : count;
}

int SkillPreparationCardQuickSelectView::MaxNum() const {
    return GetMaxProductNum(cardData.get(), Factory().GetData().GetRemainCap());
}

void SkillPreparationCardQuickSelectView::OnInit(const Args& args) {
    const auto* card = args.Find<SkillCardPtr>(0);
    cardData = card ? *card : nullptr;
    // Opened without a card there is no cost to weigh, and the count stays at 1.
    if (cardData && Factory().GetData().GetRemainCap() < cardData->GetDepense()) m_CurSelectNum = 0;
}

// The card cell is the window's widget and goes with it, so the window has no destroy step of its own.
void SkillPreparationCardQuickSelectView::OnLoadComplete() {
    // Its InitComp: the card cell (skillCardItem) is the view's widget on that child. Then its RegistEvent.
    // Opened without a card, the cell keeps its template rather than be bound to nothing.
    if (cardData) GetWidget<SkillPreparationCardItem>("Win/skillPreparationCardItem")->SetItemData(cardData, -1);
    BindClick("Win/btnDel", [this] { OnChangeSelectNum(-1); });
    BindClick("Win/btnDelTen", [this] { OnChangeSelectNum(-10); });
    BindClick("Win/btnAdd", [this] { OnChangeSelectNum(1); });
    BindClick("Win/btnAddTen", [this] { OnChangeSelectNum(10); });
    BindClick("Win/btnMax", &SkillPreparationCardQuickSelectView::OnClickAddMaxBtn);
    BindClick("Win/btns/btnSure", &SkillPreparationCardQuickSelectView::OnClickSureBtn);
    BindClick("Win/btns/btnCancel", &SkillPreparationCardQuickSelectView::CloseSelf);  // its OnClickCancelBtn
    // A tap beside the dialog cancels too, as on this game's other small pops.
    BindClick("mask", &SkillPreparationCardQuickSelectView::CloseSelf);
    Get<InputField>("Win/inputField")->onEndEdit.Add(Own<std::string>([this](const std::string& text) {
        OnEditProductNum(text);
    }));
}

void SkillPreparationCardQuickSelectView::OnShow() {
    if (cardData) RefreshProductNum();
}

void SkillPreparationCardQuickSelectView::OnChangeSelectNum(int step) {
    if (!cardData) return;
    m_CurSelectNum = Bounded(m_CurSelectNum + step, MaxNum());
    RefreshProductNum();
}

void SkillPreparationCardQuickSelectView::OnClickAddMaxBtn() {
    m_CurSelectNum = MaxNum();
    if (cardData) RefreshProductNum();
}

void SkillPreparationCardQuickSelectView::OnEditProductNum(const std::string& text) {
    if (const auto typed = ParseInt(text)) m_CurSelectNum = Bounded(*typed, MaxNum());
    if (cardData) RefreshProductNum();
}

void SkillPreparationCardQuickSelectView::RefreshProductNum() {
    Get<InputField>("Win/inputField")->SetTextWithoutNotify(std::to_string(m_CurSelectNum));
}

// An order of none would only be refused: the window says why, as the server would, and stays open.
void SkillPreparationCardQuickSelectView::OnClickSureBtn() {
    if (!cardData) return;
    if (m_CurSelectNum < 1) return ViewHelper::showTipView(MaxNum() < 1 ? "生产容量不足" : "请选择生产数量");
    Factory().PutSkillInQueue(cardData->GetID(), m_CurSelectNum);
    CloseSelf();
}

}  // namespace wk
