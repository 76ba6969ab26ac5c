#include "activities/fireworks/fireworks_view.h"

#include "activities/fireworks/fireworks_manager.h"
#include "activities/framework/activity_enum.h"
#include "activities/framework/activity_manager.h"
#include "activities/lottery/lucky_turntable_manager.h"
#include "activities/lottery/turntable_countdown.h"
#include "config/tables/language_cn.h"
#include "config/tables/turntable_reward_content.h"
#include "core/effect/effect_item.h"
#include "core/format.h"
#include "core/sound/sound_manager.h"
#include "engine/base/math.h"
#include "engine/task/waits.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "net/login/server_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_res_comp.h"
#include "ui/view_helper.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {
namespace {

constexpr EFuncType kFunction = EFuncType::Fireworks;
/// The two prize levels whose guarantees the window counts down.
constexpr int kTopLevel = 2, kSecondLevel = 1;
/// The shop window opens on its purchase page, the exchange shop on its exchange page.
constexpr int kShopKind = 4, kExchangeKind = 3, kTaskKind = 2;
/// The reveal: one firework every 150 ms, then 800 ms to watch the last before the rewards.
constexpr double kLaunchGap = 0.15, kAfterLastLaunch = 0.8;
constexpr float kFanStep = 10;
/// The bubbles float 20 units up and down, one second each way.
constexpr float kFloatSeconds = 2, kFloatAmplitude = 20;
constexpr const char* kBusy = "正在抽奖中";
constexpr const char* kSkipToggle = "Win/bot/skipAnimToggle";
constexpr const char* kBubbleSprite = "Common/qipao{0}_icon";

std::string Times(int count) { return "X" + std::to_string(count); }

/// The guaranteed prize of a level: draws left and the level's name, both empty without one.
std::pair<int, std::string> Guarantee(const LuckyTurntableData& data,
                                      const std::map<int, const Configs::TurntableRewardContentItem*>& rows,
                                      int level) {
    const auto found = rows.find(level);
    if (found == rows.end()) return {0, ""};
    const auto& row = *found->second;
    // The name is the array's second entry: a level type alone names nothing.
    std::string name;
    if (row.GrandPrizeType.Count() > 1 && row.Guaranteed >= 1) {
        // A name id the language table lacks names nothing; the count still shows.
        if (const auto* text = Configs::Language_CN().Find(row.GrandPrizeType[1])) name = text->Text;
    }
    return {data.GetGarCount(row.ID), name};
}

}  // namespace

std::string FireworksView::GuaranteeText(const LuckyTurntableData& data, int turntableId) {
    const auto rows = LuckyTurntableManager::getRewardCfgDicByTurntableID(turntableId);
    const auto [topLeft, topName] = Guarantee(data, rows, kTopLevel);
    const auto [secondLeft, secondName] = Guarantee(data, rows, kSecondLevel);
    return Format("{0}次抽必得{1}，{2}次抽必得{3}", topLeft, topName, secondLeft, secondName);
}

float FireworksView::LaunchAngle(int index) {
    if (index == 0) return 0;
    const float side = index % 2 == 1 ? 1.0f : -1.0f;
    return side * static_cast<float>((index + 1) / 2) * kFanStep;
}

void FireworksView::OnLoadComplete() {
    BindButtons();
    // The bubbles ("Rewards") and the fireworks' parent ("bg2") stand in the window's sky group, above the buttons.
    for (const Ref<Node>& slot : Get("Win/sky/Rewards")->Children()) {
        rewardObjs.push_back(slot);
        rewardBgImgs.push_back(slot->Find("bg"));
        const Ref<CostItem> cost = GetWidget<CostItem>(slot->Find("CostItem"));
        cost->SetCanClick(true);
        rewardCostItems.push_back(cost);
    }
    AddEvent();
    BindRedDot("Win/btns/btnTask/RedDotItem", "FireworksTask");
    BindRedDot("Win/btns/btnZhanling/RedDotItem", "FireworksBattlePass");
    BindRedDot("Win/btns/btnChangeShop/RedDotItem", "FireworksChangeShopRed");
}

// The listeners and the dots' bindings end with the window, so there is no removing step of its own.
void FireworksView::AddEvent() {
    Listen(kGetLuckyTurntableInfoSuccess, &FireworksView::onGetInfoSuccess);
    Listen(kLuckyTurntableSeleteRewardSuccess, &FireworksView::onGetInfoSeleteSuccess);
    Listen(kOnShopPanelOpen, &FireworksView::OnShopOpen);
    Listen(kOnActivityDataRefresh, &FireworksView::OnActivityRefresh);
}

