#include "net/platform/purchase_manager.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>

#include "config/enums/error_code.h"
#include "config/tables/recharge_activity.h"
#include "config/tables/shop_config.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/scene/logic_scene_manager.h"
#include "core/sound/sound_manager.h"
#include "core/util/time_utils.h"
#include "engine/base/math.h"
#include "engine/task/waits.h"
#include "net/events.h"
#include "net/platform/platform_manager.h"
#include "net/ports.h"
#include "net/session/socket_manager.h"
#include "net/session/until_read.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "proto/session/ctl_login.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/common_watting_view.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using Goods = Configs::RechargeActivityItem;
using PayOutcome = std::optional<PlatformPayResult>;

constexpr int kLinkToShopGoods = 2;
constexpr int kShopBuyTypeRecharge = 3;
constexpr int kTitleObtained = 1;
constexpr const char* kPayFailed = "支付失败";

/// The server keeps no time on a request, so a purchase whose order is not answered while the waiting mask shows ends
/// as failed, and the player may buy again.
constexpr float kOrderAnswerSeconds = CommonWattingView::kTimeoutSeconds;

/// One purchase from its waiting mask to its end.
struct Attempt {
    bool awaitingOrder = true;
    /// Ended without the order's answer; the answer, whenever it comes, pays nothing.
    bool abandoned = false;
};

/// The purchase under way, which keeps others from starting.
std::shared_ptr<Attempt> purchasing;
std::vector<md::PaidPurchaseOrder> unHandleOrders;
std::set<std::string> alreadyHandleOrderIDs;
/// Shop goods of a limited count, by recharge id, that are being paid for or were paid for since their page was last
/// read: until it is read again the page offers them as it was, and a second order would be refused.
InFlight<int> limitedBuys;
/// Those paid for, by shop page, until a read of their page asked for after the payment.
UntilRead<int> unlistedBuys;

/// The shop page of goods sold a limited count through a shop; none for any other goods.
std::optional<int> LimitedPageOf(const Goods& goods) {
    if (goods.LinkFunction.ValueOr(0, 0) != kLinkToShopGoods) return std::nullopt;
    const auto* row = Configs::ShopConfig().Find(goods.LinkFunction.ValueOr(1, 0));
    const bool limited = row && !row->RefreshTypeValue.empty() && row->RefreshTypeValue[0].ValueOr(1, 0) > 0;
    return limited ? std::optional(row->ShopIndex) : std::nullopt;
}

/// Asks for the page of goods paid for again, as a read of it since may have failed: its rows catch up with the
/// payment.
void ReadPageAgain(int page) {
    md::GetShopGoodsList request;
    request.add_pageidx(page);
    SocketManager::SendPbMsg<md::CMD_GET_SHOP_GOODS_LIST>(
        request, [reading = PurchaseManager::ReadingShopPages(std::span(&page, 1))](
                     const ReplyOf<md::CMD_GET_SHOP_GOODS_LIST>& reply) {
            if (reply) PurchaseManager::ShopPagesRead(reading);
        });
}

/// Whether the goods are being paid for, or were and their page has not been read since; a tap then asks for the page.
bool AwaitsItsPage(int goodsId, int page) {
    if (!limitedBuys.IsHeld(goodsId)) return false;
    if (unlistedBuys.IsParked(page)) ReadPageAgain(page);
    Log::LogWarning("限购商品已购买，等待商品列表刷新, goodsId={0}", goodsId);
    return true;
}

bool IsPaid(const PayOutcome& outcome) {
    return outcome && outcome->isOk && outcome->payStatus == md::PURCHASE_ORDER_PAID;
}

std::string getLinkFunctionParam(const PurchaseParam& purchase) {
    std::string choices;
    for (const auto& [itemId, num] : purchase.selectedItems) {
        choices += Format(R"({0}{{"ItemId":{1},"Num":{2}}})", choices.empty() ? "" : ",", itemId, num);
    }
    return Format(R"({{"ID":{0},"Count":{1},"ShopBuyType":{2},"SelectedItems":[{3}]}})", purchase.goodsId,
                  purchase.goodsQuantity, kShopBuyTypeRecharge, choices);
}

