#include "activities/lottery/doom_turntable_view.h"

#include <charconv>

#include "activities/lottery/lucky_turntable_manager.h"
#include "activities/lottery/turntable_countdown.h"
#include "core/format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

/// Each completed round fills this much of the track.
constexpr float kRoundWidth = 180;
constexpr float kTrackHeight = 10;
constexpr int kFinalRing = 4;
/// The final big reward's count is set smaller than the other cells'.
constexpr int kLastRewardCountSize = 20;
constexpr const char* kSkipToggle = "Win/skipAnimToggle";
constexpr const char* kRings = "Win/Turntable";
constexpr const char* kRingPictures = "Win/turntableImg";
constexpr const char* kTrack = "Win/totalRewardsBox/Layout/Floor";

}  // namespace

int ExtractLastNumber(std::string_view name) {
    size_t start = name.size();
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
    int number = -1;
    if (start == name.size() ||
        std::from_chars(name.data() + start, name.data() + name.size(), number).ec != std::errc{}) {
        return -1;
    }
    return number;
}

// A cell left without an item names no reward row (getID 0). Its item widget is a node of the cell, so the cell has no
// OnDestroy of its own.
void DoomTurntableItemView::updateView() {
    if (!itemData) return;  // a cell beyond the wheel's slots has no item
    SetActive("isSelect", itemData->getIsSelected());
    SetActive("isGrade", itemData->GetIsGrandPrizeInDoom());
    const auto prop = itemData->getPropInfo();
    if (!prop) return;  // a reward with no item row shows nothing, so its count needs no size either
    if (!propItemView) propItemView = GetWidget<PropItem>("PropItem");
    propItemView->isEffectOpen = false;
    propItemView->SetData(prop->propID, prop->count, "");
    propItemView->SetMaskType(EPropItemMaskType::Custom, {PropItem::EImgResType::Frame, PropItem::EImgResType::Icon});
    if (itemData->GetIsLastReward()) propItemView->SetContentSize(kLastRewardCountSize);
}

void DoomTurntableView::OnInit(const Args& /*args*/) {
    viewData = LuckyTurntableManager::Instance().getViewDataByFuncType(EFuncType::DoomTurntable);
}

void DoomTurntableView::OnLoadComplete() {
    InitToAddList();
    initItemsView();
    AddEvent();
    InitBtn();
    InitUI();
    InitTimer();
}

void DoomTurntableView::initItemsView() {
    if (!viewData || viewData->getDataList().empty()) return;
    for (const Ref<Node>& cell : m_DoomItemList) M_DoomItemViewList.push_back(GetWidget<DoomTurntableItemView>(cell));
    UpdateItemViewList();
}

// The window's listeners end with it, so there is no removing step of its own.
void DoomTurntableView::AddEvent() {
    Listen(kGetLuckyTurntableInfoSuccess, &DoomTurntableView::onGetInfoSuccess);
    Listen(kLuckyTurntableSeleteRewardSuccess, &DoomTurntableView::onGetInfoSeleteSuccess);
    Listen(kDoomAnimPlayFinish, &DoomTurntableView::OnFinishRollAnim);
    Listen(kLobbyIconTimeEnd, &DoomTurntableView::OnIconTimeEnd);
}

void DoomTurntableView::InitUI() {
    // Without the turntable's data the window closes as it shows.
    if (viewData) SetText("Win/titleBg/titlleText", viewData->GetTitle());
}

void DoomTurntableView::InitTimer() {
    if (!viewData) return;  // the window closes as it shows
    Get<Toggle>(kSkipToggle)->SetIsOnWithoutNotify(viewData->IsSkipAnim);
    // The clock's end waits for the whole draw, its last blink included, not for the sweep alone: a window closed
    // between a ring's stop and its blink would cut the draw short.
    WaitWhileBusy([this] { return isLuckyIng; }, kDoomAnimPlayFinish);
    // The countdown is the window's OnTimer: it writes the time left each second and closes the window at the end. A
    // turntable that is not open closes the window as it shows, so it needs no clock.
    if (viewData->isOpen()) ShowTurntableCountdown(*this, viewData, [this] { CloseWhenIdle(); });
}

