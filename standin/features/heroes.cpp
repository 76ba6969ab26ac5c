// Heroes: every player starts with the hero that needs no obtaining; others are unlocked with their fragments, and
// each star costs the fragments that the hero's row for its present stars names. Three skill slots open by level.

#include "standin/features/heroes.h"

#include <algorithm>
#include <cmath>

#include "config/enums/skill_attribute.h"
#include "config/tables/global_base_config.h"
#include "config/tables/hero_config.h"
#include "config/tables/hero_levelconfig.h"
#include "config/tables/hero_skill_config.h"
#include "engine/base/enum.h"
#include "proto/growth/ctl_hero.pb.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/features/battles.h"
#include "standin/features/star_fragments.h"

namespace wk::standin {
namespace {

// The first entry of a row's ObtainType must be this for Unlock to go ahead; the second and third
// are then the item and its count.
constexpr int kUnlockWithItems = 5;
constexpr int kSkillSlotLevelsRow = 201;
constexpr int kSkillSlots = 3;
/// A seeded player has gathered one more hero for each so many battle levels.
constexpr int kBattlesPerSeededHero = 4;
/// The skill id that takes a skill out of its slot.
constexpr int kEmptySlot = -1;
// These two are floats because the entries of a StarLevelUpAttribute row that HeroAttackOf
// compares them with are numbers of mixed use, the value included.
constexpr float kAttackAttribute = ToInt(ESkillAttribute::RoleAct);
constexpr float kCommonKind = 1;

// The flag tells a record that has had its starter from one not yet begun, so an empty hero map
// alone never brings the starter again.
struct HeroStore {
    md::UserHeroData data;
    bool created = false;
    WK_STATE(HeroStore, data, created)
};

using HeroRow = Configs::HeroConfigItem;

const HeroRow& RowOf(int heroId) {
    const HeroRow* row = Configs::HeroConfig().Find(heroId);
    Require(row != nullptr, "没有这个英雄");
    return *row;
}

// An entry whose num is 0 counts as not owned. The pointer leads into the player's own record, so
// writes through it are kept.
md::HeroData* FindOwned(Player& player, int heroId) {
    auto* entry = MapFind(HeroesOf(player).mutable_herodatamap(), heroId);
    return entry && entry->value().num() > 0 ? entry->mutable_value() : nullptr;
}

// For requests that need the hero: it refuses where FindOwned answers null.
md::HeroData& Owned(Player& player, int heroId) {
    md::HeroData* hero = FindOwned(player, heroId);
    Require(hero != nullptr, "尚未拥有该英雄");
    return *hero;
}

// The hero's level field holds its stars. They are kept between 1 and the row's Star, and a row
// with Star 0 still gives 1: 7 stars asked of a row with Star 5 become 5.
md::HeroData& Own(Player& player, const HeroRow& row, int stars) {
    md::HeroData hero;
    hero.set_id(row.ID);
    hero.set_num(1);
    hero.set_level(std::clamp(stars, 1, std::max(1, row.Star)));
    hero.set_updatetime(player.Now());
    MapPut(HeroesOf(player).mutable_herodatamap(), row.ID, hero);
    return *FindOwned(player, row.ID);
}

// The row is sought by two columns, hero and stars, hence the walk. Null means that the table has
// nothing for that pair.
const Configs::HeroLevelconfigItem* StarRow(int heroId, int stars) {
    for (const auto& row : Configs::HeroLevelconfig()) {
        if (row.HeroID == heroId && row.Stars == stars) return &row;
    }
    return nullptr;
}

// The first row without an ObtainType is the starter; 0 means that the table has none, and
// HandOutStarter then gives nothing.
int DefaultHero() {
    for (const auto& row : Configs::HeroConfig()) {
        if (row.ObtainType.IsNull()) return row.ID;
    }
    return 0;
}

void GetData(Player& player, const md::GetUserHeroData&, md::GetUserHeroDataRsp& response) {
    *response.mutable_data() = HeroesOf(player);
    // The conditions of obtaining are sent for the other heroes only, since the starter has none
    // to show.
    for (const auto& row : Configs::HeroConfig()) {
        if (row.ObtainType.IsNull()) continue;
        md::HeroConfigData& config = *MapEntry(response.mutable_configdata(), row.ID).mutable_value();
        config.set_id(row.ID);
        config.mutable_obtaintype()->Assign(row.ObtainType.begin(), row.ObtainType.end());
        config.set_chapterunlock(row.ChapterUnlock);
    }
}

void Unlock(Player& player, const md::UnlockHero& request, md::UnlockHeroRsp& response) {
    const HeroRow& row = RowOf(request.id());
    Require(!FindOwned(player, row.ID), "已经拥有该英雄");
    // The count is tested first, as the entries at 0, 1 and 2 are read from here on.
    Require(row.ObtainType.Count() >= 3 && row.ObtainType[0] == kUnlockWithItems, "该英雄无法用碎片解锁");
    Require(player.Role().battlelevel() >= row.ChapterUnlock, "通关指定关卡后才能解锁");
    // Payment comes after every check, just before the hero is handed over.
    player.Take(row.ObtainType[1], row.ObtainType[2]);
    response.set_id(row.ID);
    *response.mutable_data() = Own(player, row, row.OrginStar);
}

void Upgrade(Player& player, const md::UpgradeHero& request, md::UpgradeHeroRsp& response) {
    const HeroRow& row = RowOf(request.id());
    md::HeroData& hero = Owned(player, row.ID);
    Require(hero.level() < row.Star, "已达最高星级");
    // The price stands in the row of the stars already reached: a hero at 2 stars pays what row 2
    // names and then has 3.
    const auto* star = StarRow(row.ID, hero.level());
    Require(star != nullptr && !star->StarLevelUpConsume.empty(), "该星级没有升星消耗");
    const auto& cost = star->StarLevelUpConsume[0];
    Require(cost.Count() >= 2, "该星级没有升星消耗");
    PayStarFragments(player, {cost[0], cost[1], row.CommonChipId}, request.usecommonfragment(), "道具不足");
    hero.set_level(hero.level() + 1);
    hero.set_updatetime(player.Now());
    response.set_id(row.ID);
    *response.mutable_data() = hero;
    *response.mutable_equipskilllist() = HeroesOf(player).equipskilllist();
}

void Equip(Player& player, const md::EquipHero& request, md::EquipHeroRsp& response) {
    // Called for its refusal alone: a hero that is not owned cannot be fielded.
    Owned(player, request.id());
    HeroesOf(player).set_currentheroid(request.id());
    response.set_id(request.id());
}

// The slot is the index into the row's list of levels. With levels 1, 10 and 20, a player at level
// 12 has slots 0 and 1 open. A missing row or a shorter list leaves the slot closed.
bool IsSlotOpen(Player& player, int slot) {
    const auto* levels = Configs::GlobalBaseConfig().Find(kSkillSlotLevelsRow);
    return levels && slot < levels->IntArrayPara.Count() && player.Role().level() >= levels->IntArrayPara[slot];
}

void EquipSkill(Player& player, const md::EquipHeroSkill& request, md::EquipHeroSkillRsp& response) {
    Require(request.slot() >= 0 && request.slot() < kSkillSlots, "技能槽不存在");
    Require(IsSlotOpen(player, request.slot()), "技能槽尚未开放");
    md::UserHeroData& heroes = HeroesOf(player);
    // Emptying a slot needs no skill row and no hero, so these checks are passed over.
    if (request.skillid() != kEmptySlot) {
        const auto* skill = Configs::HeroSkillConfig().Find(request.skillid());
        Require(skill != nullptr, "没有这个技能");
        const auto* hero = MapFind(heroes.herodatamap(), skill->HeroID);
        Require(hero && hero->value().level() >= skill->HeroStar, "英雄星级不足");
        for (const auto& slot : heroes.equipskilllist()) {
            // The same skill in the slot asked for is accepted, so repeating a request does no
            // harm; in another slot it is refused.
            Require(slot.key() == request.slot() || slot.value() != request.skillid(), "该技能已在其他技能槽");
        }
    }
    if (request.skillid() == kEmptySlot) {
        MapErase(heroes.mutable_equipskilllist(), request.slot());
    } else {
        MapPut(heroes.mutable_equipskilllist(), request.slot(), request.skillid());
    }
    response.set_skillid(request.skillid());
    response.set_slot(request.slot());
}

/// Seeded players have gathered more heroes and stars the further they have come, and field the last one gathered.
void SeedHeroes(Player& player) {
    const int strength = player.Role().battlelevel();
    int index = 0;
    for (const auto& row : Configs::HeroConfig()) {
        // At battle level 12 the first hero gets 1 + 12 / 3 = 5 stars, the next 4, then 3 and 2.
        // The fifth would need battle level 16 and is left out. Own cuts the stars to the row's
        // limit.
        const int stars = 1 + std::max(0, strength / 3 - index);
        if (index == 0 || strength >= index * kBattlesPerSeededHero) {
            Own(player, row, stars);
            HeroesOf(player).set_currentheroid(row.ID);
        }
        ++index;
    }
}

void HandOutStarter(Player& player, const RoleCreated&) {
    HeroStore& store = player.State<HeroStore>();
    // The flag must be set before Own is called: Own goes through HeroesOf, which calls back here
    // as long as the flag is unset, and the two would never end. It also makes a second call do
    // nothing.
    if (std::exchange(store.created, true)) return;
    store.data.set_uid(player.Uid());
    const int starter = DefaultHero();
    if (starter == 0) return;
    const HeroRow& row = RowOf(starter);
    Own(player, row, row.OrginStar);
    store.data.set_currentheroid(starter);
    if (player.IsSeeded()) SeedHeroes(player);
}

void Accompany(Player& player, const LinkDataWanted& wanted) {
    *wanted.link->mutable_userherodata() = HeroesOf(player);
}

}  // namespace

md::UserHeroData& HeroesOf(Player& player) {
    HeroStore& store = player.State<HeroStore>();
    // Players made before heroes were kept start with the starter, as new ones do.
    if (!store.created) HandOutStarter(player, {});
    return store.data;
}

int HeroAttackOf(Player& player) {
    // Rows add up over all stars reached: at 3 stars the rows for 1, 2 and 3 count. Fractions are
    // summed first and cut once at the end, so 10.5 and 10.5 give 21, not 20.
    float attack = 0;
    for (const auto& entry : HeroesOf(player).herodatamap()) {
        const md::HeroData& hero = entry.value();
        if (hero.num() <= 0) continue;
        for (const auto& row : Configs::HeroLevelconfig()) {
            if (row.HeroID != hero.id() || row.Stars > hero.level()) continue;
            for (const auto& attribute : row.StarLevelUpAttribute) {
                if (attribute.Count() >= 3 && attribute[0] == kCommonKind && attribute[1] == kAttackAttribute)
                    attack += attribute[2];
            }
        }
    }
    return static_cast<int>(std::floor(attack));
}

WK_STANDIN_FEATURE(Heroes) {
    routes.Handle<md::CMD_GET_USER_HERO_DATA>(GetData);
    routes.Handle<md::CMD_UNLOCK_HERO>(Unlock);
    routes.Handle<md::CMD_UPGRADE_HERO>(Upgrade);
    routes.Handle<md::CMD_EQUIP_HERO>(Equip);
    routes.Handle<md::CMD_EQUIP_HERO_SKILL>(EquipSkill);
    routes.On<RoleCreated>(HandOutStarter);
    routes.On<LinkDataWanted>(Accompany);
}

}  // namespace wk::standin
