#pragma once

#include <memory>
#include <string>

#include "engine/base/delegate.h"
#include "engine/ui/rect_transform.h"

namespace wk {

class Sprite;

/// Fills its node's image, at the picture's own size, from a web address. The latest address wins.
class UrlImgItem : public Widget {
public:
    /// Nothing happens for any other kind of address. The callback gets null when the download fails.
    void SetUrl(const std::string& url, Delegate<const std::string&, std::shared_ptr<Sprite>> callback = {});

private:
    std::string url_;
};

}  // namespace wk
