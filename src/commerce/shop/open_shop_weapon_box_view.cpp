/*
 * Runs the window that reveals the rewards of a chest draw one at a time, then offers another
 * draw. OnInit takes in the arguments and marks a reveal as due. OnRefresh starts it, and DrawNext
 * then steps through the reward list, each step ending by timer or by a click. Two or more entries
 * finish in a summary grid, while a single entry stays on the drawing area. The price of the next
 * draw is worked out at each step and kept in members that the draw-again buttons read on a click.
 */
#include "commerce/shop/open_shop_weapon_box_view.h"

#include <algorithm>
#include <utility>

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_draw.h"
#include "config/enums/item_type.h"
#include "config/tables/shop_config.h"
#include "config/tables/turntable.h"
#include "core/format.h"
#include "core/item/item_rules.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/sound/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/base/error.h"
#include "engine/base/random.h"
#include "growth/collections/collect_enum.h"
#include "growth/guns/weapon_config_hepler.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "ui/controls/particles_helper.h"
#include "ui/reward_list.h"

namespace wk {
namespace {

// Both the ticket count that pays for a full batch and the most draws one offer holds.
constexpr int kTenDraws = 10;
constexpr int kRevealSound = 20035;
// Bound of the random sort keys. Rewards may share a key, and the stable sort then keeps them in
// server order.
constexpr int kShuffleRange = 100;
constexpr int kRotatingChest = 1;
// Used by both Play and Sample, so a cut-short reveal ends in the same state that was playing.
const char* const kRevealState = "openShopWeaponBox_rectDrawing";

/// Tickets first: up to ten of them pay as many draws; without any, one draw at the price.
DrawConsumer TicketsOrPrice(int ticket, int priceItem, int price) {
    // The result is {item to pay, amount, draws}. With 12 tickets it is {ticket, 10, 10}, with 7
    // it is {ticket, 7, 7}, and with none it is {priceItem, price, 1}.
    const int owned = ShopDraw::OwnedCount(ticket);
    if (owned >= kTenDraws) return {ticket, kTenDraws, kTenDraws};
    if (owned >= 1) return {ticket, owned, owned};
    return {priceItem, price, 1};
}

// The type is checked first because only a gun's item id is mapped to a weapon id. A mapped id of
// 0 or less counts as no S weapon.
bool IsSWeaponItem(const PropData& item) {
    if (item.propType != PropType::NewGun) return false;
    const int weaponId = WeaponConfigHepler::ItemIdToWeaponId(item.propID);
    return weaponId > 0 && WeaponConfigHepler::IsSWeapon(weaponId);
}

// Requested when a reveal ends, not for each reward: from the timer or the continue click for a
// single reward, and from the summary for several.
void AskFightValue() { CombatEffectDetailManager::Instance().GetFightValueData(); }

}  // namespace

// Splits stacks so that each copy gets its own reveal: a quantity of 3 becomes three entries of
// quantity 1. The number of entries, not of server rewards, later decides between the single and
// the multiple layout.
std::vector<md::Reward> OpenShopWeaponBoxView::DealRewardDataFromServer(const std::vector<md::Reward>& rewards) {
    std::vector<std::pair<int, md::Reward>> keyed;
    for (const md::Reward& reward : rewards) {
        // Coins are left out of both the reveal and the summary, so a draw that gave only coins
        // yields an empty list.
        if (reward.itemid() == ToInt(EItemType::Coin)) continue;
        md::Reward one = reward;
        if (reward.quantity() > 1) one.set_quantity(1);
        const int copies = reward.quantity() > 1 ? static_cast<int>(reward.quantity()) : 1;
        // Each copy draws its own key, so copies of one stack can land apart from each other after
        // the sort.
        for (int i = 0; i < copies; ++i) keyed.emplace_back(Random::Cosmetic().Range(0, kShuffleRange), one);
    }
    std::ranges::stable_sort(keyed, {}, &std::pair<int, md::Reward>::first);
    std::vector<md::Reward> list;
    for (auto& [key, reward] : keyed) list.push_back(std::move(reward));
    return list;
}

// Prices the next draw as {item, amount, draws}. No value means that the goods or turntable data
// was not found, and an empty consumer means that there is no offer; RefreshCostItem handles both
// alike.
std::optional<DrawConsumer> OpenShopWeaponBoxView::GetConsumerByGoodsId(int goodsId, int boughtNumber) {
    const auto* row = Configs::ShopConfig().Find(goodsId);
    if (!row) return std::nullopt;
    if (!row->AssociationParameter.empty()) {
        // A rotating chest's row names its turntable second; one without it has no next draw to price.
        if (row->AssociationParameter[0] != kRotatingChest || row->AssociationParameter.Count() < 2) {
            return DrawConsumer{};
        }
        const auto* turntable = Configs::Turntable().Find(row->AssociationParameter[1]);
        if (!turntable) return std::nullopt;
        const auto& price = turntable->MultPrice;
        const int priceItem = price.Count() > 0 ? price[0].ValueOr(1, 0) : 0;
        const int unit = price.Count() > 0 ? price[0].ValueOr(2, 0) : 0;
        const int ticket = turntable->ReplaceProp;
        if (boughtNumber > kTenDraws) return DrawConsumer{};
        // After a batch of ten the next offer is ten again, with no partial use of tickets. With 7
        // tickets and a unit price of 30, the result is {priceItem, 300, 10}.
        if (boughtNumber == kTenDraws) {
            if (ShopDraw::OwnedCount(ticket) >= kTenDraws) return DrawConsumer{ticket, kTenDraws, kTenDraws};
            return DrawConsumer{priceItem, kTenDraws * unit, kTenDraws};
        }
        // After fewer than ten draws the tickets in hand set the size of the offer, so one draw
        // can be followed by an offer of seven.
        return TicketsOrPrice(ticket, priceItem, unit);
    }
    const md::ShopGoods* goods = LobbyShopManager::Instance().GetGoodsData(goodsId);
    if (!goods) return std::nullopt;
    int priceItem = 0;
    int unit = 0;
    // Only prices paid with an item count, and the last of them wins. With none, both values stay
    // 0, and without tickets the offer becomes {0, 0, 1}, which OnClickBuy does not pass on
    // because the item id is below 1.
    for (const md::ShopPrice& price : goods->pricelist()) {
        if (price.buytype() != md::SHOP_BUY_TYPE_ITEM) continue;
        priceItem = price.itemid();
        // The price to pay, as the draw itself charges it.
        unit = PriceToPay(price);
    }
    return TicketsOrPrice(row->ReplaceProp, priceItem, unit);
}

void OpenShopWeaponBoxView::OnInit(const Args& args) {
    // Read in order: an argument of another type is logged, and the window goes on with what came before it.
    try {
        // The arguments are, in order, the rewards, the goods id, the number of draws just bought
        // and the re-draw callback. Each is optional, and a missing one leaves its member as it
        // was.
        if (!args.empty()) {
            const RewardList list = args.GetNullable<RewardList>(0);
            rewardsRepeat = DealRewardDataFromServer({list.begin(), list.end()});
        }
        if (args.size() > 1) goodsId_ = args.Get<int>(1);
        if (args.size() > 2) boughtNumber_ = args.Get<int>(2);
        if (args.size() > 3) reDrawAction = args.GetNullable<Delegate<int>>(3);
    } catch (const Error& error) {
        Log::LogError("{0}", error.what());
    }
    // Only marks the reveal. OnRefresh consumes the mark, so a refresh without a new OnInit does
    // not restart the rewards.
    revealDue_ = true;
}

void OpenShopWeaponBoxView::OnLoadComplete() {
    rewardPropItem->SetActive(false);
    SetActive("rectDrawing", true);
    for (const char* button : {"rectDrawing/btnContinue", "btnClose", "rectDrawing/btnSkip",
                               "rectDrawing/btnDrawAgainOne", "rectRewardPanel/btnDrawAgainTen"}) {
        SetActive(button, false);
    }
    BindClick("rectDrawing/btnContinue", &OpenShopWeaponBoxView::OnBtnContinueClick);
    BindClick("rectDrawing/btnSkip", &OpenShopWeaponBoxView::FinishDraw);
    BindClick("rectDrawing/btnDrawAgainOne", &OpenShopWeaponBoxView::OnClickBuy);
    BindClick("rectRewardPanel/btnDrawAgainTen", &OpenShopWeaponBoxView::OnClickBuy);
    BindClick("btnClose", &OpenShopWeaponBoxView::CloseSelf);
    BindClick("btnCloseRect", &OpenShopWeaponBoxView::CloseSelf);
    animator_ = Get<Animator>("rectDrawing");
    const auto* controller = animator_->Controller().get();
    // A drawing area without animations reveals each reward at once.
    animationDuration = controller ? animator_->ClipLength(controller->defaultState) : 0;
    particlesHelperNormal = Get<ParticlesHelper>("rectDrawing/rectOpenBoxEffect/fxBox01");
    particlesHelperSpecial = Get<ParticlesHelper>("rectDrawing/rectOpenBoxEffect/fxBox02");
    particlesHelperNormal->GetNode()->SetActive(false);
    particlesHelperSpecial->GetNode()->SetActive(false);
    SetActive("btnCloseRect", false);
    auto& guide = GuideManager::Instance();
    for (const EGuideID step : {EGuideID::DrawBox_60080, EGuideID::DrawBox_60100}) {
        guide.RegistGuideNode(step, Get("btnCloseRect"), Own([this] { CloseSelf(); }));
    }
    guide.TryStartGuide(false);
}

// Revealed on each opening, a re-open too: a chest's draw answered while another's is on show re-opens this window
// with its own rewards, goods and re-draw. Revealed on the first show alone, the window kept revealing and pricing
// the first chest, then handed that price's shortage check to the second chest's draw.
void OpenShopWeaponBoxView::OnRefresh() {
    if (std::exchange(revealDue_, false)) StartReveal();
}

void OpenShopWeaponBoxView::StartReveal() {
    // A re-opened window may still have the timer of the earlier reveal running, and its callback
    // would end the new reveal's animation early.
    StopDrawTimer();
    // DrawNext increments before it reads, so -1 makes the first entry index 0.
    currentRewardIndex = -1;
    SetActive("rectDrawing", true);
    SetActive("rectRewardPanel", false);
    SetActive("btnClose", false);
    if (const auto* row = Configs::ShopConfig().Find(goodsId_); row && row->SpecialParams.Count() > 0) {
        const auto& images = row->SpecialParams[0];
        if (images.Count() > 0) SetSprite("rectDrawing/imgBoxCloseState", images[0]);
        if (images.Count() > 1) SetSprite("rectDrawing/imgBoxCloseState/imgBoxOpenState", images[1]);
    }
    // An empty list counts as single too: DrawNext finds index 0 past the end, and FinishDraw then
    // closes the window.
    isOnlyOne_ = rewardsRepeat.size() < 2;
    SetActive("rectDrawing/btnSkip", !isOnlyOne_);
    SetActive("rectDrawing/btnContinue", true);
    DrawNext();
}

// The reward cells and the cost widgets are nodes of the window and go with it: only the reveal timer is stopped.
void OpenShopWeaponBoxView::OnDestroy() { StopDrawTimer(); }

void OpenShopWeaponBoxView::StopDrawTimer() {
    // The id is zeroed as it is handed over, so repeated calls are harmless; 0 stands for no
    // running timer.
    if (drawAnimTimer > 0) StopTimer(std::exchange(drawAnimTimer, 0));
}

// Shows the next entry and starts its animation, or finishes once the list is used up. The
// draw-again buttons are hidden first and come back when a reveal ends.
void OpenShopWeaponBoxView::DrawNext() {
    if (IsDestroy()) return;
    StopDrawTimer();
    SetActive("rectDrawing/btnDrawAgainOne", false);
    SetActive("rectRewardPanel/btnDrawAgainTen", false);
    // The signed size keeps this a comparison of signed numbers, as the index starts from -1.
    if (++currentRewardIndex >= std::ssize(rewardsRepeat)) return FinishDraw();

    const md::Reward& reward = rewardsRepeat[currentRewardIndex];
    // An item without item data is still revealed, from its id alone and of quality 0.
    const PropData item = PropHelper::getPropDataByID(reward.itemid()).value_or(PropData(reward.itemid(), 0));
    // Entries were split to a quantity of at most 1, so the cell gets 0 as its count here.
    rewardPropItem->SetData(item.propID, reward.quantity() > 1 ? static_cast<int>(reward.quantity()) : 0);
    rewardPropItem->SetIsNew(reward.isnew());
    const bool special = IsSWeaponItem(item);
    SetText("rectDrawing/imgTitle/textTitleQuality", (special ? "S" : "") + GetQualityNameStr(item.quality));
    RefreshTitleBgImg(item.quality);
    SetText("rectDrawing/imgTitle/textTitleName", Format(GetQualityColorFormatStr(item.quality), item.propName));

    // The previous effect is stopped first, since the next reward may use the other helper.
    if (nowPlayParticlesHelper) nowPlayParticlesHelper->Stop();
    nowPlayParticlesHelper = special ? particlesHelperSpecial : particlesHelperNormal;
    nowPlayParticlesHelper->GetNode()->SetActive(true);
    nowPlayParticlesHelper->Play(0);

    // Tells OnBtnContinueClick that a click should complete this animation rather than move on.
    inDraw = true;
    animator_->Play(kRevealState);
    SoundManager::Instance().PlaySound(kRevealSound);
    drawAnimTimer = StartTimer(animationDuration, &OpenShopWeaponBoxView::OnDrawOneAnimEnd);
    RefreshCostItem();
}

void OpenShopWeaponBoxView::OnDrawOneAnimEnd() {
    // The timer has fired, so its id is dropped and StopDrawTimer will not stop it again.
    drawAnimTimer = 0;
    OnDrawOneAnimEndRefreshBtn();
    inDraw = false;
    if (isOnlyOne_) AskFightValue();
}

// Shared by the timer and the continue click, so both endings leave the same buttons. With ten
// entries, continue stays up to index 8 and goes at index 9, where the skip button still leads to
// the summary. A single entry gets the draw-again and close buttons instead.
void OpenShopWeaponBoxView::OnDrawOneAnimEndRefreshBtn() {
    const int last = static_cast<int>(rewardsRepeat.size()) - 1;
    SetActive("rectDrawing/btnDrawAgainOne", isOnlyOne_);
    SetActive("rectDrawing/btnContinue", !isOnlyOne_ && currentRewardIndex < last);
    SetActive("btnClose", isOnlyOne_ && currentRewardIndex >= last);
}

void OpenShopWeaponBoxView::OnBtnContinueClick() {
    // A click during a single reveal stops the timer, so OnDrawOneAnimEnd will not run and the
    // request has to be made here.
    if (isOnlyOne_) AskFightValue();
    if (!inDraw) return DrawNext();
    StopDrawTimer();
    // Jumps the animation to its last moment, and the particles likewise, so the reward is fully
    // shown before the next click advances.
    animator_->Sample(kRevealState, animationDuration);
    if (nowPlayParticlesHelper) nowPlayParticlesHelper->Play(nowPlayParticlesHelper->MaxDuration());
    inDraw = false;
    OnDrawOneAnimEndRefreshBtn();
}

// Reached by the skip button or by running past the last entry. A single reward has no summary, so
// the window just closes.
void OpenShopWeaponBoxView::FinishDraw() {
    if (isOnlyOne_) return CloseSelf();
    // Skipping can happen in mid-reveal; a timer left running would change the buttons after the
    // summary is up.
    StopDrawTimer();
    SetActive("rectDrawing/btnDrawAgainOne", false);
    SetActive("rectRewardPanel/btnDrawAgainTen", true);
    SetActive("rectDrawing", false);
    SetActive("rectRewardPanel", true);
    // Each entry is read on its own rather than through `getPropDataByRewardList`, so the marks come from the same
    // entries as the cells and a dropped entry cannot shift them onto another.
    std::vector<std::pair<PropData, bool>> shown;
    for (const md::Reward& reward : rewardsRepeat) {
        auto item = PropHelper::getPropDataByReward(reward);
        // Entries without item data, or with an id or count of 0 or less, get no cell, although
        // DrawNext still reveals them.
        if (item && item->propID > 0 && item->count > 0) shown.emplace_back(*item, reward.isnew());
    }
    // Its Utils::RefreshNeedPropItemList: the cells grow from the template to the entries' count.
    allRewardProps.Show(shown, [](OpenShopWeaponBoxItem& cell, const std::pair<PropData, bool>& entry) {
        cell.SetData(entry.first.propID);
        cell.SetIsNew(entry.second);
        cell.PlayAfterADShowAnim();
    });
    SetActive("btnClose", true);
    AskFightValue();
}

/// A later load overtakes one still under way, as titleBgTaskId would tell.
void OpenShopWeaponBoxView::RefreshTitleBgImg(int quality) {
    SetSprite("rectDrawing/imgTitle", CollectEnum::CollectSuitTitleBgDic(quality));
}

void OpenShopWeaponBoxView::RefreshCostItem() {
    const auto consumer = GetConsumerByGoodsId(goodsId_, boughtNumber_);
    if (!consumer || consumer->size() < 3) {
        SetActive("rectDrawing/btnDrawAgainOne", false);
        SetActive("rectRewardPanel/btnDrawAgainTen", false);
        return;
    }
    // Kept for OnClickBuy, so a click pays what the button last showed rather than a newly
    // computed offer.
    nextBoughtPriceId = (*consumer)[0];
    nextBoughtPriceNum = (*consumer)[1];
    nextBoughtNum = (*consumer)[2];
    // The widget follows the number of rewards on show, not the size of the next offer: the single
    // layout's button can read seven draws.
    CostItem& cost = isOnlyOne_ ? *costOneItem : *costTenItem;
    cost.SetItemAndTextWithOwnNum(nextBoughtPriceId, nextBoughtPriceNum, ShopDraw::OwnedCount(nextBoughtPriceId), true);
    SetText(isOnlyOne_ ? "rectDrawing/btnDrawAgainOne/textDrawAgainOne"
                       : "rectRewardPanel/btnDrawAgainTen/textDrawAgainTen",
            Format("再抽{0}次", nextBoughtNum));
}

void OpenShopWeaponBoxView::OnClickBuy() {
    // Without a usable offer the click only closes the window.
    if (nextBoughtNum >= 1 && nextBoughtPriceId >= 1) {
        // Captured by value: the re-draw runs after this window has closed.
        const Delegate<int> reDraw = reDrawAction;
        const int count = nextBoughtNum;
        // The callback holds only copies and not this window, because CloseSelf follows whatever
        // the check decides.
        LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(nextBoughtPriceId, nextBoughtPriceNum,
                                                                 [reDraw, count] {
                                                                     if (reDraw) reDraw(count);
                                                                 });
    }
    CloseSelf();
}

}  // namespace wk
