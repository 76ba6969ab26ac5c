#include "commerce/limit_packs/limit_pack_views.h"

#include <algorithm>

#include "commerce/limit_packs/limit_pack_purchase.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/window_layers.h"
#include "config/enums/interstitial_pop_behavior.h"
#include "config/enums/item_type.h"
#include "config/tables/gift_pack_config.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/red_dot/overnight_red_dot.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "ui/controls/particles_helper.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using enum Configs::InterstitialPopBehaviorEnum;

constexpr int kFireCoinJump = 32;
constexpr int kTTDiscountText = 13002;
constexpr float kOpenScale = 0.45F;
constexpr float kOpenSeconds = 0.2F;
/// The time left ticks from the window's opening, every real second.
constexpr float kTickSeconds = 1.0F;
/// How far above the window's order its lifted parts and their effects are drawn.
constexpr int kMainWinAbove = 5;
constexpr int kEffectsAbove = 10;

LimitPackManager& Packs() { return LimitPackManager::Instance(); }

struct FunctionTraits {
    EFuncType function;
    const char* redDot;
    PopId closeReport;
};

constexpr FunctionTraits kFunctions[] = {
    {EFuncType::LimitPack, RedDotID::mainView_limitPack, INTERSTITIAL_POP_BEHAVIOR_COMMONLIMITEDTIMEGIFT},
    {EFuncType::LimitPack2, RedDotID::mainView_limitPack2, INTERSTITIAL_POP_BEHAVIOR_NEWSYSTEMOPENGIFT},
    {EFuncType::LimitPack3, RedDotID::mainView_limitPack3, INTERSTITIAL_POP_BEHAVIOR_WEAPONGIFT},
    {EFuncType::LimitPack4, RedDotID::mainView_limitPack4, INTERSTITIAL_POP_BEHAVIOR_BATTLEFAILLIMITEDTIMEGIFT},
};

const FunctionTraits* TraitsOf(int functionId) {
    const auto found = std::ranges::find(kFunctions, static_cast<EFuncType>(functionId), &FunctionTraits::function);
    return found != std::end(kFunctions) ? &*found : nullptr;
}

bool NeverExpires(int functionId) { return functionId == ToInt(EFuncType::LimitPack4); }

constexpr const char* kDescIcon = "win/iconCenter/descIcon";

}  // namespace

// What the windows share.

LimitPackWindowBase::LimitPackWindowBase(std::string buttons, std::string badge, std::string badgeText)
    : buttons_(std::move(buttons)), badge_(std::move(badge)), badgeText_(std::move(badgeText)) {}

void LimitPackWindowBase::OnInit(const Args& args) {
    // A function given as text that is no number reads as -1, not 0: either way the window closes when shown.
    curFunctionID = args.size() > 0 ? args.GetInt(0, -1) : -1;
    const int entry = args.GetInt(1, 0);
    if (entry > 0) enterViewSelectPackID = entry;
    if (args.size() > 2) handleEndCallback = args.GetOr<Action>(2);
}

void LimitPackWindowBase::OnLoadComplete() { BindBuyButtons(); }

void LimitPackWindowBase::BindBuyButtons() {
    SetActive(buttons_ + "buyBtn", false);
    SetActive(buttons_ + "buyBtnDiscount", false);
    BindClick(buttons_ + "buyBtn", &LimitPackWindowBase::onBuyBtn);
    BindClick(buttons_ + "buyBtnDiscount", &LimitPackWindowBase::onBuyBtn);
}

void LimitPackWindowBase::OnDestroy() {
    // The listener, the countdown, the reward cells and the price widget (priceCostItem) end with the window's nodes;
    // the pack (packData) is never held, only looked up.
    if (const Action callback = std::exchange(handleEndCallback, {})) callback();
    if (const FunctionTraits* traits = TraitsOf(curFunctionID))
        PopPipelineSystem::Instance().onCtrlComplete(traits->closeReport, false);
}

std::vector<LimitPackDataCell> LimitPackWindowBase::PacksOnSale() const {
    return Packs().getPackListData(curFunctionID, true).value_or(std::vector<LimitPackDataCell>());
}