void FireworksView::BindButtons() {
    BindClick("Win/btns/btnRank", [this] { OpenIdle(WindowModel::FireworksRankView); });
    BindClick("Win/btns/btnZhanling", [this] { OpenIdle(WindowModel::FireworksBattlePassView); });
    BindClick("Win/btns/btnTask",
              [this] { OpenIdle(WindowModel::FireworksTaskView, {kFunction, std::string(), kTaskKind}); });
    BindClick("Win/btns/btnShop", [this] { OpenIdle(WindowModel::FireworksShopView, {kShopKind}); });
    BindClick("Win/btns/btnChangeShop", [this] { OpenIdle(WindowModel::FireworksChangeShopView, {kExchangeKind}); });
    // The rules are the turntable's own: before its data has come there are none to show.
    BindClick("Win/top/btnInfo", [this] {
        if (viewData) OpenIdle(WindowModel::LuckyTurntableTipView, {viewData});
    });
    // The dialog's backdrop is left unbound: it keeps taps from the lobby beneath, and the window closes by 返回 alone,
    // which a draw under way holds back.
    BindClick("Win/btnReturn", [this] {
        if (isLuckyIng) return ViewHelper::showTipView(kBusy, 1);
        CloseSelf();
    });
    BindClick("Win/bot/btnNode/btnOne", &FireworksView::OnBtnOne);
    BindClick("Win/bot/btnNode/btnMore", &FireworksView::OnBtnMore);
    GetWidget<PropItemBar>("Win/top/rectCost/PropItemBar")
        ->SetJumpHandle(Action{this, [this] { OpenIdle(WindowModel::FireworksShopView, {kShopKind}); }});
}

void FireworksView::OpenIdle(WindowModel id, Args args) {
    if (isLuckyIng) return ViewHelper::showTipView(kBusy, 1);
    UIManager::OpenWindow(id, std::move(args));
}

void FireworksView::OnShow() {
    SoundManager::Instance().StopBGM();
    SoundManager::Instance().PlayBGM(kBgm);
    ActivityManager::Instance().GetActivityDataReq(kFunction);
}

void FireworksView::OnDestroy() {
    // The server has answered a draw cut short by the close: its rewards are still shown and the turntable freed.
    if (isLuckyIng) onItemsAniComplete();
    SoundManager::Instance().StopBGM();
    SoundManager::Instance().PlayBGM(kLobbyBgm);
    rewardCostItems.clear();
    rewardBgImgs.clear();
    rewardObjs.clear();
    viewData.reset();
}

void FireworksView::OnActivityRefresh(EFuncType function) {
    if (function != kFunction) return;
    UpdateView();
    UpdateShowRewards();
}

void FireworksView::onGetInfoSuccess(int turntableId) {
    if (viewData && turntableId == viewData->getCurTurntableID()) UpdateView();
}

void FireworksView::onGetInfoSeleteSuccess(int turntableId) { onGetInfoSuccess(turntableId); }

void FireworksView::OnShopOpen() { CloseSelf(); }

void FireworksView::UpdateView() {
    if (!UpdateData()) return;
    UpdateGetBtns();
    UpdateCost();
    UpdateDescText();
    UpdateScore();
    UpdateTime();
    RefreshDayRefreshTime();
}

bool FireworksView::UpdateData() {
    turntableId = ActivityManager::Instance().GetTurntableDataIdByFunctionId(ToInt(kFunction));
    viewData = LuckyTurntableManager::Instance().getViewDataByFuncType(kFunction);
    return viewData != nullptr;
}

void FireworksView::UpdateGetBtns() {
    if (!oneCostItem) oneCostItem = GetWidget<CostItem>("Win/bot/btnNode/btnOne/CostItem");
    if (!moreCostItem) moreCostItem = GetWidget<CostItem>("Win/bot/btnNode/btnMore/CostItem");
    if (const auto* one = viewData->getRisingPrice()) {
        priceId = one->ValueOr(TurntablePrice::kItem, 0);
        priceNum = one->ValueOr(TurntablePrice::kSingleCount, 0);
        oneCostItem->SetItemAndText(priceId, Times(priceNum));
        const bool free = priceNum < 1;
        SetText("Win/bot/btnNode/btnOne/btnGetText", free ? "免费" : "放烟花1次");
        oneCostItem->GetNode()->SetActive(!free);
    }
    if (const auto* multi = viewData->getMultRisingPrice()) {
        priceId = multi->ValueOr(TurntablePrice::kItem, 0);
        priceNum = multi->ValueOr(TurntablePrice::kMultTotal, 0);
        moreCostItem->SetItemAndText(priceId, Times(priceNum));
    }
}

