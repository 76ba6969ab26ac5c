// Artifacts: each switched-on row becomes obtainable once its condition holds, is activated with its level cost,
// levelled with essence, transformed and starred with starlight, and opens a skill-buff slot at each listed star.

#include "standin/features/artifacts.h"

#include <algorithm>
#include <cmath>

#include "config/enums/default_ids.h"
#include "config/tables/artifact.h"
#include "config/tables/artifact_level_limit.h"
#include "config/tables/artifact_star.h"
#include "config/tables/artifact_star_limit.h"
#include "config/tables/new_weapon_quality_config.h"
#include "proto/growth/ctl_artifactsystem.pb.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/features/battles.h"
#include "standin/features/guns.h"
#include "standin/features/lobby_skills.h"
#include "standin/features/reward_tags.h"

namespace wk::standin {
namespace {

/// An unlock condition of this kind compares the weapon collection value; any other names a lobby skill.
constexpr int kWeaponCollectionKind = 101;

// The records by artifact id, in the message that is sent to the client. Reach it through
// ArtifactsOf, which also fills in the uid.
struct Artifacts {
    md::UserArtifactSystemData data;
    WK_STATE(Artifacts, data)
};

using Row = Configs::ArtifactItem;
using Status = md::ARTIFACT_STATUS;

// Refuses an unknown id and a switched-off artifact alike. RecordOf makes a record for whatever id
// it is given, so check a client's id here first.
const Row& RowOf(int id) {
    const Row* row = Configs::Artifact().Find(id);
    Require(row != nullptr && row->Switch == 1, "没有这个神器");
    return *row;
}

/// The record of an artifact, made locked on first sight.
md::ArtifactData& RecordOf(Player& player, int id) {
    md::ArtifactData& record = *MapEntry(ArtifactsOf(player).mutable_datamap(), id).mutable_value();
    record.set_id(id);
    return record;
}

// Adds up the CollectScore of the best quality each gun has reached. The fraction is cut off gun
// by gun, and a quality without a row adds nothing.
int WeaponCollectionOf(Player& player) {
    int score = 0;
    for (const auto& entry : ReadGunsOf(player).weapondetaildatamap()) {
        const auto* row = Configs::NewWeaponQualityConfig().Find(entry.value().bestquality());
        if (row) score += static_cast<int>(row->CollectScore);
    }
    return score;
}

// UnlockCondition is [kind, limit], and an empty one always holds. [101, 500] asks for a
// collection value of at least 500; with any other kind, such as [7, 3], lobby skill 7 must be at
// level 3 or more. A skill the player has no entry for fails whatever the limit.
bool ConditionHolds(Player& player, const Row& row) {
    const int kind = row.UnlockCondition.ValueOr(0, 0);
    if (kind == 0) return true;
    const int limit = row.UnlockCondition.ValueOr(1, 0);
    if (kind == kWeaponCollectionKind) return WeaponCollectionOf(player) >= limit;
    const auto& levels = player.State<LobbySkills>().levels;
    const auto skill = levels.find(kind);
    return skill != levels.end() && skill->second >= limit;
}

// Acts on locked records only, so it can be run again and again without putting an activated
// artifact back to level 1.
void Promote(md::ArtifactData& record) {
    if (record.status() != md::ARTIFACT_STATUS_LOCK) return;
    record.set_status(md::ARTIFACT_STATUS_NOT_ACTIVE);
    record.set_level(1);
}

/// Every artifact whose condition holds becomes obtainable.
void PromoteReady(Player& player) {
    // Nothing here locks an artifact again: once promoted, it stays obtainable even if its
    // condition later stops holding.
    for (const Row& row : Configs::Artifact()) {
        if (row.Switch == 1 && ConditionHolds(player, row)) Promote(RecordOf(player, row.ID));
    }
}

md::ArtifactData& InStatus(Player& player, int id, std::initializer_list<Status> allowed, const char* refusal) {
    // Called for its check alone, before RecordOf can add a record for a bad id.
    RowOf(id);
    md::ArtifactData& record = RecordOf(player, id);
    Require(std::ranges::find(allowed, record.status()) != allowed.end(), refusal);
    return record;
}

// `level` is the level being reached, not the one being left. Level 10 costs ceil(100 * 0.0025 +
// 110) = ceil(110.25) = 111.
int LevelStepCost(int level) {
    const float squared = static_cast<float>(level * level);
    return static_cast<int>(std::ceil(squared * 0.0025f + static_cast<float>(level + 100)));
}

// Row 0 holds the cost of transforming, and row n the cost of going from star n - 1 to n.
const Configs::ArtifactStarItem* StarRow(int star) { return Configs::ArtifactStar().Find(ArtifactStarRowId(star)); }

int TopStar() {
    int top = 0;
    // The last row wins, so this relies on the table listing its stars in ascending order.
    for (const auto& row : Configs::ArtifactStar()) top = row.Star;
    return top;
}

/// The highest-numbered limit row whose threshold has been reached, as [count, value]; none below the first.
template <class Table, class Threshold>
std::pair<int, int> LimitAt(const Table& table, Threshold threshold, int reached) {
    // Relies on ids running from 1 to the row count with rising thresholds. With thresholds 10 and
    // 20 and 15 reached, row 2 is passed over and row 1's condition is returned; [3, 10] there
    // means three artifacts at level 10.
    for (int id = table.Count(); id >= 1; --id) {
        const auto* row = table.Find(id);
        if (!row || threshold(*row) > reached) continue;
        if (row->Condition.Count() < 2) return {0, 0};
        return {row->Condition[0], row->Condition[1]};
    }
    // [0, 0] asks for nothing, as a count is never below 0, so callers need no special case below
    // the first threshold.
    return {0, 0};
}

/// How many activated artifacts have reached `level`, or, counting only transformed ones, `star`.
int CountReached(Player& player, int level, int star, bool transformedOnly) {
    int count = 0;
    for (const auto& entry : ArtifactsOf(player).datamap()) {
        const md::ArtifactData& record = entry.value();
        // Leaves out artifacts that are not activated yet, which relies on the order of the status
        // enum's values.
        if (record.status() < md::ARTIFACT_STATUS_NOT_TRANSFORM) continue;
        if (transformedOnly && record.status() != md::ARTIFACT_STATUS_TRANSFORMED) continue;
        // The artifact being upgraded counts as well. Callers pass 0 for the measure they don't
        // care about, which each record then meets.
        if (std::max(record.level(), 1) >= level && record.star() >= star) ++count;
    }
    return count;
}

void GetData(Player& player, const md::GetUserArtifactData&, md::GetUserArtifactDataRsp& response) {
    // Runs before the data is copied, so artifacts that have just become obtainable show in this
    // answer.
    PromoteReady(player);
    *response.mutable_data() = ArtifactsOf(player);
    for (const Row& row : Configs::Artifact()) {
        // Lists each switched-on artifact, including those still locked.
        if (row.Switch == 1) MapEntry(response.mutable_configdata(), row.ID).mutable_value()->set_id(row.ID);
    }
}

void Activate(Player& player, const md::ActiveArtifact& request, md::ActiveArtifactRsp& response) {
    // The condition is tested again here, so an artifact can be activated without the client
    // having asked for its data since the condition was met.
    PromoteReady(player);
    md::ArtifactData& record = InStatus(player, request.id(), {md::ARTIFACT_STATUS_NOT_ACTIVE}, "该神器尚不能激活");
    // Activation takes the whole LevelConsumption list with its listed amounts, whereas
    // UpgradeLevel uses only the first entry's item id.
    player.Take(RowOf(request.id()).LevelConsumption);
    record.set_status(md::ARTIFACT_STATUS_NOT_TRANSFORM);
    record.set_level(1);
    response.set_id(request.id());
    *response.mutable_data() = record;
}

void UpgradeLevel(Player& player, const md::UpgradeArtifactLevel& request, md::UpgradeArtifactLevelRsp& response) {
    const Row& row = RowOf(request.id());
    md::ArtifactData& record = InStatus(
        player, request.id(), {md::ARTIFACT_STATUS_NOT_TRANSFORM, md::ARTIFACT_STATUS_TRANSFORMED}, "请先激活神器");
    // A request for zero or fewer levels counts as one.
    const int steps = std::max(request.upgradelevel(), 1);
    const int from = std::max(record.level(), 1);
    // Checked ahead of the loop, whose length comes from the client's number.
    Require(FitsUnder(from, steps, row.MaxLevel), "超过神器等级上限");
    Require(!row.LevelConsumption.empty() && row.LevelConsumption[0].Count() >= 2, "该神器没有升级材料");
    int64_t cost = 0;
    // Each step must pass the limit of the level it leaves and costs the price of the level it
    // reaches. Two steps from level 9 check the limits at 9 and 10 and cost 111 + 112 = 223.
    for (int level = from; level < from + steps; ++level) {
        const auto [count, needed] =
            LimitAt(Configs::ArtifactLevelLimit(), [](const auto& r) { return r.Level; }, level);
        // The record keeps its old level until the whole cost is paid, so steps within one request
        // don't count towards their own requirement.
        Require(CountReached(player, needed, 0, false) >= count, "需要更多神器达到指定等级");
        cost = CheckedSum(cost, LevelStepCost(level + 1));
    }
    player.Take(row.LevelConsumption[0][0], ItemCount(cost));
    record.set_level(from + steps);
    response.set_id(request.id());
    *response.mutable_data() = record;
}

void Transform(Player& player, const md::TransformArtifact& request, md::TransformArtifactRsp& response) {
    md::ArtifactData& record = InStatus(player, request.id(), {md::ARTIFACT_STATUS_NOT_TRANSFORM}, "该神器不能蜕变");
    // Star row 0 is the price of the transformation itself, which leaves the artifact at star 0.
    const auto* row = StarRow(0);
    Require(row != nullptr, "没有蜕变消耗");
    player.Take(row->StarConsumption);
    record.set_status(md::ARTIFACT_STATUS_TRANSFORMED);
    record.set_star(0);
    response.set_id(request.id());
    *response.mutable_data() = record;
}

void UpgradeStar(Player& player, const md::UpgradeArtifactStar& request, md::UpgradeArtifactStarRsp& response) {
    md::ArtifactData& record = InStatus(player, request.id(), {md::ARTIFACT_STATUS_TRANSFORMED}, "请先蜕变神器");
    Require(record.star() < TopStar(), "已达最高星级");
    // The limit goes by the present star and counts transformed artifacts only, while the cost
    // below comes from the row of the next star. Going from star 2 to 3 checks the limit at 2 and
    // pays row 3.
    const auto [count, needed] =
        LimitAt(Configs::ArtifactStarLimit(), [](const auto& r) { return r.Star; }, record.star());
    Require(CountReached(player, 0, needed, true) >= count, "需要更多神器达到指定星级");
    const auto* row = StarRow(record.star() + 1);
    Require(row != nullptr, "没有升星消耗");
    player.Take(row->StarConsumption);
    record.set_star(record.star() + 1);
    response.set_id(request.id());
    *response.mutable_data() = record;
}

void SetSkill(Player& player, const md::ArtifactSetSkill& request, md::ArtifactSetSkillRsp& response) {
    const Row& row = RowOf(request.id());
    md::ArtifactData& record = RecordOf(player, request.id());
    const int slot = request.slotid();
    // Slots count from 0 and index SkillUnlockStar, so this has to come before the lookup in the
    // next check. With {0, 2, 4}, slot 1 opens at star 2.
    Require(slot >= 0 && slot < row.SkillUnlockStar.Count(), "技能槽不存在");
    Require(record.status() == md::ARTIFACT_STATUS_TRANSFORMED && record.star() >= row.SkillUnlockStar[slot],
            "技能槽尚未开放");
    // Asked of unloading too, so both directions accept only skills from this artifact's own list.
    Require(std::ranges::count(row.UnlockSkillBuff, request.skillid()) > 0, "该神器不能装配这个技能");
    auto* slots = record.mutable_equipskillmap();
    if (request.settype() == md::ARTIFACT_SET_TYPE_LOAD) {
        // A skill may sit in one slot of an artifact at a time. Loading it again into the slot
        // that already holds it passes, and a different skill in the target slot is overwritten.
        for (const auto& entry : *slots) {
            Require(entry.key() == slot || entry.value().skillid() != request.skillid(), "该技能已装配在其他技能槽");
        }
        MapEntry(slots, slot).mutable_value()->set_skillid(request.skillid());
    } else {
        Require(request.settype() == md::ARTIFACT_SET_TYPE_UNLOAD, "未知的装配方式");
        const auto* held = MapFind(*slots, slot);
        // The request must name the skill that is really in the slot, so an outdated one can't
        // remove another skill.
        Require(held && held->value().skillid() == request.skillid(), "该技能槽没有这个技能");
        MapErase(slots, slot);
    }
    response.set_id(request.id());
    *response.mutable_data() = record;
}

/// An artifact item makes its artifact obtainable at once, and the client is told to ask again.
void TakeArtifactItem(Player& player, const ItemGranted& granted) {
    const Row* row = Configs::Artifact().Find(granted.itemId);
    // Also filters the event: ItemGranted arrives for other items too, and those have no artifact
    // row under their id.
    if (!row || row->Switch != 1) return;
    md::ArtifactData& record = RecordOf(player, row->ID);
    // Read before Promote, which changes the very status it looks at.
    const bool isNew = record.status() == md::ARTIFACT_STATUS_LOCK;
    Promote(record);
    // The record now stands for the item, so no count of it is kept. A repeated grant leaves the
    // record as it is, but the reward tag is still pushed, with isNew false.
    player.Item(granted.itemId).set_num(0);
    PushRewardTag(player, granted.itemId, granted.count, isNew);
}

}  // namespace

md::UserArtifactSystemData& ArtifactsOf(Player& player) {
    md::UserArtifactSystemData& data = player.State<Artifacts>().data;
    // Set on each access, so data made on first use carries the uid before anyone reads or sends
    // it.
    data.set_uid(player.Uid());
    return data;
}

WK_STANDIN_FEATURE(Artifacts) {
    routes.Handle<md::CMD_GET_USER_ARTIFACT_DATA>(GetData);
    routes.Handle<md::CMD_ACTIVE_ARTIFACT>(Activate);
    routes.Handle<md::CMD_UPGRADE_ARTIFACT_LEVEL>(UpgradeLevel);
    routes.Handle<md::CMD_TRANSFORM_ARTIFACT>(Transform);
    routes.Handle<md::CMD_UPGRADE_ARTIFACT_STAR>(UpgradeStar);
    routes.Handle<md::CMD_ARTIFACT_SET_SKILL>(SetSkill);
    routes.On<ItemGranted>(TakeArtifactItem);
    // Copies the records as they stand, without running PromoteReady first.
    routes.On<LinkDataWanted>([](Player& player, const LinkDataWanted& wanted) {
        *wanted.link->mutable_artifactmap() = ArtifactsOf(player).datamap();
    });
}

}  // namespace wk::standin
