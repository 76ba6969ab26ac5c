#pragma once

#include <map>
#include <optional>

#include "commerce/shop/shop_goods_advert.h"
#include "net/platform/platform_types.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "ui/framework/ui_element.h"
#include "ui/widgets/cost_item.h"

namespace wk {

/// One draw box: one or ten draws for its price or its tickets, a free draw for an advert, the pity line and today's
/// rest. The server decides every draw; the card refreshes on each purchase reply.
class ShopBoxItem : public ListItem {
public:
    void SetData(const md::ShopGoods& goods);
    /// After any purchase reply: the stored goods again.
    void UpdateAll(int boughtGoodsId);

    void UpdateDesc();
    void UpdateReset();
    void UpdateBtns();
    void OnbtnPreviewClick();
    void OnbtnBuyClick();
    void OnbtnBuyTenClick();
    void OnbtnAdFreeClick();
    void OnBtnTipClick();
    PlayVideoParam getVideoParam() { return advert_.getVideoParam(data_ ? &*data_ : nullptr); }

    // There is no OnDestroy of its own: its cost widgets are nodes of the card and its listeners end with it.
    void OnInit() override;
    Task<> RefreshAdFreeCount(md::ShopPrice price);
    void RegistGuideNode();
    void SendDraw(int count, md::SHOP_BUY_TYPE buyType) const;
    void OnItemChange(int itemId, int count);
    const md::ShopPrice* FirstPrice() const;

private:
    void FillCard(const md::ShopGoods& goods);

    Child<CostItem> costItem_{this, "btnsNode/hor/btnBuy/costBuy"};
    Child<CostItem> costItemTen_{this, "btnsNode/hor/btnBuyTen/costBuy"};
    std::optional<md::ShopGoods> data_;
    int shopIndex_ = 0;
    int priceId_ = 0;
    int priceCount_ = 0;
    int goodId = 0;
    int replacePropId_ = 0;
    int replacePropNum_ = 0;
    int lastReqAdid = 0;
    ShopGoodsAdvert advert_;  // its alreadyTrackAdShow and curVideoParam
};

/// The cards of one box shop index: role boxes, and in a second instance mercenary boxes. Cards are kept by goods id.
// Neither section has an OnDestroy of its own: the cards are nodes of its grid and go with it.
class RoleBoxShopItem : public ListItem {
public:
    void RefreshAll(int pageId);

private:
    void OnInit() override;

    std::map<int, Ref<ShopBoxItem>> roleBoxItemsDic;
};

/// The chip boxes of the box page, one card per goods, kept by position. No OnDestroy of its own: the cards are nodes
/// of its grid and go with it.
class ChipShopItem : public ListItem {
public:
    void RefreshAll();
    void RefreshBoxItems(int pageId);

private:
    void OnInit() override;

    std::map<int, Ref<ShopBoxItem>> chipBoxItemsDic;
};

}  // namespace wk
