#pragma once

#include <string>

namespace wk::standin {

class Player;

/// The player's own invite code.
std::string InviteCodeOf(const std::string& uid);
/// Binds the invitee to the inviter's code, as an accepted code does.
void BindInvite(Player& invitee, Player& inviter);

}  // namespace wk::standin
