#include "activities/lottery/smash_gold_eggs_main_view.h"

#include "activities/lottery/lucky_turntable_manager.h"
#include "activities/lottery/lucky_turntable_view.h"
#include "activities/lottery/smash_gold_eggs_manager.h"
#include "activities/lottery/turntable_countdown.h"
#include "config/enums/item_type.h"
#include "config/tables/turntable_reward_content.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/sound/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/task/waits.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "lobby/tasks/activity_task_manager.h"
#include "net/platform/platform_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

/// The window's function, and the activity whose tasks its task window lists.
constexpr EFuncType funId = EFuncType::SmashingGoldenEggs;
constexpr int activityId = 1601;
constexpr const char* task_redId = "SmashGoldEggsTask";
constexpr const char* kShort = "#FB3636";
constexpr const char* kEnough = "#36FA3C";
/// Hammers one smash costs, as the counter shows it.
constexpr int consumeItemNum = 1;
constexpr float kBarHeight = 10;
/// The logic's waits, in seconds: the hammer's swing, the grand prize's banner, the broken egg on show, and the
/// refresh effect before the next floor is asked for.
constexpr double kSwing = 0.72, kBanner = 1.2, kShowPrize = 1.0, kBeforeNextFloor = 0.1, kFloorEffect = 0.8;
/// How long a smashed egg's burst of light lasts before it goes out by itself.
constexpr float kBurst = 1.0f;
// A floor never outgrows the screen, so its egg containers stand right under the centre, with no scrolling list's
// viewport around them, and the side buttons need no node of their own to group them under "content/btns".
constexpr const char* kEggs = "content/centerContent/GoldEggsContent";
constexpr const char* kBox = "content/centerContent/centerBox";

}  // namespace

// --- One egg ---------------------------------------------------------------------------------------------------

void GoldEggItem::SetData(std::optional<LuckyTurntableItemData> item, std::optional<md::LuckyRewardPosData> pos) {
    itemData = std::move(item);
    posData = std::move(pos);
}

/// The rest of its Init: the base's `Init` has bound the slot node and the window's resource component.
void GoldEggItem::OnInit() {
    BindClick("btnClick", &GoldEggItem::OnClick);
    _propItem = GetWidget<PropItem>("breakBox/propItem");
    SetActive("hammer", false);
    SetActive("bigRewardIcon", false);
    SetActive("breakBox/rewardEff", false);
    SetActive("breakBox/bigRewardEff", false);
    RefreshBoxActive();
}

void GoldEggItem::OnDestroy() {
    clickAction = {};
    itemData.reset();
    posData.reset();
}

void GoldEggItem::RefreshBoxActive() {
    SetActive("normalBox", !posData);
    SetActive("breakBox", posData.has_value());
    // An opened egg gives its taps to the prize it shows.
    SetActive("btnClick", !posData || !posData->isopen());
}

void GoldEggItem::RefreshPropItem() {
    if (!posData) return;
    const auto* row = Configs::TurntableRewardContent().Find(posData->rewardid());
    if (!row) return;  // a position whose row the tables lack has no prize to show
    _propItem->SetData(row->RewardID, row->ItemCount);
}

void GoldEggItem::updateView() {
    RefreshBoxActive();
    RefreshPropItem();
}

/// An egg already opened keeps its prize; one the server knows but has not opened may still be smashed.
void GoldEggItem::OnClick() {
    if (posData && posData->isopen()) return;
    if (clickAction) clickAction();
}

Task<bool> GoldEggItem::PlayAnimation(bool big) {
    SoundManager::Instance().PlaySound(big ? BigEggAudio : EggAudio);
    SetActive("hammer", true);
    Get<Animator>("hammer")->Play("Swing");
    co_await Delay(kSwing, this);
    if (IsDestroy()) co_return false;  // an egg whose window closed mid-swing stops where it is
    if (big) {
        SetActive("bigRewardIcon", true);
        Get<Animator>("bigRewardIcon")->Play("bigRewardIconAnim");  // its bigRewardAnimator
        co_await Delay(kBanner, this);
        if (IsDestroy()) co_return false;
        SetActive("bigRewardIcon", false);
    }
    // The burst's particles play as it shows, so neither needs a helper (bigRewardEffHelper, rewardEffHelper).
    const char* burst = big ? "breakBox/bigRewardEff" : "breakBox/rewardEff";
    SetActive(burst, true);
    StartTimer(kBurst, [this, burst] { SetActive(burst, false); });
    SetActive("hammer", false);
    co_return true;
}

// --- The window ------------------------------------------------------------------------------------------------

