#include <algorithm>
#include <string>

#include "net/platform/purchase_manager.h"
#include "standin/feature.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

/// A recharge row of 30 yuan.
constexpr int kThirtyYuanDiamonds = 501102;
/// The second three-day pack.
constexpr int kSecondThreeDayPack = 502;

/// Has paid once, which opens the free first stage.
void PaidOnce(standin::Player& player) { player.Role().set_purchased(true); }

/// Takes the free stage, so that the window shows the stage after it, bought with diamonds.
void ShowSecondStage(Driver& driver) {
    driver.Open(WindowModel::FirstRechargeGiftBagView);
    driver.WaitUntil("the free stage", [&driver] { return driver.Shows("立即领取"); });
    driver.Tap("btnGet");
    driver.WaitFor(WindowModel::CommonRewardView);
    driver.Advance(1);
    driver.TapAt({540, 300});
    driver.WaitForClosed(WindowModel::CommonRewardView);
    driver.Open(WindowModel::FirstRechargeGiftBagView);
    driver.WaitUntil("the second stage", [&driver] { return driver.Shows("购买"); });
}

/// Pays once, so that the first tasks of both tabs can be claimed.
void ShowAfterPayment(Driver& driver) {
    PurchaseManager::PayHandleFlow({.goodsId = kThirtyYuanDiamonds});
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.5f);
    driver.Open(WindowModel::RechargeGiftView);
    driver.WaitForText("领取");
}

/// Pays 30 yuan today, then opens the cumulative recharge: two amounts and the first day can be claimed.
void ShowCumulateAfterPayment(Driver& driver) {
    PurchaseManager::PayHandleFlow({.goodsId = kThirtyYuanDiamonds});
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.5f);
    driver.Open(WindowModel::CumulateRechargeView);
    driver.WaitForText("领取");
}

/// The second tab, of the day's total.
void ShowCumulateDailyTab(Driver& driver) {
    driver.Open(WindowModel::CumulateRechargeView);
    driver.WaitForText("活动期间累计充值6元");
    driver.Tap("tabContent/tab2");
    driver.WaitForText("今日累计充值6元");
}

/// The daily recharge once its goods have come.
void ShowDailyRecharge(Driver& driver) {
    driver.Open(WindowModel::DailyRechargeActView);
    driver.WaitForText("免费领取");
}

/// The second tab after a day with a payment: the first step can be taken.
void ShowDailyRechargeAfterPayment(Driver& driver) {
    PurchaseManager::PayHandleFlow({.goodsId = kThirtyYuanDiamonds});
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.Advance(0.5f);
    ShowDailyRecharge(driver);
    driver.Tap("超值礼包");
    driver.WaitForText("68元");
}

/// Buys the first tab's bundle: its two paid goods are sold out with it, and it is no longer offered today.
void ShowDailyRechargeBundleBought(Driver& driver) {
    ShowDailyRecharge(driver);
    driver.Tap("win/PurchaseAllBtn");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitUntil("the paid goods sold out", [&driver] {
        return std::ranges::count(driver.TextsIn("goodsContent"), std::string("已售罄")) == 2;
    });
}

/// Buys the second pack from its tab: its first day can then be claimed, and the bundle is no longer offered.
void ShowThreeDayPacksAfterPurchase(Driver& driver) {
    driver.Open(WindowModel::FirstRechargeThreeDayGiftBagView, {kSecondThreeDayPack});
    driver.WaitForText("30元");
    driver.Tap("rectBuyBtns/btnBuy");
    driver.WaitFor(WindowModel::CommonRewardView);
    UIManager::CloseWindow(WindowModel::CommonRewardView);
    driver.WaitUntil("the bought pack", [&driver] { return driver.Shows("已购买，每天登录领取一份奖励"); });
}

const GalleryEntries kEntries{
    {WindowModel::FirstRechargeGiftBagView},
    {.view = WindowModel::FirstRechargeGiftBagView, .account = PaidOnce, .variant = "Free"},
    {.view = WindowModel::FirstRechargeGiftBagView, .show = ShowSecondStage, .account = PaidOnce, .variant = "Bought"},
    {WindowModel::RechargeGiftView},
    {.view = WindowModel::RechargeGiftView, .show = ShowAfterPayment, .variant = "Paid"},
    {WindowModel::CumulateRechargeView},
    {.view = WindowModel::CumulateRechargeView, .show = ShowCumulateAfterPayment, .variant = "Paid"},
    {.view = WindowModel::CumulateRechargeView, .show = ShowCumulateDailyTab, .variant = "Daily"},
    {.view = WindowModel::DailyRechargeActView, .show = ShowDailyRecharge},
    {.view = WindowModel::DailyRechargeActView, .show = ShowDailyRechargeAfterPayment, .variant = "Paid"},
    {.view = WindowModel::DailyRechargeActView, .show = ShowDailyRechargeBundleBought, .variant = "Bundle"},
    {WindowModel::FirstRechargeThreeDayGiftBagView},
    {.view = WindowModel::FirstRechargeThreeDayGiftBagView, .args = {504}, .variant = "Bundle"},
    {.view = WindowModel::FirstRechargeThreeDayGiftBagView,
     .show = ShowThreeDayPacksAfterPurchase,
     .variant = "Bought"},
};

}  // namespace
}  // namespace wk::drive
