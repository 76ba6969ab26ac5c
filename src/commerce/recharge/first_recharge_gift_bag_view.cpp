#include "commerce/recharge/first_recharge_gift_bag_view.h"

#include "commerce/recharge/lobby_gift_bagl_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "config/tables/first_purchase.h"
#include "core/log/log.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/map.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kClaimForFree = 1;
constexpr int kBuyWithItems = 2;
constexpr const char* kMarker = "Win/rectSelect";

}  // namespace

void FirstRechargeGiftBagView::OnLoadComplete() {
    BindClick("btnMask", &FirstRechargeGiftBagView::CloseSelf);
    BindClick("Win/btnClose", &FirstRechargeGiftBagView::CloseSelf);
    BindClick("Win/btnGet", &FirstRechargeGiftBagView::OnGet);
    BindClick("Win/btnBuy", &FirstRechargeGiftBagView::OnBuy);
    marker = Get(kMarker);
    marker->SetActive(false);
}

void FirstRechargeGiftBagView::OnShow() {
    Listen(kOnGetFirstRechargeInfo, [this] { Refresh(); });
    Listen(kOnFirstRechargeGiftBagRefresh, [this] { Refresh(); });
    Listen(kOnViewClose, [this](WindowModel window) { OnViewClosed(window); });
    try {
        LobbyGiftBaglManager::Instance().GetFirstRechargeInfo();
    } catch (const std::exception& error) {
        Log::LogError("首充信息请求失败: {0}", error.what());
    }
}

void FirstRechargeGiftBagView::Refresh() {
    const auto& data = LobbyGiftBaglManager::Instance().firstGiftBagData;
    if (!data) return;
    const int currentId = data->currentfirstchargeid();
    const auto* row = Configs::FirstPurchase().Find(currentId);
    if (!row) return Log::LogError("FirstPurchase配置缺失: {0}", currentId);
    // A row without an Activation is neither claimed nor bought: only its rewards and message show.
    const int kind = row->Activation.empty() ? 0 : row->Activation[0];
    const auto* entry = MapFind(data->data(), currentId);
    ShowButtons(kind, entry ? entry->value().firstchargerewardstatus() : 0, entry != nullptr);
    SetText("Win/textMsg", row->Text);
    // A cost row without its item and count would be read past its end; such a stage has no price.
    const bool priced = kind == kBuyWithItems && row->Activation.size() > 2;
    priceId = priced ? row->Activation[1] : 0;
    priceNum = priced ? row->Activation[2] : 0;
    if (priced) costItem->SetItemAndText(priceId, priceNum, "", false);

    std::vector<int> receivedIds;
    for (const auto& stage : data->data()) {
        const md::FirstChargeData& taken = stage.value();
        if (taken.firstchargerewardstatus() == md::REWARD_STATUS_RECEIVED && taken.currentrewardid() >= 1)
            receivedIds.push_back(taken.currentrewardid());
    }
    rewardItems.Show(static_cast<int>(row->Award.size()),
                     [this, row, receivedIds](FirstRechargePropItem& item, int index) {
                         const int itemId = row->Award[index].ValueOr(0, 0);
                         item.SetData(itemId, row->Award[index].ValueOr(1, 0));
                         item.SetGot(std::ranges::find(receivedIds, itemId) != receivedIds.end());
                         item.SetClickData(true, {this, [this](PropItem& clicked) { MoveMarker(clicked); }});
                     });
}

void FirstRechargeGiftBagView::ShowButtons(int kind, int status, bool listed) {
    const bool unclaimed = listed && status == md::REWARD_STATUS_UNCLAIMED;
    SetActive("Win/btnBuy", kind == kBuyWithItems && unclaimed);
    SetActive("Win/btnGet", kind == kClaimForFree && unclaimed);
    SetActive("Win/rectCanNotGet", !listed || (kind == kClaimForFree && status == md::REWARD_STATUS_DISABLE));
}

// The marker is a child of the window's template, so it is gone only when the window is: a click or a closing
// window heard in that last frame finds no marker to move.
void FirstRechargeGiftBagView::MoveMarker(PropItem& item) {
    if (!marker) return;
    marker->SetParent(item.GetNode());
    marker->Get<RectTransform>()->SetAnchoredPosition({0, 0});
    marker->SetActive(true);
}

void FirstRechargeGiftBagView::OnViewClosed(WindowModel window) {
    if (window == WindowModel::SlotChipDetailView && marker) marker->SetActive(false);
}

void FirstRechargeGiftBagView::OnGet() { Take(); }

void FirstRechargeGiftBagView::OnBuy() {
    if (priceId < 1) return;
    if (!LobbyPlayerDataManager::Instance().CheckEnoughTip(priceId, priceNum).empty())
        return LobbyShopManager::CheckShowQuickRechargePop();
    // The price is held until the answer, so that another spend of it meanwhile is priced on what this leaves.
    ViewHelper::ShowConsumeSure(
        {PropDataBase(priceId, priceNum)}, "购买",
        {this, [this] { Take(LobbyPlayerDataManager::Instance().HoldSpend(priceId, priceNum)); }});
}

void FirstRechargeGiftBagView::Take(LobbyPlayerDataManager::SpendHold spend) {
    LobbyGiftBaglManager::Instance().TakeFirstRechargeRewardReq({this, [this, spend](const auto& reply) {
                                                                     if (reply) CloseSelf();
                                                                 }});
}

}  // namespace wk
