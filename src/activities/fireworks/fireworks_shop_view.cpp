#include "activities/fireworks/fireworks_shop_view.h"

#include "config/enums/item_type.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {
namespace {

/// The two currency bars (fire coins, diamonds) and the lobby shop page each opens: recharge, resources.
constexpr const char* goldBrickItem = "content/PropItemBar";
constexpr const char* goldBrickItem2 = "content/PropItemBar_1";
constexpr std::pair<const char*, std::pair<int, int>> kBars[] = {{goldBrickItem, {ToInt(EItemType::FireCoin), 4}},
                                                                 {goldBrickItem2, {ToInt(EItemType::Diamond), 3}}};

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
