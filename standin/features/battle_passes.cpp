// Battle passes: the normal passes by type, and the activity passes (funds, season, turntable) by group. Each pass
// measures one thing; its levels are reached from that measure and every gear pays its reward on each reached level.

#include "standin/features/battle_passes.h"
#include "config/enums/item_type.h"

#include <set>

#include "config/enums/error_code.h"
#include "config/tables/activity.h"
#include "config/tables/activity_battle_pass.h"
#include "config/tables/activity_battle_pass_level.h"
#include "config/tables/battle_pass.h"
#include "config/tables/battle_pass_level.h"
#include "engine/base/ordered_map.h"
#include "proto/commerce/ctl_activitybattlepass.pb.h"
#include "proto/commerce/ctl_battlepass.pb.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "proto/lobby/ctl_lobbypush.pb.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/features/activities.h"
#include "standin/features/backpack.h"
#include "standin/features/challenge.h"

namespace wk::standin {
namespace {

using enum Configs::ErrorCodeEnum;

constexpr int kMaxResetCount = 2;
constexpr int kBuyTypeRecharge = 3;
// Activity pass types.
constexpr int kSeasonPass = 1;
constexpr int kTurntablePass = 2;
constexpr int kAdventureFund = 3;
constexpr int kChallengeFund = 4;
constexpr int kSeasonNumber = 1;
// The season's extra reward: what one takes past the top level, and how many there are.
constexpr int kExtraRewardProgress = 500;
constexpr int kMaxExtraRewards = 5;
// The pop-up of the season's end comes in its last days, with the whole days left.
constexpr int kSeasonEndPop = 31;
constexpr int kSeasonEndNoticeDays = 3;

struct TrackState {
    bool unlocked = false;
    std::set<int> claimed;
    WK_STATE(TrackState, unlocked, claimed)
};

struct PassState {
    int process = 0;
    /// What was gathered past the top level: towards a reset, or the season's extra reward.
    int resetProcess = 0;
    int resets = 0;
    int extraTaken = 0;
    int64_t period = 0;
    std::map<int, TrackState> tracks;
    WK_STATE(PassState, process, resetProcess, resets, extraTaken, period, tracks)
};

struct NormalPasses {
    std::map<int, PassState> byType;
    WK_STATE(NormalPasses, byType)
};

struct ActivityPasses {
    std::map<int, PassState> byGroup;
    WK_STATE(ActivityPasses, byGroup)
};

struct Gear {
    int id = 0;
    bool isDefault = false;
    int buyType = 1;
    ItemRows activation;
};

/// The stretch of time a pass counts over: an id of the current one and when it ends.
struct PassPeriod {
    int64_t id = 0;
    int64_t end = 0;
};

/// A pass as the tables lay it out, whichever family it is of.
struct PassShape {
    std::vector<Gear> gears;  ///< Ascending, the free gear first.
    std::vector<int> costs;   ///< Of the free gear, by level − 1.
    bool cumulative = true;   ///< Each level costs its own amount; else a level is reached at its cost.
    /// A pass without one never starts again.
    PassPeriod (*period)(Player& player) = nullptr;
    const ItemRows* (*award)(int gearId, int level) = nullptr;
    ItemRows freeConsume;

