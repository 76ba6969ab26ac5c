#include "ui/controls/url_img_item.h"

#include "core/res/res_helper.h"
#include "core/text/text_utils.h"
#include "engine/ui/image.h"

namespace wk {

void UrlImgItem::SetUrl(const std::string& url, Delegate<const std::string&, std::shared_ptr<Sprite>> callback) {
    if (!MyUtils::PathIsRemoteUrl(url)) return;
    url_ = url;  // the latest requested `url`
    const auto show = [this, url, callback](std::shared_ptr<Sprite> sprite, const std::string&) {
        if (url == url_) {
            // The image on this node (its `img`), looked up when the picture is there rather than kept from an `Init`.
            const Ref<Image> image = GetNode()->Get<Image>();
            image->SetSprite(sprite);
            // A failed download clears the picture but keeps the image's size, as there is no native one to take.
            if (sprite) image->SetNativeSize();
        }
        callback(url, sprite);
    };
    // Bound to this widget, a reply that comes after it is gone is dropped: no `isDestory` flag is needed.
    ResHelper::LoadResByHttpAsync(url, {this, show});
}

}  // namespace wk