void SmashGoldEggsMainView::OnInit(const Args& args) {
    if (!args.empty()) viewData = LuckyTurntableManager::Instance().getViewDataByFuncType(TurntableFunctionArg(args));
}

void SmashGoldEggsMainView::OnLoadComplete() {
    SetActive(std::string(kEggs) + "/type1", false);
    SetActive(std::string(kEggs) + "/type2", false);
    priviewRewardView = GetWidget<PropItem>(std::string(kBox) + "/priviewReward");
    nowSelectRewardView = GetWidget<PropItem>(std::string(kBox) + "/nowSelectReward");
    InitButtons();
    Listen(kGetLuckyTurntableInfoSuccess, [this](int id) {
        if (viewData && id == viewData->getCurTurntableID()) RefreshView();
    });
    Listen(kLuckyTurntableSeleteRewardSuccess, [this](int id) {
        if (viewData && id == viewData->getCurTurntableID()) RefreshView();
    });
    Listen(kOnItemCountChange, [this](int item, int) {
        if (item == ToInt(EItemType::Hammer)) RefreshHammer();
    });
    Listen(kOnShopPanelOpen, [this] { OnCloseSelf(); });
    BindRedDot("content/btns/btnTask/RedDotItem", task_redId);
    BindRedDot("content/btns/btnZhanling/RedDotItem", kSmashGoldEggsPassDot);
    // One that is not open is turned away when shown; one that runs out closes once the egg under way is broken.
    if (viewData && viewData->isOpen()) {
        ShowTurntableCountdown(
            *this, viewData, [this] { OnCloseSelf(); }, std::string(kBox) + "/title/TimeBox/timeText");
    }
    // The cumulative-reward cells totalItem1 to totalItem5, in order.
    for (int i = 1; i <= kTotalItems; ++i) {
        TotalItemObjGoList.push_back(Get(Format("content/totalRewardsBox/Layout/totalItem{0}", i)));
    }
    RefreshView();
    const Ref<RectTransform> content = Get<RectTransform>("content");
    content->SetOffsetMax(content->OffsetMax() + Vec2{0, PlatformManager::GetSafeAreaTop()});
}

void SmashGoldEggsMainView::OnShow() {
    if (!viewData || !viewData->isOpen()) {
        ViewHelper::showTipView("暂未开放", 1.0f);
        return OnCloseSelf();
    }
    WaitFor(OpenPanel(PanelModel::MainTitlePanel));
    Enter();
}

Task<> SmashGoldEggsMainView::Enter() {
    co_await SmashGoldEggsManager::Instance().OnSendGetLuckyInfoAsync(funId);
    // Closed meanwhile, the window has handed the title bar back to the lobby: it must not take it again.
    if (IsDestroy()) co_return;
    ActivityTaskManager::Instance().GetActivityTaskReq(funId, task_redId);
    EventDispatcher::Fire(kNeedRefreshCoinBar, funId);
}

void SmashGoldEggsMainView::OnDestroy() {
    // A window that goes while an egg breaks still shows its prize, and fetches the floor again.
    if (isInAnim && viewData) viewData->LuckyAniEndSmashEgg(false, {});
    for (auto& [size, eggs] : TotalItemEggsScrDic) {
        for (const auto& egg : eggs) egg->Destroy();
    }
    TotalItemEggsScrDic.clear();
    for (const auto& view : TotalItemViewScrList) view->Destroy();
    TotalItemViewScrList.clear();
    TotalItemEggsGoDic.clear();
    TotalItemObjGoList.clear();
    viewData.reset();
}

/// Every button waits while an egg is being smashed.
void SmashGoldEggsMainView::OpenIdle(WindowModel id, Args args) {
    if (!isInAnim) UIManager::OpenWindow(id, std::move(args));
}

void SmashGoldEggsMainView::InitButtons() {
    BindClick("content/Bot/btnReturn", &SmashGoldEggsMainView::OnCloseSelf);
    BindClick("content/btns/btnRank", [this] { OpenIdle(WindowModel::SmashGoldEggsRankView); });
    BindClick("content/btns/btnShop", [this] { OpenIdle(WindowModel::SmashGoldEggsShopView); });
    BindClick(std::string(kBox) + "/item/btnAddItem", [this] { OpenIdle(WindowModel::SmashGoldEggsShopView); });
    BindClick("content/btns/btnTask", [this] { OpenIdle(WindowModel::SmashGoldEggsTaskView, {activityId, viewData}); });
    BindClick("content/btns/btnZhanling", [this] { OpenIdle(WindowModel::SmashGoldBattlePassView); });
    BindClick(std::string(kBox) + "/btnLockReward",
              [this] { OpenIdle(WindowModel::LuckyTurntableSelectView, {viewData}); });
    BindClick(std::string(kBox) + "/title/btnInfo",
              [this] { OpenIdle(WindowModel::LuckyTurntableTipView, {viewData}); });
}

