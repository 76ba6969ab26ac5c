/*
 * Drives the facility window and the two tabs it swaps in its content area. The window takes a
 * position and, optionally, a starting tab, asks the server for that position's state, then draws
 * itself and opens the tab with the same position. Window and tabs keep the position, not the
 * record, and look it up in the manager, so they read the same data. Home base, item and guide
 * events redraw the parts they concern or close the window. In the training tab the selected kind
 * and the chosen count drive the labels, slider and cost, and orders go out through Train.
 */
#include "base/defence/facility_views.h"

#include "base/defence/zombies_brracks_manager.h"
#include "base/home_base/main_home_base_panel_manager.h"
#include "config/enums/item_type.h"
#include "config/tables/guide_son.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "net/login/server_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kChooseACount = 10062;

ZombieProductionFacilityManager& Facilities() { return ZombieProductionFacilityManager::Instance(); }
// Reads argument 0 as the position. Without it the result is 0, so the view looks up position 0
// instead of failing.
int PositionArg(const Args& args) {
    const auto* position = args.Find<int>(0);
    return position ? *position : 0;
}

}  // namespace

void ZombieProducedInfoItem::SetItemData(const TestSubjectProducedData& line) {
    SetText("monsterName", line.MonsterName);
    SetText("producedCount", line.ProducedCount);
}

// --- The window ---

ZombieProductionFacilityData& ZombieProductMainView::facilityData() const {
    // The manager makes a record that is missing, so the reference is valid even for a position
    // without a building. Take it afresh after a co_await: a return to login destroys the records.
    return Facilities().GetZombieProductionFacilityDataByPosId(posId);
}

void ZombieProductMainView::OnInit(const Args& args) {
    posId = PositionArg(args);
    // The starting tab is optional; without it the training tab set in the header stands.
    if (const auto* panel = args.Find<PanelModel>(1)) curPanelModel = *panel;
}

void ZombieProductMainView::OnLoadComplete() {
    // Hidden until ShowBuildingImg has finished loading, so the template's own picture is not seen
    // in the meantime.
    SetActive("content/buildingImg", false);
    // The produced list opens on demand from the info button; the template draws it open.
    SetActive("content/infoContent", false);
    BindClick("maskBg", &ZombieProductMainView::CloseSelf);
    // The empty box's "关闭" button closes too: a guide step leads the player to it, and a labelled button must act.
    BindClick("content/emptyCloseBtn", &ZombieProductMainView::CloseSelf);
    BindClick("content/changeBtn", &ZombieProductMainView::ChangePanel);
    BindClick("content/infoBtn", &ZombieProductMainView::OnClickInfoBtn);
    // The whole-map event carries no position and redraws at once; the single-building event
    // passes one, which LevelUpCallBack compares with its own.
    Listen(kMainHomeBasePanelGetAllInfoSuccess, &ZombieProductMainView::AccerlateCallBack);
    Listen(kMainHomeBasePanelGetSingleInfoSuccess, &ZombieProductMainView::LevelUpCallBack);
    Listen(kOnShopPanelOpen, &ZombieProductMainView::CloseSelf);
    Listen(kZombieItemTimeOver, &ZombieProductMainView::RefreshItemTimeOver);
    // A guide step that belongs to another parent guide closes the window. A step under SLG_1060,
    // or one without a table row, leaves it open.
    Listen(kGuideStateChange, [this](EGuideID step) {
        const auto* row = Configs::GuideSon().Find(ToInt(step));
        if (row && row->GuideMotherID != ToInt(EParentGuideID::SLG_1060)) CloseSelf();
    });
    // The button is registered before TryStartGuide, so a step that starts there already has its
    // node.
    GuideManager::Instance().RegistGuideNode(EGuideID::SLG_1060090, Get("content/emptyCloseBtn"),
                                             {this, &ZombieProductMainView::CloseSelf});
    GuideManager::Instance().TryStartGuide(false);
}

// The task is not awaited, so OnShow can end before the reply is in. The drawing that follows the
// wait therefore checks IsDestroy first.
void ZombieProductMainView::OnShow() { FetchAndRefresh(); }

