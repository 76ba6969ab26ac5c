#pragma once

#include <string>

#include "core/port.h"

namespace wk {

enum class RelationChange { AddBlack, AddFriend, RemoveFriend, RecoverBlack, RemoveMentoring };

namespace ports {

/// Starts the request behind a button of another player's profile.
inline Port<void(RelationChange change, const std::string& uid)> ChangeRelation;

}  // namespace ports
}  // namespace wk
