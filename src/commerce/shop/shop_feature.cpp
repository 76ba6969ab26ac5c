/*
 * Connects the shop to the rest of the lobby: its red dots, its windows, the requests tied to
 * lobby phases and the offer of a replacement item. RegisterShopFeature sets all of this up in one
 * call, while the hook and port callbacks look up their manager only when they run. A window has
 * to be registered here under its WindowModel before other code can open it by that value.
 */
#include "commerce/shop/shop_feature.h"

#include "commerce/shop/gift_pack_item_select_view.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_buy_select_num_view.h"
#include "commerce/shop/shop_gift_bag_view.h"
#include "commerce/shop/shop_goods_pop_views.h"
#include "commerce/shop/shop_manager.h"
#include "commerce/shop/skip_battle_view.h"
#include "core/hooks.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "net/ports.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

LobbyShopManager& Shop() { return LobbyShopManager::Instance(); }

// Callers of the port need no shop header. The callback owns its copy of the pay action and moves
// it on, so pay must not be used after that call.
void BindReplacementOffer() {
    ports::OfferReplacementItem.Bind([](int goodsId, int num, const std::string& linkText, std::function<void()> pay) {
        // The chosen items go as part of the link text, which the replacement purchase sends: no list of them is
        // passed beside it.
        return Shop().CheckIsOpenComfirmTips(goodsId, num, std::move(pay), {}, linkText);
    });
}

}  // namespace

void RegisterShopFeature() {
    RedDotManager::registerWithChildren(RedDotID::mainView_shop,
                                        {RedDotID::shopView_resources, RedDotID::shopView_super_gift,
                                         RedDotID::recruitView_page, RedDotID::gunDrawView_page});
    // The one shop window here that names its layer and allows several copies at once; the others
    // leave those fields at their defaults.
    UIManager::RegisterView<ShopQuickBuyPopView>(
        {WindowModel::ShopQuickBuyPopView, "Shop/ShopQuickBuyPopView", WindowSortingLayer::Popup, kMultipleWindows});
    // On the pop-up layer rather than the content layer: it opens over pop-ups such as the pass purchases, which would
    // otherwise cover it.
    UIManager::RegisterView<ShopRechargePopView>({WindowModel::ShopRechargePopView, "Shop/ShopRechargePopView"});
    UIManager::RegisterView<ShopBuyEnergyView>({WindowModel::ShopBuyEnergyView, "Shop/ShopBuyEnergyView"});
    UIManager::RegisterView<ShopGiftBagView>({WindowModel::ShopGiftBagView, "Shop/ShopGiftBagView"});
    UIManager::RegisterView<ShopBuyPackView>({WindowModel::ShopBuyPackView, "Shop/ShopBuyPackView"});
    UIManager::RegisterView<ShopBuySelectNumView>({WindowModel::ShopBuySelectNumView, "Shop/ShopBuySelectNumView"});
    UIManager::RegisterView<SkipBattleView>({WindowModel::SkipBattleView, "Shop/SkipBattleView"});
    UIManager::RegisterView<GiftPackItemSelectView>(
        {WindowModel::GiftPackItemSelectView, "MainShop/CommonShop/GiftPackItemSelectView"});
    // The two managers keep separate goods stores and start in different phases: this one with the
    // player's data, ShopManager with the managers.
    Hooks::Add(Phase::PlayerDataInit, 7, [] { Shop().Init(); });
    Hooks::Add(Phase::ManagerInit, 35, [] { ShopManager::Instance().OnInit(); });
    // The goods are requested when the main view shows, not during the init phases. Nothing here
    // waits for a reply; listeners learn of an applied list through kOnGetShopGoodsListRsp.
    Hooks::Add(Phase::MainViewShow, 2, [] { Shop().GetShopPanelGoodsListReq(); });
    Hooks::Add(Phase::MainViewShow, 3, [] { Shop().GetSkillQuickStudyGoodsListReq(); });
    Hooks::Add(Phase::MainViewShow, 4, [] { Shop().GetRuinsPrevilegeGoodsListReq(); });
    Hooks::Add(Phase::MainViewShow, 5, [] { Shop().GetIsFirstReqCollectTreasureReq(); });
    // Recharge data is requested with the battle tab instead, and kOnRechargeInfoChange tells
    // listeners when the table has taken a reply.
    Hooks::Add(Phase::BattleTabShow, 3, [] { Shop().GetRechargeInfoReq(0); });
    BindReplacementOffer();
}

}  // namespace wk