// The purchase's `platformGoodsID`, worked out from its row when the bridge is asked to pay.
std::string PlatformGoodsId(const Goods& goods) {
    const std::string platform = std::to_string(static_cast<int>(GameConst::PlatformType));
    for (const auto& pair : goods.PlatformGoodsIDs) {
        if (pair.Count() > 1 && pair[0] == platform) return pair[1];
    }
    return {};
}

bool OfferReplacementItem(const Goods& goods, PurchaseParam purchase) {
    const auto& replacement = goods.ReplaceBuyItems;
    // An entry without its count offers nothing.
    if (!purchase.checkCoinStone || replacement.Count() < 2 || ports::ItemCount(replacement[0]) < replacement[1])
        return false;
    purchase.checkCoinStone = false;
    return ports::OfferReplacementItem(purchase.goodsId, purchase.goodsQuantity, getLinkFunctionParam(purchase),
                                       [purchase] { PurchaseManager::PayHandleFlow(purchase); });
}

md::CreatePurchaseOrder getCreatePurchaseOrderParam(const Goods& goods, const PurchaseParam& purchase) {
    md::CreatePurchaseOrder request;
    request.set_gamerequestid(Format("{0}_{1}", ports::Uid(), TimeUtils::GetCurTimeStamp()));
    request.set_purchasetype(md::PURCHASE_TYPE_BUY);
    request.set_goodsid(purchase.goodsId);
    request.set_goodsquantity(purchase.goodsQuantity);
    request.set_ordercurrency(md::CURRENCY_CODE_CNY);
    request.set_orderamount(PurchaseManager::AmountInFen(goods.RMB));
    request.set_linkfunctionparam(getLinkFunctionParam(purchase));
    return request;
}

md::PaidPurchaseOrder createPaidPurchaseOrderParam(const md::CreatePurchaseOrderRsp& order,
                                                   const PlatformPayResult& result) {
    md::PaidPurchaseOrder report;
    report.set_orderid(order.orderid());
    report.set_orderstatus(result.payStatus);
    return report;
}

Task<> paidPurchaseOrder(md::PaidPurchaseOrder report) {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_PAID_PURCHASE_ORDER>(report);
    const bool isKept = std::ranges::count(unHandleOrders, report.orderid(), &md::PaidPurchaseOrder::orderid) > 0;
    if (reply.status == kStatusCleared && !isKept) unHandleOrders.push_back(report);
}

Task<PayOutcome> OrderAndPay(PurchaseParam purchase, std::shared_ptr<Attempt> attempt) {
    const Goods* goods = Configs::RechargeActivity().Find(purchase.goodsId);
    if (goods == nullptr) {
        Log::LogError("RechargeActivity 配置表缺少配置：{0}", purchase.goodsId);
        co_return std::nullopt;
    }
    const auto order = co_await SocketManager::SendPbMsgTask<md::CMD_CREATE_PURCHASE_ORDER>(
        getCreatePurchaseOrderParam(*goods, purchase));
    attempt->awaitingOrder = false;
    // A return to login ended the purchase, not the server.
    if (order.status == kStatusCleared) co_return std::nullopt;
    if (!order) {
        Log::LogError("后台创建订单失败, code:{0}, goodsId: {1}", order.status, purchase.goodsId);
        if (order.status == Configs::ERROR_CODE_SDK_SESSION_EXPIRED) PurchaseManager::RenewChannelSession();
        co_return std::nullopt;
    }
    // The player was told this purchase failed: paying for it now would take money unasked. The server lets the
    // order run out.
    if (attempt->abandoned) {
        Log::LogWarning("订单应答来迟，已放弃支付, orderId={0}", order->orderid());
        co_return std::nullopt;
    }
    // The bridge gets what it shows and charges (the goods' id, name, platform id and price) in place of the whole
    // `purchaseParam`; the order's `PayOrderId`, `PaySign` and `CreateTime` stay in the reply, which it gets whole.
    const PayOutcome outcome = co_await PlatformManager::PlatformPayFlow(
        {goods->ID, goods->Name, PlatformGoodsId(*goods), PurchaseManager::AmountInFen(goods->RMB), *order});
    if (outcome) paidPurchaseOrder(createPaidPurchaseOrderParam(*order, *outcome));
    co_return outcome;
}

