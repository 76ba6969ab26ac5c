/*
 * Finds what an item id stands for and builds the data that screens show for it. The id's range
 * gives its kind, the kind picks the table, and the row found there becomes a `Looks`, which
 * `FindPropData` turns into a `PropData`. `getPropDataByID` adds count and expiry and logs ids
 * without a row; the builders for rewards and config entries pass through it. The remaining
 * functions read single table values, some of which feed the looks of chips, armour and guns.
 */
#include "core/item/prop_helper.h"

#include <limits>

#include "config/enums/item_id_range.h"
#include "config/tables/armor_item.h"
#include "config/tables/armor_quality.h"
#include "config/tables/chip_config.h"
#include "config/tables/chip_type.h"
#include "config/tables/collectibles.h"
#include "config/tables/equip_base_config.h"
#include "config/tables/fishing_config.h"
#include "config/tables/fishing_rod.h"
#include "config/tables/guard_config.h"
#include "config/tables/hero_config.h"
#include "config/tables/item_config.h"
#include "config/tables/new_gun_quality.h"
#include "config/tables/new_weapon.h"
#include "config/tables/new_weapon_quality_config.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "proto/common/db_reward.pb.h"

namespace wk {
namespace {

struct IdRange {
    ItemIdRange ids;
    PropType type;
};

// Searched from the top, and the first range that contains the id wins. Ids in none of them count
// as `PropType::Item`, so a new kind needs a row here, and a case in `FindLooks` if it has a table
// of its own.
constexpr IdRange kIdRanges[] = {
    {kChipIds, PropType::Chip},
    {{90'100'000, 1}, PropType::Role},
    {{40'100'000, 1}, PropType::Gun},
    {kNewGunIds, PropType::NewGun},
    {{70'100'000, 1}, PropType::FortressSkin},
    {{20'100'000, 1}, PropType::MonthCard},
    {kArmourIds, PropType::Armor},
    {{90'300'000, 1}, PropType::Guard},
    {{11'100'000, 1}, PropType::FishRod},
    {{11'200'000, 1}, PropType::Fish},
    {{12'100'000, 1}, PropType::Collectibles},
    {{12'200'000, 1}, PropType::CollectiblesDebris},
};

/// What an item's table says about it.
struct Looks {
    std::string name;
    std::string desc;
    std::string icon;
    int quality = 0;
};

// Needs two rows: the chip's own gives the description, and the row of its type gives name, icon
// and quality. If either is absent there are no looks.
std::optional<Looks> ChipLooks(int id) {
    const auto* chip = Configs::ChipConfig().Find(id);
    const auto* type = chip ? Configs::ChipType().Find(chip->ChipType) : nullptr;
    if (!type) return std::nullopt;
    return Looks{type->Name, PropHelper::GetChipDesc(id), type->Icon, type->Quality};
}

// An id without a row gives empty looks rather than null, so callers treat the armour as found and
// log nothing.
Looks ArmorLooks(int id) {
    const auto* armor = Configs::ArmorItem().Find(id);
    if (!armor) return {};
    // The slot as `LobbyArmorManager::GetSlot` gives it, which forwards to the core's `GetSlot`.
    const auto* slot = Configs::EquipBaseConfig().Find(PropHelper::GetSlot(id));
    return {slot ? slot->NameKey : "", "", slot ? slot->Icon : "", PropHelper::QualityToShowQuality(armor->Quality)};
}

// Goes from the gun's quality row to its weapon row through `WeaponID`. The shown quality comes
// from the gun's level, not from the weapon.
std::optional<Looks> GunLooks(int id) {
    const auto* gun = Configs::NewGunQuality().Find(id);
    const auto* weapon = gun ? Configs::NewWeapon().Find(gun->WeaponID) : nullptr;
    if (!weapon) return std::nullopt;
    return Looks{weapon->Name, weapon->Desc, weapon->WeaponMiniIcon, PropHelper::GetWeaponBGQuality(gun->QualityLevel)};
}

// Null means that the item is unknown. Rods and fish without a row return empty looks instead, as
// armour does, while roles, guards and collectibles break out of the switch to the null at the
// end.
std::optional<Looks> FindLooks(PropType type, int id) {
    switch (type) {
        case PropType::Chip: return ChipLooks(id);
        case PropType::Armor: return ArmorLooks(id);
        case PropType::NewGun: return GunLooks(id);
        case PropType::FishRod:
            if (const auto* row = Configs::FishingRod().Find(id))
                return Looks{"", row->Desc, row->FishingRodPic, row->Quality};
            return Looks{};
        case PropType::Fish:
            if (const auto* row = Configs::FishingConfig().Find(id)) return Looks{"", "", row->FishPic, row->Quality};
            return Looks{};
        case PropType::Role:
            if (const auto* row = Configs::HeroConfig().Find(id))
                return Looks{row->NameKey, row->HeroDesc, row->HeroIcon, row->Quailty};
            break;
        case PropType::Guard:
            if (const auto* row = Configs::GuardConfig().Find(id))
                return Looks{row->NameKey, row->GuardDesc, row->GuardIcon, row->Quailty};
            break;
        case PropType::Collectibles:
            if (const auto* row = Configs::Collectibles().Find(id)) {
                return Looks{row->CollectiblesName, row->CollectiblesDesc, row->CollectiblesIcon,
                             row->CollectiblesQuality};
            }
            break;
        // Kinds without a case, such as month cards and fortress skins, are described by the
        // general item table.
        default:
            if (const auto* row = Configs::ItemConfig().Find(id))
                return Looks{row->Name, row->Description, row->Icon, row->Quality};
    }
    return std::nullopt;
}

}  // namespace

PropType PropHelper::GetItemType(int itemId) {
    for (const auto& [ids, type] : kIdRanges) {
        if (ids.Contains(itemId)) return type;
    }
    return PropType::Item;
}

int PropHelper::GetItemHeadIndex(int itemId) {
    // A chip id is one digit longer than the others.
    return itemId / (GetItemType(itemId) == PropType::Chip ? 10 * kItemIdBlock : kItemIdBlock);
}

// A silent lookup: it leaves the count at 0 and logs nothing, and unlike `getPropDataByID` it does
// not ask `HasViewModel` first.
std::optional<PropData> PropHelper::FindPropData(int id) {
    const PropType type = GetItemType(id);
    std::optional<Looks> looks = FindLooks(type, id);
    if (!looks) return std::nullopt;
    PropData data(id, 0);
    data.propType = type;
    data.propName = std::move(looks->name);
    data.propDesc = std::move(looks->desc);
    data.propIcon = std::move(looks->icon);
    data.quality = looks->quality;
    return data;
}

// The expiry is taken as 64 bits: a reward's `Ttl` is, and an int would cut it.
std::optional<PropData> PropHelper::getPropDataByID(int id, int count, int64_t ttlNum) {
    const PropType type = GetItemType(id);
    // A kind without a view model gives null with no log entry; the error below is kept for ids
    // whose row is missing.
    if (!HasViewModel(type)) return std::nullopt;
    std::optional<PropData> data = FindPropData(id);
    if (!data) {
        Log::LogError(type == PropType::Collectibles ? "藏品配置表中不存在 {0} 的道具, type: {1}"
                                                     : "配置表中不存在 {0} 的道具, type: {1}",
                      id, EnumName(type));
        return std::nullopt;
    }
    data->count = count;
    data->ttlNum = ttlNum;
    return data;
}

std::optional<PropData> PropHelper::getPropDataByReward(const md::Reward& reward) {
    // Item ids are ints everywhere else; a larger one from the server would wrap to a negative id.
    if (reward.itemid() > static_cast<uint32_t>(std::numeric_limits<int>::max())) {
        Log::LogError("奖励的道具id {0} 超出范围", reward.itemid());
        return std::nullopt;
    }
    return getPropDataByID(static_cast<int>(reward.itemid()), reward.quantity(), reward.ttl());
}

// Keeps one element per id, null where there is no data, so positions match `itemIds`.
// `GetPropDatasWithCfgs` drops such entries, and its positions can shift.
std::vector<std::optional<PropData>> PropHelper::GetPropDataListWithCfg(std::span<const int> itemIds) {
    std::vector<std::optional<PropData>> list;
    for (const int id : itemIds) list.push_back(getPropDataByID(id));
    return list;
}

std::optional<PropData> PropHelper::GetPropDataWithCfg(const Entry& entry) {
    if (entry.empty()) return std::nullopt;
    // An entry is an id, a count and optionally an expiry, which is 0 when left out.
    return getPropDataByID(entry[0], entry[1], entry.ValueOr(2, 0));
}

std::vector<PropData> PropHelper::GetPropDatasWithCfgs(std::span<const Entry> entries) {
    std::vector<PropData> list;
    for (const Entry& entry : entries) {
        if (auto data = GetPropDataWithCfg(entry)) list.push_back(std::move(*data));
    }
    return list;
}

// Takes ids and counts as they stand, without a table lookup, so unknown ids stay in the list. An
// entry must hold at least these two values.
std::vector<PropDataBase> PropHelper::GetPropBaseDatasWithCfgs(std::span<const Entry> entries) {
    std::vector<PropDataBase> list;
    for (const Entry& entry : entries) list.emplace_back(entry[0], entry[1]);
    return list;
}

// Callers pass an `EItemType` as its id (`ToInt`), so it needs no overload of its own.
std::string PropHelper::GetConsumePropTipStr(int propID, int consumeCount) {
    if (propID < 1) return "";
    const int64_t owned = ports::ItemCount(propID);  // the player's `GetItemOwnNums`
    // Red marks a shortage only: owning 3 of 5 gives a red 3 before "/5", while owning exactly 5
    // gives a plain "5/5".
    return Format(owned < consumeCount ? "<color=red>{0}</color>/{1}" : "{0}/{1}", owned, consumeCount);
}

std::string PropHelper::GetConsumePropTipStr(const std::optional<PropData>& cost) {
    return cost ? GetConsumePropTipStr(cost->propID, cost->count) : "";
}

std::string PropHelper::GetChipDesc(int chipId) {
    const auto* chip = Configs::ChipConfig().Find(chipId);
    if (!chip) return "";
    // The attack bonus is appended only when positive: a bonus of 12 adds ",攻击力+12" to the skill
    // name, and 0 leaves the name alone.
    return chip->InitialAttack > 0 ? Format("{0},攻击力+{1}", chip->BuffSkillName, chip->InitialAttack)
                                   : chip->BuffSkillName;
}

// Returns -1 for an id without an armour row.
int PropHelper::GetSlot(int armorItemId) {
    const auto* armor = Configs::ArmorItem().Find(armorItemId);
    return armor ? armor->EquipBaseID : -1;
}

// A quality without a row shows as 1. That differs from armour which has no row itself, whose
// looks keep quality 0.
int PropHelper::QualityToShowQuality(int armorQuality) {
    const auto* row = Configs::ArmorQuality().Find(armorQuality);
    return row ? row->ColourType : 1;
}

// Levels without a row fall back to 1, as armour qualities do.
int PropHelper::GetWeaponBGQuality(int qualityLevel) {
    const auto* row = Configs::NewWeaponQualityConfig().Find(qualityLevel);
    return row ? row->Quality : 1;
}

}  // namespace wk
