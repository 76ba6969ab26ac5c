#pragma once

#include <optional>

#include "net/platform/platform_types.h"
#include "proto/commerce/ctl_shop.pb.h"

namespace wk {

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

private:
    std::optional<PlayVideoParam> curVideoParam;
    bool alreadyTrackAdShow = false;
};

}  // namespace wk