const LimitPackDataCell* LimitPackWindowBase::ShownPack() const {
    return Packs().getPackData(curFunctionID, curSelectPackID);
}

void LimitPackWindowBase::SetEnterViewSelectPackID() {
    const std::vector<LimitPackDataCell> packs = PacksOnSale();
    const auto chosen = std::ranges::find_if(packs, [this](const LimitPackDataCell& pack) {
        return curSelectPackID > 0 && pack.getPackID() == curSelectPackID;
    });
    const auto sameGroup = std::ranges::find_if(
        packs, [this](const LimitPackDataCell& pack) { return shownGroup > 0 && pack.GetGroupID() == shownGroup; });
    if (chosen != packs.end()) {
        enterViewSelectPackID = chosen->getPackID();
    } else if (sameGroup != packs.end()) {
        enterViewSelectPackID = sameGroup->getPackID();
    } else if (enterViewSelectPackID < 0 && !packs.empty()) {
        enterViewSelectPackID = packs.front().getPackID();
    }
}

void LimitPackWindowBase::RefreshBuyBtn() {
    const LimitPackDataCell* pack = ShownPack();
    // Without a pack the window is closing: the buttons stay as they were.
    if (!pack) return;
    if (!priceCostItem) priceCostItem = GetWidget<CostItem>(buttons_ + "buyBtn/CostItem");
    int kind = 0;
    std::tie(priceId, priceNum, kind) = std::tuple_cat(pack->getConsume());
    const std::string plain = buttons_ + "buyBtn";
    const std::string discounted = buttons_ + "buyBtnDiscount";
    if (kind == LimitPackDataCell::kItemPrice && pack->GetOriginalPrice() != 0) {
        SetActive(discounted, true);
        SetActive(plain, false);
        const std::string icon = PropHelper::getPropDataByID(priceId, priceNum).value_or(PropData()).propIcon;
        const std::string prices = discounted + "/currencyContent/";
        SetSprite(prices + "currencyIcon", icon);
        SetSprite(prices + "originCurrencyContent/originCurrencyIcon", icon);
        // Both price rows lay themselves out again before the next frame is drawn, so they need no rebuild here.
        SetText(prices + "currentPriceNum", priceNum);
        // Its strike line ("discountBg") lies over the old price beside it: a text holds no children.
        SetText(prices + "originCurrencyContent/originPriceNum", pack->GetOriginalPrice());
        return;
    }
    if (kind == LimitPackDataCell::kItemPrice) {
        SetActive(discounted, false);
        SetActive(plain, true);
        return priceCostItem->SetItemAndText(priceId, priceNum, "", false);
    }
    if (kind != LimitPackDataCell::kMoneyPrice || !LimitPackPurchase::IsKnownRecharge(priceId)) return;
    SetActive(discounted, false);
    SetActive(plain, true);
    const float fontSize = priceCostItem->Get<Text>("textCost")->FontSize();
    priceCostItem->SetCostText(LobbyShopManager::Instance().GetRechargePriceStr(priceId, fontSize), true);
}

void LimitPackWindowBase::RefreshDiscountInfo() {
    const LimitPackDataCell* pack = ShownPack();
    SetActive(badge_, pack && pack->getDiscount() > 0);
    if (!pack || pack->getDiscount() <= 0) return;
    SetText(badgeText_, pack->PackInTT() ? LanguageManager::Instance().GetText(kTTDiscountText)
                                         : Format("{0}%", pack->getDiscount()));
}

void LimitPackWindowBase::onBuyBtn() {
    const LimitPackDataCell* pack = ShownPack();
    if (!pack) return;
    // The price (priceId, priceNum) is the one RefreshBuyBtn read for this pack; the purchase reads it afresh.
    lastPackID = pack->getPackID();
    const int packId = lastPackID;
    // The confirmation may come after the window moved on to another pack: then it only closes.
    LimitPackPurchase::Buy(*pack, 0, Own<>([this, packId] {
        if (curSelectPackID != packId) return UIManager::CloseWindow(WindowModel::CommonConsumSureView);
        Packs().BuyLimitGiftPack(packId);
    }));
}

