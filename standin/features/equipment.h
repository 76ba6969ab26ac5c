#pragma once

#include <string>
#include <vector>

#include "proto/map.h"
#include "proto/stash/db_stash.pb.h"

namespace md {
class GetFightValueDataRsp;
class GetUserDefenceDataRsp;
class RoleBaseInfo;
}  // namespace md

namespace wk::standin {

class Player;

inline constexpr int kLoadouts = 3;

/// The slots' levels and the chip loadouts. The chips themselves are the player's items.
md::UserStash& StashOf(Player& player);
/// The stash as the client sees it, with the chips held.
md::UserStash FullStashOf(Player& player);
/// Every armour piece, and the one worn in each slot.
md::GetUserDefenceDataRsp& ArmourOf(Player& player);
ProtoMap<md::Int32DefenceDataEntry> WornArmourOf(Player& player);

/// The attack of the slots' levels, of a loadout's chips on `base`, and of the worn armour.
struct EquipmentAttack {
    int slots = 0;
    int chips = 0;
    int armour = 0;
};
EquipmentAttack AttackOf(Player& player, int packageId, float base);

/// What the fight value and a profile show of the equipment.
void AppraiseEquipment(Player& player, int packageId, md::GetFightValueDataRsp& value);
void AddEquipmentTo(Player& player, md::RoleBaseInfo& info);

/// Writes into each chip the loadouts that wear it; after a change of the loadouts.
void MarkWornChips(Player& player);
/// Puts a held chip into a position of a slot of a loadout, or into its ultimate slot.
void WearChip(Player& player, int packageId, int chipId, int position = 0);

/// A new armour piece of an item; its attributes are rolled.
md::DefenceData& GrantArmour(Player& player, int itemId);
void WearArmour(Player& player, const std::string& uniqueId);

}  // namespace wk::standin