std::string ToJson(const PlatformPayResult& result) {
    return nlohmann::ordered_json{{"isOk", result.isOk},
                                  {"payStatus", result.payStatus},
                                  {"tipStr", result.tipStr},
                                  {"tipShowTime", result.tipShowTime}}
        .dump();
}

void onPayHandleEnd(const PayOutcome& outcome) {
    Log::LogInfo("支付流程结束: {0}", outcome ? ToJson(*outcome) : "");
    SoundManager::Instance().ResumeBGM();
    UIManager::CloseWindow(WindowModel::CommonWattingView);
    const bool isPaid = IsPaid(outcome);
    // After the refusal's own words, which the server's error toast shows at the same spot.
    if (!outcome) {
        ViewHelper::showTipViewAfterOthers(kPayFailed);
    } else if (!isPaid && outcome->payStatus != md::PURCHASE_ORDER_WAITING_PAY) {
        ViewHelper::showTipViewAfterOthers(outcome->tipStr.empty() ? kPayFailed : outcome->tipStr,
                                           outcome->tipShowTime);
    }
    EventDispatcher::Fire(kOnPurchaseResult, isPaid);
}

Task<> EndUnansweredOrder(std::shared_ptr<Attempt> attempt, int goodsId) {
    co_await DelayRealtime(kOrderAnswerSeconds);
    if (!attempt->awaitingOrder) co_return;
    Log::LogWarning("订单无应答，支付流程结束, goodsId={0}", goodsId);
    attempt->abandoned = true;
    purchasing.reset();
    onPayHandleEnd(std::nullopt);
}

void ShowRewards(const RewardList& rewards) {
    if (rewards.empty()) return;
    const int itemId = static_cast<int>(rewards[0].itemid());
    if (rewards.size() == 1 && PropHelper::GetItemType(itemId) == PropType::FortressSkin) {
        UIManager::OpenWindow(WindowModel::FortLvUpStarSuccessView, {ports::FortIdOfItem(itemId), kTitleObtained});
    } else if (rewards.size() == 1 && PropHelper::GetItemType(itemId) == PropType::Role) {
        UIManager::OpenWindow(WindowModel::RoleLvUpSuccessView, {itemId, kTitleObtained});
    } else {
        ViewHelper::showCommonRewardView(rewards);
    }
}

void OnPurchaseSuccess(const md::NoticePurchaseSuccess& notice) {
    if (!notice.orderid().empty() && !alreadyHandleOrderIDs.insert(notice.orderid()).second) return;
    // The rewards are still shown, but every reader takes such an id for none (RechargeIdOf): the server is at fault.
    if (!std::in_range<int>(notice.goodsid())) Log::LogError("发货通知的充值id超出范围: {0}", notice.goodsid());
    RewardList rewards;
    if (notice.has_baseitems()) *rewards.Add() = notice.baseitems();
    rewards.MergeFrom(notice.extraitems());
    ShowRewards(rewards);
    EventDispatcher::Fire(kOnPurchaseSuccess, notice);
}

void sdkSessionExpiredHandle(const ReplyOf<md::CMD_NOTICE_SDK_ACCOUNT_EXPIRED_RELOGIN>&) {
    PurchaseManager::RenewChannelSession();
}

void handleLeftOrders() {
    for (const md::PaidPurchaseOrder& report : std::exchange(unHandleOrders, {})) paidPurchaseOrder(report);
}

}  // namespace

void PurchaseManager::OnInit() {
    SocketManager::RegisteHandler<md::CMD_NOTICE_PURCHASE_SUCCESS>(OnPurchaseSuccess);
    SocketManager::RegisteReplyHandler<md::CMD_NOTICE_SDK_ACCOUNT_EXPIRED_RELOGIN>(sdkSessionExpiredHandle);
    EventDispatcher::Add(kOnBackToLogIn, [] { unlistedBuys.Clear(); });
}

