#include "commerce/recharge/first_recharge_tdgb_view.h"

#include "commerce/limit_packs/limit_pack_manager.h"
#include "commerce/recharge/first_recharge_three_day_gift_bag_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/window_layers.h"
#include "config/enums/interstitial_pop_behavior.h"
#include "config/tables/global_base_config.h"
#include "config/tables/recharge_activity.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/text/language_manager.h"
#include "core/text/number_text.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "lobby/guide/guide_ids.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "net/platform/purchase_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/cost_item.h"

namespace wk {
namespace {

using DayStatus = FirstRechargeThreeDayGiftDayStatus;
using PackStatus = FirstRechargeThreeDayGiftStatus;

constexpr const char* kCenter = "win/center/";
/// The template's day and tab slots, in child order, found by name: a decoration added among them is never taken for
/// a slot.
constexpr const char* kDays[] = {"day1", "day2", "day3"};
constexpr const char* kTabs[] = {"tab1", "tab2", "tab3", "tab4"};
/// The day title, with the day's number in words.
constexpr int kDayTitleText = 1036;
constexpr double kFenPerYuan = 100;
constexpr float kOpenScale = 0.45F;
constexpr float kOpenSeconds = 0.2F;
/// How far above the window's order its centre panel is drawn.
constexpr int kCenterAbove = 10;
/// How far above the window's order the buy button's glow and the picture's effect are drawn.
constexpr int kBuyEffectAbove = 10;
constexpr int kPicEffectAbove = 15;
/// The groups of growth packs that closing the window offers, in order.
constexpr int kLimitPackGroupsRow = 151;
/// The pop-ups this window serves; it ends the one that opened it.
constexpr Configs::InterstitialPopBehaviorEnum kPops[] = {
    Configs::INTERSTITIAL_POP_BEHAVIOR_FIRSTRECHARGETHREEDAYGIFTBAG,
    Configs::INTERSTITIAL_POP_BEHAVIOR_FIRSTRECHARGETHREEDAYGIFTBAG2,
    Configs::INTERSTITIAL_POP_BEHAVIOR_FIRSTCHARGEBATTLEFAILURE};

FirstRechargeThreeDayGiftBagManager& Packs() { return FirstRechargeThreeDayGiftBagManager::Instance(); }

std::string InCenter(std::string_view path) { return kCenter + std::string(path); }

std::string Yuan(double amount) { return MyUtils::FormatToTwoDecimalPlace(amount) + "元"; }

void Pay(int rechargeId) {
    Packs().SetCurRechargeId(rechargeId);
    PurchaseManager::PayHandleFlow({.goodsId = rechargeId, .goodsQuantity = 1, .checkCoinStone = true});
}

}  // namespace

// A day.

void FirstRechargeTDGBItem::OnInit() {
    BindClick("btnClick", [this] {
        if (onClick) onClick();
    });
}

void FirstRechargeTDGBItem::SetItemData(const FirstRechargeThreeDayGiftBagDayData& day) {
    rewardProps.Show(day.getRewardPropBaseDataList(),
                     [](PropItem& item, const PropDataBase& reward) { item.SetData(reward.propID, reward.count); });
    const DayStatus status = day.GetStatus();
    SetActive("alreadyGetContent", status == DayStatus::AlreadyGet);
    SetActive("bgCanGet", status == DayStatus::CanGet);
    SetActive("bgCantGet", status != DayStatus::CanGet);
    SetActive("btnClick", status == DayStatus::CanGet);
    SetText("titleContent/titleName",
            LanguageManager::Instance().GetText(kDayTitleText, MyUtils::ConvertNumberToChinese(day.GetCurDay())));
}

// A tab.

void FirstRechargeTDGBTab::OnInit() {
    BindClick("", [this] {
        if (mClickHandler) mClickHandler(packId, false);
    });
}

void FirstRechargeTDGBTab::SetData(const FirstRechargeThreeDayGiftBagPackData& pack) {
    packId = pack.getPackID();
    SetText("text", pack.GetPackName());
    SetActive("rectSelect", pack.getSelectStatus());
    SetActive("RedDotItem", pack.HasRedDot());
}

// A price.

void FirstRechargeTDGBView::RechargePriceRect::SetData(int rechargeId) {
    const auto* row = rechargeId < 0 ? nullptr : Configs::RechargeActivity().Find(rechargeId);
    if (!row) {
        Log::LogError("不存在的充值ID:{0}", rechargeId);
        return;
    }
    const auto& recharge = LobbyShopManager::Instance().rechargeDatas;
    const double discount = recharge && recharge->contains(rechargeId) ? recharge->at(rechargeId).discountrmb() : 0;
    std::string price = Yuan(row->RMB);
    std::string old;
    if (discount > 0) {
        price = Yuan(discount / kFenPerYuan);
        old = Yuan(row->RMB);
    } else if (row->OriginalPrice > 0 && row->OriginalPrice != row->RMB) {
        old = Yuan(row->OriginalPrice);
    }
    GetWidget<CostItem>("buyCostItem")->SetCostText(price, true);
    // The old price is crossed out in its text: the layout draws no line of its own over it.
    GetWidget<CostItem>("buyOldCostItem")->SetCostText("<s>" + old + "</s>", true);
    SetActive("buyOldCostItem", !old.empty());
}

// The window.

void FirstRechargeTDGBView::OnInit(const Args& args) {
    if (const int* id = args.Find<int>(0)) initPackID = *id;
    if (const std::string* text = args.Find<std::string>(0)) initPackID = ParseInt(*text).value_or(0);
}

void FirstRechargeTDGBView::OnLoadComplete() {
    iconOldPos = Get<RectTransform>(InCenter("rectMask/imgIcon"))->AnchoredPosition();
    BindClick("btnMask", &FirstRechargeTDGBView::CloseSelf);
    BindClick(InCenter("Close"), &FirstRechargeTDGBView::CloseSelf);
    BindClick(InCenter("rectBuyBtns/btnBuy"), &FirstRechargeTDGBView::OnBtnBuyClick);
    BindClick(InCenter("rectBuyBtns/btnBuyAll"), &FirstRechargeTDGBView::OnBtnBuyAllClick);
    BindClick(InCenter("descIconBtn"), &FirstRechargeTDGBView::OnBtnJumpToPage);
    for (const char* day : kDays) {
        const auto item = GetWidget<FirstRechargeTDGBItem>(InCenter("rewardContent/rectItemContent/") + day);
        item->onClick = [this] { OnItemBtnClick(); };
        dayItemList.push_back(item);
    }
    for (const char* tab : kTabs) {
        const auto item = GetWidget<FirstRechargeTDGBTab>(InCenter("rectTabs/") + tab);
        item->SetClickCallBack([this](int packId, bool force) { OnTabClick(packId, force); });
        tabItemList.push_back(item);
    }
    buyPriceRect = GetWidget<RechargePriceRect>(InCenter("rectBuyBtns/btnBuy/rectBuyPrice"));
    buyAllPriceRect = GetWidget<RechargePriceRect>(InCenter("rectBuyBtns/btnBuyAll/rectBuyAllPrice"));
    Listen(kGetFirstRechargeThreeDayGiftInfoSuccess, &FirstRechargeTDGBView::OnGetInfoSuccess);
    LiftCanvasAboveWindow(*this, "win/center", kCenterAbove);
    GuideManager::Instance().RegistGuideNode(EGuideID::ClickReturnBtn_82005, Get(InCenter("Close")),
                                             Own([this] { CloseSelf(); }));
}

void FirstRechargeTDGBView::OnShow() {
    curPackID = initPackID;
    OnGetInfoSuccess();
    PlayShowAnim();
}

void FirstRechargeTDGBView::PlayShowAnim() {
    Get("win")->SetLocalScale(kOpenScale);
    Tween::Scale(Get("win"), 1.0F, kOpenSeconds).SetTarget(GetNode());
    LiftEffectsSoon(*this, {InCenter("rectBuyBtns/btnBuy/btnBuyEffect")}, kBuyEffectAbove);
}

void FirstRechargeTDGBView::OnDestroy() { TryTriggerLimitPackView(); }

void FirstRechargeTDGBView::OnGetInfoSuccess() {
    const auto& packs = Packs().getPackListData();
    if (packs.empty()) return CloseSelf();
    const FirstRechargeThreeDayGiftBagPackData* shown = packs.front().get();
    if (const auto claimable = std::ranges::find_if(packs, [](const auto& pack) { return pack->IsCanGetReward(); });
        claimable != packs.end())
        shown = claimable->get();
    // The pack asked for, or shown before, stays while it is on offer.
    if (const auto asked = std::ranges::find(packs, curPackID, &FirstRechargeThreeDayGiftBagPackData::getPackID);
        curPackID > 0 && asked != packs.end())
        shown = asked->get();
    OnTabClick(shown->getPackID(), true);
}

void FirstRechargeTDGBView::OnTabClick(int packID, bool force) {
    if (packID == curPackID && !force) return;
    curPackID = packID;
    curPackData = Packs().getPackData(packID);
    if (!curPackData) return;  // a pack a refresh took away has nothing to show
    Packs().setPackSelected(packID);
    curRechargeId = curPackData->GetRechargeId();
    UpdateView();
}

void FirstRechargeTDGBView::UpdateView() {
    UpdatePicture();
    UpdatePicEffect();
    SetText(InCenter("textDiscountText"), curPackData->GetDiscountTip());
    SetText(InCenter("textName"), curPackData->GetBigRewardName());
    // An empty path names no sprite: loading it would fail and blank the name's background.
    if (!curPackData->GetBigRewardQualityFrame().empty())
        SetSprite(InCenter("imgNameBg"), curPackData->GetBigRewardQualityFrame());
    SetText(InCenter("textDesc"), curPackData->getDescText());
    UpdateDays();
    bool someNotBought = false;
    const int bundleId = UpdateTabs(someNotBought);
    UpdateButtons(bundleId, someNotBought);
}

void FirstRechargeTDGBView::UpdatePicture() {
    const std::string picture = curPackData->getDescPicPath();
    const std::string icon = InCenter("rectMask/imgIcon");
    SetActive(icon, !picture.empty());
    if (picture.empty()) return;
    SetSprite(icon, picture, {.nativeSize = true});
    const Vec3 scale = curPackData->GetShowIconScale();
    Get(icon)->SetLocalScale(scale);
    Get<RectTransform>(icon)->SetAnchoredPosition(iconOldPos + curPackData->getShowIconRatios());
}

void FirstRechargeTDGBView::UpdatePicEffect() {
    std::string name = curPackData->getDescPicEffectPath();
    name = name.substr(name.rfind('/') + 1);
    if (name.ends_with(".prefab")) name.resize(name.size() - std::string_view(".prefab").size());
    // A pack with no effect hides the last pack's, with or without a picture: left on, it would glow over a pack
    // that names none.
    if (nowShowEffectObj && nowShowEffectObj->Name() != name) std::exchange(nowShowEffectObj, {})->SetActive(false);
    if (name.empty()) return;
    nowShowEffectObj = Get(InCenter("rectMask"))->Find(name);
    // A table naming an effect the template lacks gets an error, not a crash.
    if (!nowShowEffectObj) return Log::LogError("三日首充: 图片特效 {0} 不在模板中", name);
    nowShowEffectObj->SetActive(true);
    LiftEffectsSoon(*this, {InCenter("rectMask/") + name}, kPicEffectAbove);
}

void FirstRechargeTDGBView::UpdateDays() {
    const auto& days = curPackData->GetDayDataList();
    for (size_t i = 0; i < dayItemList.size(); ++i) {
        dayItemList[i]->GetNode()->SetActive(i < days.size());
        if (i < days.size()) dayItemList[i]->SetItemData(days[i]);
    }
}

int FirstRechargeTDGBView::UpdateTabs(bool& someNotBought) {
    const auto& packs = Packs().getPackListData();
    int bundleId = 0;
    for (size_t i = 0; i < tabItemList.size(); ++i) {
        tabItemList[i]->GetNode()->SetActive(i < packs.size());
        if (i >= packs.size()) continue;
        const auto& pack = *packs[i];
        tabItemList[i]->SetData(pack);
        someNotBought = someNotBought || !pack.IsBuy();
        // Only a bundle that is the last tabbed pack is offered through the buy-all button.
        bundleId = pack.IsPackGift() ? pack.getPackID() : 0;
        if (bundleId >= 1) allPackRechargeId = pack.GetRechargeId();
    }
    return bundleId;
}

void FirstRechargeTDGBView::UpdateButtons(int bundleId, bool someNotBought) {
    const bool bought = curPackData->IsBuy();
    const bool buy = !bought && curPackData->getPackID() != bundleId;
    const bool buyAll = someNotBought && bundleId >= 1 && !bought;
    SetActive(InCenter("rectBuyBtns/btnBuy"), buy);
    SetActive(InCenter("rectBuyBtns/btnBuyAll"), buyAll);
    SetActive(InCenter("textBottomTip1"), buyAll);
    SetActive(InCenter("rectBuyBtns/textBought"), curPackData->GetPackStatus() != PackStatus::NoBuy);
    if (buy) buyPriceRect->SetData(curRechargeId);
    if (!buyAll) return;
    const FirstRechargeThreeDayGiftBagPackData* bundle = Packs().getPackData(bundleId);
    if (!bundle) return;
    allPackRechargeId = bundle->GetRechargeId();
    buyAllPriceRect->SetData(allPackRechargeId);
    SetText(InCenter("rectBuyBtns/btnBuyAll/imgBuyAllDicountBg/textBuyAllDiscount"), bundle->GetStringParam());
}

// The buttons can be reached before the first pack is chosen (an empty list closes the window unchosen).
void FirstRechargeTDGBView::OnItemBtnClick() {
    if (curPackData && curPackData->IsBuy() && curPackData->IsCanGetReward())
        Packs().UserSignFirstPurchase(curPackData->getPackID(), 0);
}

void FirstRechargeTDGBView::OnBtnBuyClick() { Pay(curRechargeId); }

void FirstRechargeTDGBView::OnBtnBuyAllClick() { Pay(allPackRechargeId); }

// Like the claim, it waits for a chosen pack.
void FirstRechargeTDGBView::OnBtnJumpToPage() {
    if (curPackData && curPackData->GetPackJumpId() != 0) ViewHelper::jumpTo(curPackData->GetPackJumpId(), true);
}

void FirstRechargeTDGBView::TryTriggerLimitPackView() {
    // A growth pack that waits is offered first; the pop-ups end when its window does.
    constexpr int kGrowthPacks = ToInt(EFuncType::LimitPack2);
    auto& limitPacks = LimitPackManager::Instance();
    const auto* groups = Configs::GlobalBaseConfig().Find(kLimitPackGroupsRow);
    for (const int group : groups ? groups->IntArrayPara : Configs::Array<int>()) {
        const int pack = limitPacks.GetUnLockPackID(kGrowthPacks, group);
        if (pack < 1) continue;
        limitPacks.ClearUnLockPackID(kGrowthPacks);
        UIManager::OpenWindow(WindowModel::LimitPackView,
                              {kGrowthPacks, pack, Action(&FirstRechargeTDGBView::ViewHandleEndCallback)});
        return;
    }
    ViewHandleEndCallback();
}

void FirstRechargeTDGBView::ViewHandleEndCallback() {
    for (const auto pop : kPops) PopPipelineSystem::Instance().onCtrlComplete(pop, false);
}

}  // namespace wk
