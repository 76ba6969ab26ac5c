// The equipment slots and their levels, the three chip loadouts, composing and washing chips.

#include "standin/features/equipment.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "config/enums/item_id_range.h"
#include "config/enums/skill_attribute.h"
#include "config/tables/armor_item.h"
#include "config/tables/chip_config.h"
#include "config/tables/chip_skill_type.h"
#include "config/tables/chip_type.h"
#include "config/tables/equip_base_config.h"
#include "config/tables/equip_level_config.h"
#include "config/tables/global_base_config.h"
#include "engine/base/enum.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/stash/ctl_stash.pb.h"
#include "proto/system/ctl_fightvalue.pb.h"
#include "standin/feature.h"
#include "standin/features/battles.h"

namespace wk::standin {
namespace {

constexpr int kSlots = 6;
constexpr int kPositions = 5;
constexpr int kUltimateSlots = 3;
// Kinds 1 to 6 are ordinary and match the slots; the kinds above belong to the ultimate slots, 7
// to slot 1, 8 to slot 2 and 9 to slot 3.
constexpr int kLastOrdinaryKind = 6;
constexpr int kComposeRow = 101;
constexpr int kWashRow = 102;
// How many chips make one product when the compose row, or its value for ultimate chips, is
// absent.
constexpr int kDefaultNeed = 5;
constexpr int kLowestWashQuality = 5;
constexpr int kFlatAttack = ToInt(ESkillAttribute::RoleAct);
constexpr int kAttackRate = ToInt(ESkillAttribute::RoleActRate);
/// The campaign level that opens each ultimate slot; the first is open from the start.
constexpr int kUltimateSlotOpensAt[kUltimateSlots] = {0, 5, 30};

// Reach the stash through StashOf, which fills it on first use and keeps its locks current.
// `draws` counts the random draws made so far and is part of the next one's seed, so it must never
// go back.
struct Equipment {
    bool created = false;
    md::UserStash stash;
    int draws = 0;
    WK_STATE(Equipment, created, stash, draws)
};

bool IsChip(int itemId) { return kChipIds.Contains(itemId); }
// Drops the last two digits, then whole multiples of 300: a type 30702 gives 307 and then 7, an
// ultimate kind.
int KindOf(int chipType) { return chipType / 100 % 300; }
const Configs::ChipConfigItem& ChipRow(int chipId) { return Found(Configs::ChipConfig().Find(chipId)); }
int QualityOf(int chipId) { return Found(Configs::ChipType().Find(ChipRow(chipId).ChipType)).Quality; }
bool IsUltimate(int chipId) { return KindOf(ChipRow(chipId).ChipType) > kLastOrdinaryKind; }

/// The slot whose chip types list the chip's; 0 for an ultimate chip.
int SlotOf(int chipId) {
    const int type = ChipRow(chipId).ChipType;
    // An ultimate chip, or a type that no slot lists, finds no row and comes out as slot 0.
    const auto* slot = Configs::EquipBaseConfig().FindIf(
        [type](const auto& row) { return std::ranges::count(row.ChipType, type) > 0; });
    return slot ? slot->ID : 0;
}

/// A draw of this player's that repeats from run to run, and leaves the client's draws alone.
std::mt19937 Draws(Player& player) {
    // The count moves on with each call, so two draws in one request get different seeds: the
    // first uses the hash plus 0, the next the hash plus 1. Call it once per decision and keep the
    // generator for all numbers that decision needs.
    const int draw = player.State<Equipment>().draws++;
    return std::mt19937(static_cast<uint32_t>(std::hash<std::string>()(player.Uid())) + static_cast<uint32_t>(draw));
}

// Some slots have a row for level 0 in the table and begin unraised; the others begin at 1.
int StartingLevel(int slot) {
    const bool hasLevelZero = Configs::EquipLevelConfig().FindIf(
                                  [slot](const auto& row) { return row.EquipId == slot && row.Level == 0; }) != nullptr;
    return hasLevelZero ? 0 : 1;
}

// The row of a level carries both the damage the slot gives at that level and the cost of leaving
// it for the next. Null when the table has no such level.
const Configs::EquipLevelConfigItem* LevelRow(int slot, int level) {
    return Configs::EquipLevelConfig().FindIf(
        [&](const auto& row) { return row.EquipId == slot && row.Level == level; });
}

// Counts rows rather than looking for the highest, so a slot's levels must run from 1 without
// gaps: 40 rows besides level 0 mean a maximum of 40.
int MaxLevel(int slot) {
    return static_cast<int>(std::ranges::count_if(
        Configs::EquipLevelConfig(), [slot](const auto& row) { return row.EquipId == slot && row.Level != 0; }));
}

// Lays out all slots and positions at once, with 0 for an empty place, so that later code can
// write to a position by index. The ultimate slots' locks are not set here; StashOf does that
// straight after.
void Create(md::UserStash& stash) {
    stash.set_currentpackageid(1);
    for (int slot = 1; slot <= kSlots; ++slot) {
        md::EquipItemData level;
        level.set_id(slot);
        level.set_level(StartingLevel(slot));
        MapPut(stash.mutable_equipitemmap(), slot, level);
    }
    for (int id = 1; id <= kLoadouts; ++id) {
        md::PackageMapList loadout;
        for (int slot = 1; slot <= kSlots; ++slot) {
            md::EquipSlotItem& item = *loadout.add_list();
            item.set_id(slot);
            item.set_slot(static_cast<md::EQUIP_SLOT_POS>(slot));
            for (int position = 0; position < kPositions; ++position) item.add_equipitemlist(0);
        }
        for (int slot = 1; slot <= kUltimateSlots; ++slot) loadout.add_equipultimatechiplist()->set_slotid(slot);
        MapPut(stash.mutable_packagemaplist(), id, loadout);
    }
}

// The result refers to the stored loadout, so changes to it take effect at once and need
// MarkWornChips afterwards.
md::PackageMapList& Loadout(Player& player, int packageId) {
    Require(packageId >= 1 && packageId <= kLoadouts, "没有这套方案", Configs::ERROR_CODE_EQUIP_ITEM_PACKAGE_NOT_EXIST);
    return *Found(MapFind(StashOf(player).mutable_packagemaplist(), packageId)).mutable_value();
}

md::EquipSlotItem& SlotItem(md::PackageMapList& loadout, int slot) {
    auto found = std::ranges::find(*loadout.mutable_list(), slot, &md::EquipSlotItem::slot);
    Require(found != loadout.mutable_list()->end(), "没有这个装备位", Configs::ERROR_CODE_EQUIP_ITEM_SLOT_EMPTY);
    return *found;
}

}  // namespace

// Rebuilds each chip's list of loadouts from the loadouts themselves, which are the authority: a
// chip worn in loadouts 1 and 3 gets those two keys. Call it after any change to a loadout, since
// composing and washing read the list to hold back a worn copy and the client is sent it with the
// chip.
void MarkWornChips(Player& player) {
    const md::UserStash& stash = StashOf(player);
    for (const auto& [itemId, item] : player.Items()) {
        if (!IsChip(itemId)) continue;
        std::vector<int> wearing;
        for (const auto& loadout : stash.packagemaplist()) {
            const auto& value = loadout.value();
            const bool worn = std::ranges::any_of(value.list(),
                                                  [&](const auto& slot) {
                                                      return std::ranges::count(slot.equipitemlist(), itemId) > 0;
                                                  }) ||
                              std::ranges::any_of(value.equipultimatechiplist(),
                                                  [&](const auto& slot) { return slot.chipid() == itemId; });
            if (worn) wearing.push_back(loadout.key());
        }
        md::StashItemData& record = player.Item(itemId);
        if (!std::ranges::equal(record.packageid(), wearing))
            record.mutable_packageid()->Assign(wearing.begin(), wearing.end());
    }
}

namespace {

// A chip's record can stay behind with a count of 0 once it is spent; such records are left out of
// what the client gets.
ProtoMap<md::Int32StashItemDataEntry> ChipsOf(Player& player) {
    ProtoMap<md::Int32StashItemDataEntry> chips;
    for (const auto& [itemId, item] : player.Items()) {
        if (IsChip(itemId) && item.num() > 0) MapPut(&chips, itemId, item);
    }
    return chips;
}

// The gate for chip ids that come from a request. It also requires a config row, which ChipRow and
// QualityOf need afterwards. The result is the stored record, so Preview and Lock write straight
// through it.
md::StashItemData& OwnedChip(Player& player, int chipId) {
    Require(IsChip(chipId) && Configs::ChipConfig().Contains(chipId) && player.Count(chipId) > 0, "没有这个芯片",
            Configs::ERROR_CODE_UPGRADE_EQUIP_NOT_OWN);
    return player.Item(chipId);
}

// The locks follow from the campaign level and are worked out at every StashOf, so no event has to
// open them. At battlelevel 5 slots 1 and 2 are open, and the third waits for 30.
void RefreshUltimateLocks(Player& player, md::UserStash& stash) {
    for (auto& loadout : *stash.mutable_packagemaplist()) {
        for (auto& slot : *loadout.mutable_value()->mutable_equipultimatechiplist()) {
            // Slot ids count from 1 and the array from 0; the clamp keeps a stray id inside the
            // array.
            const int index = std::clamp(slot.slotid(), 1, kUltimateSlots) - 1;
            slot.set_isunlock(player.Role().battlelevel() >= kUltimateSlotOpensAt[index]);
        }
    }
}

// Slot levels.

bool CanAfford(Player& player, const ItemRows& costs) {
    // A cost is [item, count]; a row with fewer than two numbers costs nothing.
    return std::ranges::all_of(costs,
                               [&](const auto& cost) { return cost.Count() < 2 || player.Count(cost[0]) >= cost[1]; });
}

/// Raises a slot by one level when it can, paying for it.
bool RaiseSlot(Player& player, int slot, bool refuse) {
    md::EquipItemData& level = *MapEntry(StashOf(player).mutable_equipitemmap(), slot).mutable_value();
    level.set_id(slot);
    const bool below = level.level() < MaxLevel(slot);
    if (refuse) Require(below, "已达到最高等级");
    // The cost is that of the present level's row: going from 4 to 5 pays what row 4 lists.
    const auto* row = below ? LevelRow(slot, level.level()) : nullptr;
    if (!row || (!refuse && !CanAfford(player, row->ConsumeItems))) return false;
    player.Take(row->ConsumeItems);
    level.set_level(level.level() + 1);
    return true;
}

void Upgrade(Player& player, const md::UpgradeEquipment& request, md::UpgradeEquipmentRsp& response) {
    if (request.isall()) {
        bool any = false;
        // Each pass raises a slot by at most one level, so the materials are spread over the slots
        // instead of all going to the first. It ends with a pass that raises nothing, which must
        // come because levels are capped.
        for (bool raised = true; raised;) {
            raised = false;
            // RaiseSlot stands before the `||`; the other way round, the first success would skip
            // the remaining slots of the pass.
            for (const auto& slot : Configs::EquipBaseConfig()) raised = RaiseSlot(player, slot.ID, false) || raised;
            any = any || raised;
        }
        Require(any, "材料不足", Configs::ERROR_CODE_COMMON_ITEM_NOT_ENOUGH);
    } else {
        RaiseSlot(player, Bounded(request.equipid(), 1, kSlots, "没有这个装备位"), true);
    }
    *response.mutable_equipitemmap() = StashOf(player).equipitemmap();
    response.set_isall(request.isall());
}

// Fitting chips.

bool SameSkill(int chipA, int chipB) { return ChipRow(chipA).ChipSkillType == ChipRow(chipB).ChipSkillType; }

// Group 0 means no group, so two chips that both have 0 do not exclude each other.
bool SameGroup(int chipA, int chipB) {
    const int group = ChipRow(chipA).ExcludeChipGroup;
    return group != 0 && group == ChipRow(chipB).ExcludeChipGroup;
}

/// The position that a chip goes to when the client lets the server choose.
int ChosenPosition(const md::EquipSlotItem& slot, int chipId) {
    // A weaker chip of the same skill is replaced first, then the first empty place is taken. If
    // the same skill is there with an equal or higher type, the chip gets an empty place and Fit
    // then refuses it as a duplicate.
    const auto& list = slot.equipitemlist();
    for (int i = 0; i < list.size(); ++i) {
        if (list[i] >= 1 && SameSkill(list[i], chipId) && ChipRow(list[i]).ChipType < ChipRow(chipId).ChipType)
            return i;
    }
    for (int i = 0; i < list.size(); ++i) {
        if (list[i] < 1) return i;
    }
    Refuse("装备位已满", Configs::ERROR_CODE_EQUIP_ITEM_HAD_EQUIPED);
}

void Fit(md::EquipSlotItem& slot, int chipId, int position) {
    const int type = ChipRow(chipId).ChipType;
    const auto& row = Found(Configs::EquipBaseConfig().Find(slot.slot()));
    Require(std::ranges::count(row.ChipType, type) > 0, "芯片与装备位不符",
            Configs::ERROR_CODE_SHOUID_EQUIP_RIGHT_ITEM);
    // A negative position asks the server to choose.
    if (position < 0) position = ChosenPosition(slot, chipId);
    Require(position < kPositions, "没有这个位置", Configs::ERROR_CODE_EQUIP_ITEM_SLOT_EMPTY);
    while (slot.equipitemlist_size() < kPositions) slot.add_equipitemlist(0);
    for (int i = 0; i < kPositions; ++i) {
        const int other = slot.equipitemlist(i);
        // The chip at the target position is about to be replaced, so it is not compared. That is
        // what lets a chip take the place of another with the same skill. All checks come before
        // the write below, so a refused chip never replaces a fitted one.
        if (i == position || other < 1) continue;
        Require(!SameSkill(other, chipId), "已装备同类芯片", Configs::ERROR_CODE_EQUIP_ITEM_HAD_SAME_ATTRIBUTE_ITEM);
        Require(!SameGroup(other, chipId), "与已装备的芯片互斥", Configs::ERROR_CODE_EQUIP_ITEM_THE_SAME_CLIP_GROUP);
    }
    slot.set_equipitemlist(position, chipId);
}

// The request's `equipid` is the equipment slot, while its `slot` is the position within that
// slot, 0 to 4. An `itemid` of -1 empties the position; any other is a chip to fit.
void Equip(Player& player, const md::EquipItem& request, md::EquipItemRsp& response) {
    md::PackageMapList& loadout = Loadout(player, request.packageid());
    md::EquipSlotItem& slot = SlotItem(loadout, Bounded(request.equipid(), 1, kSlots, "没有这个装备位"));
    if (request.itemid() == -1) {
        const int position = request.slot();
        Require(position >= 0 && position < slot.equipitemlist_size() && slot.equipitemlist(position) >= 1,
                "这个位置没有芯片", Configs::ERROR_CODE_EQUIP_ITEM_SLOT_EMPTY);
        slot.set_equipitemlist(position, 0);
    } else {
        OwnedChip(player, request.itemid());
        Require(!IsUltimate(request.itemid()), "终极芯片请装入终极槽", Configs::ERROR_CODE_SHOUID_EQUIP_RIGHT_ITEM);
        Fit(slot, request.itemid(), request.slot());
    }
    MarkWornChips(player);
    *response.mutable_packagemaplist() = StashOf(player).packagemaplist();
    *response.mutable_stashitemmap() = ChipsOf(player);
}

void SetUltimateSlots(Player& player, const md::UpdateUltimateClipSlotList& request,
                      md::UpdateUltimateClipSlotListRsp& response) {
    md::PackageMapList& loadout = Loadout(player, request.packageid());
    for (const md::UltimateSlotData& wanted : request.list()) {
        auto stored =
            std::ranges::find(*loadout.mutable_equipultimatechiplist(), wanted.slotid(), &md::UltimateSlotData::slotid);
        Require(stored != loadout.mutable_equipultimatechiplist()->end(), "没有这个终极槽");
        // The checks apply only to a chip that differs from the stored one, so a client may send
        // back the whole list with one change. Emptying a slot needs neither an open slot nor a
        // chip.
        if (wanted.chipid() > 0 && wanted.chipid() != stored->chipid()) {
            Require(stored->isunlock(), "终极槽未解锁", Configs::ERROR_CODE_EQUIP_ULTIMATE_SLOT_NO_UNLOCK);
            OwnedChip(player, wanted.chipid());
            Require(IsUltimate(wanted.chipid()), "只能装入终极芯片",
                    Configs::ERROR_CODE_EQUIP_ULTIMATE_SLOT_RIGHT_CHIP);
            // The kind decides the slot: kind 8 less 6 is slot 2, and no other slot takes it.
            Require(KindOf(ChipRow(wanted.chipid()).ChipType) - kLastOrdinaryKind == wanted.slotid(), "终极槽不符",
                    Configs::ERROR_CODE_EQUIP_ULTIMATE_SLOT_RIGHT_SLOT);
        }
        // 0 is the one value for an empty slot, so a negative id is stored as 0.
        stored->set_chipid(std::max(0, wanted.chipid()));
    }
    MarkWornChips(player);
    response.set_packageid(request.packageid());
    *response.mutable_list() = loadout.equipultimatechiplist();
}

// Composing: the chips of one slot (or one ultimate kind) and one quality become chips of the next quality.

/// Chip id to count, in 64 bits: a group may hold many copies of many chips, each up to what a player can hold.
using ChipCounts = std::map<int, int64_t>;

/// The chips that a pass may use, grouped by slot or kind and quality.
std::map<std::pair<int, int>, ChipCounts> Composable(Player& player) {
    std::map<std::pair<int, int>, ChipCounts> groups;
    for (const auto& [itemId, item] : player.Items()) {
        if (!IsChip(itemId) || item.islock() || item.num() <= 0 || !Configs::ChipConfig().Contains(itemId)) continue;
        const bool ultimate = IsUltimate(itemId);
        // Loadouts name a chip by id, so one copy serves all of them and one is held back: 6
        // copies worn in two loadouts leave 5 to use. Ultimate chips are not held back, because
        // Compose afterwards repairs the slots that wore them.
        const int num = ultimate || item.packageid().empty() ? item.num() : item.num() - 1;
        // Slots 1 to 6 and ultimate kinds from 7 share one number range without meeting, so a
        // group's number alone tells Compose which sort it holds.
        const int group = ultimate ? KindOf(ChipRow(itemId).ChipType) : SlotOf(itemId);
        if (num > 0) groups[{group, QualityOf(itemId)}][itemId] += num;
    }
    return groups;
}

int ComposeNeed(bool ultimate) {
    const auto* row = Configs::GlobalBaseConfig().Find(kComposeRow);
    if (!row) return kDefaultNeed;
    // At least 1, because Compose divides by it.
    return std::max(1, ultimate ? row->IntArrayPara.ValueOr(0, kDefaultNeed) : row->IntPara);
}

/// What `products` chips of the next quality come to: the same family's chip for an ultimate group, for an ordinary
/// one a uniform draw among the slot's chips of that quality. The draws are split in one go, each candidate taking a
/// binomial share of what is left, which counts as drawing them one by one would. Empty when there is no such chip.
ChipCounts NextQualityChips(Player& player, int group, int quality, int sample, int64_t products) {
    if (group > kLastOrdinaryKind) {
        // Keeps the sample's family and kind and puts in the next quality. The sample is the
        // lowest id of the group, so all products of a mixed group belong to that chip's family.
        const int next =
            sample % kChipFamily + sample / kChipKindBlock * kChipKindBlock + (quality + 1) * kChipQualityDigit;
        return Configs::ChipConfig().Contains(next) ? ChipCounts{{next, products}} : ChipCounts{};
    }
    std::vector<int> candidates;
    for (const auto& chip : Configs::ChipConfig()) {
        if (!IsUltimate(chip.ChipID) && SlotOf(chip.ChipID) == group && QualityOf(chip.ChipID) == quality + 1)
            candidates.push_back(chip.ChipID);
    }
    if (candidates.empty()) return {};
    ChipCounts drawn;
    auto draws = Draws(player);
    int64_t left = products;
    for (size_t index = 0; index + 1 < candidates.size() && left > 0; ++index) {
        // With three candidates the first takes a binomial share of 1/3 of all products, the
        // second 1/2 of what is left, and the last gets the remainder, so the counts add up to
        // `products` exactly.
        const double share = 1.0 / static_cast<double>(candidates.size() - index);
        const int64_t taken = std::binomial_distribution<int64_t>(left, share)(draws);
        if (taken > 0) drawn[candidates[index]] = taken;
        left -= taken;
    }
    if (left > 0) drawn[candidates.back()] = left;
    return drawn;
}

/// Takes `count` of a group's chips, the lowest ids first as the client's list shows. A chip made earlier in the same
/// request is spent before any of the player's own.
void UseLowestFirst(ChipCounts& chips, int64_t count, ChipCounts& used, ChipCounts& made) {
    for (auto& [id, num] : chips) {
        if (count == 0) return;
        const int64_t taken = std::min(num, count);
        num -= taken;
        count -= taken;
        // With 5 copies of which 3 were made in this request, taking 4 uses up the 3 made ones and
        // adds 1 to `used`. Only `used` is later taken from the player, so a chip that came and
        // went within the request never reaches the stash.
        const int64_t fromMade = std::min(made[id], taken);
        made[id] -= fromMade;
        if (taken > fromMade) used[id] += taken - fromMade;
    }
}

void Compose(Player& player, const md::ComposeItem&, md::ComposeItemRsp& response) {
    auto groups = Composable(player);
    ChipCounts used;
    ChipCounts made;
    int maxQuality = 0;
    for (const auto& type : Configs::ChipType()) maxQuality = std::max(maxQuality, type.Quality);
    // Qualities go upwards so that products can be composed again in the same request: at 5 for
    // one, 25 chips of quality 1 become 5 of quality 2 and then 1 of quality 3. The highest
    // quality has nothing above it and is left out.
    for (int quality = 1; quality < maxQuality; ++quality) {
        for (auto& [key, chips] : groups) {
            if (key.second != quality) continue;
            const int need = ComposeNeed(key.first > kLastOrdinaryKind);
            int64_t sum = 0;
            for (const auto& entry : chips) sum = CheckedSum(sum, entry.second);
            // Whole products only; with 13 chips at 5 for one, 2 are made and 3 chips stay.
            const int64_t products = sum / need;
            if (products == 0) continue;
            const ChipCounts next = NextQualityChips(player, key.first, quality, chips.begin()->first, products);
            // A group with nothing to become keeps its chips.
            if (next.empty()) continue;
            UseLowestFirst(chips, products * need, used, made);
            for (const auto& [id, num] : next) {
                made[id] = CheckedSum(made[id], num);
                // This may add a group to the map being walked. A std::map keeps its iterators
                // valid through that, and the new group has the next quality, so this pass skips
                // it.
                groups[{key.first, quality + 1}][id] += num;
            }
        }
    }
    // Products that were all spent again stand at 0 and must be neither granted nor shown as
    // rewards.
    std::erase_if(made, [](const auto& entry) { return entry.second <= 0; });
    Require(!used.empty(), "暂无芯片可用于合成", Configs::ERROR_CODE_COMOPSE_ITEM_NO_COST);
    // Each product must fit what a player can hold, or the request is refused with nothing taken.
    for (const auto& [id, num] : made) ItemCount(CheckedSum(player.Count(id), num));
    // The counts fit an int: `used` cannot exceed what the player owns, and the products were
    // checked just above.
    for (const auto& [id, num] : used) player.Take(id, static_cast<int>(num));
    for (const auto& [id, num] : made) *response.add_rewardlist() = player.Grant(id, static_cast<int>(num));
    // A worn ultimate chip that is used up gives its place to what its family became, or to nothing.
    for (auto& loadout : *StashOf(player).mutable_packagemaplist()) {
        for (auto& slot : *loadout.mutable_value()->mutable_equipultimatechiplist()) {
            // Empty slots, and chips with a copy left, stay as they are.
            if (slot.chipid() < 1 || player.Count(slot.chipid()) > 0) continue;
            const auto product = std::ranges::find_if(made, [&](const auto& entry) {
                return entry.first % kChipFamily == slot.chipid() % kChipFamily && IsUltimate(entry.first);
            });
            slot.set_chipid(product == made.end() ? 0 : product->first);
        }
    }
    // Has to come after the takes, the grants and the repaired slots, since it reads both the
    // items and the loadouts.
    MarkWornChips(player);
    *response.mutable_stashitemmap() = ChipsOf(player);
}

// Washing: a chip of a high quality becomes another of its washing list.

int WashResult(Player& player, int chipId) {
    const auto& type = Found(Configs::ChipType().Find(ChipRow(chipId).ChipType));
    std::vector<int> results;
    std::vector<int> weights;
    for (const auto& entry : type.RecastChipID) {
        // The chip itself is left out, so a wash always changes it, as are empty entries and ids
        // without a config row.
        if (entry.empty() || entry[0] == chipId || !Configs::ChipConfig().Contains(entry[0])) continue;
        results.push_back(entry[0]);
        // An entry is [chip, weight], and a missing or lower weight counts as 1. Two results with
        // weights 1 and 3 come up in a quarter and three quarters of draws.
        weights.push_back(std::max(1, entry.ValueOr(1, 1)));
    }
    Require(!results.empty(), "该芯片无法洗练");
    auto draws = Draws(player);
    return results[std::discrete_distribution<size_t>(weights.begin(), weights.end())(draws)];
}

void Purify(Player& player, const md::PurifyItem& request, md::PurifyItemRsp& response) {
    const md::StashItemData& chip = OwnedChip(player, request.itemid());
    Require(!chip.islock(), "芯片已锁定", Configs::ERROR_CODE_ITEM_HAD_LOCK);
    const int quality = QualityOf(request.itemid());
    Require(quality >= kLowestWashQuality, "该芯片无法洗练");
    // A worn chip may be washed only when there is a spare copy, so that the loadouts keep the one
    // they name.
    Require(chip.packageid().empty() || chip.num() > 1, "装备中的芯片无法洗练",
            Configs::ERROR_CODE_PURIFY_ITEM_PACKAGE_HAD_EQUIP);
    const auto& row = Found(Configs::GlobalBaseConfig().Find(kWashRow));
    const auto cost =
        std::ranges::find_if(row.IntSecondPara, [quality](const auto& pair) { return pair.ValueOr(0, 0) == quality; });
    // The row names one item as the price and lists [quality, count] pairs; a quality without a
    // pair is washed for nothing.
    if (cost != row.IntSecondPara.end()) player.Take(row.IntPara, cost->ValueOr(1, 0));
    const int result = WashResult(player, request.itemid());
    player.Take(request.itemid(), 1);
    player.Grant(result, 1);
    MarkWornChips(player);
    response.set_itemid(request.itemid());
    response.set_changeitemid(result);
    *response.mutable_stashitemmap() = ChipsOf(player);
}

// Reading and marking.

void GetStash(Player& player, const md::GetUserStash&, md::GetUserStashRsp& response) {
    *response.mutable_data() = FullStashOf(player);
}

void GetChips(Player& player, const md::GetAllClipData&, md::GetAllClipDataRsp& response) {
    *response.mutable_stashitemmap() = ChipsOf(player);
}

void Preview(Player& player, const md::PreviewStashItem& request, md::PreviewStashItemRsp& response) {
    OwnedChip(player, request.itemid()).set_isviewed(true);
    response.set_itemid(request.itemid());
}

void Lock(Player& player, const md::ChangeStashItemLockStatus& request, md::ChangeStashItemLockStatusRsp& response) {
    // A locked chip is passed over by composing and refused by washing.
    OwnedChip(player, request.itemid()).set_islock(request.islock());
    response.set_itemid(request.itemid());
    response.set_islock(request.islock());
}

void SelectLoadout(Player& player, const md::SelectPackageId& request, md::SelectPackageIdRsp& response) {
    // Called for its check alone: an unknown loadout is refused before it can become the current
    // one.
    Loadout(player, request.packageid());
    StashOf(player).set_currentpackageid(request.packageid());
    response.set_packageid(request.packageid());
}

// The chips' attack, as the client works it out.

std::pair<float, float> ChipAttack(int chipId) {
    // Gives a chip's flat attack and its attack rate apart, because AttackOf applies the rate to a
    // sum that is known only there. An empty place, id 0, has no row and adds nothing, so AttackOf
    // can pass every position without testing it.
    const auto* chip = Configs::ChipConfig().Find(chipId);
    if (!chip) return {0, 0};
    float flat = chip->InitialAttack;
    float rate = 0;
    const auto add = [&](int typeId, const Configs::Array<float>& values) {
        const auto* type = Configs::ChipSkillType().Find(typeId);
        if (!type) return;
        for (int i = 0; i < type->LinkSkillAttributeID.Count(); ++i) {
            // The attribute links and the values run in parallel: link i is worth values[i], or 0
            // where the list is shorter. Links that do not begin with 1 are passed over.
            const auto& link = type->LinkSkillAttributeID[i];
            if (link.empty() || link[0] != 1) continue;
            if (std::ranges::count(link, kFlatAttack) > 0) flat += values.ValueOr(i, 0);
            if (std::ranges::count(link, kAttackRate) > 0) rate += values.ValueOr(i, 0);
        }
    };
    if (KindOf(chip->ChipType) <= kLastOrdinaryKind) {
        add(chip->ChipSkillType, chip->SkillRatio);
    } else {
        // An ultimate chip has several skill types, each with its own list of values; the shorter
        // of the two lists sets how many count.
        for (int j = 0; j < std::min(chip->SuperChipSkillType.Count(), chip->SuperSkillRatio.Count()); ++j)
            add(chip->SuperChipSkillType[j], chip->SuperSkillRatio[j]);
    }
    // The flat part is rounded down for each chip, before the chips are summed: 10.5 and 2.75 give
    // 13. The rate stays unrounded.
    return {std::floor(flat), rate};
}

void AddBattleData(Player& player, const LinkDataWanted& wanted) {
    const md::UserStash& stash = StashOf(player);
    wanted.link->set_currentpackageid(stash.currentpackageid());
    *wanted.link->mutable_equipitemmap() = stash.equipitemmap();
    *wanted.link->mutable_packagemaplist() = stash.packagemaplist();
    *wanted.link->mutable_currentequipdefencemap() = WornArmourOf(player);
}

/// The made-up players wear more and better the stronger they are.
void SeedEquipment(Player& player, const RoleCreated&) {
    // Called for its effect: it creates the stash of every new role, seeded or not.
    StashOf(player);
    if (!player.IsSeeded()) return;
    const int strength = player.Role().level();
    // The formulas use whole division. A seeded player of level 20 gets slot level 1 + 6 = 7, chip
    // quality 1 + 3 = 4, three families, armour level 3 and armour quality 1 + 4 = 5.
    for (auto& level : *StashOf(player).mutable_equipitemmap()) level.mutable_value()->set_level(1 + strength / 3);
    const int quality = std::min(6, 1 + strength / 6);
    const int families = std::min(3, 1 + strength / 10);
    for (int slot = 1; slot <= kSlots; ++slot) {
        for (int family = 1; family <= families; ++family) {
            const int chip = ChipId(slot, quality, family);
            if (!Configs::ChipConfig().Contains(chip)) continue;
            // The chip must be in the stash before it is worn, since MarkWornChips marks only the
            // items it finds there. Family 1 goes to position 0, family 2 to position 1, all in
            // loadout 1.
            player.Item(chip).set_num(1);
            WearChip(player, 1, chip, family - 1);
        }
    }
    const int armourLevel = std::min(3, 1 + strength / 10);
    const int armourQuality = std::min(6, 1 + strength / 5);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const int item = ArmourId(slot, armourLevel, armourQuality);
        if (Configs::ArmorItem().Contains(item)) WearArmour(player, GrantArmour(player, item).uniqueid());
    }
}

}  // namespace