void DoomTurntableView::onGetInfoSuccess(int turntableId) {
    if (viewData && turntableId == viewData->getCurTurntableID()) UpdateView();
}

void DoomTurntableView::onGetInfoSeleteSuccess(int turntableId) {
    if (!viewData || turntableId != viewData->getCurTurntableID()) return;
    UpdateItemViewList();
    UpdateView();
}

void DoomTurntableView::OnFinishRollAnim() {
    if (isExpried) Expire();
}

/// The icon's end waits for a draw under way; the icon goes with the window.
void DoomTurntableView::OnIconTimeEnd(EFuncType function) {
    if (function != EFuncType::DoomTurntable) return;
    isExpried = true;
    if (!isLuckyIng) Expire();
}

void DoomTurntableView::Expire() {
    CloseSelf();
    LobbyIconListManager::Instance().setIsEffective(EFuncType::DoomTurntable, false);
}

/// The accumulated-reward slots, then the wheel's cells ring by ring.
void DoomTurntableView::InitToAddList() {
    for (int i = 1; i <= kTotalCount; ++i) {
        m_TotalItemGoList.push_back(Get(Format("Win/totalRewardsBox/Layout/totalItem{0}", i)));
        m_TotalItemViewList.push_back(GetWidget<LuckyTurntableTotalItemView>(m_TotalItemGoList.back()));
    }
    for (const Ref<Node>& ring : Get(kRings)->Children()) {
        for (const Ref<Node>& cell : ring->Children()) m_DoomItemList.push_back(cell);
    }
}

void DoomTurntableView::OnShow() {
    if (viewData && viewData->isOpen()) return UpdateView();
    ViewHelper::showTipView("暂未开放", 1.0f);
    CloseSelf();
}

/// The window's listeners end with it, which is its RemoveEvent.
void DoomTurntableView::OnDestroy() {
    // A window that goes while a draw is under way still shows what was drawn, and frees the turntable.
    if (isLuckyIng) onItemsAniComplete();
    ClearList();
}

void DoomTurntableView::ClearList() {
    m_TotalItemGoList.clear();
    m_TotalItemViewList.clear();
    m_DoomItemList.clear();
    M_DoomItemViewList.clear();
    m_OneCostItem = m_MultCostItem = nullptr;
}

void DoomTurntableView::InitBtn() {
    BindClick("btnMask", &DoomTurntableView::CloseNowPage);
    BindClick("Win/btnReturn", &DoomTurntableView::CloseNowPage);
    BindClick("Win/btnInfo", &DoomTurntableView::onBtnInfo);
    BindClick("Win/btnGet", &DoomTurntableView::onBtnGet);
    BindClick("Win/btnGetMult", &DoomTurntableView::OnGetMultLucky);
    // The big-reward choice ("btnSet") stands in the window's panel beside the draw buttons, so it moves with them.
    BindClick("Win/btnSet", &DoomTurntableView::OnSet);
    SetActive(
        "Win/btnSet",
        viewData && !LuckyTurntableManager::getReplaceRewardByTurntableID(viewData->getCurTurntableID(), 0).empty());
    BindToggle(kSkipToggle, &DoomTurntableView::OnSkipAnimChange);
}

// Before the turntable's data there are no rules to show.
void DoomTurntableView::onBtnInfo() {
    if (!isLuckyIng && viewData) UIManager::OpenWindow(WindowModel::LuckyTurntableTipView, {viewData});
}

void DoomTurntableView::onBtnGet() {
    const auto* single = viewData ? viewData->getRisingPrice() : nullptr;
    if (single && !isLuckyIng) Draw(*single, 1, single->ValueOr(TurntablePrice::kSingleCount, 0));
}

