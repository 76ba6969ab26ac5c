#include "social/guild/guild_shop_view.h"

#include "commerce/shop/shop_events.h"
#include "commerce/shop/shop_manager.h"
#include "core/app_events.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/func_type.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "net/platform/platform_manager.h"
#include "social/guild/guild_data.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void GuildGoodsCell::OnInit() {
    BindClick(buyButton_, [this] {
        if (goodsData) UIManager::OpenWindow(WindowModel::ShopBuySelectNumView, {goodsData->shopGoods});
    });
}

void GuildShopListItem::SetItemData(const ShopGoodsPtr& data, int) {
    const auto guildGoods = std::dynamic_pointer_cast<GuildShopGoodsData>(data);
    if (!guildGoods) return;
    goodsData = guildGoods;
    if (const auto& item = guildGoods->GetItemData()) propItemView->SetData(item->propID, item->count);
    SetText("title", guildGoods->GetGoodsName());
    const bool unlocked = guildGoods->IsGetSufficeCondition();
    SetText("limitText", guildGoods->GetGoodsLimiteStr());
    SetActive("limitText", unlocked);
    if (CurrencyData* price = guildGoods->GetCurrencyData()) {
        SetText("btnContent/buyBtn/content/currencyNum", price->CurrentPrice());
        if (const std::string icon = price->GetCurrencyICON(); !icon.empty()) {
            SetSprite("btnContent/buyBtn/content/currencyIcon", icon);
        }
    }
    SetActive("btnContent/buyBtn", unlocked && !guildGoods->IsSoldOut());
    SetActive("soldOutBg", guildGoods->IsSoldOut());
    SetActive("buyConditionDescText", !unlocked);
    SetText("buyConditionDescText", guildGoods->GetBuyConditionDesc());
}

void GuildShopView::OnLoadComplete() {
    const auto content = Get<RectTransform>("content");
    content->SetOffsetMax({0, content->OffsetMax().y + PlatformManager::GetSafeAreaTop()});
    WaitFor(OpenPanel(PanelModel::MainTitlePanel));
    BindClick("content/closeBtn", &GuildShopView::CloseSelf);
    Listen(kOnUserShoppingRsp, [this](int) { RefreshPanel(); });
    Listen(kOnOvernight, [this] { RefreshPanel(); });
    Listen(kOnShopPanelOpen, &GuildShopView::CloseSelf);
    Listen(kGuildRemovedNotice, &GuildShopView::CloseSelf);
}

void GuildShopView::OnShow() {
    RefreshPanel();
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Guild);
}

Task<> GuildShopView::RefreshPanel() {
    const bool ok = co_await ShopManager::Instance().ReqShopGoodsListWithShopTypeAsync({kShopType});
    if (!ok || IsDestroy()) co_return;
    const auto* goods = ShopManager::Instance().GetShopGoodsListByType(kShopType);
    goodsList.Show(goods ? *goods : ShopData::GoodsList());
}

}  // namespace wk