void SmashGoldEggsMainView::RefreshView() {
    // Without turntable data there is no floor to draw: the window turns itself away as it shows.
    if (!viewData) return;
    RefreshHammer();
    RefreshTotalRewards();
    RefreshPreview();
    RefreshBigReward();
    RefreshEggs();
    SetText(std::string(kBox) + "/title/titlleText", Format("第{0}层", viewData->GetSequenceCurrentRound()));
}

/// Short of hammers the count turns red; the tap still goes to the server, which decides.
void SmashGoldEggsMainView::RefreshHammer() {
    const int owned = LobbyPlayerDataManager::Instance().GetItemOwnNums(ToInt(EItemType::Hammer));
    SetText(std::string(kBox) + "/item/itemNum",
            Format("<color={0}>{1}</color>/{2}", owned < consumeItemNum ? kShort : kEnough, owned, consumeItemNum));
}

void SmashGoldEggsMainView::RefreshTotalRewards() {
    const auto& totals = viewData->GetTotalItemDatas();  // the data's m_TotalDatas
    if (totals.empty()) return;
    for (int i = 0; i < std::ssize(TotalItemObjGoList); ++i) {
        TotalItemObjGoList[i]->SetActive(i < std::ssize(totals));
        if (i >= std::ssize(totals)) continue;
        if (i >= std::ssize(TotalItemViewScrList)) {
            const auto view = GetWidget<LuckyTurntableTotalItemView>(TotalItemObjGoList[i]);
            view->SetTurntable(viewData);
            view->OnRefreshAll = [this] { RefreshTotalRewards(); };
            TotalItemViewScrList.push_back(view);
        }
        TotalItemViewScrList[i]->SetData(totals[i], i);
    }
    if (const auto bar = FindComponent<RectTransform>("content/totalRewardsBox/Layout/Floor/totalRewardProgress")) {
        bar->SetSize({viewData->GetTotalRewardProgressValueInMultiWheel(), kBarHeight});
    }
    SetText("content/totalRewardsBox/CountBox/totalTurnText", viewData->GetSequenceAccumulateRound());
}

/// Without a later floor's grand prize the preview keeps what it showed.
void SmashGoldEggsMainView::RefreshPreview() {
    const auto reward = viewData->GetGrandReward();
    const auto* row = viewData->GetGrandRewardCfg();
    if (!reward || !row) return;
    priviewRewardView->SetItemData(*reward);
    SetText(std::string(kBox) + "/priviewText", Format("第{0}层大奖", row->MultiWheel));
}

/// A floor whose big reward is still to be chosen shows the lock instead.
void SmashGoldEggsMainView::RefreshBigReward() {
    const bool lock = viewData->GetNeedBranchChooseBigReward() && !viewData->GetIsChooseBigReward();
    SetActive(std::string(kBox) + "/btnLockReward", lock);
    SetActive(std::string(kBox) + "/nowSelectReward", !lock);
    const Ref<PropItem>& big = nowSelectRewardView;
    // Without a big reward in the tables the widget keeps what it showed.
    if (const auto reward = viewData->GetNowActiveBigReward()) big->SetItemData(*reward);
    if (viewData->GetNeedBranchChooseBigReward()) {
        big->SetClickData(false,
                          {this, [this](PropItem&) { OpenIdle(WindowModel::LuckyTurntableSelectView, {viewData}); }});
    } else {
        big->SetClickData(false);
    }
}

