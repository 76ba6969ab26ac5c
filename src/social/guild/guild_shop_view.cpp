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

void GuildGoodsCell::OnInit() { BindClick(buyButton_, &GuildGoodsCell::OnClickBuyBtn); }

void GuildGoodsCell::OnClickBuyBtn() {
    if (goodsData) UIManager::OpenWindow(WindowModel::ShopBuySelectNumView, {goodsData->shopGoods});
}

void GuildShopListItem::SetItemData(const ShopGoodsPtr& data, int) {
    const auto guildGoods = std::dynamic_pointer_cast<GuildShopGoodsData>(data);
    if (!guildGoods) return;
    goodsData = guildGoods;
    const bool isSuffice = guildGoods->IsGetSufficeCondition();
    RefreshItemNode(guildGoods->GetItemData());
    RefreshItemName(guildGoods->GetGoodsName());
    RefreshLimiteNumLabel(guildGoods->GetGoodsLimiteStr(), isSuffice);
    RefreshCurrencyContentAsync(guildGoods->GetCurrencyData());
    RefreshBuyState(guildGoods->IsSoldOut(), isSuffice);
    RefreshByConditionDesc(isSuffice, guildGoods->GetBuyConditionDesc());
}

void GuildShopListItem::RefreshItemNode(const std::optional<PropData>& item) {
    if (item) propItemView->SetData(item->propID, item->count);
}

void GuildShopListItem::RefreshItemName(const std::string& name) { SetText("title", name); }

void GuildShopListItem::RefreshLimiteNumLabel(const std::string& limit, bool isSuffice) {
    SetText("limitText", limit);
    SetActive("limitText", isSuffice);
}

void GuildShopListItem::RefreshCurrencyContentAsync(CurrencyData* price) {
    if (!price) return;
    SetText("btnContent/buyBtn/content/currencyNum", price->CurrentPrice());
    if (const std::string icon = price->GetCurrencyICON(); !icon.empty()) {
        SetSprite("btnContent/buyBtn/content/currencyIcon", icon);
    }
}

void GuildShopListItem::RefreshBuyState(bool isSoldOut, bool isSuffice) {
    SetActive("btnContent/buyBtn", isSuffice && !isSoldOut);
    SetActive("soldOutBg", isSoldOut);
}

void GuildShopListItem::RefreshByConditionDesc(bool isSuffice, const std::string& desc) {
    SetActive("buyConditionDescText", !isSuffice);
    SetText("buyConditionDescText", desc);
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