void FireworksView::UpdateCost() { GetWidget<PropItemBar>("Win/top/rectCost/PropItemBar")->SetItem(priceId, -1); }

void FireworksView::UpdateDescText() { SetText("Win/bot/descNode/desc1", GuaranteeText(*viewData, turntableId)); }

void FireworksView::UpdateScore() {
    SetText("Win/top/rectScore/allScoreText", viewData->GetTotalScore());
    SetText("Win/top/rectScore/todayScoreText", viewData->GetTodayScore());
}

/// The activity's refresh may bring another turntable, whose end the countdown then follows. The countdown is the
/// window's OnTimer: it writes the time left each second and closes the window once the turntable is over.
void FireworksView::UpdateTime() {
    StopTimer(std::exchange(countdownTimer, 0));
    countdownTimer = ShowTurntableCountdown(*this, viewData, [this] { CloseSelf(); }, "Win/top/rectTime/timeText");
}

/// At the day's refresh the scores and guarantees start again: the activity is asked for anew.
void FireworksView::RefreshDayRefreshTime() {
    if (m_timerId != 0) StopTimer(m_timerId);
    m_timerId = 0;
    if (ServerManager::TimeLeft(viewData->GetDayRefreshTime()) >= 1) {
        m_timerId = StartTimer(1.0f, &FireworksView::SetEndTimeText, true, 1.0f);
    }
}

void FireworksView::SetEndTimeText() {
    // The turntable is let go when the window is destroyed; a tick already queued then finds none.
    if (IsDestroy() || !viewData || ServerManager::TimeLeft(viewData->GetDayRefreshTime()) >= 0) return;
    StopTimer(m_timerId);
    m_timerId = 0;
    ActivityManager::Instance().GetActivityDataReq(kFunction);
}

Task<> FireworksView::UpdateShowRewards() {
    const auto list = ActivityManager::Instance().GetShowRewardListByFunctionId(ToInt(kFunction));
    if (list.empty()) co_return;
    const int slots = static_cast<int>(rewardObjs.size());
    for (int i = 0; i < std::ssize(list) && i < slots; ++i) {
        const auto& [item, count, style] = list[i];
        rewardCostItems[i]->GetNode()->SetActive(true);
        rewardCostItems[i]->SetItemAndText(item, count, "", false);
        // A load is a task of the window's own, ended with it, so no list of their ids (`taskIds`) is kept. The
        // picture comes through the atlas loader (`LoadSpriteAsyncByAtlas`) and goes on the bubble once it is there.
        const Ref<Image> bg = rewardBgImgs[i]->Get<Image>();
        const bool loaded = co_await ResComp()->setImgResWithPath(bg, UITexture(Format(kBubbleSprite, style)));
        if (IsDestroy() || !loaded) co_return;
    }
    for (int j = 0; j < slots; ++j) rewardObjs[j]->SetActive(j < std::ssize(list));
    PlayRewardAnimation();
}

void FireworksView::PlayRewardAnimation() {
    for (const Ref<Node>& slot : rewardObjs) PlayAnimation(slot, kFloatSeconds, kFloatAmplitude);
}

/// The float starts from where the bubble stands, so a later refresh first ends the earlier one.
void FireworksView::PlayAnimation(const Ref<Node>& slot, float duration, float amplitude) {
    const Ref<RectTransform> rect = slot->Get<RectTransform>();
    Tween::KillAll(rect);
    const Vec2 home = rect->AnchoredPosition();
    const auto move = [rect, duration](Vec2 from, Vec2 to) {
        return Tween::To(from, to, duration / 2, [rect](Vec2 at) { rect->SetAnchoredPosition(at); })
            .SetEase(Ease::InOutSine)
            .SetTarget(rect);
    };
    const Vec2 up = home + Vec2(0, amplitude), down = home - Vec2(0, amplitude);
    Tween::Sequence().Append(move(home, up)).Append(move(up, down)).SetLoops(-1, LoopType::Yoyo).SetTarget(rect).Play();
}

