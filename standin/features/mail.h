#pragma once

#include <string>

#include "proto/social/db_mail.pb.h"
#include "standin/player.h"

namespace wk::standin {

/// Puts a system mail into the player's mailbox and tells the client. Any feature may send one; the attachments are
/// granted when the player takes them, each with the lifetime of its third column (seconds). The stored mail is
/// returned for the rest of the transaction.
md::Mail& SendMail(Player& player, const std::string& title, const std::string& content, const ItemRows& items = {});

}  // namespace wk::standin
