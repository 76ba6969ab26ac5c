#pragma once

#include <optional>
#include <vector>

#include "commerce/shop/common_shop_item.h"
#include "commerce/shop/shop_enum.h"
#include "commerce/shop/shop_goods_base_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The collection's daily, weekly and monthly packs, which the shop stores under their own pages.
class CollectSpecialOfferData {
public:
    static constexpr int packIds[] = {ToInt(ShopEnum::ShopPackType::CollectDaily),
                                      ToInt(ShopEnum::ShopPackType::CollectWeekly),
                                      ToInt(ShopEnum::ShopPackType::CollectMonthly)};

    void Init();
    void ReqSpecialOfferRefData() const;
    /// One pack for each of those pages that the shop holds, with that page's own goods.
    const std::vector<ShopPackBaseData>& GetPackList();
    /// Lit while a pack can be had for free, for an advert or for an owned stand-in item.
    void UpdateRedPoint() const;

private:
    /// Any page's goods or any purchase may change what can be had.
    void OnGetShopGoodList(int) const { UpdateRedPoint(); }
    void OnBuyed(int) const { UpdateRedPoint(); }

    std::vector<ShopPackBaseData> m_PackList;
};

/// One pack: its title, its goods and the time until they refresh. Its timer and goods cells end with it (OnDestroy).
class CommonSpecialOfferItem : public ListItem {
public:
    void SetItemData(const ShopPackBaseData& pack);

private:
    void RefreshTimeText(int64_t arriveTime);

    /// The pack shown; none before the first fill.
    std::optional<ShopPackBaseData> data;
    CellList<CommonShopGoodsItem> itemList_{this, "PackBox/Content"};
    int timerId = 0;
};

/// The collection's special offers, a section for each pack.
class CollectionSpecialOfferView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void RefreshPanel();

    CollectSpecialOfferData* specialOfferData = nullptr;
    CellList<CommonSpecialOfferItem> itemViewList{this, "Win/shopPanel/list"};
};

}  // namespace wk