// Before the turntable's data has come there is no price to pay.
void FireworksView::OnBtnOne() {
    if (viewData) Draw(viewData->getRisingPrice(), TurntablePrice::kSingleCount, 1);
}

void FireworksView::OnBtnMore() {
    if (!viewData) return;
    const auto* multi = viewData->getMultRisingPrice();
    if (multi) Draw(multi, TurntablePrice::kMultTotal, multi->ValueOr(TurntablePrice::kMultDraws, 0));
}

/// A shortfall shows the shortage message or the quick-buy window and sends nothing.
/// A turntable without the price of the draw asked for has nothing to charge, so nothing is drawn.
void FireworksView::Draw(const Configs::Array<int>* price, int costEntry, int count) {
    if (isLuckyIng || priceId < 1 || !price) return;
    if (!LobbyPlayerDataManager::Instance().CheckEnoughShowQuickBuyPop(
            Cost{price->ValueOr(TurntablePrice::kItem, 0), price->ValueOr(costEntry, 0)}))
        return;
    TryLuckyFor(viewData, *this, {this, &FireworksView::OnDrawn}, count);
}

void FireworksView::OnDrawn(bool ok, const std::vector<int>& drawnIds) {
    if (!ok || !viewData) return;  // a draw is asked for only with the turntable's data
    isLuckyIng = true;
    viewData->isLuckyIng = true;
    showDrawAni(drawnIds, Get<Toggle>(kSkipToggle)->IsOn());
}

/// A prize without a firework of its own (no row, no level, a level without an effect) launches nothing; the
/// reveal waits only for the fireworks that were asked for, and with none the rewards come at once.
void FireworksView::showDrawAni(const std::vector<int>& drawnIds, bool isSkip) {
    if (isSkip) return onItemsAniComplete();
    std::vector<std::string> launches;
    for (const int id : drawnIds) {
        const auto* row = Configs::TurntableRewardContent().Find(id);
        if (!row || row->GrandPrizeType.empty()) continue;
        if (std::string effect = FireworksManager::Instance().EffectOfLevelType(row->GrandPrizeType[0]);
            !effect.empty())
            launches.push_back(std::move(effect));
    }
    if (launches.empty()) return onItemsAniComplete();
    pendingEffects = static_cast<int>(launches.size());
    for (const std::string& effect : launches) {
        ResComp()->PlayEffect(UIEffect(effect), Get("Win/sky/bg2"), -1,
                              {this, [this](const std::string&, std::shared_ptr<UIEffectItem> item) {
                                   OnEffectLoaded(std::move(item));
                               }});
    }
}

void FireworksView::OnEffectLoaded(std::shared_ptr<UIEffectItem> effect) {
    if (!isLuckyIng) return;  // a firework that comes after its draw was ended belongs to no reveal
    // A firework that did not load still counts, so that the reveal is not held up by it.
    if (effect) {
        effect->SetActive(false);
        effectItemList.push_back(std::move(effect));
    }
    if (--pendingEffects == 0) LoadLastEffectCallBack();
}

Task<> FireworksView::LoadLastEffectCallBack() {
    for (int i = 0; i < std::ssize(effectItemList); ++i) {
        const auto& effect = effectItemList[i];
        // The effect's own node stands for its transform (`mEffectTransform`); an effect without one still shows,
        // unturned.
        if (const Ref<Node>& node = effect->EffectObj()) node->SetRotation(FromEuler({0, 0, LaunchAngle(i)}));
        effect->SetActive(true);
        SoundManager::Instance().PlaySound(kLaunchSound);
        co_await Delay(kLaunchGap, this);
        // A draw ended meanwhile (the window closing) has shown its rewards already.
        if (IsDestroy() || !isLuckyIng) co_return;
    }
    co_await Delay(kAfterLastLaunch, this);
    if (IsDestroy() || !isLuckyIng) co_return;
    onItemsAniComplete();
}

void FireworksView::onItemsAniComplete() {
    if (viewData) {  // the window may have let the turntable go before a late end
        viewData->LuckyAniEndHandle();
        viewData->isLuckyIng = false;
    }
    isLuckyIng = false;
    pendingEffects = 0;
    ResComp()->ClearAllEffect();
    effectItemList.clear();
}

}  // namespace wk
