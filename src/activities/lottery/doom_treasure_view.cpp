#include "activities/lottery/doom_treasure_view.h"

#include "activities/lottery/lucky_turntable_manager.h"
#include "activities/lottery/lucky_turntable_view.h"
#include "activities/lottery/turntable_countdown.h"
#include "config/tables/turntable_reward_content.h"
#include "core/app_events.h"
#include "engine/ui/toggle.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "ui/controls/model_rt_item.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr const char* kSkipToggle = "Win/skipAnimToggle";
constexpr const char* kCells = "Win/treasure/box_big";
constexpr const char* kPictures = "Win/treasure/bigReward";
/// A single-draw entry holds its item and amount here.
constexpr int kCostItem = 1, kCostCount = 2;
/// A big reward of this show type is a model, on the fourth child of the big-reward node.
constexpr int kModelShowType = 4;
constexpr int kModelImage = 3;
/// The model is seen face on from in front of the stage, which lies towards -z.
constexpr Vec3 kModelCameraPos{0, 1.2f, -3};
constexpr float kModelCameraSize = 1.4f;
constexpr int kModelTexture = 1024;
/// A figure, a unit tall, raised to the camera's height and grown to fill most of the square.
constexpr ModelRTItem::ShowModelInfo kModelStand{.showPos = {0, 1.2f, 0}, .showScale = Vec3(1.7f)};

LuckyTurntableManager& Manager() { return LuckyTurntableManager::Instance(); }

}  // namespace

// --- Cells and tabs ----------------------------------------------------------------------------------------------

// A cell left without an item names no reward row (getID 0), counts as not drawn and leads nowhere. Its item widget is
// a node of the cell, so neither the cell nor a tab has an OnDestroy of its own.
void DoomTreasureItemView::updateView(const LuckyTurntableData* viewData) {
    if (!itemData) return;  // a cell beyond a short treasure, hidden
    SetActive("isSelect", itemData->getIsSelected());
    SetActive("isHadDraw", itemData->getisHadDraw());
    SetActive("bigrewardBox", itemData->GetIsGrandPrize() && !itemData->getisHadDraw());
    if (!propItemView) {
        propItemView = GetWidget<PropItem>("PropItem");
        propItemView->SetImgFrameVisible(false);
    }
    const auto prop = itemData->getPropInfo();
    if (!prop) return;
    propItemView->isEffectOpen = false;
    propItemView->SetData(prop->propID, prop->count, "");
    // While a draw runs the big reward shows its tip like any item; the redraw after the draw restores the jump.
    if (itemData->GetIsGrandPrize() && (!viewData || !viewData->isAnim)) {
        propItemView->SetClickData(false, {this, &DoomTreasureItemView::OnClickGrandPrize});
    } else {
        propItemView->SetClickData(true);
    }
}

void DoomTreasureItemView::OnClickGrandPrize(PropItem& /*item*/) {
    if (itemData && itemData->getGotoId() > 0) ViewHelper::jumpTo(itemData->getGotoId(), true);
}

void DoomtreasureSelectItem::OnInit() {
    BindClick("", [this] {  // its OnButtonClicked
        // A tab is tapped only once it holds a treasure; an unset handler does nothing by itself.
        if (itemData) mClickHandler(itemData->getCurTurntableID(), false);
    });
}

void DoomtreasureSelectItem::SetItemData(const LuckyTurntableDataPtr& data, int /*index*/) {
    itemData = data;
    if (!data) return;  // an empty entry of the open list has no title to show
    SetText("text", data->GetTitle());
    SetActive("rectSelect", data->IsSelect);
}

// --- The window --------------------------------------------------------------------------------------------------

void DoomTreasureView::OnInit(const Args& args) {
    if (!args.empty()) nowEfType = TurntableFunctionArg(args);
}

void DoomTreasureView::OnLoadComplete() {
    AddEvent();
    OnTabClick(Manager().GetOpenListFirstIDByFunctionID(nowEfType), false);
    InitBtn();
}

void DoomTreasureView::OnShow() {
    if (viewData && viewData->isOpen()) return UpdateAll();
    ViewHelper::showTipView("暂未开放", 1.0f);
}