void ZombieProductMainView::RefreshItemTimeOver(int type) {
    // The event covers several categories of timed items; the others do not change this facility's
    // troops.
    if (type == static_cast<int>(CategorizeType::Train)) FetchAndRefresh();
}

Task<> ZombieProductMainView::FetchAndRefresh() {
    // The result is not looked at: when the request brings no reply, the panel is drawn from the
    // record as it stands.
    co_await Facilities().ReqGetTrainMonsterBuild(posId);
    co_await RefreshPanel();
}

void ZombieProductMainView::LevelUpCallBack(int position) {
    if (position == posId) RefreshBuilding();
}

// A whole-map fetch carries this facility's finished speed-up too.
void ZombieProductMainView::AccerlateCallBack() { RefreshBuilding(); }

void ZombieProductMainView::RefreshBuilding() {
    if (IsDestroy()) return;
    const auto& facility = facilityData();
    SetText("content/buildingTitle", facility.GetBuildingName());
    ShowBuildingImg(facility.GetBuildingImg());
    RefreshTotalTrainningCount();
}

// The path is taken by value because the coroutine can outlast the caller's string; a reference
// could dangle once the load suspends.
Task<> ZombieProductMainView::ShowBuildingImg(std::string path) {
    co_await ResComp()->setImgResWithPath(Get<Image>("content/buildingImg"), std::move(path));
    // The window may have been closed during the load, and its widgets must not be touched then.
    if (!IsDestroy()) SetActive("content/buildingImg", true);
}

void ZombieProductMainView::RefreshTotalTrainningCount() {
    const auto& facility = facilityData();
    // The capacity is the one for the current level: 30 troops against 200 places read 30/200. The
    // training tab also calls this method after a speed-up, to bring the window's total up to
    // date.
    SetText("content/totalLabel",
            Format("怪物兵力：{0}/{1}", facility.GetHadProcducedCount(), facility.GetMaxCapacity(facility.Level())));
    // Laid out again after the text is set, since longer or shorter numbers change the room the
    // label needs.
    RectTransform::Of(*Get("content/totalLabel")->Parent()).RebuildLayout();
}

Task<> ZombieProductMainView::RefreshPanel() {
    if (IsDestroy()) co_return;
    RefreshBuilding();
    const bool training = curPanelModel == PanelModel::ZombieProductTrainningPanel;
    // The button names the tab it leads to, not the one shown: on the training tab it offers the
    // upgrade, on the building tab the details.
    SetText("content/changeBtn/changeBtnLabel", training ? "建筑升级" : "建筑详情");
    // Its RefreshSubPanel.
    HideAllPanels();
    // The position goes along as argument 0, which is where the tab's PositionArg looks for it.
    // The old tab is hidden first, so the two do not overlap.
    co_await OpenPanel(curPanelModel, {posId}, Get("content/panelContent"));
}

void ZombieProductMainView::ChangePanel() {
    // A plain two-way switch. The redraw uses the record already held and sends no new request.
    curPanelModel = curPanelModel == PanelModel::ZombieProductTrainningPanel ? PanelModel::ZombieProductBuildingPanel
                                                                             : PanelModel::ZombieProductTrainningPanel;
    RefreshPanel();
}

void ZombieProductMainView::OnClickInfoBtn() {
    // Each click flips the box. The list is filled only on the way to open, so closing costs
    // nothing.
    const bool show = !Get("content/infoContent")->ActiveSelf();
    SetActive("content/infoContent", show);
    if (!show) return;
    const auto& lines = ZombiesBrracksMananger::Instance().GetProducedInfoList();
    // No building reports what it has produced yet, so the box says so rather than stand empty.
    SetActive("content/infoContent/emptyTip", lines.empty());
    produced.Show(lines);
}

// --- The building tab ---

ZombieProductionFacilityData& ZombieProductBuildingPanel::facilityData() const {
    return Facilities().GetZombieProductionFacilityDataByPosId(posId);
}

void ZombieProductBuildingPanel::OnInit(const Args& args) { posId = PositionArg(args); }