void LimitPackWindowBase::TryClearOvernightRedDot() const {
    const FunctionTraits* traits = TraitsOf(curFunctionID);
    MyUtils::clearOvernightRedDot(traits ? traits->redDot : "");
}

void LimitPackWindowBase::CloseConfirmWhenExpired() const {
    const LimitPackDataCell* pack = ShownPack();
    // A pack that has left the list can no more be bought than one that has run out.
    if (!pack || pack->isExpire()) UIManager::CloseWindow(WindowModel::CommonConsumSureView);
}

void LimitPackWindowBase::ShowRewards(CellList<PropItem>& list) const {
    const LimitPackDataCell* pack = ShownPack();
    if (!pack) return;
    list.Show(pack->getRewardList(),
              [](PropItem& item, const std::array<int, 2>& reward) { item.SetData(reward[0], reward[1], ""); });
}

// A tab of the main window.

void LimitPackTabView::OnInit() {
    // The tab's timer (its `secondTimerId`) ends with the cell.
    ShowEverySecond(*this, "leftTimeText", [this] { return LeftTime(); });
}

/// Its updateView. The pack (its `itemData`) is kept by its ids, so that the time left reads the manager's record.
void LimitPackTabView::SetItemData(const LimitPackDataCell& pack) {
    functionId = pack.getFuncID();
    packId = pack.getPackID();
    SetText("text", pack.getName());  // the name (`nameText`)
    SetActive("rectSelect", pack.getSelectStatus());
    SetSprite("icon", pack.getTabPath());
    SetText("leftTimeText", LeftTime());
}

std::string LimitPackTabView::LeftTime() const {
    const LimitPackDataCell* pack = Packs().getPackData(functionId, packId);
    return pack ? pack->getLeftTimeStr2() : "";
}

// The main window.

LimitPackMainView::LimitPackMainView()
    : LimitPackWindowBase("win/middle/itemRewardContent/", "win/middle/bigRewardContent/rechargeRate",
                          "win/middle/bigRewardContent/rechargeRate/rateText") {}

void LimitPackMainView::OnLoadComplete() {
    LimitPackWindowBase::OnLoadComplete();
    descIconPrePos = Get<RectTransform>(kDescIcon)->AnchoredPosition();
    LiftCanvasAboveWindow(*this, "win", kMainWinAbove);
    // Its addEvent; the buy buttons were bound by the base.
    BindClick("btnMask", &LimitPackMainView::CloseSelf);
    BindClick("win/btnClose", &LimitPackMainView::CloseSelf);
    Listen(kGetLimitPackListInfoSuccess, &LimitPackMainView::onGetListInfo);
    // The window's timer (its `secondTimerId`) ends with it.
    StartTimer(0, &LimitPackMainView::onSecondTimer, true, kTickSeconds, true);
    if (GuideManager::Instance().IsGuiding()) CloseSelf();
}

void LimitPackMainView::OnShow() {
    if (curFunctionID < 1) return CloseSelf();
    initTabListView();
    goldBrickItem->SetJumpHandle(kFireCoinJump);  // its InitPropItemBar
    goldBrickItem->SetItem(ToInt(EItemType::FireCoin));
    if (!Packs().packIsEffectiveOfPackID(curFunctionID, enterViewSelectPackID)) return CloseSelf();
    onTabClick(enterViewSelectPackID);
    TryClearOvernightRedDot();
    PlayShowAnim();
    SetEffectLayer();
}

void LimitPackMainView::initTabListView() {
    const std::vector<LimitPackDataCell> packs = PacksOnSale();
    if (packs.empty()) return;
    tabItemViewList.Show(packs, [this](LimitPackTabView& tab, const LimitPackDataCell& pack) {
        tab.SetItemData(pack);
        const int id = pack.getPackID();
        BindClick(tab.GetNode(), [this, id] { onTabClick(id); });
    });
    SetEnterViewSelectPackID();
}

