#pragma once

#include <optional>

#include <string>

#include "net/platform/platform_types.h"
#include "proto/commerce/ctl_shop.pb.h"

namespace md {
class AdvertiseUnit;
}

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
    /// Greys the advert button once today's count, as last read (none: not read), says that no view is left. The
    /// goods held may still name the advert after its day was spent on another goods of the same advert, and the
    /// server refuses a draw paid with a spent one.
    void ShowCount(const UIElement& view, const std::string& button, const md::AdvertiseUnit* unit);
    bool IsSpent() const { return spent_; }

private:
    std::optional<PlayVideoParam> curVideoParam;
    bool alreadyTrackAdShow = false;
    bool spent_ = false;
};

}  // namespace wk