/// Egg widgets are made once per floor size and redrawn from each later floor's positions.
void SmashGoldEggsMainView::RefreshEggs() {
    const std::string type1 = std::string(kEggs) + "/type1", type2 = std::string(kEggs) + "/type2";
    SetActive(type1, false);
    SetActive(type2, false);
    const int n = viewData->GetLayerShowRewardCount();
    const std::string container = n == static_cast<int>(SmashEggsNumsType::SquareOfTwo) ? type1 : type2;
    if (!TotalItemEggsGoDic.contains(n)) TotalItemEggsGoDic[n] = Get(container)->Children();
    SetActive(container, true);
    const auto& positions = viewData->GetLayerRewardPosDataMap();
    const auto posOf = [&](int i) -> std::optional<md::LuckyRewardPosData> {
        const auto found = positions.find(i + 1);
        return found == positions.end() ? std::nullopt : std::optional(found->second);
    };
    if (const auto known = TotalItemEggsScrDic.find(n); known != TotalItemEggsScrDic.end()) {
        for (int i = 0; i < std::ssize(known->second); ++i) {
            known->second[i]->SetPosData(posOf(i));
            known->second[i]->updateView();
        }
        return;
    }
    const std::vector<LuckyTurntableItemData> slots = viewData->getDataListByMultiWheel();
    std::vector<Ref<GoldEggItem>>& eggs = TotalItemEggsScrDic[n];
    const auto& slotNodes = TotalItemEggsGoDic[n];
    for (int i = 0; i < std::ssize(slotNodes); ++i) {
        const Ref<GoldEggItem> egg = GetWidget<GoldEggItem>(slotNodes[i]);
        // A wheel with fewer slots than the floor has eggs leaves the last eggs without one.
        egg->SetData(i < std::ssize(slots) ? std::optional(slots[i]) : std::nullopt, posOf(i));
        egg->updateView();
        egg->SetClickAction({this, [this, i] {
                                 if (!isInAnim) OnClickEggItemAction(i + 1);
                             }});
        eggs.push_back(egg);
    }
}

const std::vector<Ref<GoldEggItem>>* SmashGoldEggsMainView::EggsOf(int floorSize) const {
    const auto found = TotalItemEggsScrDic.find(floorSize);
    return found == TotalItemEggsScrDic.end() ? nullptr : &found->second;
}

void SmashGoldEggsMainView::OnClickEggItemAction(int position) {
    // A window without turntable data has nothing to draw on; it is turned away as it shows.
    if (isInAnim || !viewData) return;
    // The next floor comes with the data read after a grand prize. Where that read failed, this floor's eggs are no
    // longer the server's and a smash would be refused or land on another floor, so the tap reads again instead.
    if (viewData->IsBehindADraw()) return viewData->GetLuckyData();
    isInAnim = true;
    // A window closed before the answer still has the smashed egg's prize shown.
    viewData->TryLucky(
        [self = Ref<SmashGoldEggsMainView>(this), data = viewData, position](bool ok, const std::vector<int>& drawn) {
            if (!self || self->IsDestroy()) {
                if (ok) data->LuckyAniEndSmashEgg(false, {});
            } else if (ok) {
                self->ShowAni(position, drawn);
            } else {
                self->isInAnim = false;
            }
        },
        1, position, 0);  // one draw, the egg's position as selectPos, the data's own turntable
}

bool SmashGoldEggsMainView::isBigRewardIn(const std::vector<int>& drawnIds) {
    return std::ranges::any_of(drawnIds, [](int id) {
        const auto* row = Configs::TurntableRewardContent().Find(id);
        return row && row->GrandPrize == 1;
    });
}

Task<> SmashGoldEggsMainView::ShowAni(int position, std::vector<int> drawnIds) {
    const bool big = isBigRewardIn(drawnIds);
    const int n = viewData->GetLayerShowRewardCount();
    const auto* eggs = EggsOf(n);
    // A reply that moved the floor to another size has no egg at the tapped position: the prize shows without a swing.
    if (eggs && position >= 1 && position <= std::ssize(*eggs)) co_await (*eggs)[position - 1]->PlayAnimation(big);
    if (IsDestroy()) co_return;
    RefreshEggs();
    co_await Delay(kShowPrize, this);
    if (IsDestroy()) co_return;
    viewData->LuckyAniEndSmashEgg(big, {this, [this, big, n] {
                                            isInAnim = false;
                                            if (big) PlayFloorEffect(n);
                                            // The countdown's end, refused while the egg broke, closes the window now.
                                            if (viewData && viewData->IsOverTime()) OnCloseSelf();
                                        }});
}

/// The floor's eggs flash before the next floor is fetched; its reply redraws the window. Each floor size has its own
/// effect node (effectItem1 for four eggs, effectItem2 for the others).
Task<> SmashGoldEggsMainView::PlayFloorEffect(int floorSize) {
    const std::string effect = floorSize == static_cast<int>(SmashEggsNumsType::SquareOfTwo) ? "content/bg/refreshEff1"
                                                                                             : "content/bg/refreshEff2";
    SetActive(effect, true);
    co_await Delay(kBeforeNextFloor, this);
    if (IsDestroy() || !viewData) co_return;
    viewData->GetLuckyData();
    co_await Delay(kFloorEffect, this);
    if (!IsDestroy()) SetActive(effect, false);
}

/// The title bar goes back to the lobby's currencies.
void SmashGoldEggsMainView::OnCloseSelf() {
    if (isInAnim) return;
    CloseSelf();
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Battle);
}

}  // namespace wk
