// Until players choose their own, each fights with the latest combat skills that the campaign has earned them.

#include "standin/feature.h"
#include "standin/features/battles.h"

namespace wk::standin {
namespace {

struct Award {
    int passedLevel;
    int skillId;
};
constexpr Award kAwards[] = {{2, 201}, {4, 202}, {6, 203}, {9, 204}, {12, 207}, {15, 208}};
constexpr int kSlots = 4;

void Equip(Player& player, const LinkDataWanted& wanted) {
    auto& equipped = *wanted.link->mutable_battleskillequiplist();
    for (const auto& [passedLevel, skillId] : kAwards) {
        if (player.Role().battlelevel() < passedLevel) break;
        if (equipped.size() == kSlots) equipped.erase(equipped.begin());
        equipped.Add(skillId);
    }
}

}  // namespace

// TODO(active-skills): equip what the player has chosen and levelled instead.
WK_STANDIN_FEATURE(CombatSkills) { routes.On<LinkDataWanted>(Equip); }

}  // namespace wk::standin
