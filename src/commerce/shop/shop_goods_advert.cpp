/*
 * Keeps one video argument per object, so the report of the button's showing and later
 * getVideoParam calls share a unit id until clearVideoParam drops it, and greys the button of a
 * spent advert.
 */
#include "commerce/shop/shop_goods_advert.h"

#include "config/tables/shop_config.h"
#include "core/text/text_codecs.h"
#include "lobby/tasks/task_manager.h"
#include "net/platform/data_dot_manager.h"
#include "ui/framework/ui_element.h"

namespace wk {

PlayVideoParam ShopGoodsAdvert::getVideoParam(const md::ShopGoods* goods) {
    if (!goods) return {};
    // The kept argument is returned without comparing goods, so clearVideoParam has to run before
    // the object serves another goods.
    if (curVideoParam) return *curVideoParam;
    const auto* row = Configs::ShopConfig().Find(goods->goodsid());
    const int adId = goods->pricelist_size() > 0 ? goods->pricelist(0).adid() : 0;
    curVideoParam = PlayVideoParam{.name = row ? row->PageName : "",
                                   .AdvertiseId = static_cast<Configs::AdvertiseIdEnum>(adId),
                                   .unitId = MyUtils::GetGUID()};
    return *curVideoParam;
}

void ShopGoodsAdvert::TrackAdShow(bool shown, const md::ShopGoods* goods) {
    if (!shown || alreadyTrackAdShow) return;
    // Without this, an argument made before the showing would be reported with its old unit id.
    clearVideoParam();
    DataDotManager::trackVideo(DataDotManager::kAdButtonShown, getVideoParam(goods));
    alreadyTrackAdShow = true;
}

void ShopGoodsAdvert::ShowSpent(const UIElement& view, const std::string& button, int adId) {
    const bool spent = TaskManager::IsAdSpent(adId);
    view.SetInteractable(button, !spent);
    view.SetGrey(button, spent);
}

}  // namespace wk