void LimitPackMainView::onTabClick(int packID) {
    if (packID < 1 || packID == curSelectPackID) return;
    curSelectPackID = packID;
    Packs().setPackSelected(curFunctionID, packID);
    const LimitPackDataCell* pack = ShownPack();
    shownGroup = pack ? pack->GetGroupID() : -1;
    tabItemViewList.Show(PacksOnSale(),
                         [](LimitPackTabView& tab, const LimitPackDataCell& shown) { tab.SetItemData(shown); });
    updateView();
    Packs().TrackGiftClickRecord(packID);
    Get<ParticlesHelper>("win/BG/effectBoom")->Play();  // its boomParticlesHelper
}

void LimitPackMainView::updateView() {
    const LimitPackDataCell* pack = ShownPack();
    if (!pack) return;
    SetText("win/top/tileName", pack->getName());
    SetActive("win/top/leftTimeText", !NeverExpires(curFunctionID));
    SetText("win/top/leftTimeText", pack->getLeftTimeStr());
    const auto [scale, x, y] = pack->getShowIconRatios();
    SetSprite(kDescIcon, pack->getShowIconPath(), {.nativeSize = true});
    Get(kDescIcon)->SetLocalScale(scale);
    Get<RectTransform>(kDescIcon)->SetAnchoredPosition(descIconPrePos + Vec2(x, y));
    const std::string bigReward = "win/middle/bigRewardContent/bigRewardNameBg";
    SetSprite(bigReward, pack->packCfg().USPNameBg, {.nativeSize = true});
    SetText(bigReward + "/bigRewardNameText", pack->packCfg().USPName);
    RefreshDiscountInfo();
    ShowRewards(itemViewList);
    RefreshBuyBtn();
    const std::string points = "win/middle/itemRewardContent/sellPointContent/";
    const auto& row = pack->packCfg();
    const std::tuple<int, std::string, std::string> sellPoints[] = {{1, row.USPIcon1, row.USPDesc1},
                                                                    {2, row.USPIcon2, row.USPDesc2}};
    for (const auto& [index, icon, text] : sellPoints) {
        const std::string point = Format("{0}sellPoint{1}", points, index);
        const bool shown = !icon.empty() && !text.empty();
        SetActive(point, shown);
        if (!shown) continue;
        SetSprite(Format("{0}/sellPoint{1}Img_1/sellPoint{1}Img", point, index), icon);
        SetText(Format("{0}/sellPoint{1}Text", point, index), text);
    }
    Get<RectTransform>("win/middle/itemRewardContent/sellPointContent")->RebuildLayout();
}

void LimitPackMainView::onGetListInfo() {
    if (PacksOnSale().empty()) return CloseSelf();
    enterViewSelectPackID = -1;
    curSelectPackID = -1;
    initTabListView();
    onTabClick(enterViewSelectPackID);
}

void LimitPackMainView::onSecondTimer() {
    const LimitPackDataCell* pack = ShownPack();
    if (!pack) return;
    CloseConfirmWhenExpired();
    SetText("win/top/leftTimeText", pack->getLeftTimeStr());
}

void LimitPackMainView::PlayShowAnim() {
    Get("win")->SetLocalScale(kOpenScale);
    Tween::Scale(Get("win"), 1.0F, kOpenSeconds).SetTarget(GetNode());
}

void LimitPackMainView::SetEffectLayer() {
    // The picture keeps the window's order unless the template gives it a canvas of its own.
    if (Get(kDescIcon)->TryGet<Canvas>()) LiftCanvasAboveWindow(*this, kDescIcon, kEffectsAbove);
    LiftEffectsSoon(*this, {"win/middle/itemRewardContent/buyBtn/buyBtnEffect"}, kEffectsAbove);
}

// The pop-up window.

LimitPackPopView::LimitPackPopView()
    : LimitPackWindowBase("content/win/", "content/win/discountText", "content/win/discountText/discountLabel") {}

LimitPackLevelShopPopView::LimitPackLevelShopPopView() { hasArrows = false; }

