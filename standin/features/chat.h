#pragma once

#include <string>

#include "standin/player.h"

// Lines said in chat, as if the speaker had sent them; for the seeded players and for setting accounts up.
namespace wk::standin::chat {

void SayInWorld(Player& speaker, const std::string& text);
void SayPrivately(Player& from, Player& to, const std::string& text);

}  // namespace wk::standin::chat
