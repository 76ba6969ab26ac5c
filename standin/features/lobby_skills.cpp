// The permanent levels of the battle's base skills, raised one at a time or by quick study.

#include "standin/features/lobby_skills.h"

#include <algorithm>

#include "config/enums/default_ids.h"
#include "config/enums/task_behavior.h"
#include "config/tables/global_base_config.h"
#include "config/tables/skill_base.h"
#include "config/tables/skill_level.h"
#include "engine/base/ordered_map.h"
#include "proto/growth/ctl_skill.pb.h"
#include "proto/map.h"
#include "standin/features/battles.h"

namespace wk::standin {
namespace {

// Keeps the level of each skill in `LobbySkills` and raises it by one per request. A named upgrade
// and a quick study make the same tests, that the skill is unlocked and a next level row exists,
// then take the price and end in `Raise`, which also reports the task behaviour. Seeding writes
// the levels directly, without price or report. The skill in `kGunSkill` is left out of quick
// study and seeding, but can be upgraded by name.
constexpr int kGunSkill = 101;
constexpr int kQuickStudyItemRow = 103;
enum UnlockKind { kByPlayerLevel = 1, kByCampaignLevel };

const Configs::SkillLevelItem* LevelRow(int skill, int level) {
    return Configs::SkillLevel().Find(SkillLevelRowId(skill, level));
}

// `UnlockLevel` holds the kind and the level needed: {2, 10} asks for battle level 10. An empty
// entry reads as kind 0, which matches neither, so the skill stays locked.
bool IsUnlocked(Player& player, const Configs::SkillBaseItem& skill) {
    const int kind = skill.UnlockLevel.ValueOr(0, 0);
    const int needed = skill.UnlockLevel.ValueOr(1, 0);
    return (kind == kByPlayerLevel && player.Role().level() >= needed) ||
           (kind == kByCampaignLevel && player.Role().battlelevel() >= needed);
}

/// Below the top level: the row of the next level exists.
bool CanRise(int skill, int level) { return LevelRow(skill, level + 1) != nullptr; }

void FillRecords(Player& player, google::protobuf::RepeatedPtrField<md::Int32SkillBaseDataEntry>& map) {
    for (const auto& [skill, level] : player.State<LobbySkills>().levels) {
        md::SkillBaseData& entry = *MapEntry(&map, skill).mutable_value();
        entry.set_id(skill);
        entry.set_level(level);
    }
}

void GetData(Player& player, const md::GetUserSKillData&, md::GetUserSKillDataRsp& response) {
    FillRecords(player, *response.mutable_skillmap());
}

// Tests nothing itself: callers check and take the price first. A skill without an entry starts
// from 0 and comes out at 1.
int Raise(Player& player, int skill) {
    int& level = player.State<LobbySkills>().levels[skill];
    ++level;
    player.Publish(Did{Configs::TASK_BEHAVIOR_SKILL_LEVEL_UPGRADE});
    return level;
}

void Upgrade(Player& player, const md::UpgradeSkill& request, md::UpgradeSkillRsp& response) {
    const auto& skill = Found(Configs::SkillBase().Find(request.id()));
    Require(IsUnlocked(player, skill), "技能尚未解锁");
    const int level = ValueOr(player.State<LobbySkills>().levels, skill.ID);
    Require(CanRise(skill.ID, level), "技能已满级");
    // The row of the current level holds the price: going from 3 to 4 costs what row 3 says.
    player.Take(Found(LevelRow(skill.ID, level)).LevelUpConsume);
    response.set_id(skill.ID);
    response.set_level(Raise(player, skill.ID));
}

/// Among the unlocked skills that can still rise, one of those at the lowest level.
void StudyQuickly(Player& player, const md::RandomUpgradeSkill&, md::RandomUpgradeSkillRsp& response) {
    LobbySkills& skills = player.State<LobbySkills>();
    std::vector<int> candidates;
    int lowest = 0;
    for (const auto& skill : Configs::SkillBase()) {
        const int level = ValueOr(skills.levels, skill.ID);
        if (skill.ID == kGunSkill || !IsUnlocked(player, skill) || !CanRise(skill.ID, level)) continue;
        // Levels 3, 2, 2, 5 in table order: the first is dropped for the second, the third joins
        // it, the fourth is passed over.
        if (!candidates.empty() && level > lowest) continue;
        if (candidates.empty() || level < lowest) candidates.clear();
        lowest = level;
        candidates.push_back(skill.ID);
    }
    Require(!candidates.empty(), "没有可以研习的技能");
    // The price grows with the level: a skill at 2 costs 3 items.
    player.Take(Configs::GlobalBaseConfig().At(kQuickStudyItemRow).IntPara, lowest + 1);
    // With three candidates and `studies` at 4 the index is 1, and the next study moves on. The
    // check for no candidates above also keeps this from dividing by zero.
    const int skill = candidates[static_cast<size_t>(skills.studies++) % candidates.size()];
    response.mutable_skilldata()->set_id(skill);
    response.mutable_skilldata()->set_level(Raise(player, skill));
}

/// The seeded players have studied for as long as they have fought.
void SeedLevels(Player& player, const RoleCreated&) {
    if (!player.IsSeeded()) return;
    for (const auto& skill : Configs::SkillBase()) {
        if (skill.ID == kGunSkill || !IsUnlocked(player, skill)) continue;
        // Whole-number division below: battle level 20 gives level 6, or less where the level rows
        // end sooner.
        int& level = player.State<LobbySkills>().levels[skill.ID];
        while (level < player.Role().battlelevel() / 3 && CanRise(skill.ID, level)) ++level;
    }
}

}  // namespace

WK_STANDIN_FEATURE(LobbySkills) {
    routes.Handle<md::CMD_GET_USER_SKILL_DATA>(GetData);
    routes.Handle<md::CMD_UPGRADE_SKILL>(Upgrade);
    routes.Handle<md::CMD_RANDOM_UPGRADE_SKILL>(StudyQuickly);
    routes.On<RoleCreated>(SeedLevels);
    routes.On<LinkDataWanted>(
        [](Player& player, const LinkDataWanted& wanted) { FillRecords(player, *wanted.link->mutable_skillmap()); });
}

}  // namespace wk::standin
