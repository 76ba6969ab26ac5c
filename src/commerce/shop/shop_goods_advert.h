#pragma once

#include <optional>

#include <string>

#include "net/platform/platform_types.h"
#include "proto/commerce/ctl_shop.pb.h"

namespace wk {

class UIElement;

/// The video advert of one goods on a card or a row: its argument, made on first use and then kept, and the report of
/// the advert button's first showing.
class ShopGoodsAdvert {
public:
    /// The kept argument, or a new one: the name of the goods' page, its first price's advert id, a new unit id. An
    /// empty one without goods.
    PlayVideoParam getVideoParam(const md::ShopGoods* goods);
    void clearVideoParam() { curVideoParam.reset(); }
    /// Reports a shown button, with a fresh argument, once until `ClearTrackAdShow`.
    void TrackAdShow(bool shown, const md::ShopGoods* goods);
    void ClearTrackAdShow() { alreadyTrackAdShow = false; }
    /// Greys the advert button, its label kept, once today's count of the advert, as last read, leaves no view. The
    /// goods held may still name the advert after its day was spent on other goods of it, and a tap then plays nothing.
    static void ShowSpent(const UIElement& view, const std::string& button, int adId);

private:
    std::optional<PlayVideoParam> curVideoParam;
    bool alreadyTrackAdShow = false;
};

}  // namespace wk