/// The lobby's dot of the function stays lit until its window is first seen and put away.
void DoomTreasureView::OnHide() {
    if (viewData) Manager().ClearEntranceRed(viewData->getCurFunctionID());
}

/// The listeners end with the window (its RemoveEvent).
void DoomTreasureView::OnDestroy() {
    // A window that goes while a draw is under way still shows what was drawn, and frees the treasure.
    if (isAnim) onItemsAniComplete();
    rtItem = nullptr;
    if (recentlyTimerID > 0) StopTimer(std::exchange(recentlyTimerID, 0));
    m_DoomItemList.clear();
    M_DoomItemScriptList.clear();
    m_OneCostItem = nullptr;
}

// The window's listeners end with it, so there is no removing step of its own.
void DoomTreasureView::AddEvent() {
    Listen(kDoomTreasureAnimPlayFinish, &DoomTreasureView::ShouldToClosePage);
    Listen(kGetLuckyTurntableInfoSuccess, &DoomTreasureView::onGetInfoSuccess);
    Listen(kLobbyIconTimeEnd, &DoomTreasureView::OnIconTimeEnd);
    Listen(kOnOvernight, &DoomTreasureView::GetOverNightData);
}

void DoomTreasureView::ShouldToClosePage() {
    if (isShouldClose) CloseSelf();
}

/// The window serves either treasure's function, so it tells its own end from the icon's itself.
void DoomTreasureView::OnIconTimeEnd(EFuncType function) {
    if (function != nowEfType) return;
    isShouldClose = true;
    LobbyIconListManager::Instance().setIsEffective(function, false);
    if (!isAnim) CloseSelf();
}

void DoomTreasureView::GetOverNightData() {
    if (viewData) Manager().GetOpenLuckyList({}, false, viewData->getCurFunctionID());
}

void DoomTreasureView::InitBtn() {
    BindClick("btnMask", &DoomTreasureView::CloseNowPage);
    BindClick("Win/btnReturn", &DoomTreasureView::CloseNowPage);
    BindClick("Win/btnInfo", &DoomTreasureView::onBtnInfo);
    BindClick("Win/btnGet", &DoomTreasureView::onBtnGet);
    BindToggle(kSkipToggle, &DoomTreasureView::OnSkipAnimChange);
}

// Before any treasure is shown there are no rules to show.
void DoomTreasureView::onBtnInfo() {
    if (!isAnim && viewData) UIManager::OpenWindow(WindowModel::LuckyTurntableTipView, {viewData});
}

// Before any treasure is shown the toggle has no treasure to set.
void DoomTreasureView::OnSkipAnimChange(bool skip) {
    if (viewData) viewData->IsSkipAnim = skip;
}

void DoomTreasureView::OnTabClick(int turntableId, bool force) {
    if (turntableId == 0 || isAnim || (turntableId == nowCurPageTurntableID && !force)) return;
    const auto data = Manager().GetOpenManyViewDataByTurntableID(turntableId);
    if (!data) return;
    nowCurPageTurntableID = turntableId;
    viewData = data;
    viewData->IsSelect = true;
    Manager().setLuckyTurnableSelected(turntableId);
    UpdateTabList();
    UpdateAll();
}

/// The tab list's cells, which the list makes as it needs them (its InitList and OnGetTabItemByIndex).
/// The tabs are those of the shown treasure's function rather than of `nowEfType`: a reply may switch the window to a
/// treasure of the other doom function, and its tabs then count and show that function's treasures alike.
void DoomTreasureView::UpdateTabList() {
    tabList.Show(Manager().GetOpenManyListByFunctionID(viewData->getCurFunctionID()),
                 [this](DoomtreasureSelectItem& tab, const LuckyTurntableDataPtr& data) {
                     tab.SetClickCallBack({this, &DoomTreasureView::OnTabClick});
                     tab.SetItemData(data, tab.Index());
                 });
}