void DoomTurntableView::OnGetMultLucky() {
    const auto* mult = viewData ? viewData->getMultRisingPrice() : nullptr;
    if (mult && !isLuckyIng)
        Draw(*mult, mult->ValueOr(TurntablePrice::kMultDraws, 0), mult->ValueOr(TurntablePrice::kMultTotal, 0));
}

// Before the turntable's data the toggle has no turntable to set.
void DoomTurntableView::OnSkipAnimChange(bool skip) {
    if (viewData) viewData->IsSkipAnim = skip;
}

void DoomTurntableView::OnSet() { UIManager::OpenWindow(WindowModel::LuckyTurntableSelectView, {viewData}); }

void DoomTurntableView::Draw(const Configs::Array<int>& price, int count, int costCount) {
    LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(
        price.ValueOr(TurntablePrice::kItem, 0), costCount,
        {this, [this, count] { TryLuckyFor(viewData, *this, {this, &DoomTurntableView::OnDrawn}, count); }},
        {this, [this] { CloseSelf(); }});
}

void DoomTurntableView::UpdateView() {
    UpdateReward();
    // Cells hold copies of their items, so a redraw binds them to the current list first.
    UpdateItemViewList();
    updateItemsView();
    updateGetBtnView();
    UpdateTurntableImg();
}

void DoomTurntableView::UpdateReward() {
    if (!viewData) return;
    OnUpdateTotalList();
    SetText("Win/totalRewardsBox/CountBox/totalTurnText", viewData->GetSequenceAccumulateRound());
    OnUpdateProgressWidth();
}

void DoomTurntableView::OnUpdateTotalList() {
    LuckyTurntableTotalItemView::ShowAll(m_TotalItemViewList, viewData, [this] { UpdateReward(); });
}

void DoomTurntableView::OnUpdateProgressWidth() {
    const float track = std::trunc(RectTransform::Of(*Get(kTrack)).Size().x);
    Get<RectTransform>(std::string(kTrack) + "/totalRewardProgress")
        ->SetSize({std::min(kRoundWidth * viewData->GetSequenceAccumulateRound(), track), kTrackHeight});
}

/// Cell i shows slot i of the wheel, rings in order; the big-reward choice may have changed the final cell.
void DoomTurntableView::UpdateItemViewList() {
    const auto& slots = viewData->getDataList();
    for (int i = 0; i < std::ssize(M_DoomItemViewList); ++i) {
        // A list shorter than the wheel leaves its last cells as they were.
        if (i < std::ssize(slots)) M_DoomItemViewList[i]->UpdateData(slots[i]);
    }
}

void DoomTurntableView::updateItemsView() {
    for (const auto& cell : M_DoomItemViewList) cell->updateView();
}

void DoomTurntableView::updateGetBtnView() {
    if (!viewData->isOpen()) return SetActive("Win/btnGet", false);
    SetActive("Win/btnGet", true);
    if (const auto* single = viewData->getRisingPrice()) {
        const int count = single->ValueOr(TurntablePrice::kSingleCount, 0);
        if (!m_OneCostItem) m_OneCostItem = GetWidget<CostItem>("Win/btnGet/CostItem");
        m_OneCostItem->SetItemAndText(single->ValueOr(TurntablePrice::kItem, 0), "X" + std::to_string(count));
        SetText("Win/btnGet/btnGetText", count < 1 ? "免费抽奖" : "抽一次");
        SetActive("Win/btnGet/CostItem", count >= 1);
    }
    if (const auto* mult = viewData->getMultRisingPrice()) {
        if (!m_MultCostItem) m_MultCostItem = GetWidget<CostItem>("Win/btnGetMult/multCost");
        m_MultCostItem->SetItemAndText(mult->ValueOr(TurntablePrice::kItem, 0),
                                       "X" + std::to_string(mult->ValueOr(TurntablePrice::kMultTotal, 0)));
    }
}