void ZombieProductBuildingPanel::OnLoadComplete() {
    // The block gets a callback that looks the record up when it is called, so it need not hold a
    // reference that a return to login would leave dangling.
    block.Bind([this] { return IfBuilt(facilityData()); }, [this] { CloseParent(); });
    Listen(kMainHomeBasePanelGetAllInfoSuccess, &ZombieProductBuildingPanel::RefreshPanel);
    // A full build queue closes the whole window, not just this tab.
    Listen(kErrorMaxBuildQueue, &ZombieProductBuildingPanel::CloseParent);
    Listen(kMainHomeBasePanelGetSingleInfoSuccess, [this](int position) {
        if (position == posId) RefreshPanel();
    });
    // A change of ore redraws the cost rows alone. They belong to the level being bought: at level
    // 3 the costs asked for are those of level 4.
    Listen(kOnItemCountChange, [this](int itemId, int) {
        if (itemId == ToInt(EItemType::Ore))
            block.RefreshLevelUpCost(facilityData().GetConsumePropList(facilityData().Level() + 1));
    });
}

void ZombieProductBuildingPanel::OnShow() { RefreshPanel(); }

void ZombieProductBuildingPanel::CloseParent() {
    // A tab shown on its own, with no window above it, has none to close.
    if (parentUIBase) parentUIBase->CloseSelf();
}

void ZombieProductBuildingPanel::ShowCapacities(const char* block, int level) {
    const auto& facility = facilityData();
    // The capacity is 0 when the position does not hold the facility's building, and the block is
    // hidden then; its labels are still written.
    const int capacity = facility.GetMaxCapacity(level);
    SetActive(block, capacity > 0);
    SetText(Format("{0}/capacityLabel", block), Format("建筑容量上限:{0}", capacity));
    SetText(Format("{0}/trainingLabel", block), Format("最大训练上限:{0}", facility.GetMaxTrainingCount(level)));
}

void ZombieProductBuildingPanel::RefreshPanel() {
    if (IsDestroy()) return;
    const auto& facility = facilityData();
    const int level = facility.Level();
    ShowCapacities("curLevelContent", level);
    ShowCapacities("nextLevelContent", level + 1);
    // Without a capacity (the facility not built yet) both level blocks hide, so the panel says what it will show.
    SetActive("emptyTip", facility.GetMaxCapacity(level) < 1);
    // Both values are for the target level, one above the current. Without the building the time
    // is -1 and the cost list is absent, which the block has to accept.
    block.Refresh(facility.GetUpgradeTimeConsume(level + 1), facility.GetConsumePropList(level + 1), true);
    const bool top = facility.IsTopLevel();
    SetActive("levelUpContent", !top);
    // Must stay after the ShowCapacities calls, which set the same block: at the top level it
    // hides the next level whatever they chose.
    SetActive("nextLevelContent", !top);
    SetActive("maxLevelTip", top);
    // Comes last, once the costs are set and the block is shown or hidden.
    block.RebuildCostLayout();
}

// --- The training tab ---

ZombieProductionFacilityData& ZombieProductTrainningPanel::facilityData() const {
    return Facilities().GetZombieProductionFacilityDataByPosId(posId);
}

ZombieTestSubjectData* ZombieProductTrainningPanel::Selected() const {
    // Null while the selected id matches no kind, such as the initial 0, so the methods here check
    // it before use. The kind belongs to the barracks data, not to this tab.
    return ZombiesBrracksMananger::Instance().GetZombieTestSubjectData(curSeletedSubjectId);
}

void ZombieProductTrainningPanel::OnInit(const Args& args) { posId = PositionArg(args); }