void DoomTreasureView::UpdateAll() {
    UpdateRecentlyTimer();
    UpdateOneGetBtn();
    UpdateItemView();
    UpdateItemsView();
    UpdateTitalText();
    UpdateSkipText();
    UpdateBigReward();
}

void DoomTreasureView::UpdateTitalText() { SetText("Win/titleBg/titlleText", viewData->GetTitle()); }

void DoomTreasureView::UpdateSkipText() { Get<Toggle>(kSkipToggle)->SetIsOnWithoutNotify(viewData->IsSkipAnim); }

void DoomTreasureView::UpdateRecentlyTimer() {
    if (recentlyTimerID > 0) StopTimer(std::exchange(recentlyTimerID, 0));
    recentlyTime = Manager().GetOpenListRecentlyTime(viewData->getCurFunctionID());
    recentlyTimerID = StartTimer(0, &DoomTreasureView::OnRecentlyTimer, true, 1.0f);
}

/// At the earliest end of the function's treasures the list is asked for once; its replies redraw the window.
void DoomTreasureView::OnRecentlyTimer() {
    // Without an open treasure there is no end to wait for; asking every second would flood the server.
    if (viewData && recentlyTime > 0 && ServerManager::ServerTime() >= recentlyTime && !isAnim) {
        StopTimer(std::exchange(recentlyTimerID, 0));
        Manager().GetOpenLuckyList({}, false, viewData->getCurFunctionID());
    }
    // The treasures of a function end one by one: the window stays open for the next.
    ShowTurntableTimeLeft(*this, viewData.get());
}

void DoomTreasureView::UpdateOneGetBtn() {
    if (!viewData->isOpen()) return SetActive("Win/btnGet", false);
    SetActive("Win/gettedText", viewData->isGetAllDraw());
    SetActive("Win/btnGet", !viewData->isGetAllDraw());
    if (const auto* price = viewData->getRisingPrice()) {
        if (!m_OneCostItem) m_OneCostItem = GetWidget<CostItem>("Win/btnGet/CostItem");
        m_OneCostItem->SetItemAndText(price->ValueOr(kCostItem, 0),
                                      "X" + std::to_string(price->ValueOr(kCostCount, 0)));
    }
}

/// Cell i shows slot i of the shown treasure; cells beyond a short list stay hidden.
void DoomTreasureView::UpdateItemView() {
    if (m_DoomItemList.empty()) {
        m_DoomItemList = Get(kCells)->Children();
        for (const Ref<Node>& cell : m_DoomItemList)
            M_DoomItemScriptList.push_back(GetWidget<DoomTreasureItemView>(cell));
    }
    const auto& slots = viewData->getDataList();
    for (int i = 0; i < std::ssize(M_DoomItemScriptList); ++i) {
        M_DoomItemScriptList[i]->SetActive(i < std::ssize(slots));
        if (i < std::ssize(slots)) M_DoomItemScriptList[i]->SetData(slots[i]);
    }
}

void DoomTreasureView::UpdateItemsView() {
    for (const auto& cell : M_DoomItemScriptList) cell->updateView(viewData.get());
}

void DoomTreasureView::UpdateBigReward() {
    const auto* big = viewData->getBigReward();
    if (!big) return;
    const Ref<Node> pictures = Get(kPictures);
    for (const Ref<Node>& picture : pictures->Children()) picture->SetActive(false);
    const auto& row = big->Row();
    if (row.ShowType == kModelShowType) return ShowBigRewardModel(pictures->GetChild(kModelImage), row.ShowModel);
    // A show type the node has no child for has no picture to show.
    if (row.ShowType < 1 || row.ShowType > pictures->ChildCount()) return;
    // The picture shows once it has loaded; a row without one leaves the place empty rather than a blank image.
    SetSprite(pictures->GetChild(row.ShowType - 1), row.ShowPicture, {.hideUntilLoaded = true});
}

void DoomTreasureView::ShowBigRewardModel(const Ref<Node>& image, const std::string& model) {
    if (!rtItem) {
        rtItem = GetWidget<ModelRTItem>(image);
        rtItem->SetTextureSize(kModelTexture, kModelTexture);
        rtItem->SetCameraPos(kModelCameraPos);
        rtItem->SetCameraInfo({.camType = ModelRTItem::CamInfo::CamType::Orthographic, .value = kModelCameraSize});
        rtItem->SetShowInfo(kModelStand);
    }
    if (!model.empty()) rtItem->Show(model);
    image->SetActive(true);
}

