#pragma once

#include <string>

#include "proto/common/enum.pb.h"

namespace wk {

/// The icon of an avatar row; empty when the id names none.
std::string AvatarIcon(int avatarId);

/// What an avatar record shows: the icon of the avatar it names, or the web address of a player's own picture; empty
/// for anything else.
std::string AvatarIconPath(md::HEAD_IMG_TYPE type, const std::string& data);

}  // namespace wk