void ZombieProductTrainningPanel::OnLoadComplete() {
    BindClick("operationContent/btnSub", &ZombieProductTrainningPanel::OnClickSubBtn);
    BindClick("operationContent/btnAdd", &ZombieProductTrainningPanel::OnClickAddBtn);
    BindClick("operationContent/trainningBtn", &ZombieProductTrainningPanel::OnClickTrainningBtn);
    BindClick("operationContent/accelerateBtn", &ZombieProductTrainningPanel::OnClickAccelerateBtn);
    // Dragging reaches OnSliderValueChange; the tab's own writes use SetValueWithoutNotify and do
    // not come back through it.
    Get<Slider>("operationContent/operateSlider")
        ->onValueChanged.Add({this, &ZombieProductTrainningPanel::OnSliderValueChange});
    // Ore changes neither the count nor the time, so only the cost is redrawn.
    Listen(kOnItemCountChange, [this](int itemId, int) {
        if (itemId == ToInt(EItemType::Ore)) RefreshCost();
    });
    auto& guide = GuideManager::Instance();
    // The guide is tied to OnGuideTrainning, not to the button's click handler, so its order skips
    // the cost check and is marked as a guide order for the server.
    guide.RegistGuideNode(EGuideID::SLG_1060080, Get("operationContent/trainningBtn"),
                          {this, &ZombieProductTrainningPanel::OnGuideTrainning});
    // Two guide steps point at the same button and run the same action.
    for (const EGuideID step : {EGuideID::SLG_1070020, EGuideID::SLG_1080050})
        guide.RegistGuideNode(step, Get("operationContent/accelerateBtn"),
                              {this, &ZombieProductTrainningPanel::OnClickAccelerateBtn});
    guide.TryStartGuide(false);
}

void ZombieProductTrainningPanel::OnShow() {
    // Its SetSelectId: the record's m_SelectMonsterId, else the first kind.
    const int selected = facilityData().SelectMonsterId();
    const auto& all = ZombiesBrracksMananger::Instance().GetAllZombieTestSubjectDataList();
    // An id of 0 means the server named no selection. With no kinds at all the id stays as it was,
    // and RefreshPanel stops at its null check.
    if (selected != 0) {
        curSeletedSubjectId = selected;
    } else if (!all.empty()) {
        curSeletedSubjectId = all.front()->MonsterId();
    }
    // Needs the selected id from above, and must come before RefreshPanel, which draws the count
    // it sets.
    SetIsMaxTrainningNum();
    RefreshPanel();
}

void ZombieProductTrainningPanel::SetIsMaxTrainningNum() {
    // During a guide the count starts at the most that can be ordered, so the train button works
    // without touching the slider. Otherwise the count is left alone.
    if (GuideManager::Instance().IsGuiding()) curSelectNum = facilityData().GetCanProducCount(curSeletedSubjectId);
}

void ZombieProductTrainningPanel::OnClickSubBtn() { ChangeCount(curSelectNum - 1); }

void ZombieProductTrainningPanel::OnClickAddBtn() { ChangeCount(curSelectNum + 1); }

void ZombieProductTrainningPanel::OnSliderValueChange(float value) {
    // The cast drops the fraction: 7.9 counts as 7. The slider is not written back, as it is the
    // source of the value.
    curSelectNum = static_cast<int>(value);
    RefreshCount();
}

void ZombieProductTrainningPanel::OnClickCategorizeItem(int monsterId, const ZombieTestSubjectPtr&) {
    // The full redraw also passes the new id to the cells, which moves the highlight along with
    // the labels, limit and cost.
    curSeletedSubjectId = monsterId;
    RefreshPanel();
}

void ZombieProductTrainningPanel::OnClickTrainningBtn() { Train(false); }

void ZombieProductTrainningPanel::OnGuideTrainning() { Train(true); }

void ZombieProductTrainningPanel::OnClickAccelerateBtn() {
    const auto* kind = Selected();
    // Before a kind is selected there is no training to speed up.
    if (!kind) return;
    // The end time, position and kind identify the training to shorten; the outcome comes back
    // through OnAccelerateCallback.
    MainHomeBasePanelManager::OpenSpeedUpPopForTrainMonster(kind->TrainingEndTime(), {posId, kind->MonsterId()},
                                                            {this, &ZombieProductTrainningPanel::OnAccelerateCallback});
}

