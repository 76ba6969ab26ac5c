#include "activities/fireworks/fireworks_shop_view.h"

#include "commerce/shop/shop_enum.h"
#include "config/enums/item_type.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {
namespace {

/// The two currency bars (fire coins, diamonds) and the lobby shop page each opens. Both are sold on the shop tab's
/// recharge page (14), where every recharge jump of the lobby leads: the classic tab's recharge and resources pages
/// (4, 3) are pages that the shop no longer opens.
constexpr const char* goldBrickItem = "content/PropItemBar";
constexpr const char* goldBrickItem2 = "content/PropItemBar_1";
constexpr std::pair<const char*, std::pair<int, int>> kBars[] = {
    {goldBrickItem, {ToInt(EItemType::FireCoin), ToInt(PageType::RechargeShop)}},
    {goldBrickItem2, {ToInt(EItemType::Diamond), ToInt(PageType::RechargeShop)}}};

}  // namespace

void FireworksShopView::InitPropItemBar() {
    for (const auto& [path, bar] : kBars) {
        SetActive(path, true);
        const Ref<PropItemBar> widget = GetWidget<PropItemBar>(path);
        widget->SetJumpHandle(Action{this, [page = bar.second] { ViewHelper::OpenShopPanel(page); }});
        widget->SetItem(bar.first, -1);
    }
}

}  // namespace wk