// Puts a chip in place without the checks that Equip makes for ownership, matching skills and
// exclusive groups, so the caller answers for those. An ultimate chip goes to the slot of its kind
// and `position` is ignored; for the others it must be an existing position, 0 to 4.
void WearChip(Player& player, int packageId, int chipId, int position) {
    md::PackageMapList& loadout = Loadout(player, packageId);
    if (IsUltimate(chipId)) {
        const int slotId = KindOf(ChipRow(chipId).ChipType) - kLastOrdinaryKind;
        for (auto& slot : *loadout.mutable_equipultimatechiplist()) {
            if (slot.slotid() == slotId) slot.set_chipid(chipId);
        }
    } else {
        SlotItem(loadout, SlotOf(chipId)).set_equipitemlist(position, chipId);
    }
    MarkWornChips(player);
}

md::UserStash& StashOf(Player& player) {
    Equipment& equipment = player.State<Equipment>();
    // `exchange` sets the flag and returns its old value, so the defaults are laid out on the
    // first call and never over a stash in use.
    if (!std::exchange(equipment.created, true)) Create(equipment.stash);
    RefreshUltimateLocks(player, equipment.stash);
    return equipment.stash;
}

// The owner's id and the chips are added to a copy; the chips' real records stay among the
// player's items, and the stored stash does not take them over.
md::UserStash FullStashOf(Player& player) {
    md::UserStash stash = StashOf(player);
    stash.set_uid(player.Uid());
    *stash.mutable_stashitemmap() = ChipsOf(player);
    return stash;
}

