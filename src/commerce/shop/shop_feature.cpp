#include "commerce/shop/shop_feature.h"

#include "commerce/shop/lobby_shop_manager.h"
#include "commerce/shop/shop_manager.h"
#include "core/hooks.h"
#include "net/ports.h"

namespace wk {
namespace {

LobbyShopManager& Shop() { return LobbyShopManager::Instance(); }

void BindReplacementOffer() {
    ports::OfferReplacementItem.Bind([](int goodsId, int num, const std::string& linkText, std::function<void()> pay) {
        return Shop().CheckIsOpenComfirmTips(goodsId, num, std::move(pay), {}, linkText);
    });
}

}  // namespace

void RegisterShopFeature() {
    Hooks::Add(Phase::PlayerDataInit, 7, [] { Shop().Init(); });
    Hooks::Add(Phase::ManagerInit, 35, [] { ShopManager::Instance().OnInit(); });
    Hooks::Add(Phase::MainViewShow, 2, [] { Shop().GetShopPanelGoodsListReq(); });
    Hooks::Add(Phase::MainViewShow, 3, [] { Shop().GetSkillQuickStudyGoodsListReq(); });
    Hooks::Add(Phase::MainViewShow, 4, [] { Shop().GetRuinsPrevilegeGoodsListReq(); });
    Hooks::Add(Phase::MainViewShow, 5, [] { Shop().GetIsFirstReqCollectTreasureReq(); });
    Hooks::Add(Phase::BattleTabShow, 3, [] { Shop().GetRechargeInfoReq(0); });
    BindReplacementOffer();
}

}  // namespace wk
