#include "standin/features/guild.h"
#include "tools/drive/accounts.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

/// Two days in a strong seeded guild: the welfare, the boss and the war are open.
const VeteranTrait kVeteran([](standin::Player& player) { standin::guild::JoinSeededGuild(player, 2); });

}  // namespace
}  // namespace wk::drive
