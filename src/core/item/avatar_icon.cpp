#include "core/item/avatar_icon.h"

#include "config/tables/decorate.h"
#include "core/format.h"
#include "core/text/text_utils.h"

namespace wk {

std::string AvatarIcon(int avatarId) {
    const Configs::DecorateItem* avatar = Configs::Decorate().Find(avatarId);
    return avatar ? avatar->Icon : "";
}

std::string AvatarIconPath(md::HEAD_IMG_TYPE type, const std::string& data) {
    if (type == md::HEAD_IMG_ID) return AvatarIcon(ParseInt(data).value_or(0));
    // Players choose this text themselves, so it must not be able to name one of our assets.
    return type == md::HEAD_IMG_CUSTOM && MyUtils::PathIsRemoteUrl(data) ? data : "";
}

}  // namespace wk
