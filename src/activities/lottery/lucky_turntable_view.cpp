#include "activities/lottery/lucky_turntable_view.h"

#include "activities/lottery/lucky_turntable_manager.h"
#include "activities/lottery/turntable_countdown.h"
#include "commerce/pass/pass_events.h"
#include "commerce/pass/passcheck/lobby_pass_check_manager.h"
#include "commerce/shop/shop_enum.h"
#include "config/enums/interstitial_pop_behavior.h"
#include "config/enums/shop_type.h"
#include "config/tables/activity_battle_pass.h"
#include "config/tables/turntable.h"
#include "config/tables/turntable_reward_content.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/red_dot/overnight_red_dot.h"
#include "core/red_dot/red_dot_id.h"
#include "engine/animation/animator.h"
#include "engine/task/waits.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "lobby/shell/lobby_ports.h"
#include "ui/controls/particles_helper.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/cost_item.h"

namespace wk {
namespace {

constexpr float kPauseAfterRun = 1.0f;
constexpr float kProgressHeight = 10;
/// The picture of this show type keeps its sprite's own size.
constexpr int kNativeSizeShowType = 2;
constexpr const char* kSkipToggle = "Win/skipAnimToggle";
/// The wheel's ring (circel), and the name of both its light effect and the animation state that goes with it
/// (circleEffect, circleAnimator).
constexpr const char* kRing = "Win/Turntable/Circel";
constexpr const char* kRingEffect = "ui_fx_LuckyTurntableView_Circel";

/// The overnight dot that opening a turntable's window puts out.
std::string_view OvernightDot(EFuncType function) {
    switch (function) {
        case EFuncType::LuckyTurntable: return RedDotID::luckyTurntable_overnight;
        case EFuncType::LuckyTurntable2: return RedDotID::luckyTurntable_overnight2;
        case EFuncType::LuckyTurntable3: return RedDotID::luckyTurntable_overnight3;
        case EFuncType::LoongTurntable: return RedDotID::loongTurntable_overnight;
        case EFuncType::WeaponTurntable: return RedDotID::weaponTruntable_overnight;
        case EFuncType::HeroTurntable: return RedDotID::heroTruntable_overnight;
        case EFuncType::LuckyTurntableNow: return RedDotID::LuckyTurntableNew_overnight;
        case EFuncType::NianBeastArrive: return RedDotID::NianBeastArriveRedPoint_overnight;
        default: return {};
    }
}

std::string Times(int count) { return "X" + std::to_string(count); }

}  // namespace

EFuncType TurntableFunctionArg(const Args& args) {
    if (args.empty()) return EFuncType::None;
    if (const auto* function = args.Find<EFuncType>(0)) return *function;
    if (const auto* number = args.Find<int>(0)) return static_cast<EFuncType>(*number);
    // A jump's parameter is text, and only a text that is a number as a whole names a function.
    if (const auto* text = args.Find<std::string>(0)) return static_cast<EFuncType>(ParseInt(*text).value_or(0));
    return EFuncType::None;
}

void LuckyTurntableView::OnInit(const Args& args) {
    const EFuncType function = TurntableFunctionArg(args);
    if (ToInt(function) <= 0) return;
    funcType = function;
    viewData = LuckyTurntableManager::Instance().getViewDataByFuncType(funcType);
}

void LuckyTurntableView::OnLoadComplete() {
    for (int i = 1; i <= kSlotCount; ++i) {
        itemGoList.push_back(Get(Format("Win/Turntable/itemView{0}", i)));
        itemViewList.push_back(GetWidget<LuckyTurntableItemView>(itemGoList.back()));
    }
    for (int i = 1; i <= kTotalCount; ++i) {
        m_TotalItemGoList.push_back(Get(Format("Win/totalRewardsBox/Layout/totalItem{0}", i)));
        m_TotalItemViewList.push_back(GetWidget<LuckyTurntableTotalItemView>(m_TotalItemGoList.back()));
    }
    BindToggle(kSkipToggle, &LuckyTurntableView::OnSkipAnimChange);
    if (viewData) {
        Get<Toggle>(kSkipToggle)->SetIsOnWithoutNotify(viewData->IsSkipAnim);
        // A turntable that is not open is turned away when shown; one that runs out closes after the draw under way.
        WaitWhileBusy([this] { return m_IsAniming; });
        // The countdown is the window's OnTimer.
        if (viewData->isOpen()) ShowTurntableCountdown(*this, viewData, [this] { CloseWhenIdle(); });
    }
    PlayRingEffect();
    if (!viewData) return;
    UpdateGroupId();
    BindRedDot("Win/btnZhanling/RedDotItem", Format("LuckyTurntableZhanling_{0}", groupId));
}

void LuckyTurntableView::PlayRingEffect() {
    const Ref<ParticlesHelper> ring = Get<ParticlesHelper>(std::string(kRing) + "/" + kRingEffect);
    ring->Init();
    ring->Play();
    Get<Animator>(kRing)->Play(kRingEffect);
}

void LuckyTurntableView::OnShow() {
    if (!viewData || !viewData->isOpen()) {
        ViewHelper::showTipView("暂未开放", 1.0f);
        CloseSelf();
        return;
    }
    tryClearOvernightRedDot();
    initView();
    addEvent();
    if (groupId > 0) LobbyPassCheckManager::Instance().GetActivityBattlePassDataReq(groupId);
}

/// The listeners end with the window (its removeEvent).
void LuckyTurntableView::OnDestroy() {
    // A window that goes while a draw is under way still shows what was drawn, and frees the turntable for the next.
    if (isLuckyIng) onItemsAniComplete();
    viewData = nullptr;
    if (funcType == EFuncType::LuckyTurntable) {
        PopPipelineSystem::Instance().onCtrlComplete(Configs::INTERSTITIAL_POP_BEHAVIOR_LUCKYTURNTABLE1, false);
    }
}

void LuckyTurntableView::initView() {
    initItemsView();
    setBigRewardView();
    updateView();
    SetText("Win/titleBg/titlleText", viewData->GetTitle());
}

void LuckyTurntableView::addEvent() {
    BindClick("btnMask", &LuckyTurntableView::onBtnReturn);
    BindClick("Win/btnReturn", &LuckyTurntableView::onBtnReturn);
    BindClick("Win/btnGet", &LuckyTurntableView::onBtnGet);
    BindClick("Win/btnGetMult", &LuckyTurntableView::OnGetMultLucky);
    BindClick("Win/btnInfo", &LuckyTurntableView::onBtnInfo);
    BindClick("Win/btnExchange", &LuckyTurntableView::OnExchange);
    BindClick("Win/btnZhanling", &LuckyTurntableView::OnZhanlingBtn);
    BindClick("Win/btnSet", &LuckyTurntableView::OnSet);
    SetActive("Win/btnSet",
              !LuckyTurntableManager::getReplaceRewardByTurntableID(viewData->getCurTurntableID(), 0).empty());
    Listen(kGetLuckyTurntableInfoSuccess, &LuckyTurntableView::onGetInfoSuccess);
    Listen(kLuckyTurntableQuickBuySuccess, &LuckyTurntableView::onQuickBuySuccess);
    Listen(kLuckyTurntableSeleteRewardSuccess, &LuckyTurntableView::onGetInfoSeleteSuccess);
    Listen(kOnShopPanelOpen, &LuckyTurntableView::OnShopOpen);
    Listen(kOnGetActivityBattlePassDataRsp, &LuckyTurntableView::UpdateZhanlingBtn);
    Listen(kOnItemChangeByNotice, &LuckyTurntableView::OnItemChange);
}

void LuckyTurntableView::OnSkipAnimChange(bool skip) {
    // The choice lives with the turntable: without one there is nowhere to keep it.
    if (viewData) viewData->IsSkipAnim = skip;
}

void LuckyTurntableView::onBtnInfo() { UIManager::OpenWindow(WindowModel::LuckyTurntableTipView, {viewData}); }

void LuckyTurntableView::OnShopOpen() { CloseSelf(); }

void LuckyTurntableView::OnItemChange(int /*item*/, int /*count*/) { UpdateRemainContent(); }

void LuckyTurntableView::OnExchange() { UIManager::OpenWindow(WindowModel::LuckyTurntableExchangeView); }

void LuckyTurntableView::OnZhanlingBtn() {
    if (!isLuckyIng) UIManager::OpenWindow(WindowModel::BattlePassPanel, {groupId});
}

void LuckyTurntableView::OnSet() { UIManager::OpenWindow(WindowModel::LuckyTurntableSelectView, {viewData}); }

void LuckyTurntableView::updateView() {
    for (const auto& slot : itemViewList) slot->updateView(viewData.get());
    updateGetBtnView();
    UpdateExchange();
    UpdateMiniMumText();
    OnUpdateTotalRewards();
    if (const auto lucky = FindComponent("Win/luckyText"))
        SetText(lucky, Format("幸运值: {0}", viewData->LuckyValue()));
    UpdateZhanlingBtn();
    UpdateRemainContent();
}

void LuckyTurntableView::UpdateExchange() { SetActive("Win/btnExchange", funcType == EFuncType::LuckyTurntableNow); }

/// Slot view i shows slot i of the turntable; views beyond a short list stay hidden.
void LuckyTurntableView::initItemsView() {
    const auto& slots = viewData->getDataList();
    for (int i = 0; i < std::ssize(itemViewList); ++i) {
        itemViewList[i]->SetActive(i < std::ssize(slots));
        if (i < std::ssize(slots)) itemViewList[i]->UpdateData(slots[i]);
    }
}

void LuckyTurntableView::updateGetBtnView() {
    // A wheel of single draws alone, such as the star wheel, has no ten-draw to offer: its button would do nothing.
    SetActive("Win/btnGetMult", viewData->getMultRisingPrice() != nullptr);
    SetActive("Win/btnGet", !viewData->CannotDraw());
    if (viewData->CannotDraw()) return;
    if (const auto* single = viewData->getRisingPrice()) {
        priceId = single->ValueOr(TurntablePrice::kItem, 0);
        priceNum = single->ValueOr(TurntablePrice::kSingleCount, 0);
        const bool free = priceNum < 1;
        // its priceCostItem
        GetWidget<CostItem>("Win/btnGet/CostItem")->SetItemAndText(priceId, Times(priceNum));
        SetText("Win/btnGet/btnGetText", free ? "免费抽奖" : "抽奖");
        SetActive("Win/btnGet/CostItem", !free);
    }
    if (const auto* mult = viewData->getMultRisingPrice()) {
        priceId = mult->ValueOr(TurntablePrice::kItem, 0);
        priceNum = mult->ValueOr(TurntablePrice::kMultTotal, 0);
        // its m_MultPriceCost
        GetWidget<CostItem>("Win/btnGetMult/multCost")->SetItemAndText(priceId, Times(priceNum));
    }
}

void LuckyTurntableView::UpdateRemainContent() {
    // An item notice may come before the window has its turntable.
    if (!viewData) return;
    // A wheel that is drawn out hides the currency; once the server refills it, the currency shows again with the
    // draw button rather than staying hidden for the rest of the window's life.
    SetActive("Win/remainCurrencyContent", !viewData->CannotDraw());
    if (viewData->CannotDraw()) return;
    // Without a multi-draw price the line counts the single draw's item, rather than standing empty.
    const auto* price = viewData->getMultRisingPrice();
    if (!price) price = viewData->getRisingPrice();
    if (!price) return;
    priceId = price->ValueOr(TurntablePrice::kItem, 0);
    if (const auto prop = PropHelper::getPropDataByID(priceId)) {
        SetSprite("Win/remainCurrencyContent/remainCurrencyImg", prop->propIcon);
    }
    SetText("Win/remainCurrencyContent/remainCurrencyText",
            Format("剩余数量：{0}", LobbyPlayerDataManager::Instance().GetItemOwnNums(priceId)));
    RectTransform::Of(*Get("Win/remainCurrencyContent")).RebuildLayout();
}

/// A turntable whose first prize has no guarantee hides the line: its count stays 0, and "0次必抽得大奖" would promise
/// a big reward on the next draw that the server never guarantees.
void LuckyTurntableView::UpdateMiniMumText() {
    const auto* first = LuckyTurntableManager::getDefaultRewardCfgByTurntableID(viewData->getCurTurntableID());
    SetActive("Win/minimumText", first && first->Guaranteed > 0);
    SetText("Win/minimumText", Format("{0}次必抽得大奖", viewData->GetGarCount()));
}

void LuckyTurntableView::OnUpdateTotalRewards() {
    if (!viewData) return;
    SetActive("Win/totalRewardsBox", viewData->IsHaveTotalRewards());
    OnUpdateTotalList();
}

void LuckyTurntableView::OnUpdateTotalList() {
    if (!LuckyTurntableTotalItemView::ShowAll(m_TotalItemViewList, viewData, [this] { OnUpdateTotalRewards(); }))
        return;
    // Its OnSetProgressWidth.
    Get<RectTransform>("Win/totalRewardsBox/Layout/Floor/totalRewardProgress")
        ->SetSize({viewData->GetTotalRewardProgressValue(), kProgressHeight});
    OnSetTotalTurnText();
    OnSetBigRewardName();
}

void LuckyTurntableView::OnSetTotalTurnText() {
    SetText("Win/totalRewardsBox/totalTurnText", viewData->TurntableCount());
}

void LuckyTurntableView::OnSetBigRewardName() { SetText("Win/Turntable/bigRewardName", viewData->GetBigRewardName()); }

void LuckyTurntableView::UpdateZhanlingBtn() {
    SetActive("Win/btnZhanling", false);
    // The pass reply may come after the window has let its turntable go.
    if (!viewData || !LobbyPassCheckManager::Instance().activityDatas) return;
    UpdateGroupId();
    if (groupId >= 1 && LobbyPassCheckManager::Instance().activityDatas->contains(groupId)) {
        SetActive("Win/btnZhanling", true);
    }
    if (groupId < 1) return;
    if (const auto* pass =
            Configs::ActivityBattlePass().FindIf([this](const auto& row) { return row.GroupId == groupId; })) {
        SetText("Win/btnZhanling/zhanlingText", pass->BPName);
    }
}

void LuckyTurntableView::UpdateGroupId() {
    if (const auto* row = Configs::Turntable().Find(viewData->getCurTurntableID())) groupId = row->BattlePassID;
}

void LuckyTurntableView::setBigRewardView() {
    const auto* big = viewData->getBigReward();
    if (!big) return;
    const auto& row = big->Row();
    bigRewardPreview.ShowModelOf(row);
    SetPictureItem(row);
    // The name follows the big reward shown, also on a turntable without rewards for accumulated draws, and shows
    // again for a big reward with a model or a picture after one that had neither.
    OnSetBigRewardName();
    SetActive("Win/Turntable/bigRewardName", !row.ShowModel.empty() || !row.ShowPicture.empty());
}

/// The picture goes to the child of its show type, the only child shown; a big reward without a picture takes the
/// last one's picture away.
void LuckyTurntableView::SetPictureItem(const Configs::TurntableRewardContentItem& row) {
    const Ref<Node> pictures = Get("Win/Turntable/bigReward");
    const auto picture = [&](int i) { return pictures->Find(Format("picture{0}", i + 1)); };
    int count = 0;
    while (picture(count)) ++count;
    // A show type beyond the template's pictures takes the nearest one rather than showing none.
    const int shown = row.ShowPicture.empty() || count == 0 ? -1 : std::clamp(row.ShowType - 1, 0, count - 1);
    for (int i = 0; i < count; ++i) picture(i)->SetActive(i == shown);
    if (shown >= 0) SetSprite(picture(shown), row.ShowPicture, {.nativeSize = row.ShowType == kNativeSizeShowType});
}

void LuckyTurntableView::tryClearOvernightRedDot() const {
    const std::string_view dot = OvernightDot(funcType);
    if (!dot.empty()) MyUtils::clearOvernightRedDot(std::string(dot));
}

void LuckyTurntableView::onBtnReturn() {
    if (!isLuckyIng) CloseSelf();
}

void LuckyTurntableView::onBtnGet() {
    if (isLuckyIng || priceId < 1) return;
    const auto* single = viewData->getRisingPrice();
    if (!single || single->Count() < 2) return;
    Draw(*single, 1, single->ValueOr(TurntablePrice::kSingleCount, 0));
}

void LuckyTurntableView::OnGetMultLucky() {
    if (!viewData || isLuckyIng || priceId < 1) return;
    const auto* mult = viewData->getMultRisingPrice();
    if (!mult || mult->Count() < 2) return;
    Draw(*mult, mult->ValueOr(TurntablePrice::kMultDraws, 0), mult->ValueOr(TurntablePrice::kMultTotal, 0));
}

/// Draws when the player holds the price; otherwise offers the draw item, or what is missing.
void LuckyTurntableView::Draw(const Configs::Array<int>& price, int count, int costCount) {
    const int item = price[TurntablePrice::kItem];
    if (LobbyPlayerDataManager::Instance().CheckIsEnough(item, costCount)) {
        TryLuckyFor(viewData, *this, {this, &LuckyTurntableView::OnDrawn}, count);
    } else if (const int goods = viewData->GetComsumeGoodsId(); goods >= 1) {
        UIManager::OpenWindow(WindowModel::ShopQuickBuyPopView, {ShopIndex::kResources, std::vector<int>{goods}});
    } else {
        LobbyPlayerDataManager::Instance().CheckEnoughShowQuickBuyPop({item, costCount});
    }
}

void LuckyTurntableView::OnDrawn(bool ok, const std::vector<int>& drawnIds) {
    if (!ok) return;
    isLuckyIng = true;
    viewData->isLuckyIng = true;
    // The count is still the one before this draw: seven means the wheel's last prize, which needs no search. A reply
    // that names no prize has nothing to light either, and ends the draw at once.
    if (viewData->getAlreadyPlayCount() == 7 || drawnIds.empty()) return onItemsAniComplete();
    showDrawAni(drawnIds, Get<Toggle>(kSkipToggle)->IsOn());
}

Task<> LuckyTurntableView::showDrawAni(std::vector<int> drawnIds, bool skip) {
    if (skip) {
        m_IsAniming = false;
        onItemsAniComplete();
        co_return;
    }
    m_IsAniming = true;
    const bool done = co_await sweep.RunEach(
        this, std::move(drawnIds), [this](int id, int last) { return getAniItemIndexList(id, last); },
        {this, &LuckyTurntableView::updateItemsAni}, kPauseAfterRun);
    // A window that went meanwhile has ended the draw in its destruction.
    if (!done || IsDestroy()) co_return;
    m_IsAniming = false;
    onItemsAniComplete();
    Settled();
}

std::vector<int> LuckyTurntableView::getAniItemIndexList(int resultId, int last) const {
    // The slots not drawn yet (getNoHadDrawItemIndexs), and the result's slot (getResultItemIndexByID).
    // A view left without a slot by a short list is not on the path.
    std::vector<int> free;
    for (int i = 0; i < std::ssize(itemViewList); ++i) {
        if (itemViewList[i]->HasData() && !itemViewList[i]->getisHadDraw()) free.push_back(i);
    }
    return sweep.Path(free, last, SlotIndexOf(itemViewList, resultId));
}

void LuckyTurntableView::updateItemsAni(int index) {
    // A run that outlives the window's hold on its turntable lights nothing; the slot lit already needs no redraw.
    if (!viewData || !sweep.Light(*viewData, index)) return;
    // The slot views hold copies of their items: each takes its item again to show the new selection.
    initItemsView();
    for (const auto& slot : itemViewList) slot->updateView(viewData.get());
}

void LuckyTurntableView::onItemsAniComplete() {
    // Once the window has let its turntable go, there is no draw left to end.
    if (!viewData) return;
    sweep.End(*viewData);
    isLuckyIng = false;
    viewData->isLuckyIng = false;
}

void LuckyTurntableView::onGetInfoSuccess(int turntableId) {
    if (turntableId != viewData->getCurTurntableID()) return;
    // The fresh data's slots reach the views only as copies: each view takes its item again before the redraw.
    initItemsView();
    updateView();
}

void LuckyTurntableView::onQuickBuySuccess(int turntableId) {
    if (turntableId == viewData->getCurTurntableID()) onBtnGet();
}

void LuckyTurntableView::onGetInfoSeleteSuccess(int turntableId) {
    if (turntableId != viewData->getCurTurntableID()) return;
    setBigRewardView();
    initItemsView();  // its UpdateItemViewList: each slot takes its item again
    updateView();
}

}  // namespace wk