void DoomTurntableView::UpdateTurntableImg() {
    const Ref<Node> pictures = Get(kRingPictures);
    for (int ring = 1; ring <= pictures->ChildCount(); ++ring) {
        pictures->GetChild(ring - 1)->SetActive(ring == viewData->GetSequenceCurrentRound());
    }
}

void DoomTurntableView::CloseNowPage() {
    if (!isLuckyIng) CloseSelf();
}

void DoomTurntableView::OnDrawn(bool ok, const std::vector<int>& /*drawnIds*/) {
    if (!ok || !viewData) return;  // the answer may be handed in before the turntable's data came
    isLuckyIng = true;
    if (viewData->isLastDraw()) return onItemsAniComplete();
    showDrawAni(Get<Toggle>(kSkipToggle)->IsOn());
}

/// Each record of the draw lights its ring, from where the previous one stopped; the final reward only blinks.
Task<> DoomTurntableView::showDrawAni(bool isSkip) {
    const std::vector<md::SequenceBigRewardDrawData> records = viewData->GetSequenceBigRewardList();
    // A draw without records has nothing to sweep: it completes at once, freeing the turntable and refreshing it.
    if (isSkip || records.empty()) {
        onItemsAniComplete();
        co_return;
    }
    int lastStop = 0;
    for (const auto& record : records) {
        viewData->SetSequenceCurrentRound(record.round());
        UpdateTurntableImg();
        const int result = getResultItemIndexByID(record.id());
        if (record.round() != kFinalRing) {
            std::vector<int> path = sweep.Path(getNoHadDrawItemIndexs(), lastStop, result);
            if (!path.empty()) lastStop = path.back();
            co_await sweep.Run(this, std::move(path), {this, &DoomTurntableView::updateItemsAni});
        }
        // A prize on none of the cells has no cell to blink.
        if (result >= 0) co_await BlinkItem(result);
        if (IsDestroy()) co_return;  // a window closed mid-draw has completed the draw as it went
    }
    onItemsAniComplete();
}

/// Every doom blink is two in a second and a half, so the count and the duration are the sweep's constants, not
/// arguments.
Task<> DoomTurntableView::BlinkItem(int index) {
    co_await HighlightSweep::Blink(this, viewData, index, {this, [this, index] {
                                                               UpdateItemViewList();
                                                               // The cells go with the window.
                                                               if (index < std::ssize(M_DoomItemViewList))
                                                                   M_DoomItemViewList[index]->updateView();
                                                           }});
}

/// The current ring's cells: its first cell's name carries its place among all the cells.
std::vector<int> DoomTurntableView::getNoHadDrawItemIndexs() const {
    std::vector<int> ring;
    const Ref<Node> rings = Get(kRings);
    const int current = viewData->GetSequenceCurrentRound();
    // A round the window has no ring for, or a ring whose first cell is not numbered, has no cells to sweep: the draw
    // then only blinks its cell and completes, instead of lighting cells that do not exist.
    if (current < 1 || current > rings->ChildCount()) return ring;
    const Ref<Node> node = rings->GetChild(current - 1);
    if (node->ChildCount() == 0) return ring;
    const int start = ExtractLastNumber(node->GetChild(0)->Name()) - 1;
    if (start < 0) return ring;
    for (int i = 0; i < node->ChildCount(); ++i) ring.push_back(start + i);
    return ring;
}

int DoomTurntableView::getResultItemIndexByID(int id) const { return SlotIndexOf(M_DoomItemViewList, id); }

void DoomTurntableView::updateItemsAni(int targetIndex) {
    if (!viewData || !sweep.Light(*viewData, targetIndex)) return;  // the slot lit already needs no redraw
    UpdateItemViewList();
    updateItemsView();
}

void DoomTurntableView::onItemsAniComplete() {
    // A draw starts only with the turntable's data, which the window keeps until it goes: this guards a stray call.
    if (!viewData) return;
    sweep.End(*viewData);
    isLuckyIng = false;
    EventDispatcher::Fire(kDoomAnimPlayFinish);
}

}  // namespace wk