EquipmentAttack AttackOf(Player& player, int packageId, float base) {
    const md::UserStash& stash = StashOf(player);
    EquipmentAttack attack;
    for (const auto& slot : Configs::EquipBaseConfig()) {
        const auto* level = MapFind(stash.equipitemmap(), slot.ID);
        // A slot missing from the map counts as level 1, and a level without a row adds no damage.
        const auto* row = LevelRow(slot.ID, level ? level->value().level() : 1);
        attack.slots += row ? row->Damage : 0;
    }
    for (const auto& worn : WornArmourOf(player)) {
        const auto* piece = Configs::ArmorItem().Find(worn.value().itemid());
        attack.armour += piece ? piece->Attacks : 0;
    }
    const auto* loadout = MapFind(stash.packagemaplist(), packageId);
    // An unknown loadout still gives the attack of slots and armour, with no chips.
    if (!loadout) return attack;
    float flat = 0;
    float rate = 0;
    const auto add = [&](int chipId) {
        const auto [chipFlat, chipRate] = ChipAttack(chipId);
        flat += chipFlat;
        rate += chipRate;
    };
    for (const auto& slot : loadout->value().list()) {
        for (const int chip : slot.equipitemlist()) add(chip);
    }
    for (const auto& slot : loadout->value().equipultimatechiplist()) add(slot.chipid());
    // The chips' rates work on the base attack together with slots and armour, and the flat part
    // is added unscaled. With base 100, slots 40, armour 10, rate 0.5 and flat 13, the chips give
    // 0.5 * 150 + 13 = 88.
    const float equip = base + static_cast<float>(attack.slots + attack.armour);
    attack.chips = static_cast<int>(std::floor(rate * equip + flat));
    return attack;
}

