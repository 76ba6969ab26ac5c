// The base's defenders: the barracks' kinds and their level-ups, the command centre's waves with their slots, level-ups
// and refills, and the training facility. Level-ups run on the base's workers and end by themselves as time passes.

#include "standin/features/base_defence.h"

#include <algorithm>
#include <cmath>

#include "config/enums/base_build_type.h"
#include "config/enums/error_code.h"
#include "config/enums/talent_effect.h"
#include "config/tables/basebuilding_level.h"
#include "config/tables/defend_team_level.h"
#include "config/tables/global_base_config.h"
#include "config/tables/pvp_monster_building.h"
#include "config/tables/pvp_monster_config.h"
#include "config/tables/pvp_monster_level.h"
#include "proto/city/ctl_city_manage.pb.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/features/home_base.h"

namespace wk::standin {
namespace {

// Handlers read and change one BaseDefenceState per player, which holds the kinds by monster id
// and the waves by number. They reach it through base_defence::Of, which first ends the level-ups
// whose time has passed and, once for a seeded player, fills in kinds and waves. Starting a
// level-up writes just an end time and a serial; the level itself rises later, in Settle. Jobs
// lists the running ones and JobEnd gives a pointer to an end time, so a change made through it
// counts at the next Settle. Deploy and Refill both measure a wave's units against the Energy of
// its current level's row.
constexpr int kBarracks = ToId(BaseBuildTypeEnum::ZombiesBrrack),
              kCommandCentre = ToId(BaseBuildTypeEnum::CommandCenter);
constexpr int kWaveCountRow = 716;
constexpr int kSlotsPerWave = 3;
// Level rows are keyed by owner times 1000 plus level: wave 2 at level 15 is row 2015. A level of
// 1000 or more would land in the next owner's rows.
constexpr int kLevelsPerOwner = 1000;
// The first number of a LevelUpUnlock entry. For kCutsCost the second is a fraction of the cost,
// which CostCut turns into percent: 0.05 counts as 5.
enum BarracksReward { kUnlocksKind = 1, kCutsCost = 2 };
// The key of the UnlockAttribute entry whose second number says how many waves are open.
constexpr int kWavesOpenAttribute = 1;

// Without the row there are no waves: OpenWaves is capped at 0 and OpenWave refuses every number.
int WaveCount() {
    const auto* row = Configs::GlobalBaseConfig().Find(kWaveCountRow);
    return row ? row->IntPara : 0;
}

// Null when the kind has no row for that level, which RaiseKind and SeedUp take as the end of its
// levels.
const Configs::PvpMonsterLevelItem* KindLevel(int monsterId, int level) {
    return Configs::PvpMonsterLevel().Find(monsterId * kLevelsPerOwner + level);
}

const Configs::DefendTeamLevelItem* WaveLevel(int wave, int level) {
    return Configs::DefendTeamLevel().Find(wave * kLevelsPerOwner + level);
}

// Reads the level already reached, so a level-up under way adds nothing until it is settled. A
// missing row gives 0, which leaves no room for units.
int Budget(const DefenceWave& wave, int index) {
    const auto* row = WaveLevel(index, wave.level);
    return row ? row->Energy : 0;
}

int CostOf(int monsterId) {
    const auto* row = Configs::PvpMonsterConfig().Find(monsterId);
    return row ? row->Cost : 0;
}

/// The position of a standing building of that id; refuses when the request names another.
void RequireBuilding(Player& player, int position, int buildId, const char* missing) {
    // An unknown position, another building there and a plot still at level 0 are refused alike,
    // with the caller's message.
    const auto& plots = home_base::Of(player).plots;
    const auto plot = plots.find(position);
    Require(plot != plots.end() && plot->second.buildId == buildId && plot->second.level > 0, missing,
            Configs::ERROR_CODE_BUILD_NOT_FOUND_ENEMY);
}

// The first plot with that building, whatever its level, unlike RequireBuilding; 0 stands for
// none.
int PositionOf(Player& player, int buildId) {
    for (const auto& [position, plot] : home_base::Of(player).plots) {
        if (plot.buildId == buildId) return position;
    }
    return 0;
}

// --- The barracks ---

/// The cut, in percent, that the barracks' levels up to its own give to raising a kind.
float CostCut(Player& player) {
    const int level = home_base::LevelOf(player, kBarracks);
    float cut = 0;
    // Cuts add up over the rows reached: 0.05 at level 2 and 0.1 at level 4 give 15 percent to
    // barracks of level 4. Just the first entry of each row's LevelUpUnlock is looked at.
    for (const auto& row : Configs::PvpMonsterBuilding()) {
        if (row.BuildingId != kBarracks || row.BuildingLevel > level || row.LevelUpUnlock.empty()) continue;
        const auto& first = row.LevelUpUnlock[0];
        if (first.size() >= 2 && static_cast<int>(first[0]) == kCutsCost) cut += first[1] * 100.0f;
    }
    // The cap keeps the share left to pay in RaiseKind from falling below zero.
    return std::min(cut, 100.0f);
}

int LevelOfKind(Player& player, int monsterId) {
    // A locked kind reports 0 whatever level is stored for it, and an unlocked one at least 1,
    // even if it was never raised.
    if (!base_defence::IsUnlocked(player, monsterId)) return 0;
    return std::max(1, base_defence::Of(player).kinds[monsterId].level);
}

void GetBarracks(Player& player, const md::GetMonsterBuild& request, md::GetMonsterBuildRsp& response) {
    RequireBuilding(player, request.buildposition(), kBarracks, "没有兵营");
    *response.mutable_monsterbuild() = home_base::Record(player, request.buildposition());
    for (auto& [id, record] : base_defence::MonsterRecords(player))
        MapPut(response.mutable_monsterdatamap(), id, record);
}

void GetKinds(Player& player, const md::GetAllMonsterData&, md::GetAllMonsterDataRsp& response) {
    for (auto& [id, record] : base_defence::MonsterRecords(player))
        MapPut(response.mutable_monsterdatamap(), id, record);
}

/// Raises a kind one level: the barracks' cut lowers every count of the cost, rounded up.
void RaiseKind(Player& player, const md::UpgradeMonster& request, md::UpgradeMonsterRsp& response) {
    const int id = request.monsterid();
    Found(Configs::PvpMonsterConfig().Find(id));
    Require(base_defence::IsUnlocked(player, id), "该作战单位尚未解锁", Configs::ERROR_CODE_ZOMBIE_UNLOCK);
    const int level = LevelOfKind(player, id);
    const auto* next = KindLevel(id, level + 1);
    Require(next != nullptr, "已达到最高等级", Configs::ERROR_CODE_MAX_LEVEL);
    DefenceKind& kind = base_defence::Of(player).kinds[id];
    Require(kind.levelUpEnd == 0, "正在培养中", Configs::ERROR_CODE_ALREADY_IN_TRAINING);
    home_base::RequireFreeWorker(player);
    const float share = (100.0f - CostCut(player)) / 100.0f;
    // With a cut of 15 percent the share is 0.85, so a count of 150 comes to 127.5 and 128 are
    // taken.
    for (const auto& entry : next->LevelUpConsume) {
        if (entry.size() >= 2) player.Take(entry[0], static_cast<int>(std::ceil(share * static_cast<float>(entry[1]))));
    }
    // Settle adds one to the stored level, so the level reported by LevelOfKind is stored first. A
    // kind stored at 0 but shown as 1 would otherwise finish at 1 and gain nothing.
    kind.level = level;
    const float effect = home_base::TalentEffect(player, Configs::TALENT_EFFECT_ZOMBIE_LEVELUP_SPEED);
    // The effect is a share added to the row's time: -0.25 turns 600 seconds into 450, and 0
    // leaves them as they are.
    kind.levelUpEnd = player.Now() + static_cast<int64_t>(std::nearbyint((1.0f + effect) * next->LevelUpTime));
    // Kinds and waves draw serials from the same counter of the base, so their jobs can be put in
    // one order of starting.
    kind.jobSerial = home_base::Of(player).nextJobSerial++;
    *response.mutable_monsterinfo() = base_defence::MonsterRecord(player, id);
}

// --- The command centre ---

int OpenWaves(Player& player) {
    const int level = home_base::LevelOf(player, kCommandCentre);
    int open = 0, decidingLevel = 0;
    // The highest row within the centre's level that carries the attribute decides, in whatever
    // order the table lists them. If level 1 opens 1 wave, level 5 opens 2 and level 10 opens 3, a
    // centre of level 7 has 2 open.
    for (const auto& row : Configs::BasebuildingLevel()) {
        if (row.BuildingId != kCommandCentre || row.BuildingLevel > level || row.BuildingLevel < decidingLevel)
            continue;
        for (const auto& entry : row.UnlockAttribute) {
            if (entry.size() < 2 || static_cast<int>(entry[0]) != kWavesOpenAttribute) continue;
            open = static_cast<int>(entry[1]);
            decidingLevel = row.BuildingLevel;
            break;
        }
    }
    return std::min(open, WaveCount());
}

// Gives the live wave, not a copy, so callers change the player's state through it. The locked
// status is a parameter because Refill answers with a code of its own.
DefenceWave& OpenWave(Player& player, int index, int lockedStatus = Configs::ERROR_CODE_WAVE_LOCKED) {
    Require(index >= 1 && index <= WaveCount(), "没有这一波防守");
    Require(index <= OpenWaves(player), "这一波防守尚未开放", lockedStatus);
    return base_defence::Of(player).waves[index];
}

void GetCommandPost(Player& player, const md::GetCommandPostBuild& request, md::GetCommandPostBuildRsp& response) {
    RequireBuilding(player, request.buildposition(), kCommandCentre, "没有指挥中心");
    *response.mutable_builddata() = home_base::Record(player, request.buildposition());
    *response.mutable_detaildata() = base_defence::CommandPostRecord(player);
}

md::CommandPostWaveData WaveRecord(Player& player, int index) {
    const DefenceWave& wave = base_defence::Of(player).waves[index];
    md::CommandPostWaveData record;
    record.set_level(wave.level);
    record.set_upgradelevelendtime(wave.upgradeEnd);
    // The power used is summed in 64 bits, while the record's field gets an int, so larger sums
    // are shown as INT_MAX.
    record.set_hadusecostnum(
        static_cast<int>(std::min<int64_t>(base_defence::UsedControlPower(player, index), INT_MAX)));
    for (const auto& [id, slot] : wave.slots) {
        md::CommandPostSlotData data;
        data.set_slotid(id);
        data.set_monsterid(slot.monsterId);
        data.set_selectnum(slot.count);
        MapPut(record.mutable_commandpostslotdatamap(), id, data);
    }
    return record;
}

/// A kind stands in one slot of a wave: placing it again moves it. A count of 0 empties the slot.
void Deploy(Player& player, const md::SetCommandPostSlotMonster& request, md::SetCommandPostSlotMonsterRsp& response) {
    RequireBuilding(player, request.buildposition(), kCommandCentre, "没有指挥中心");
    DefenceWave& wave = OpenWave(player, request.waveid());
    const int slotId = request.slotid(), id = request.monsterid(), count = request.selectnum();
    Require(slotId >= 1 && slotId <= kSlotsPerWave, "没有这个位置");
    // Every unit costs at least one of the wave's budget.
    Bounded(count, 0, std::max(Budget(wave, request.waveid()), 0), "控制力不足");
    if (id == 0 || count == 0) {
        wave.slots.erase(slotId);
    } else {
        Found(Configs::PvpMonsterConfig().Find(id));
        Require(base_defence::IsUnlocked(player, id), "该作战单位尚未解锁", Configs::ERROR_CODE_ZOMBIE_UNLOCK);
        // Taking the kind out of every slot first keeps it in one slot and stops its old units
        // from counting in the check below. Moving 8 units of cost 2 from slot 1 to slot 3 counts
        // 16, not 32.
        std::erase_if(wave.slots, [&](const auto& entry) { return entry.second.monsterId == id; });
        wave.slots[slotId] = {id, count};
        // Summed once the new entry is in place, so the units it replaces in this slot no longer
        // count against the budget.
        Require(base_defence::UsedControlPower(player, request.waveid()) <= Budget(wave, request.waveid()),
                "控制力不足", Configs::ERROR_CODE_WAVE_COST_NOT_ENOUGH);
    }
    *response.mutable_wavedata() = WaveRecord(player, request.waveid());
}

void RaiseWave(Player& player, const md::UpgradeCommandPostWave& request, md::UpgradeCommandPostWaveRsp& response) {
    RequireBuilding(player, request.buildposition(), kCommandCentre, "没有指挥中心");
    DefenceWave& wave = OpenWave(player, request.waveid());
    const auto* next = WaveLevel(request.waveid(), wave.level + 1);
    Require(next != nullptr, "已达到最高等级", Configs::ERROR_CODE_MAX_LEVEL);
    Require(wave.upgradeEnd == 0, "正在升级中");
    home_base::RequireFreeWorker(player);
    player.Take(next->Consume);
    // The row's time is used as it stands; the talent that changes a kind's time in RaiseKind
    // plays no part here.
    wave.upgradeEnd = player.Now() + next->LevelUpTime;
    wave.jobSerial = home_base::Of(player).nextJobSerial++;
    response.set_buildposition(request.buildposition());
    response.set_waveid(request.waveid());
    // Still the old level, since Settle raises it once the end time has come.
    response.set_level(wave.level);
    response.set_upgradeendtime(wave.upgradeEnd);
}

/// The unlocked kinds not yet in the wave, best first: highest level, then the dearest.
std::vector<int> Candidates(Player& player, const DefenceWave& wave) {
    std::vector<int> kinds;
    for (const auto& row : Configs::PvpMonsterConfig()) {
        const bool inWave =
            std::ranges::any_of(wave.slots, [&](const auto& e) { return e.second.monsterId == row.PvpMonsterID; });
        // Kinds without a cost are left out because Refill never adds units of them.
        if (!inWave && row.Cost > 0 && base_defence::IsUnlocked(player, row.PvpMonsterID))
            kinds.push_back(row.PvpMonsterID);
    }
    // Level 5 with cost 3 comes before level 5 with cost 2, and both before level 4 with cost 9.
    // Kinds equal in both keep the table's order.
    std::ranges::stable_sort(kinds, [&](int a, int b) {
        const int la = LevelOfKind(player, a), lb = LevelOfKind(player, b);
        return la != lb ? la > lb : CostOf(a) > CostOf(b);
    });
    return kinds;
}

/// Keeps the wave's kinds, gives its empty slots the best kinds it lacks, then adds one of each slot's kind in turn
/// while the control power allows.
void Refill(Player& player, const md::SetCommandPostMonsterCount& request,
            md::SetCommandPostMonsterCountRsp& response) {
    Require(PositionOf(player, kCommandCentre) > 0, "没有指挥中心");
    const int index = request.waveid();
    DefenceWave& wave = OpenWave(player, index, Configs::ERROR_CODE_SLG_CANNOT_AUTO_FULL);
    const auto candidates = Candidates(player, wave);
    auto next = candidates.begin();
    for (int slot = 1; slot <= kSlotsPerWave && next != candidates.end(); ++slot) {
        // The count of 0 holds the place so that the rounds below can add units; a slot that gets
        // none is erased afterwards.
        if (!wave.slots.contains(slot)) wave.slots[slot] = {*next++, 0};
    }
    Require(!wave.slots.empty(), "没有可上阵的作战单位", Configs::ERROR_CODE_SLG_NO_SUITABLE_SOILDER_AUTO_FULL);
    // Units already placed stay and are paid for first. If they use more than the budget, this is
    // negative and nothing is added.
    int64_t left = Budget(wave, index) - base_defence::UsedControlPower(player, index);
    // With 10 left and costs 5, 3 and 1, the first round adds one of each and leaves 1, the second
    // adds one more of cost 1, and the third adds nothing and ends the loop. Skipping costs below
    // 1 is what guarantees an end, as each unit added then lowers what is left.
    for (bool added = true; added;) {
        added = false;
        for (auto& [id, slot] : wave.slots) {
            const int cost = CostOf(slot.monsterId);
            if (cost < 1 || cost > left) continue;
            ++slot.count;
            left -= cost;
            added = true;
        }
    }
    std::erase_if(wave.slots, [](const auto& entry) { return entry.second.count < 1; });
    response.set_waveid(index);
    *response.mutable_detaildata() = base_defence::CommandPostRecord(player);
}

// --- The training facility ---

void GetFacility(Player& player, const md::GetTrainMonsterBuild& request, md::GetTrainMonsterBuildRsp& response) {
    *response.mutable_monsterbuild() = home_base::Record(player, request.buildposition());
    for (auto& [id, record] : base_defence::MonsterRecords(player))
        MapPut(response.mutable_monsterdatamap(), id, record);
}

/// No building of the base trains monsters in numbers, so every order is refused.
void Train(Player& player, const md::StartTrainMonster& request, md::StartTrainMonsterRsp&) {
    home_base::Record(player, request.buildposition());
    Refuse("该建筑不能训练作战单位", Configs::ERROR_CODE_TRAINING_BUILDING_IS_FULL);
}

// --- Jobs ---

md::QuickBuildInfo JobInfo(md::SPEED_TYPE type, std::vector<int> params, int64_t end) {
    md::QuickBuildInfo info;
    info.set_speedtype(type);
    info.mutable_params()->Assign(params.begin(), params.end());
    info.set_endtime(end);
    return info;
}

// The notice carries no end time: Settle sends it when a job is over, naming the job by the same
// type and params as Jobs does.
void NoticeJob(Player& player, md::SPEED_TYPE type, std::vector<int> params) {
    md::NoticeQuickBuildChange notice;
    notice.set_speedtype(type);
    notice.mutable_params()->Assign(params.begin(), params.end());
    player.Push<md::CMD_NOTICE_QUICK_BUILD_CHANGE>(notice);
}

/// A seeded player's kinds have grown with its base, and its open waves are filled.
void SeedUp(Player& player, BaseDefenceState& state) {
    // Set before anything else, because Candidates and Refill call Of again, which would start the
    // seeding anew without end.
    state.seededUp = true;
    // Whole division: role level 20 gives 1 + 2 = 3, and from level 40 on it stays at 6.
    const int level = std::clamp(1 + player.Role().level() / 8, 1, 6);
    for (const auto& row : Configs::PvpMonsterConfig()) {
        int reached = 1;
        while (reached < level && KindLevel(row.PvpMonsterID, reached + 1)) ++reached;
        // Locked kinds get a level too, which shows once they are unlocked. All kinds are done
        // before the waves are filled, as Candidates ranks by level.
        state.kinds[row.PvpMonsterID].level = reached;
    }
    for (int index = 1; index <= OpenWaves(player); ++index) {
        md::SetCommandPostMonsterCount request;
        request.set_waveid(index);
        md::SetCommandPostMonsterCountRsp ignored;
        // Refill refuses a wave with neither units nor candidates, so such a wave is passed over
        // here.
        if (!Candidates(player, state.waves[index]).empty()) Refill(player, request, ignored);
    }
}

}  // namespace

namespace base_defence {

BaseDefenceState& Of(Player& player) {
    BaseDefenceState& state = player.State<BaseDefenceState>();
    Settle(player);
    if (player.IsSeeded() && !state.seededUp) SeedUp(player, state);
    return state;
}

bool IsUnlocked(Player& player, int monsterId) {
    const auto* row = Configs::PvpMonsterConfig().Find(monsterId);
    const int barracks = home_base::LevelOf(player, kBarracks);
    // Without barracks nothing is unlocked, not even a kind whose UnlockLevel is 0.
    return row && barracks > 0 && barracks >= row->UnlockLevel;
}

md::MonsterData MonsterRecord(Player& player, int monsterId) {
    md::MonsterData record;
    record.set_monsterid(monsterId);
    record.set_isunlock(IsUnlocked(player, monsterId));
    record.set_monsterlevel(LevelOfKind(player, monsterId));
    record.set_monsterendtime(player.State<BaseDefenceState>().kinds[monsterId].levelUpEnd);
    return record;
}

std::map<int, md::MonsterData> MonsterRecords(Player& player) {
    // LevelOfKind returns early for a locked kind without reaching Of, so settling and seeding are
    // done here, before the first record is made.
    Of(player);
    std::map<int, md::MonsterData> records;
    for (const auto& row : Configs::PvpMonsterConfig())
        records[row.PvpMonsterID] = MonsterRecord(player, row.PvpMonsterID);
    return records;
}

md::CommandPostData CommandPostRecord(Player& player) {
    Of(player);
    md::CommandPostData data;
    for (int index = 1; index <= WaveCount(); ++index)
        MapPut(data.mutable_wavedatamap(), index, WaveRecord(player, index));
    return data;
}

// Four units of cost 3 and two of cost 5 use 22. The state is read directly, without settling.
int64_t UsedControlPower(Player& player, int waveIndex) {
    int64_t used = 0;
    for (const auto& [id, slot] : player.State<BaseDefenceState>().waves[waveIndex].slots)
        used = CheckedSum(used, CheckedProduct(CostOf(slot.monsterId), slot.count));
    return used;
}

// Nothing is settled here, so a job whose time has passed is still listed until Of or Settle runs.
// Kinds come before waves; the serial tells which job began first.
std::vector<DefenceJob> Jobs(Player& player) {
    auto& state = player.State<BaseDefenceState>();
    std::vector<DefenceJob> jobs;
    for (const auto& [id, kind] : state.kinds) {
        if (kind.levelUpEnd > 0)
            jobs.push_back({kind.jobSerial, JobInfo(md::SPEED_TYPE_RAISING_MONSTER, {id}, kind.levelUpEnd)});
    }
    const int position = PositionOf(player, kCommandCentre);
    for (const auto& [index, wave] : state.waves) {
        if (wave.upgradeEnd > 0)
            jobs.push_back({wave.jobSerial, JobInfo(md::SPEED_TYPE_WAVE_UPGRADE, {position, index}, wave.upgradeEnd)});
    }
    return jobs;
}

// The pointer leads into the player's state, so writing through it moves the end of the job. It is
// null when no such job is running. Params are those given by Jobs: the monster id, or the
// position and the wave's number, of which the position is not checked. Looking up with find keeps
// an unknown id from creating an entry.
int64_t* JobEnd(Player& player, md::SPEED_TYPE type, const google::protobuf::RepeatedField<int32_t>& params) {
    auto& state = player.State<BaseDefenceState>();
    if (type == md::SPEED_TYPE_RAISING_MONSTER && !params.empty()) {
        const auto kind = state.kinds.find(params[0]);
        return kind != state.kinds.end() && kind->second.levelUpEnd > 0 ? &kind->second.levelUpEnd : nullptr;
    }
    if (type == md::SPEED_TYPE_WAVE_UPGRADE && params.size() >= 2) {
        const auto wave = state.waves.find(params[1]);
        return wave != state.waves.end() && wave->second.upgradeEnd > 0 ? &wave->second.upgradeEnd : nullptr;
    }
    return nullptr;
}

void Settle(Player& player) {
    // Taken from the player directly, because Of calls Settle and would call it again without end.
    auto& state = player.State<BaseDefenceState>();
    for (auto& [id, kind] : state.kinds) {
        if (kind.levelUpEnd <= 0 || kind.levelUpEnd > player.Now()) continue;
        ++kind.level;
        // An end of 0 means no level-up is running. Clearing it lets the next one start and keeps
        // a later Settle from adding the level twice.
        kind.levelUpEnd = 0;
        NoticeJob(player, md::SPEED_TYPE_RAISING_MONSTER, {id});
    }
    for (auto& [index, wave] : state.waves) {
        if (wave.upgradeEnd <= 0 || wave.upgradeEnd > player.Now()) continue;
        ++wave.level;
        wave.upgradeEnd = 0;
        NoticeJob(player, md::SPEED_TYPE_WAVE_UPGRADE, {PositionOf(player, kCommandCentre), index});
    }
}

}  // namespace base_defence

// No route ends a level-up: that happens when a handler reaches Of, or when Settle is called
// directly.
WK_STANDIN_FEATURE(BaseDefence) {
    routes.Handle<md::CMD_GET_MONSTER_BUILD>(GetBarracks);
    routes.Handle<md::CMD_GET_ALL_MONSTER_DATA>(GetKinds);
    routes.Handle<md::CMD_UPGRADE_MONSTER>(RaiseKind);
    routes.Handle<md::CMD_GET_COMMAND_POST_BUILD>(GetCommandPost);
    routes.Handle<md::CMD_SET_COMMAND_POST_SLOT_MONSTER>(Deploy);
    routes.Handle<md::CMD_UPGRADE_COMMAND_POST_WAVE>(RaiseWave);
    routes.Handle<md::CMD_SET_COMMAND_POST_MONSTER_COUNT>(Refill);
    routes.Handle<md::CMD_GET_TRAIN_MONSTER_BUILD>(GetFacility);
    routes.Handle<md::CMD_START_TRAIN_MONSTER>(Train);
}

}  // namespace wk::standin