    int MaxLevel() const { return static_cast<int>(costs.size()); }
    const Gear* FindGear(int id) const {
        const auto gear = std::ranges::find(gears, id, &Gear::id);
        return gear == gears.end() ? nullptr : &*gear;
    }
};

const ItemRows* NormalAward(int gearId, int level) {
    const auto* row = Configs::BattlePassLevel().Find(gearId * 100 + level);
    return row ? &row->Award : nullptr;
}

const ItemRows* ActivityAward(int gearId, int level) {
    const auto* row = Configs::ActivityBattlePassLevel().Find(gearId * 100 + level);
    return row ? &row->Award : nullptr;
}

/// By level − 1, the `Consume` of the row before each level of the free gear: what the level costs, or for a pass of
/// thresholds the measure that reaches it.
template <class LevelTable>
std::vector<int> CostsOf(const LevelTable& levels, int freeGear) {
    std::vector<int> costs;
    for (int level = 1; levels.Find(freeGear * 100 + level); ++level) {
        costs.push_back(levels.At(freeGear * 100 + level - 1).Consume);
    }
    return costs;
}

PassPeriod MonthPeriod(Player& player) { return {Clock::MonthOf(player.Now()), Clock::StartOfNextMonth(player.Now())}; }

PassPeriod BackpackRunPeriod(Player& player) {
    const int64_t end = backpack::RunEnd(player.Now());
    return {end, end};
}

/// The arena's and the world boss's seasons end each Monday.
PassPeriod WeeklySeason(Player& player) {
    const int64_t end = player.GetClock().NextMonday();
    return {end, end};
}

template <class Rows>
void AddGears(PassShape& shape, const Rows& rows) {
    for (const auto* row : rows) {
        Gear gear{row->Id, row->IsDefaultActivation == 1, 1, row->Activation};
        if constexpr (requires { row->BuyType; }) gear.buyType = row->BuyType;
        shape.gears.push_back(gear);
        if (gear.isDefault && row->Frequency >= 1) shape.period = MonthPeriod;
        if (gear.isDefault) shape.freeConsume = row->Consume;
    }
    std::ranges::sort(shape.gears, {}, &Gear::id);
}

PassShape NormalShape(int type) {
    PassShape shape;
    std::vector<const Configs::BattlePassItem*> rows;
    for (const auto& row : Configs::BattlePass()) {
        if (row.BattlePassType == type) rows.push_back(&row);
    }
    AddGears(shape, rows);
    // The login, battle-level and player-level passes name the day or level that reaches each step.
    shape.cumulative = type < md::BATTLE_PASS_TYPE_LOGIN || type > md::BATTLE_PASS_TYPE_LEVEL;
    if (!shape.gears.empty()) shape.costs = CostsOf(Configs::BattlePassLevel(), shape.gears.front().id);
    shape.award = NormalAward;
    // A mode's pass starts again with each run or season of the mode.
    if (type == md::BATTLE_PASS_TYPE_BACKPACK) shape.period = BackpackRunPeriod;
    if (type == md::BATTLE_PASS_TYPE_ARENA || type == md::BATTLE_PASS_TYPE_WORLD_BOSS) shape.period = WeeklySeason;
    return shape;
}

int ActivityTypeOf(int groupId) {
    const auto* row = Configs::ActivityBattlePass().Find(groupId);
    return row ? row->BattlePassType : 0;
}

PassShape ActivityShape(int groupId) {
    PassShape shape;
    std::vector<const Configs::ActivityBattlePassItem*> rows;
    for (const auto& row : Configs::ActivityBattlePass()) {
        if (row.GroupId == groupId) rows.push_back(&row);
    }
    AddGears(shape, rows);
    // Funds and the turntable pass name the level or day of each step; the season gathers points.
    shape.cumulative = ActivityTypeOf(groupId) == kSeasonPass;
    shape.costs = CostsOf(Configs::ActivityBattlePassLevel(), groupId);
    shape.award = ActivityAward;
    return shape;
}

std::vector<int> NormalTypes() {
    std::set<int> types;
    for (const auto& row : Configs::BattlePass()) types.insert(row.BattlePassType);
    return {types.begin(), types.end()};
}

std::vector<int> ActivityGroups() {
    std::set<int> groups;
    for (const auto& row : Configs::ActivityBattlePass()) groups.insert(row.GroupId);
    return {groups.begin(), groups.end()};
}

int LevelOf(const PassShape& shape, int process) {
    int level = 0;
    int spent = 0;
    for (const int cost : shape.costs) {
        spent = shape.cumulative ? spent + cost : cost;
        if (process < spent) break;
        ++level;
    }
    return level;
}

/// What the pass's measure counts up to its top; what goes past the top counts towards a reset or extra reward.
void AddProgress(PassState& pass, const PassShape& shape, int amount) {
    int top = 0;
    for (const int cost : shape.costs) top = shape.cumulative ? top + cost : cost;
    const int room = std::max(0, top - pass.process);
    pass.process += std::min(room, amount);
    pass.resetProcess += amount - std::min(room, amount);
}

/// A pass starts again when its period turns, paid gears included.
PassState& Current(Player& player, PassState& pass, const PassShape& shape) {
    const int64_t period = shape.period ? shape.period(player).id : 0;
    if (pass.period != period) pass = PassState{.period = period};
    return pass;
}

PassState& NormalPass(Player& player, int type) {
    return Current(player, player.State<NormalPasses>().byType[type], NormalShape(type));
}

PassState& ActivityPass(Player& player, int groupId) {
    return Current(player, player.State<ActivityPasses>().byGroup[groupId], ActivityShape(groupId));
}

/// The measures that follow from the role are read afresh.
void SyncMeasured(Player& player, PassState& pass, int measure) {
    if (measure > pass.process) pass.process = measure;
}

void SyncNormal(Player& player, int type, PassState& pass) {
    if (type == md::BATTLE_PASS_TYPE_BATTLE_LEVEL) SyncMeasured(player, pass, player.Role().battlelevel());
    if (type == md::BATTLE_PASS_TYPE_LEVEL) SyncMeasured(player, pass, player.Role().level());
}

void SyncActivity(Player& player, int groupId, PassState& pass) {
    const int type = ActivityTypeOf(groupId);
    if (type == kAdventureFund) SyncMeasured(player, pass, player.Role().battlelevel());
    if (type == kChallengeFund) SyncMeasured(player, pass, ChallengeFloorsCleared(player));
}

bool IsOwned(const PassState& pass, const Gear& gear) {
    const auto* track = FindValue(pass.tracks, gear.id);
    return gear.isDefault || (track && track->unlocked);
}

bool IsClaimed(const PassState& pass, int gearId, int level) {
    const auto* track = FindValue(pass.tracks, gearId);
    return track && track->claimed.contains(level);
}

/// Every gear's record, bought or not: a reached level is Unclaimed on each until that gear claims it.
template <class Record>
void FillRecord(Record& record, const PassState& pass, const PassShape& shape, const Gear& gear, int64_t refresh) {
    const int level = LevelOf(shape, pass.process);
    record.set_id(gear.id);
    record.set_isunlock(IsOwned(pass, gear));
    for (int step = 1; step <= level; ++step) {
        const bool claimed = IsClaimed(pass, gear.id, step);
        MapPut(record.mutable_rewardstatus(), step, claimed ? md::REWARD_STATUS_RECEIVED : md::REWARD_STATUS_UNCLAIMED);
    }
    record.set_process(pass.process);
    record.set_resetprocess(pass.resetProcess);
    record.set_currentresetnum(pass.resets);
    record.set_currentbattlepasslevel(level);
    record.set_maxresetcount(kMaxResetCount);
    // A pass that starts again ends where its next period begins; one that never does has no end.
    record.set_endtime(refresh);
    record.set_refreshtime(refresh);
}

int64_t RefreshOf(Player& player, const PassShape& shape) { return shape.period ? shape.period(player).end : 0; }

/// Claims one level of one gear, or every claimable level of the pass's owned gears, and grants their rewards.
Rewards Claim(Player& player, PassState& pass, const PassShape& shape, bool all, int gearId, int level) {
    Require(all || level >= 1, "没有可领取的奖励", ERROR_CODE_BATTLE_PASS_TAKE_ALL_NO_REARD);
    const int reached = LevelOf(shape, pass.process);
    int claimed = 0;
    ItemRows paid;
    for (const Gear& gear : shape.gears) {
        if ((!all && gear.id != gearId) || !IsOwned(pass, gear)) continue;
        const int last = all ? reached : (level <= reached ? level : 0);
        for (int step = all ? 1 : level; step <= last; ++step) {
            if (!pass.tracks[gear.id].claimed.insert(step).second) continue;
            ++claimed;
            if (const ItemRows* award = shape.award(gear.id, step))
                paid.insert(paid.end(), award->begin(), award->end());
        }
    }
    Require(claimed > 0, "没有可领取的奖励", ERROR_CODE_BATTLE_PASS_TAKE_ALL_NO_REARD);
    return player.Grant(paid);
}

/// Unlocks a paid gear for items.
template <class Record>
void Unlock(Player& player, PassState& pass, const PassShape& shape, int gearId, Record& record) {
    const Gear& gear = Found(shape.FindGear(gearId));
    Require(!gear.isDefault && !IsOwned(pass, gear), "已解锁", ERROR_CODE_BATTLE_PASS_HAD_UNLOCK);
    Require(gear.buyType != kBuyTypeRecharge && !gear.activation.empty(), "该通行证需要充值购买");
    player.Take(ItemRows{gear.activation[0]});
    pass.tracks[gearId].unlocked = true;
    FillRecord(record, pass, shape, gear, RefreshOf(player, shape));
}

void PutNormalType(Player& player, int type,
                   google::protobuf::RepeatedPtrField<md::Int32ClientBattlePassDataEntry>* out) {
    const PassShape shape = NormalShape(type);
    PassState& pass = NormalPass(player, type);
    SyncNormal(player, type, pass);
    for (const Gear& gear : shape.gears) {
        FillRecord(*MapEntry(out, gear.id).mutable_value(), pass, shape, gear, RefreshOf(player, shape));
    }
}

/// Every normal pass, whatever was asked: the pass-check store replaces its records with any reply.
void PutAllNormal(Player& player, google::protobuf::RepeatedPtrField<md::Int32ClientBattlePassDataEntry>* out) {
    for (const int type : NormalTypes()) PutNormalType(player, type, out);
}

/// A group that no month renews ends with the round of the activity that carries it, when one runs.
int64_t ActivityRefreshOf(Player& player, int groupId, const PassShape& shape) {
    if (const int64_t monthly = RefreshOf(player, shape); monthly > 0) return monthly;
    for (const auto& row : Configs::Activity()) {
        if (row.ActivityBattlePassGroup != groupId) continue;
        if (const auto round = activities::CurrentRound(player, row)) return round->end;
    }
    return 0;
}

void PutGroup(Player& player, int groupId,
              google::protobuf::RepeatedPtrField<md::Int32ClientActivityBattlePassDataEntry>* out) {
    const PassShape shape = ActivityShape(groupId);
    PassState& pass = ActivityPass(player, groupId);
    SyncActivity(player, groupId, pass);
    const int64_t refresh = ActivityRefreshOf(player, groupId, shape);
    for (const Gear& gear : shape.gears) {
        auto& record = *MapEntry(out, gear.id).mutable_value();
        FillRecord(record, pass, shape, gear, refresh);
        record.set_battlepassgroupid(groupId);
    }
}

int SeasonGroup() {
    const auto* row = Configs::ActivityBattlePass().FindIf(
        [](const auto& gear) { return gear.BattlePassType == kSeasonPass && gear.IsDefaultActivation == 1; });
    return row ? row->GroupId : 0;
}

void GetPasses(Player& player, const md::GetBattlePassData&, md::GetBattlePassDataRsp& response) {
    PutAllNormal(player, response.mutable_battlepassdatamap());
}

void TakeReward(Player& player, const md::TakeBattlePassReward& request, md::TakeBattlePassRewardRsp& response) {
    const int type = request.isall() ? request.battlepasstype()
                                     : Found(Configs::BattlePass().Find(request.battlepassid())).BattlePassType;
    const PassShape shape = NormalShape(type);
    PassState& pass = NormalPass(player, type);
    SyncNormal(player, type, pass);
    *response.mutable_rewardlist() =
        Claim(player, pass, shape, request.isall(), request.battlepassid(), request.level());
    PutAllNormal(player, response.mutable_data());
}

void UnlockPass(Player& player, const md::UnLockBattlePass& request, md::UnLockBattlePassRsp& response) {
    const int type = Found(Configs::BattlePass().Find(request.battlepassid())).BattlePassType;
    Unlock(player, NormalPass(player, type), NormalShape(type), request.battlepassid(), *response.mutable_data());
    response.set_battlepassid(request.battlepassid());
}

/// A pass at its top level starts again once enough has been gathered past it, and pays what was left unclaimed.
void ResetPass(Player& player, const md::ResetBattlePass& request, md::ResetBattlePassRsp& response) {
    const int type = request.battlepasstype();
    const PassShape shape = NormalShape(type);
    PassState& pass = NormalPass(player, type);
    const auto& cost = shape.freeConsume.empty() ? Configs::Array<int>() : shape.freeConsume[0];
    Require(shape.MaxLevel() > 0 && LevelOf(shape, pass.process) >= shape.MaxLevel(), "尚未达到最高等级");
    Require(pass.resetProcess >= cost.ValueOr(1, 0), "重置所需进度不足");
    Require(pass.resets < kMaxResetCount, "本期重置次数已用完");
    const bool hasUnclaimed = std::ranges::any_of(shape.gears, [&](const Gear& gear) {
        return IsOwned(pass, gear) && !IsClaimed(pass, gear.id, shape.MaxLevel());
    });
    if (hasUnclaimed) *response.mutable_rewardlist() = Claim(player, pass, shape, true, 0, 0);
    const int resets = pass.resets + 1;
    const int left = pass.resetProcess - cost.ValueOr(1, 0);
    std::map<int, TrackState> bought = pass.tracks;
    for (auto& [gear, track] : bought) track.claimed.clear();
    pass = PassState{.resetProcess = left, .resets = resets, .period = pass.period, .tracks = bought};
    response.set_battlepasstype(type);
    PutAllNormal(player, response.mutable_data());
}

/// Every group's tracks and a flag for each: the pass-check store replaces its activity records with any reply.
void GetActivityPasses(Player& player, const md::GetActivityBattlePassData& request,
                       md::GetActivityBattlePassDataRsp& response) {
    for (const int group : ActivityGroups()) {
        PutGroup(player, group, response.mutable_battlepassdatamap());
        MapPut(response.mutable_battlepassgroupcanshowmap(), group, true);
    }
    response.set_battlepassgroupid(request.battlepassgroupid());
    response.set_battlepasstype(request.battlepasstype());
}

void TakeActivityReward(Player& player, const md::TakeActivityBattlePassReward& request,
                        md::TakeActivityBattlePassRewardRsp& response) {
    const int group = request.battlepassgroupid();
    Found(Configs::ActivityBattlePass().Find(group));
    const PassShape shape = ActivityShape(group);
    PassState& pass = ActivityPass(player, group);
    SyncActivity(player, group, pass);
    *response.mutable_rewardlist() =
        Claim(player, pass, shape, request.isall(), request.battlepassid(), request.level());
    PutGroup(player, group, response.mutable_data());
    response.set_battlepasstype(ActivityTypeOf(group));
}

void UnlockActivityPass(Player& player, const md::UnLockActivityBattlePass& request,
                        md::UnLockActivityBattlePassRsp& response) {
    const int group = Found(Configs::ActivityBattlePass().Find(request.battlepassid())).GroupId;
    auto& record = *response.mutable_data();
    Unlock(player, ActivityPass(player, group), ActivityShape(group), request.battlepassid(), record);
    record.set_battlepassgroupid(group);
    response.set_battlepassid(request.battlepassid());
}

void GetSeason(Player& player, const md::GetUserSeasonBattlePassData&, md::GetUserSeasonBattlePassDataRsp& response) {
    const int group = SeasonGroup();
    response.set_isopen(group > 0);
    if (group < 1) return;
    PutGroup(player, group, response.mutable_battlepassdatamap());
    const PassState& pass = ActivityPass(player, group);
    response.set_currentseason(kSeasonNumber);
    response.set_currentgroupid(group);
    response.set_endtime(Clock::StartOfNextMonth(player.Now()));
    response.set_takeextrarewardcount(pass.extraTaken);
    response.set_maxextrarewardcount(kMaxExtraRewards);
    response.set_extrarewardcurrentprogress(pass.resetProcess);
    response.set_extrarewardmaxprogress(kExtraRewardProgress);
}

void TakeSeasonExtra(Player& player, const md::TakeSeasonBattlePassExtraReward&,
                     md::TakeSeasonBattlePassExtraRewardRsp& response) {
    const int group = SeasonGroup();
    const auto& free = Found(Configs::ActivityBattlePass().Find(group));
    PassState& pass = ActivityPass(player, group);
    Require(pass.resetProcess >= kExtraRewardProgress && pass.extraTaken < kMaxExtraRewards, "额外奖励尚未达成");
    Require(free.ExtraReward.size() >= 2, "本赛季没有额外奖励");
    pass.resetProcess -= kExtraRewardProgress;
    ++pass.extraTaken;
    *response.mutable_rewardlist() = player.Grant(ItemRows{free.ExtraReward});
}

/// The days that the season has left go with its pop-up, which waits until the season's last days.
void FillSeasonEndPush(Player& player, const LobbyPushWanted& wanted) {
    if (wanted.push->id() != kSeasonEndPop) return;
    const int64_t left = Clock::StartOfNextMonth(player.Now()) - player.Now();
    const auto days = static_cast<int>((left + kSecondsPerDay - 1) / kSecondsPerDay);
    *wanted.withheld = SeasonGroup() < 1 || days > kSeasonEndNoticeDays;
    wanted.push->set_intparam(days);
}

void AddToActivityType(Player& player, int activityType, int amount) {
    for (const int group : ActivityGroups()) {
        if (ActivityTypeOf(group) != activityType) continue;
        AddProgress(ActivityPass(player, group), ActivityShape(group), amount);
    }
}

/// A paid gear sold for money is unlocked by the delivery of its recharge goods.
void UnlockBoughtGear(Player& player, const PurchaseDelivered& order) {
    for (const auto& row : Configs::ActivityBattlePass()) {
        if (row.BuyType != kBuyTypeRecharge || row.Activation.empty()) continue;
        if (row.Activation[0].ValueOr(0, 0) == order.goodsId)
            ActivityPass(player, row.GroupId).tracks[row.Id].unlocked = true;
    }
}

}  // namespace

void AddPassProgress(Player& player, int passType, int amount) {
    AddProgress(NormalPass(player, passType), NormalShape(passType), amount);
}

void AddActivityPassProgress(Player& player, int groupId, int amount) {
    AddProgress(ActivityPass(player, groupId), ActivityShape(groupId), amount);
}

void FillActivityPassGroup(Player& player, int groupId, md::GetActivityBattlePassDataRsp& out) {
    PutGroup(player, groupId, out.mutable_battlepassdatamap());
    MapPut(out.mutable_battlepassgroupcanshowmap(), groupId, true);
    out.set_battlepassgroupid(groupId);
    out.set_battlepasstype(ActivityTypeOf(groupId));
}

WK_STANDIN_FEATURE(BattlePassRoutes) {
    routes.Handle<md::CMD_GET_BATTLE_PASS_DATA>(GetPasses);
    routes.Handle<md::CMD_TAKE_BATTLE_PASS_REWARD>(TakeReward);
    routes.Handle<md::CMD_UNLOCK_BATTLE_PASS>(UnlockPass);
    routes.Handle<md::CMD_RESET_BATTLE_PASS>(ResetPass);
    routes.Handle<md::CMD_GET_ACTIVITY_BATTLE_PASS_DATA>(GetActivityPasses);
    routes.Handle<md::CMD_TAKE_ACTIVITY_BATTLE_PASS_REWARD>(TakeActivityReward);
    routes.Handle<md::CMD_UNLOCK_ACTIVITY_BATTLE_PASS>(UnlockActivityPass);
    routes.Handle<md::CMD_GET_USER_SEASON_BATTLE_PASS_DATA>(GetSeason);
    routes.Handle<md::CMD_TAKE_SEASON_BATTLE_PASS_EXTRA_REWARD>(TakeSeasonExtra);
    routes.On<ItemSpent>([](Player& player, const ItemSpent& spent) {
        if (spent.itemId == ToInt(EItemType::Power)) AddPassProgress(player, md::BATTLE_PASS_TYPE_ENERGY, spent.count);
    });
    routes.On<ItemGranted>([](Player& player, const ItemGranted& granted) {
        if (granted.itemId == ToInt(EItemType::UserSeasonBattlePassIntegral))
            AddToActivityType(player, kSeasonPass, granted.count);
    });
    routes.On<DayStarted>([](Player& player, const DayStarted&) {
        AddPassProgress(player, md::BATTLE_PASS_TYPE_LOGIN, 1);
        AddToActivityType(player, kTurntablePass, 1);
    });
    routes.On<PurchaseDelivered>(UnlockBoughtGear);
    routes.On<LobbyPushWanted>(FillSeasonEndPush);
}

}  // namespace wk::standin
