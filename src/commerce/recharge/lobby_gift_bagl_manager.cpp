#include "commerce/recharge/lobby_gift_bagl_manager.h"

#include "config/tables/activity.h"
#include "config/tables/shop_config.h"
#include "core/scene/logic_scene_manager.h"
#include "proto/map.h"
#include "ui/view_helper.h"

namespace wk {

void LobbyGiftBaglManager::Init() {
    SocketManager::RegisteHandler<md::CMD_GET_FIRST_RECHARGE_INFO>(
        {this, &LobbyGiftBaglManager::OnGetFirstRechargeInfoRsp});
    SocketManager::RegisteHandler<md::CMD_TAKE_FIRST_RECHARGE__REWARD>(
        {this, &LobbyGiftBaglManager::OnTakeFirstRechargeRewardRsp});
    SocketManager::RegisteHandler<md::CMD_USER_SIGN>({this, &LobbyGiftBaglManager::OnUserSignRsp});
    SocketManager::RegisteHandler<md::CMD_UNLOCK_FIRST_PURCHASE_SIGN>(
        {this, &LobbyGiftBaglManager::OnUnlockFirstPurchaseSignRsp});
    SocketManager::RegisteHandler<md::CMD_USE_ITEM_SELECT_REWARD>(
        {this, &LobbyGiftBaglManager::OnUseItemSelectRewardRsp});
    // The next account has stages of its own: until its list comes, the icon keeps its default look.
    EventDispatcher::Add(kOnBackToLogIn, {this, [this] { firstGiftBagData.reset(); }});
}

void LobbyGiftBaglManager::GetFirstRechargeInfo() { SocketManager::SendPbMsg<md::CMD_GET_FIRST_RECHARGE_INFO>(); }

void LobbyGiftBaglManager::TakeFirstRechargeRewardReq(TakeCallback callBack) {
    if (!firstGiftBagData || firstGiftBagData->currentfirstchargeid() <= 0) return;
    md::TakeFirstRechargeReward request;
    request.set_firstrechargeid(firstGiftBagData->currentfirstchargeid());
    // The stage stays unclaimed on show until the answer, and a second take of it would be refused as taken.
    takes_.Send<md::CMD_TAKE_FIRST_RECHARGE__REWARD>(request.firstrechargeid(), request, callBack);
}

void LobbyGiftBaglManager::GetUseItemSelectRewardReq(uint32_t itemId, const std::vector<md::SelectedItem>& itemList) {
    md::UseItemSelectReward request;
    request.set_itemid(itemId);
    for (const md::SelectedItem& item : itemList) *request.add_selecteditems() = item;
    SocketManager::SendPbMsg<md::CMD_USE_ITEM_SELECT_REWARD>(request);
}

std::vector<const Configs::ShopConfigItem*> LobbyGiftBaglManager::GetGiftBagSelectDataList(int functionID) const {
    std::vector<const Configs::ShopConfigItem*> goods;
    int shopIndex = 0;
    for (const auto& row : Configs::Activity()) {
        if (row.FunctionId != functionID) continue;
        shopIndex = row.ShopIdex;
        break;
    }
    if (shopIndex == 0) return goods;
    for (const auto& row : Configs::ShopConfig()) {
        if (row.ShopIndex == shopIndex) goods.push_back(&row);
    }
    return goods;
}

bool LobbyGiftBaglManager::IsFirstPurchaseOffered() const {
    if (!firstGiftBagData) return true;
    const auto* entry = MapFind(firstGiftBagData->data(), firstGiftBagData->currentfirstchargeid());
    return !entry || entry->value().firstchargerewardstatus() != md::REWARD_STATUS_RECEIVED;
}

void LobbyGiftBaglManager::OnGetFirstRechargeInfoRsp(const md::GetFirstRechargeInfoRsp& reply) {
    firstGiftBagData = reply;
    EventDispatcher::Fire(kOnGetFirstRechargeInfo);
}

void LobbyGiftBaglManager::OnTakeFirstRechargeRewardRsp(const md::TakeFirstRechargeRewardRsp& reply) {
    if (!reply.rewardlist().empty()) ViewHelper::showCommonRewardView(reply.rewardlist());
    // The current stage moves on only with the next stage list.
    if (firstGiftBagData && reply.has_data())
        MapPut(firstGiftBagData->mutable_data(), reply.firstrechargeid(), reply.data());
    EventDispatcher::Fire(kOnFirstRechargeGiftBagRefresh);
}

void LobbyGiftBaglManager::OnUserSignRsp(const md::UserSignRsp& reply) {
    // The other sign kinds share the command and belong to their own features.
    if (reply.signtype() != md::SIGN_SYSTEM_TYPE_FIRST_PURCHASE) return;
    if (!reply.rewarditemlist().empty()) ViewHelper::showCommonRewardView(reply.rewarditemlist());
    EventDispatcher::Fire(kOnUserSignRsp);
}

void LobbyGiftBaglManager::OnUnlockFirstPurchaseSignRsp(const md::UnlockFirstPurchaseSignRsp&) {
    EventDispatcher::Fire(kOnUnlockFirstPurchaseSignRsp);
}

void LobbyGiftBaglManager::OnUseItemSelectRewardRsp(const md::UseItemSelectRewardRsp& reply) {
    // An empty list opens no reward window, as everywhere: a window with nothing in it would only wait to be closed.
    ViewHelper::showCommonRewardView(reply.rewarditemlist());
}

}  // namespace wk