void ZombieProductTrainningPanel::RefreshPanel() {
    const auto* kind = Selected();
    // Also reached after a wait, when the tab may be gone, so it checks before touching widgets.
    if (IsDestroy() || !kind) return;
    auto& facility = facilityData();
    // The cell list has no step of its own for a new cell, so each show sets the click action again: the same one.
    kinds.Show(facility.GetAllMonsterInfo(), [this](ZombieCategorizeItem& cell, const ZombieTestSubjectPtr& row) {
        cell.SetItemData(row);
        cell.SetSelectBg(curSeletedSubjectId);
        cell.SetTrainningEndTime(CategorizeType::Train);
        cell.SetActionCallBack({this, &ZombieProductTrainningPanel::OnClickCategorizeItem});
    });
    SetText("trainningLabel",
            Format("训练中:{0}/{1}", kind->CurrentTrainningNum(), facility.GetMaxTrainingCount(facility.Level())));
    // An end time of 0 means nothing of this kind is in training, so there is nothing to speed up.
    SetInteractable("operationContent/accelerateBtn", kind->TrainingEndTime() > 0);
    const int most = facility.GetCanProducCount(curSeletedSubjectId);
    auto slider = Get<Slider>("operationContent/operateSlider");
    // A slider's range cannot end below its start: a negative count leaves it empty.
    slider->SetRange(0, static_cast<float>(std::max(0, most)));
    // Written without notifying, so OnSliderValueChange does not run from here and the labels are
    // refreshed once, just below.
    slider->SetValueWithoutNotify(static_cast<float>(curSelectNum));
    RefreshCount();
    // Follows RefreshCount, which fills the cost slots whose layout is rebuilt.
    RebuildCostSlotsLayout(*this, "operationContent/costContent");
}

void ZombieProductTrainningPanel::RefreshCount() {
    const auto* kind = Selected();
    if (!kind) return;
    SetText("operationContent/numLabel",
            Format("{0} / {1}", curSelectNum, facilityData().GetCanProducCount(curSeletedSubjectId)));
    SetText("operationContent/timeLabel", kind->GetTrainningTimeStrByNum(curSelectNum));
    RefreshCost();
}

void ZombieProductTrainningPanel::RefreshCost() {
    if (!Selected()) return;
    // The list is this method's own copy of the price for one monster, so scaling it does not
    // touch the tables. At 20 ore each, a count of 5 shows 100.
    auto costs = ZombieProductionFacilityData::GetTrainningConsumePropList(curSeletedSubjectId);
    if (costs) {
        for (auto& cost : *costs) cost.count *= curSelectNum;
    }
    // The first cost kept here is what Train checks before a player's order, so RefreshCost has to
    // run after a change of count, kind or ore.
    if (auto first = ShowCostSlots(*this, "operationContent/costContent", costs)) firstCost = first;
}

void ZombieProductTrainningPanel::ChangeCount(int count) {
    // Keeps the count within what may be ordered: with a limit of 30, -1 becomes 0 and 31 becomes
    // 30. The limit is read anew, since troops in training lower it.
    curSelectNum = count < 0 ? 0 : std::min(count, facilityData().GetCanProducCount(curSeletedSubjectId));
    Get<Slider>("operationContent/operateSlider")->SetValueWithoutNotify(static_cast<float>(curSelectNum));
    RefreshCount();
}

Task<> ZombieProductTrainningPanel::Train(bool fromGuide) {
    const auto* kind = Selected();
    // The checks run from the kind to the count to the cost, and the first one that fails ends the
    // order before a request is sent.
    if (!kind || !kind->IsUnLock()) co_return ViewHelper::showTipView("僵尸未解锁", 1);
    if (curSelectNum < 1) co_return ViewHelper::showTipView(LanguageManager::Instance().GetText(kChooseACount), 1);
    if (!fromGuide && !HasFirstCost(firstCost)) co_return;
    // The kind pointer is not used beyond this wait; RefreshPanel looks the kind up again and
    // checks that the tab still exists.
    co_await Facilities().ReqStartTrainMonster(curSelectNum, posId, curSeletedSubjectId, fromGuide);
    // Cleared before the redraw, so slider, labels and cost all start again from an empty choice.
    curSelectNum = 0;
    RefreshPanel();
}

Task<> ZombieProductTrainningPanel::OnAccelerateCallback(bool ok) {
    if (!ok) co_return;
    // Fetched before anything is redrawn, so that the window's total and this tab both read the
    // counts after the speed-up.
    co_await Facilities().ReqGetTrainMonsterBuild(posId);
    // The tab can be closed while the request is under way.
    if (IsDestroy()) co_return;
    // The finished troops leave training: the window's total follows them.
    if (const auto window = parentUIBase.As<ZombieProductMainView>()) window->RefreshTotalTrainningCount();
    RefreshPanel();
}

}  // namespace wk
