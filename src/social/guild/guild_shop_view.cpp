#include "social/guild/guild_shop_view.h"

#include "commerce/shop/shop_events.h"
#include "commerce/shop/shop_manager.h"
#include "core/app_events.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/func_type.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "net/platform/platform_manager.h"
#include "social/guild/guild_data.h"
#include "ui/framework/ui_manager.h"

namespace wk {

// The cell's Init: the list binds each cell object once with its root and the shop window's resources, so it takes
// no arguments; the item widget is made on "itemNode" with the same resources.
void GuildGoodsCell::OnInit() { BindClick(buyButton_, &GuildGoodsCell::OnClickBuyBtn); }

void GuildGoodsCell::OnClickBuyBtn() {
    if (goodsData) UIManager::OpenWindow(WindowModel::ShopBuySelectNumView, {goodsData->shopGoods});
}

GuildShopListItem::GuildShopListItem()
    : GuildGoodsCell("buyBtn", "itemNode"),
      GoodsCell({.item = "itemNode",
                 .name = "GoodsName",
                 .limit = "limiteText",
                 .price = "buyBtn/content/currencyNum",
                 .buy = "buyBtn",
                 .soldOut = "soldOutBg",
                 .priceLook = GoodsPriceLook::IconAndNumber,
                 .priceIcon = "buyBtn/content/currencyIcon"}) {}

void GuildShopListItem::SetItemData(const ShopGoodsPtr& data, int) {
    const auto guildGoods = std::dynamic_pointer_cast<GuildShopGoodsData>(data);
    // Goods of another shop are not sold here: the buy button forgets the last goods, the rest stays as it was.
    goodsData = guildGoods;
    if (!guildGoods) return;
    const bool isSuffice = guildGoods->IsGetSufficeCondition();
    if (const auto& item = guildGoods->GetItemData()) RefreshItemNode(*item);
    RefreshItemName(guildGoods->GetGoodsName());
    RefreshLimiteNumLabel(guildGoods->GetGoodsLimiteStr(), isSuffice);
    RefreshCurrencyContentAsync(guildGoods->GetCurrencyData());
    RefreshBuyState(guildGoods->IsSoldOut(), isSuffice);
    RefreshByConditionDesc(isSuffice, guildGoods->GetBuyConditionDesc());
}

// The price at once, its item's icon once loaded; an icon that does not load leaves the one shown.
void GuildShopListItem::RefreshCurrencyContentAsync(const CurrencyData* price) {
    if (!price) return;
    SetText("buyBtn/content/currencyNum", price->CurrentPrice());
    if (std::string icon = price->GetCurrencyICON(); !icon.empty())
        ResComp()->setImgResWithPath(Get<Image>("buyBtn/content/currencyIcon"), std::move(icon));
}

void GuildShopListItem::RefreshLimiteNumLabel(const std::string& limit, bool isSuffice) {
    FillLimit(*this, limit);
    SetActive("limiteText", isSuffice);
}

/// Below the guild level that the row names, neither the limit nor the buy button shows.
void GuildShopListItem::RefreshBuyState(bool isSoldOut, bool isSuffice) {
    FillSoldOut(*this, isSoldOut);
    if (!isSuffice) SetActive("buyBtn", false);
}

void GuildShopListItem::RefreshByConditionDesc(bool isSuffice, const std::string& desc) {
    SetActive("buyConditionDescText", !isSuffice);
    SetText("buyConditionDescText", desc);
}

void GuildShopView::OnLoadComplete() {
    const auto content = Get<RectTransform>("content");
    content->SetOffsetMax({0, content->OffsetMax().y + PlatformManager::GetSafeAreaTop()});
    goodsList.Show(0, [](GuildShopListItem&, int) {});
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