// The caller must have set `totalattackinitvalue`, the base for the chips' rates, beforehand. The
// attack and role totals are added to rather than replaced, so a second call on the same message
// would count the equipment twice.
void AppraiseEquipment(Player& player, int packageId, md::GetFightValueDataRsp& value) {
    const EquipmentAttack attack = AttackOf(player, packageId, static_cast<float>(value.totalattackinitvalue()));
    value.set_totalroleattackequipvalue(attack.slots);
    value.set_totaldefenceattack(attack.armour);
    value.set_totalattackchipvalue(attack.chips);
    value.set_totalcommonchipattack(attack.chips);
    value.set_totalattackvalue(value.totalattackvalue() +
                               static_cast<float>(attack.slots + attack.armour + attack.chips));
    value.set_roleequipfightvalue(attack.slots + attack.armour);
    value.set_totalchipfightvalue(attack.chips);
    value.set_totalcommonchipfightvalue(attack.chips);
    value.set_totalrolefightvalue(value.totalrolefightvalue() + value.roleequipfightvalue());
}

void AddEquipmentTo(Player& player, md::RoleBaseInfo& info) {
    const md::UserStash& stash = StashOf(player);
    *info.mutable_currentequipitemmap() = stash.equipitemmap();
    // Only the loadout in use is shown; if the current id finds none, the field stays unset.
    if (const auto* loadout = MapFind(stash.packagemaplist(), stash.currentpackageid()))
        *info.mutable_currentpackagelistdata() = loadout->value();
    *info.mutable_currentequipdefencedatamap() = WornArmourOf(player);
}

WK_STANDIN_FEATURE(Equipment) {
    routes.Handle<md::CMD_GET_USER_STASH>(GetStash);
    routes.Handle<md::CMD_GET_ALL_CLIP_DATA>(GetChips);
    routes.Handle<md::CMD_UPGRADE_EQUIPMENT>(Upgrade);
    routes.Handle<md::CMD_EQUIP_ITEM>(Equip);
    routes.Handle<md::CMD_COMPOSE_ITEM>(Compose);
    routes.Handle<md::CMD_PREVIEW_STASH_ITEM>(Preview);
    routes.Handle<md::CMD_CHANGE_STASH_ITEM_LOCK_STATUS>(Lock);
    routes.Handle<md::CMD_SELECT_PACKAGE_ID>(SelectLoadout);
    routes.Handle<md::CMD_PURIFY_ITEM>(Purify);
    routes.Handle<md::CMD_UPDATE_ULTIMATE_CLIP_SLOT_LIST>(SetUltimateSlots);
    routes.On<RoleCreated>(SeedEquipment);
    routes.On<LinkDataWanted>(AddBattleData);
}

}  // namespace wk::standin