void DoomTreasureView::CloseNowPage() {
    if (!isAnim) CloseSelf();
}

void DoomTreasureView::onBtnGet() {
    if (isAnim || !viewData) return;  // before any treasure is shown there is no price to pay
    const auto* price = viewData->getRisingPrice();
    if (!price) return;
    const LuckyTurntableDataPtr data = viewData;
    LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(
        price->ValueOr(kCostItem, 0), price->ValueOr(kCostCount, 0),
        {this, [this, data] { TryLuckyFor(data, *this, {this, &DoomTreasureView::OnDrawn}, 1); }},
        {this, [this] { CloseSelf(); }});
}

void DoomTreasureView::OnDrawn(bool ok, const std::vector<int>& drawnIds) {
    if (!ok || !viewData) return;  // the answer may be handed in before any treasure was shown
    isAnim = true;
    viewData->isAnim = true;
    // The count is still the one before this draw: seven means the last cell, which needs no search. A reply that
    // names no prize has nothing to light either.
    if (viewData->isLastDraw() || drawnIds.empty()) return onItemsAniComplete();
    showDrawAni(Get<Toggle>(kSkipToggle)->IsOn(), drawnIds.front());
}

Task<> DoomTreasureView::showDrawAni(bool isSkip, int hadDrawId) {
    if (!isSkip) {
        const int result = getResultItemIndexByID(hadDrawId);
        co_await sweep.Run(this, sweep.Path(getNoHadDrawItemIndexs(), 0, result),
                           {this, &DoomTreasureView::updateItemsAni});
        // A prize on none of the cells has no cell to blink: the draw completes after its laps.
        if (result >= 0) co_await BlinkItem(result);
        if (IsDestroy()) co_return;  // a window closed mid-draw has completed the draw as it went
    }
    onItemsAniComplete();
}

/// Every doom blink is two in a second and a half, so the count and the duration are the sweep's constants, not
/// arguments.
Task<> DoomTreasureView::BlinkItem(int itemIndex) {
    co_await HighlightSweep::Blink(this, viewData, itemIndex,
                                   {this, [this, itemIndex] {
                                        UpdateItemView();
                                        M_DoomItemScriptList[itemIndex]->updateView(viewData.get());
                                    }});
}

std::vector<int> DoomTreasureView::getNoHadDrawItemIndexs() const {
    std::vector<int> free;
    // A cell view beyond the treasure's slots holds no item, so the sweep never lights it.
    for (int i = 0; i < std::ssize(M_DoomItemScriptList); ++i) {
        if (M_DoomItemScriptList[i]->HasData() && !M_DoomItemScriptList[i]->getisHadDraw()) free.push_back(i);
    }
    return free;
}

int DoomTreasureView::getResultItemIndexByID(int id) const { return SlotIndexOf(M_DoomItemScriptList, id); }

void DoomTreasureView::updateItemsAni(int targetIndex) {
    if (!viewData || !sweep.Light(*viewData, targetIndex)) return;  // the slot lit already needs no redraw
    UpdateItemView();
    UpdateItemsView();
}

void DoomTreasureView::onItemsAniComplete() {
    // A draw starts only with the turntable's data, which the window keeps until it goes: this guards a stray call.
    if (!viewData) return;
    sweep.End(*viewData);
    isAnim = false;
    viewData->isAnim = false;
    EventDispatcher::Fire(kDoomTreasureAnimPlayFinish);
}

void DoomTreasureView::onGetInfoSuccess(int turntableId) {
    if (!viewData) return;
    // The shown treasure is shown again; one that has ended gives way to the one whose data came.
    if (Manager().IsTurntableDataInOpenList(nowCurPageTurntableID)) return OnTabClick(nowCurPageTurntableID, true);
    OnTabClick(turntableId, true);
}

}  // namespace wk
