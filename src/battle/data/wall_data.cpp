#include "battle/data/wall_data.h"

#include <algorithm>

#include "battle/battle_launch_state.h"
#include "battle/battle_main.h"
#include "config/tables/fortress_level.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "engine/base/math.h"

namespace wk {
namespace {

constexpr int kDefaultWallHp = 3000;
constexpr float kNearWallDistance = 5;

void AddKillHealing(std::vector<WallModifiers::KillHealing>& rules, int kills, int hp) {
    const auto same = std::ranges::find(rules, kills, &WallModifiers::KillHealing::kills);
    if (same == rules.end()) {
        rules.push_back({kills, hp});
    } else {
        same->hp += hp;
    }
}

// The near-wall bonus, a pair (distance, add) of the record, is kept as the two fields that the live wall has too:
// `nearWallAddDmgeDist` and `nearWallAddDmge`.
void Apply(BattleWallData& wall, int id, const ConditionRow& row) {
    // A negative count of charges adds none.
    auto& charges = wall.immuneReflectList;
    // clang-format off
  switch (id) {
    case 20002: AddKillHealing(wall.wallRecoverHpKillMonsList, Truncate(row[1]), Truncate(row[2])); break;
    case 20003: wall.wallRecoverHpLvUp += row[1]; break;
    case 20004: wall.wallRecoverHpKillBoss += row[1]; break;
    case 20005: charges.insert(charges.end(), std::max(Truncate(row[1]), 0), row[2]); break;
    case 20006: wall.wallHpDeltaPercent += row[1]; break;
    case 20007: wall.nearWallAddDmge += row[1]; wall.nearWallAddDmgeDist = kNearWallDistance; break;
    case 20008: wall.wallHPReducePercent += row[1]; break;
    case 20009: wall.wallProbabilityImmune += row[1]; break;
    case 30004: wall.wallReflectPercentDmge += row[1]; break;
    default: break;
  }
    // clang-format on
}

}  // namespace

void BattleWallData::AddCondition(int conditionId, const ConditionRow& row) {
    conditionaDict[conditionId].push_back(row);
}

// Neither this nor the manager's `OnInit` takes the battle's save: the conditions are all that they read.
void BattleWallData::OnInit() {
    for (const auto& [id, rows] : conditionaDict) {
        // A row too short for its id is logged, and the others still apply.
        for (const ConditionRow& row : rows) Guarded([&] { Apply(*this, id, row); });
    }
}

std::shared_ptr<BattleWallData> BattleWallDataMgr::GetBattleWallData(const std::string& uid) {
    // An entry left empty by an interrupted add is filled as a missing one would be.
    const auto found = battleWallDataDict.find(uid);
    return found != battleWallDataDict.end() && found->second ? found->second : AddBattleWallData(uid);
}

std::shared_ptr<BattleWallData> BattleWallDataMgr::AddBattleWallData(const std::string& uid) {
    if (uid.empty()) return nullptr;
    std::shared_ptr<BattleWallData>& record = battleWallDataDict[uid];
    if (!record) {
        record = std::make_shared<BattleWallData>();
        record->uid = uid;
        Log::LogInfo("新增玩家城墙数据 {0}", uid);
    }
    return record;
}

const BattleWallData& BattleWallDataMgr::OfSide(const std::string& uid) {
    const BattleWallData* record = BattleMain::IsMultiMapMode() ? GetBattleWallData(uid).get() : mergeData.get();
    if (!record) throw Error("no wall record for side \"" + uid + '"');
    return *record;
}

void BattleWallDataMgr::OnInit() {
    for (const auto& [uid, record] : battleWallDataDict) record->OnInit();
    const std::string& bestWallUid = BattleLaunchState::bestWallFightValUid;
    // Without a best-wall player there is no record for the team: the player's own stands in.
    const bool isShared = BattleMain::curBattleMode == BattleMode::TeamElite && !bestWallUid.empty();
    mergeData = GetBattleWallData(isShared ? bestWallUid : ports::Uid());
}

void BattleWallDataMgr::OnDestroy() {
    // The records are dropped rather than reset one by one: the next battle makes its own.
    battleWallDataDict.clear();
    mergeData = nullptr;
    onWallBeHit.Clear();
}

WallData WallDataPlain::ToWallData() const { return {*this}; }

void WallData::OnInit(const std::string& sideUid) {
    const BattleWallData& source = BattleWallDataMgr::OfSide(sideUid);
    static_cast<WallModifiers&>(*this) = source;
    uid = sideUid;
    wallId = source.wallId;
    wallLv = source.wallLv;

    const auto* level = Configs::FortressLevel().Find(wallLv);
    const auto baseHp = static_cast<float>(level ? level->Hp : kDefaultWallHp);
    // Truncated as the table's HP would be, and saturated: a huge bonus gives the highest HP, not a negative one.
    const int hp = Saturate(baseHp * (1 + source.wallHpDeltaPercent) + static_cast<float>(source.wallHPDelta));
    wallHp = maxWallHp = initMaxWallHp = maxWallShield = hp;
    wallShield = 0;
}

}  // namespace wk