PurchaseManager::ShopPagesReading PurchaseManager::ReadingShopPages(std::span<const int> pages) {
    ShopPagesReading reading;
    for (const int page : pages) reading.push_back(unlistedBuys.Reading(page));
    return reading;
}

void PurchaseManager::ShopPagesRead(const ShopPagesReading& reading) {
    for (const auto& mark : reading) unlistedBuys.Came(mark);
}

void PurchaseManager::OnLogin() { handleLeftOrders(); }

// The caller fills the one `PurchaseParam` (its `SetShoppingInfo`): no flow step reads the shop good or the price
// count, so they are not taken, and the fixed pay type, purchase type, currency and extra text go straight into the
// order request.
Task<> PurchaseManager::PayHandleFlow(PurchaseParam purchase) {
    // One payment at a time: a second tap while the first is open would pay twice.
    if (purchasing) co_return Log::LogWarning("已有支付正在进行, goodsId={0}", purchase.goodsId);
    const Goods* goods = Configs::RechargeActivity().Find(purchase.goodsId);
    const std::optional<int> limitedPage = goods ? LimitedPageOf(*goods) : std::nullopt;
    // Mends a second order of goods of a limited count: until their page is read again it offers them as before
    // their purchase, and the server refuses the order.
    if (limitedPage && AwaitsItsPage(purchase.goodsId, *limitedPage)) co_return;
    if (goods) {
        if (goods->LinkFunction.ValueOr(0, 0) != kLinkToShopGoods) {
            purchase.goodsQuantity = 1;
            purchase.selectedItems.clear();
        }
        if (OfferReplacementItem(*goods, purchase)) co_return;
    }

    Log::LogInfo("支付流程开始, goodsId={0}", purchase.goodsId);
    // Offline, no order can be made: the player is told now rather than when the waiting mask gives up.
    if (!SocketManager::IsSocketConnected()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"网络状态不佳，请先检查网络再重试"});
        co_return;
    }
    SoundManager::Instance().PauseBGM();
    UIManager::OpenWindow(WindowModel::CommonWattingView);
    const auto attempt = std::make_shared<Attempt>();
    purchasing = attempt;
    const InFlight<int>::Hold limitedBuy = limitedPage ? limitedBuys.Take(purchase.goodsId) : InFlight<int>::Hold();
    EndUnansweredOrder(attempt, purchase.goodsId);
    PayOutcome outcome;
    try {
        outcome = co_await OrderAndPay(purchase, attempt);
    } catch (const std::exception& failure) {
        Log::LogException(failure);
    }
    attempt->awaitingOrder = false;
    if (limitedPage && IsPaid(outcome)) unlistedBuys.Park(*limitedPage, limitedBuy);
    if (attempt->abandoned) co_return;
    purchasing.reset();
    onPayHandleEnd(outcome);
}

// The channel re-login after an expired session (`sdkSessionExpiredHandle`).
Task<> PurchaseManager::RenewChannelSession() {
    Log::LogWarning("渠道会话已过期，重新登录渠道");
    // The cached token is the one that expired; sent again, it would renew nothing.
    PlatformManager::CurPlatform().ForgetChannelToken();
    md::SdkAccountExpiredReLogin request;
    request.set_opentoken(co_await PlatformManager::RetryPlatformLogin());
    if (request.opentoken().empty()) co_return;
    Log::LogWarning("渠道会话已更新，通知服务器");
    // Whatever the answer: the listeners ask the server afresh, and a refused token shows there.
    co_await SocketManager::SendPbMsgTask<md::CMD_SDK_ACCOUNT_EXPIRED_RE_LOGIN>(request);
    EventDispatcher::Fire(kAccountSessionUpdate);
}

int PurchaseManager::AmountInFen(float yuan) { return Truncate(yuan * 100.0f); }

int PurchaseManager::RechargeIdOf(const md::NoticePurchaseSuccess& notice) {
    const int64_t id = notice.goodsid();
    return id > 0 && std::in_range<int>(id) ? static_cast<int>(id) : 0;
}

}  // namespace wk
