#include "commerce/shop/level_pass_pack_box.h"

#include <algorithm>

#include "commerce/gift_packs/limit_pack_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "config/tables/recharge_activity.h"
#include "core/format.h"
#include "core/log/log.h"
#include "engine/ui/text.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/platform/purchase_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kMoneyPrice = 3;
constexpr const char* kPictures = "Assets/GameAssets/UI/Texture/Shop/{0}.png";

LimitPackManager& Packs() { return LimitPackManager::Instance(); }

}  // namespace

bool LevelPassPackBox::RefreshItemList() {
    const auto packs = Packs().getPackListData(LobbyShopManager::LevelShopFunctionId(), false);
    if (!packs || packs->empty()) {
        itemScrollView.Show(0, [](ShopLevelPassPack&, int) {});
        return false;
    }
    std::vector<int> ids;
    for (const LimitPackDataCell& pack : *packs) ids.push_back(pack.packID());
    itemScrollView.Show(static_cast<int>(ids.size()),
                        [ids](ShopLevelPassPack& card, int index) { card.SetItemData(ids.at(index), index); });
    itemScrollView.ScrollTo(std::clamp(Packs().GetLastBuyLevelShopPackIndex(), 0, static_cast<int>(ids.size()) - 1));
    return true;
}

void ShopLevelPassPack::OnInit() {
    BindClick("buyBtn", &ShopLevelPassPack::onBuyBtn);
    costItem1->SetActive(false);
}

void ShopLevelPassPack::SetItemData(int id, int index) {
    if (id < 1) return;
    packId = id;
    nowIndex = index;
    const LimitPackDataCell* pack = Packs().getPackData(LobbyShopManager::LevelShopFunctionId(), id);
    if (!pack) return;
    SetText("buyBtn/textName", pack->getName());
    SetText("buyBtn/imgLabel/labelText", Format("{0}%", pack->getDiscount()));
    const std::vector<std::string> pictures = pack->getShopBg();
    if (!pictures.empty()) SetSprite("buyBtn/bg", Format(kPictures, pictures[0]));
    if (pictures.size() > 1) SetSprite("buyBtn/imgIcon", Format(kPictures, pictures[1]));
    std::vector<PropData> rewards;
    for (const auto& [itemId, count] : pack->getRewardList()) {
        if (auto prop = PropHelper::getPropDataByID(itemId, count)) rewards.push_back(std::move(*prop));
    }
    listScroll->Show(rewards);
    UpdatePrice();
}

void ShopLevelPassPack::UpdatePrice() {
    const LimitPackDataCell* pack = Packs().getPackData(LobbyShopManager::LevelShopFunctionId(), packId);
    if (!pack) return;
    std::tie(priceId, priceNum, priceKind) = std::tuple_cat(pack->getConsume());
    const bool isMoney = priceKind == kMoneyPrice;
    SetActive("buyBtn/textPrice", isMoney);
    // A pack for items shows its price where a money pack shows its own.
    costItem1->SetActive(!isMoney);
    if (!isMoney) return costItem1->SetItemAndText(priceId, priceNum, "", true);
    if (!Configs::RechargeActivity().Contains(priceId)) {
        SetText("buyBtn/textPrice", "");
        return Log::LogError("LimitPackKSMainView___充值id:{0}不存在", priceId);
    }
    const float fontSize = Get<Text>("buyBtn/textPrice")->FontSize();
    SetText("buyBtn/textPrice", LobbyShopManager::Instance().GetRechargePriceStr(priceId, fontSize));
}

void ShopLevelPassPack::onBuyBtn() {
    const LimitPackDataCell* pack = Packs().getPackData(LobbyShopManager::LevelShopFunctionId(), packId);
    if (!pack || pack->isExpire()) return;
    const int savePriceId = priceId;
    const int savePackId = packId;
    if (priceKind == kMoneyPrice) {
        if (!Configs::RechargeActivity().Contains(savePriceId)) {
            return Log::LogError("LimitPackKSMainView___充值id:{0}不存在", savePriceId);
        }
        // The pack may have gone meanwhile: the server's list says whether it is still there to pay for.
        Packs().GetKSLimitGiftPack(
            pack->getFuncID(),
            [savePriceId, savePackId](bool ok, const LimitPackManager::PackIds& ids) {
                if (ok && std::ranges::find(ids, savePackId) != ids.end()) {
                    PurchaseManager::PayHandleFlow({.goodsId = savePriceId});
                } else {
                    ViewHelper::showTipView("支付失败");
                }
            },
            nowIndex);
        return;
    }
    if (savePriceId < 1) return;
    if (!LobbyPlayerDataManager::Instance().CheckEnoughTip(savePriceId, priceNum).empty()) {
        return LobbyShopManager::CheckShowQuickRechargePop();
    }
    ViewHelper::ShowConsumeSure({{savePriceId, priceNum}}, "购买",
                                [savePackId] { Packs().BuyLimitGiftPack(savePackId); });
}

}  // namespace wk
