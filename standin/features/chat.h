#pragma once

#include <string>

#include "standin/player.h"

// Lines said in chat, as if the speaker had sent them; for the seeded players and for setting accounts up.
namespace wk::standin::chat {

void SayInWorld(Player& speaker, const std::string& text);
void SayPrivately(Player& from, Player& to, const std::string& text);
/// Posts a recruitment for the speaker's team at the level, founding the team.
void Recruit(Player& speaker, int level, const std::string& words);

}  // namespace wk::standin::chat
