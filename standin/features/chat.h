#pragma once

#include <string>

#include "proto/social/ctl_chat.pb.h"
#include "standin/player.h"

// Lines said in chat, as if the speaker had sent them; for the seeded players and for setting accounts up.
namespace wk::standin::chat {

void SayInWorld(Player& speaker, const std::string& text);
/// Shares an item in the world channel: the body is the item's link, of the content type's kind.
void ShareInWorld(Player& speaker, md::CHAT_CONTENT content, const std::string& link);
void SayPrivately(Player& from, Player& to, const std::string& text);
/// Says a line in the speaker's mentoring group; nothing for one without a group.
void SayInMentoring(Player& speaker, const std::string& text);
/// Posts the speaker's mentoring recruitment, with its side and best fight value.
void PostMentoringRecruitment(Player& speaker);
/// Posts a recruitment for the speaker's team at the level, founding the team.
void Recruit(Player& speaker, int level, const std::string& words);

}  // namespace wk::standin::chat
