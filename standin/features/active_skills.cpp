// The combat skills cast by hand in battle: the campaign hands out the first ones, the player unlocks and raises the
// rest and chooses the two that go into battle.

#include "standin/features/active_skills.h"

#include <algorithm>

#include "config/tables/battle_skill_config.h"
#include "config/tables/battle_skill_level.h"
#include "engine/base/ordered_map.h"
#include "proto/growth/ctl_skill.pb.h"
#include "proto/map.h"
#include "standin/features/battles.h"

namespace wk::standin {
namespace {

struct Award {
    int passedLevel;
    int skillId;
};
/// Passing these campaign levels unlocks a skill for nothing, and puts it into an empty slot.
constexpr Award kAwards[] = {{2, 201}, {4, 202}, {6, 203}, {9, 204}, {12, 207}, {15, 208}};

const Configs::BattleSkillConfigItem& OpenSkill(int id) {
    const auto& skill = Found(Configs::BattleSkillConfig().Find(id));
    Require(skill.IsOpen == 1, "该技能未开放");
    return skill;
}

// A row's id joins skill and level: skill 201 at level 3 is row 20103. Null means that the table
// has no such level, which is how the callers notice the last one.
const Configs::BattleSkillLevelItem* StarRow(int id, int stars) {
    return Configs::BattleSkillLevel().Find(id * 100 + stars);
}

bool Affords(Player& player, const ItemRows& costs) {
    return std::ranges::all_of(costs, [&player](const auto& pair) { return player.Count(pair[0]) >= pair[1]; });
}

// Awards are not given when a level is passed but caught up on here, whenever the skills are shown
// or taken into battle, so repeated calls must change nothing more.
void HandOutAwards(Player& player) {
    ActiveSkills& skills = player.State<ActiveSkills>();
    for (const auto& [passedLevel, skillId] : kAwards) {
        // Relies on `kAwards` being sorted by level: at battle level 5, skills 201 and 202 are
        // given and the loop stops at 6.
        if (player.Role().battlelevel() < passedLevel) break;
        // Raises a locked skill to level 1 and passes over one already owned, so a skill that the
        // player took out of its slot is not put back.
        if (std::exchange(skills.levels[skillId], std::max(skills.levels[skillId], 1)) > 0) continue;
        // With both slots full the skill is still unlocked, just not equipped.
        const auto empty = std::ranges::find(skills.slots, 0);
        if (empty != skills.slots.end()) *empty = skillId;
    }
}

void FillRecords(Player& player, google::protobuf::RepeatedPtrField<md::Int32SkillBaseDataEntry>& map) {
    for (const auto& skill : Configs::BattleSkillConfig()) {
        md::SkillBaseData& entry = *MapEntry(&map, skill.BattleSkillID).mutable_value();
        entry.set_id(skill.BattleSkillID);
        entry.set_level(ValueOr(player.State<ActiveSkills>().levels, skill.BattleSkillID));
    }
}

md::SkillBaseData Record(Player& player, int id) {
    md::SkillBaseData record;
    record.set_id(id);
    record.set_level(player.State<ActiveSkills>().levels[id]);
    return record;
}

void GetData(Player& player, const md::GetBattleSkillData&, md::GetBattleSkillDataRsp& response) {
    HandOutAwards(player);
    FillRecords(player, *response.mutable_battleskillmap());
    // Empty slots are sent as 0, so that each skill keeps its position.
    for (const int id : player.State<ActiveSkills>().slots) response.add_battleskillequiplist(id);
}

void Unlock(Player& player, const md::UnlockBattleSkill& request, md::UnlockBattleSkillRsp& response) {
    const auto& skill = OpenSkill(request.id());
    int& level = player.State<ActiveSkills>().levels[skill.BattleSkillID];
    Require(level == 0, "该技能已解锁");
    // The level is set only after the payment, so a payment that throws leaves the skill locked.
    player.Take(skill.UnlockConsume);
    level = 1;
    response.set_id(skill.BattleSkillID);
    *response.mutable_data() = Record(player, skill.BattleSkillID);
}

/// One level, or with `IsAll` as many as the player can pay for in a row.
void Upgrade(Player& player, const md::UpgradeBattleSkill& request, md::UpgradeBattleSkillRsp& response) {
    const auto& skill = OpenSkill(request.id());
    int& level = player.State<ActiveSkills>().levels[skill.BattleSkillID];
    Require(level >= 1, "技能尚未解锁");
    Require(StarRow(skill.BattleSkillID, level + 1) != nullptr, "技能已满级");
    // The first step goes straight to Take. Later steps are tried only if Affords agrees, so a run
    // with `isall` ends at the last level paid for instead of failing.
    do {
        // The cost of a step stands in the row of the level being left: going from 3 to 4 pays
        // what row 3 asks.
        player.Take(Found(StarRow(skill.BattleSkillID, level)).StarLevelUpConsume);
        ++level;
    } while (request.isall() && StarRow(skill.BattleSkillID, level + 1) &&
             Affords(player, StarRow(skill.BattleSkillID, level)->StarLevelUpConsume));
    response.set_id(skill.BattleSkillID);
    response.set_level(level);
    *response.mutable_data() = Record(player, skill.BattleSkillID);
}

// The request replaces all slots at once, and every entry is checked before the first is stored,
// so a refused list changes nothing.
void Equip(Player& player, const md::EquipBattleSkill& request, md::EquipBattleSkillRsp& response) {
    ActiveSkills& skills = player.State<ActiveSkills>();
    Require(request.equiplist_size() == static_cast<int>(skills.slots.size()), "技能栏位不对");
    for (int i = 0; i < request.equiplist_size(); ++i) {
        const int id = request.equiplist(i);
        // 0 leaves a slot empty and may repeat, unlike a skill.
        if (id == 0) continue;
        OpenSkill(id);
        Require(ValueOr(skills.levels, id) >= 1, "技能尚未解锁");
        Require(std::count(request.equiplist().begin(), request.equiplist().end(), id) == 1, "该技能已装备!");
    }
    skills.slots.assign(request.equiplist().begin(), request.equiplist().end());
    *response.mutable_equiplist() = request.equiplist();
}

void BringIntoBattle(Player& player, const LinkDataWanted& wanted) {
    HandOutAwards(player);
    FillRecords(player, *wanted.link->mutable_battleskillmap());
    for (const int id : player.State<ActiveSkills>().slots) {
        // Unlike in GetData, empty slots are left out, so the position in this list need not be
        // the slot.
        if (id != 0) wanted.link->add_battleskillequiplist(id);
    }
}

/// The seeded players have what the campaign gave them, levelled by how far they have come.
void Seed(Player& player, const RoleCreated&) {
    if (!player.IsSeeded()) return;
    HandOutAwards(player);
    // Levels rise without payment to one above a sixth of the battle level, or to the table's
    // last: at battle level 30, skills climb while at 5 or below and so end at 6. Below 6 they
    // stay at 1.
    for (auto& [id, level] : player.State<ActiveSkills>().levels) {
        while (level >= 1 && level <= player.Role().battlelevel() / 6 && StarRow(id, level + 1)) ++level;
    }
}

}  // namespace

WK_STANDIN_FEATURE(ActiveSkills) {
    routes.Handle<md::CMD_GET_BATTLE_SKILL_DATA>(GetData);
    routes.Handle<md::CMD_UNLOCK_BATTLE_SKILL>(Unlock);
    routes.Handle<md::CMD_UPGRADE_BATTLE_SKILL>(Upgrade);
    routes.Handle<md::CMD_EQUIP_BATTLE_SKILL>(Equip);
    routes.On<RoleCreated>(Seed);
    routes.On<LinkDataWanted>(BringIntoBattle);
}

}  // namespace wk::standin