void LimitPackPopView::OnLoadComplete() {
    LimitPackWindowBase::OnLoadComplete();
    LiftCanvasAboveWindow(*this, "content", kEffectsAbove);
    BindClick("maskBg", &LimitPackPopView::CloseSelf);
    Listen(kGetLimitPackListInfoSuccess, &LimitPackPopView::onGetListInfo);
    if (!hasArrows) return;
    BindClick("content/win/leftArrBtn", [this] { OnClickArrBtn(-1); });
    BindClick("content/win/rightArrBtn", [this] { OnClickArrBtn(1); });
    // Its onSecondTimer; the countdown's timer (the window's `secondTimerId`) ends with it.
    StartTimer(
        0,
        [this] {
            const LimitPackDataCell* pack = ShownPack();
            if (!pack) return;
            CloseConfirmWhenExpired();
            SetText("content/win/remainTimesContent/remainTimesText", pack->getLeftTimeStr());
        },
        true, kTickSeconds, true);
}

void LimitPackPopView::OnShow() {
    if (curFunctionID < 1) return CloseSelf();
    SetEnterViewSelectPackID();
    if (!Packs().packIsEffectiveOfPackID(curFunctionID, enterViewSelectPackID)) return CloseSelf();
    ShowFirstPack();
    if (hasArrows) TryClearOvernightRedDot();
    LiftEffectsSoon(*this, {"content/win/buyBtn/buyBtnEffect", "content/win/buyBtnDiscount/buyBtnDiscountEffect"},
                    kEffectsAbove);
}

void LimitPackPopView::ShowFirstPack() {
    curSelectPackID = enterViewSelectPackID;
    Packs().TrackGiftClickRecord(curSelectPackID);
    RefreshPanel();
}

void LimitPackPopView::RefreshPanel() {
    // No destroyed window gets here: its listener, arrows and timer all end with it.
    const LimitPackDataCell* pack = ShownPack();
    if (!pack) return;
    shownGroup = pack->GetGroupID();
    if (hasArrows) {
        SetActive("content/win/remainTimesContent/remainTimesText", !NeverExpires(curFunctionID));
        SetText("content/win/remainTimesContent/remainTimesText", pack->getLeftTimeStr());
        const int position = PositionOnSale();
        SetActive("content/win/leftArrBtn", position > 0);
        // A pack no longer listed counts as before the first: the right arrow leads to the first on sale.
        SetActive("content/win/rightArrBtn", position < static_cast<int>(PacksOnSale().size()) - 1);
    }
    RefreshDiscountInfo();
    if (!pack->getRewardList().empty()) ShowRewards(rewardItemViewList);
    RefreshBuyBtn();
    SetText("content/win/tip2/tip2Text", pack->GetUSPDesc1());
    SetSprite("content/win/bg2", pack->getTitlePath());
}

int LimitPackPopView::PositionOnSale() const {
    const std::vector<LimitPackDataCell> packs = PacksOnSale();
    const auto found = std::ranges::find(packs, curSelectPackID, &LimitPackDataCell::getPackID);
    return found != packs.end() ? static_cast<int>(found - packs.begin()) : -1;
}

void LimitPackPopView::OnClickArrBtn(int offset) {
    const std::vector<LimitPackDataCell> packs = PacksOnSale();
    const int next = PositionOnSale() + offset;
    if (next < 0 || next >= static_cast<int>(packs.size())) return;
    curSelectPackID = packs[next].getPackID();
    Packs().TrackGiftClickRecord(curSelectPackID);
    RefreshPanel();
}

void LimitPackPopView::onGetListInfo() {
    // A window that closes for want of packs shows none, so it reports no pack as shown.
    if (PacksOnSale().empty()) return CloseSelf();
    enterViewSelectPackID = -1;
    curSelectPackID = -1;
    SetEnterViewSelectPackID();
    // The show's own order, the click record before the panel: neither reads the other.
    ShowFirstPack();
}

void LimitPackLevelShopPopView::onGetListInfo() { CloseSelf(); }

}  // namespace wk
