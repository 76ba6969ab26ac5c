// The home base: building, repair and upgrade on the map's positions, workers, production, talents, speed-ups and the
// battle shield. Jobs end by themselves as time passes, and the client hears of it by notice.

#include "standin/features/home_base.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "config/enums/accelerate_price.h"
#include "config/enums/base_build_type.h"
#include "config/enums/error_code.h"
#include "config/enums/item_type.h"
#include "config/enums/talent_effect.h"
#include "config/enums/task_behavior.h"
#include "config/tables/basebuilding_level.h"
#include "config/tables/building.h"
#include "config/tables/building_area.h"
#include "config/tables/global_base_config.h"
#include "config/tables/main_building_level_config.h"
#include "config/tables/ore_savebuilding_level.h"
#include "config/tables/product_building_level.h"
#include "config/tables/pvp_monster_building.h"
#include "config/tables/speed_up_card.h"
#include "config/tables/talent_effect.h"
#include "config/tables/talent_level.h"
#include "config/tables/talent_tree.h"
#include "config/tables/tech_building_level_config.h"
#include "proto/city/ctl_city_build.pb.h"
#include "proto/city/ctl_city_manage.pb.h"
#include "proto/city/ctl_match.pb.h"
#include "standin/feature.h"
#include "standin/features/base_defence.h"

namespace wk::standin {
namespace {

using Plot = BasePlot;

// The row whose IntPara limits the number of workers, whatever the player has bought.
constexpr int kMaxWorkersRow = 718;
/// Each one bought (goods 402005) adds a worker to the first.
constexpr int kWorkerItem = 10201120;
constexpr const char* kWorkersBusy = "所有工人都在忙碌中，请先加速正在进行的工作或雇佣工人";
constexpr int kBase = ToId(BaseBuildTypeEnum::Base), kMineralStore = ToId(BaseBuildTypeEnum::MineralStore),
              kTalentBuilding = ToId(BaseBuildTypeEnum::TalentTree), kOilFactory = ToId(BaseBuildTypeEnum::OilFactory),
              kMineralFactory = ToId(BaseBuildTypeEnum::MineralFactory),
              kEnergyFactory = ToId(BaseBuildTypeEnum::SlgEnergyFactory);
// The first entry of a talent's UnlockCondition; it says whether the second is a talent or a
// building.
enum ConditionKind { kTalentCondition = 1, kBuildingCondition = 2 };

/// How long each shield card keeps raiders away.
const std::map<int, int> kShieldCards{
    {10201111, 8 * 3600}, {10201112, 24 * 3600}, {10201113, 72 * 3600}, {10201114, 168 * 3600}};

// Only in these two states does a plot have a job: it then appears in Jobs and occupies a worker.
bool IsRunning(const Plot& plot) {
    return plot.state == md::CITY_BUILD_STATE_BUILDING || plot.state == md::CITY_BUILD_STATE_UPGRADING;
}

// A job is due in the very second of its end, which lets QuickBuild finish one by moving its end
// to now.
bool IsDue(const Plot& plot, int64_t now) { return IsRunning(plot) && plot.endTime <= now; }
// A talent has no state of its own: an end time of 0 means that no research is running.
bool IsDue(const BaseTalent& talent, int64_t now) { return talent.endTime > 0 && talent.endTime <= now; }

/// Every request settles the base; most find nothing due, and only read it, so that it is not compared at the end.
bool HasJobsDue(Player& player) {
    const HomeBaseState& base = player.Read<HomeBaseState>();
    const auto due = [now = player.Now()](const auto& job) { return IsDue(job.second, now); };
    // A base not yet laid out counts as due, so that the first settling goes through Of and lays
    // it out.
    return !base.laidOut || std::ranges::any_of(base.plots, due) || std::ranges::any_of(base.talents, due);
}

// A building under construction passes here too; LevelOf shuts it out separately.
bool Stands(const Plot& plot) { return plot.buildId > 0 && plot.state != md::CITY_BUILD_STATE_DAMAGE; }

// --- Talent effects, as the client sums them ---

float EffectOf(Player& player, int effectId) {
    // An id without a row gives 0, which leaves the numbers in Scaled as they are.
    const auto* effect = Configs::TalentEffect().Find(effectId);
    if (!effect) return 0;
    float sum = 0;
    for (const auto& [talent, state] : home_base::Of(player).talents) {
        // Only the row of the level reached counts, not those below it, so each row must hold the
        // talent's whole effect at that level.
        const auto* row = Configs::TalentLevel().FindIf(
            [&](const auto& level) { return level.TalentID == talent && level.Level == state.level; });
        if (!row) continue;
        for (const auto& entry : row->TalentEffect) {
            if (entry.size() >= 2 && static_cast<int>(entry[0]) == effectId) sum += entry[1];
        }
    }
    // Types 100 and 101 are plain amounts, 200 and 201 percentages. Those ending in 1 come out
    // negative whatever sign the table uses: a sum of 15 gives -0.15 under 201.
    switch (effect->ValueType) {
        case 100: return sum;
        case 101: return -std::fabs(sum);
        case 200: return sum * 0.01f;
        case 201: return -std::fabs(sum * 0.01f);
        default: return 0;
    }
}

// In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int Round(float value) { return static_cast<int>(std::nearbyint(value)); }
// The effect is a share added to 1: with -0.2, a value of 300 becomes 240.
int Scaled(Player& player, int effectId, int value) {
    return Round((1.0f + EffectOf(player, effectId)) * static_cast<float>(value));
}

// --- Level rows of every kind of building ---

struct LevelInfo {
    // What a job needs, in one shape for all the level tables. The pointers lead into the table's
    // row and own nothing.
    int seconds = 0;
    const ItemRows* cost = nullptr;
    const ItemRows* conditions = nullptr;
    bool talentAdjusted = true;
};

// The tables share their columns except for the name of the level, which the caller supplies
// through levelOf.
template <class Table, class Level>
std::optional<LevelInfo> Find(const Table& table, int buildId, int level, Level levelOf) {
    const auto* row = table.FindIf([&](const auto& r) { return r.BuildingId == buildId && levelOf(r) == level; });
    if (!row) return std::nullopt;
    return LevelInfo{row->TimeConsume, &row->ItemConsume, &row->UnlockCondition};
}

// A building's rows may be in any of these tables, so they are tried in turn and the first match
// wins. No match at all means that the level does not exist; Upgrade reads that as the highest
// level reached.
std::optional<LevelInfo> LevelAt(int buildId, int level) {
    const auto byLevel = [](const auto& row) { return row.BuildingLevel; };
    if (auto info = Find(Configs::MainBuildingLevelConfig(), buildId, level, byLevel)) return info;
    if (auto info = Find(Configs::PvpMonsterBuilding(), buildId, level, byLevel)) return info;
    if (auto info = Find(Configs::BasebuildingLevel(), buildId, level, byLevel)) return info;
    if (auto info = Find(Configs::TechBuildingLevelConfig(), buildId, level, byLevel)) return info;
    if (auto info = Find(Configs::OreSavebuildingLevel(), buildId, level, byLevel)) {
        // Building times from this table are used as they stand, without the construction talent.
        info->talentAdjusted = false;
        return info;
    }
    return Find(Configs::ProductBuildingLevel(), buildId, level, [](const auto& row) { return row.Level; });
}

int JobSeconds(Player& player, const LevelInfo& info) {
    return info.talentAdjusted ? Scaled(player, Configs::TALENT_EFFECT_CONSTRUCT_SPEED, info.seconds) : info.seconds;
}

// No list means no conditions, and an entry with fewer than two numbers is ignored. Levels come
// from LevelOf, so a ruin or a building still in its first construction does not fulfil a
// condition.
bool ConditionsMet(Player& player, const ItemRows* conditions) {
    if (!conditions) return true;
    return std::ranges::all_of(*conditions, [&](const auto& need) {
        return need.size() < 2 || home_base::LevelOf(player, need[0]) >= need[1];
    });
}

// This answers only for the next level's row and its conditions. Cost, free workers and the plot's
// present state are left to the request itself.
bool CanUpgrade(Player& player, const Plot& plot) {
    const auto next = LevelAt(plot.buildId, plot.level + 1);
    return next && ConditionsMet(player, next->conditions);
}

// --- Layout and records ---

void LayOut(HomeBaseState& base) {
    base.laidOut = true;
    for (const auto& area : Configs::BuildingArea()) {
        // Areas that are not open get no plot at all, so PlotAt refuses requests for them.
        if (area.IsOpen != 1) continue;
        Plot& plot = base.plots[area.ID];
        // The buildings given at the start are ruins at level 1: they count for nothing in LevelOf
        // until they are repaired.
        if (area.IsInit == 1 && !area.BuildingIds.empty()) {
            plot.buildId = area.BuildingIds[0];
            plot.level = 1;
            plot.state = md::CITY_BUILD_STATE_DAMAGE;
        }
    }
}

Plot& PlotAt(Player& player, int position) {
    auto& plots = home_base::Of(player).plots;
    // Looked up with find, because the position comes from the client and the [] operator would
    // create a plot for an unknown one.
    const auto found = plots.find(position);
    Require(found != plots.end(), "没有这个建筑位");
    return found->second;
}

// Serials rise with each job started; Jobs sorts by them to list the oldest first.
int64_t StartJob(HomeBaseState& base) { return base.nextJobSerial++; }

void NoticeJobs(Player& player, md::SPEED_TYPE type, std::vector<int> params) {
    md::NoticeQuickBuildChange notice;
    notice.mutable_params()->Assign(params.begin(), params.end());
    notice.set_speedtype(type);
    player.Push<md::CMD_NOTICE_QUICK_BUILD_CHANGE>(notice);
}

// --- Production ---

bool IsProducing(const Plot& plot) {
    // Production goes on during an upgrade, but not during the first construction or in a ruin.
    const auto* row = Configs::Building().Find(plot.buildId);
    return row && row->BuildingType == 2 &&
           (plot.state == md::CITY_BUILD_STATE_BUILD || plot.state == md::CITY_BUILD_STATE_UPGRADING);
}

// The units waiting, and when the cycle now under way began.
struct Output {
    int item = 0;
    int stock = 0;
    int64_t cycleStart = 0;
};

// Stock is not stored but worked out from productStart. With a Productivity of 10 units per 60
// seconds and 150 seconds gone, 2 cycles are full: the stock is 20, the cycle start moves on by
// 120 seconds, and the remaining 30 count towards the next.
Output OutputOf(Player& player, const Plot& plot) {
    const auto* row = Configs::ProductBuildingLevel().FindIf(
        [&](const auto& r) { return r.BuildingId == plot.buildId && r.Level == plot.level; });
    if (!row || !IsProducing(plot)) return {};
    // -1 stands for no talent effect: buildings other than the three below keep the speed and
    // capacity of their row.
    int speed = -1, capacity = -1;
    if (plot.buildId == kMineralFactory)
        speed = Configs::TALENT_EFFECT_FARM_SPEED, capacity = Configs::TALENT_EFFECT_FARM_CAPACITY;
    if (plot.buildId == kOilFactory)
        speed = Configs::TALENT_EFFECT_OIL_SPEED, capacity = Configs::TALENT_EFFECT_OIL_CAPACITY;
    if (plot.buildId == kEnergyFactory) capacity = Configs::TALENT_EFFECT_TRAIN_PER_MAX_COUNT;
    // At least one second, as the time passed is divided by it below.
    const int cycle = std::max(1, Scaled(player, speed, row->Productivity.ValueOr(1, 1)));
    // The capacity effect is added to the row's capacity as units, unlike the speed effect, which
    // scales the cycle.
    const int cap = Round(EffectOf(player, capacity) + static_cast<float>(row->Capacity));
    // A start later than now counts as no cycles, so the stock never turns negative.
    const int64_t cycles = std::max<int64_t>(0, (player.Now() - plot.productStart) / cycle);
    // The product is taken in 64 bits and cut to the cap before it is narrowed, so a building left
    // alone for long cannot overflow.
    const int64_t stock = std::min<int64_t>(cap, cycles * row->Productivity.ValueOr(0, 0));
    return {row->ItemProduct, static_cast<int>(stock), plot.productStart + cycles * cycle};
}

// There is one reward entry even when nothing has been produced; its quantity is then 0.
md::CurrentProductData ProductRecord(Player& player, int position) {
    const Plot& plot = PlotAt(player, position);
    const Output output = OutputOf(player, plot);
    md::CurrentProductData record;
    record.set_buildposition(position);
    record.set_buildid(plot.buildId);
    record.set_startproducttime(output.cycleStart);
    md::Reward& reward = *record.add_productrewardlist();
    reward.set_itemid(output.item);
    reward.set_quantity(output.stock);
    return record;
}

/// Fuel and ore fill the stores up to their caps; the rest stays in the building.
int StoreRoom(Player& player, int item) {
    // Other items have no store, so the limit is one that no stock can exceed.
    if (item != ToInt(EItemType::Oil) && item != ToInt(EItemType::Ore)) return INT32_MAX;
    int cap = 0;
    const int building = item == ToInt(EItemType::Oil) ? kBase : kMineralStore;
    // This is 0 while the store is in ruins or not yet built. The lookups below then use row 1,
    // but the cap stays 0, so nothing can be taken in.
    const int level = home_base::LevelOf(player, building);
    if (item == ToInt(EItemType::Oil)) {
        const auto* row = Configs::MainBuildingLevelConfig().FindIf(
            [&](const auto& r) { return r.BuildingId == building && r.BuildingLevel == std::max(level, 1); });
        cap = row && level > 0 ? row->FuelMaxNum : 0;
    } else {
        const auto* row = Configs::OreSavebuildingLevel().FindIf(
            [&](const auto& r) { return r.BuildingId == building && r.BuildingLevel == std::max(level, 1); });
        cap = row && level > 0 ? row->OreSaveLimit : 0;
    }
    // A player who already holds more than the cap has no room, rather than a negative one.
    return std::max(0, cap - player.Count(item));
}

// --- Settling jobs ---

void FinishPlot(Player& player, int position, Plot& plot) {
    // The old state tells an upgrade from a first construction, so both tests must come before the
    // state is overwritten.
    if (plot.state == md::CITY_BUILD_STATE_UPGRADING) ++plot.level;
    const bool created = plot.state == md::CITY_BUILD_STATE_BUILDING;
    plot.state = md::CITY_BUILD_STATE_BUILD;
    // Production starts when the construction ended, not when it was settled, so the time in
    // between is not lost. An upgraded building keeps the start it had.
    if (created) plot.productStart = plot.endTime;
    plot.endTime = 0;
    md::NoticeBuildChange notice;
    notice.set_buildposition(position);
    notice.set_buildid(plot.buildId);
    player.Push<md::CMD_NOTICE_BUILD_CHANGE>(notice);
    NoticeJobs(player, md::SPEED_TYPE_BUILD, {position, plot.buildId});
    player.Publish(Did{Configs::TASK_BEHAVIOR_BUILDING_GRADE, 1, plot.buildId});
}

// --- Requests ---

void GetAll(Player& player, const md::GetAllBuildData&, md::GetAllBuildDataRsp& response) {
    response.set_workernum(home_base::Workers(player));
    for (const auto& [position, plot] : home_base::Of(player).plots) {
        auto& entry = *response.add_builddatamap();
        entry.set_key(position);
        *entry.mutable_value() = home_base::Record(player, position);
    }
}

void GetOne(Player& player, const md::GetBuildData& request, md::GetBuildDataRsp& response) {
    PlotAt(player, request.buildposition());
    *response.mutable_buildinfo() = home_base::Record(player, request.buildposition());
}

/// [[unlocking building, its level, number allowed], ...]: how many may stand, and the level that allows one more.
std::pair<int, int> Allowed(Player& player, const Configs::BuildingItem& row) {
    // With steps [1, 1, 1], [1, 3, 2] and [1, 5, 3] and building 1 at level 3, the first two are
    // met: 2 may stand, and level 5 is the next to allow more.
    int allowed = 0, nextLevel = 0;
    for (const auto& step : row.MaxBuildingNum) {
        if (step.size() < 3) continue;
        if (home_base::LevelOf(player, step[0]) >= step[1]) {
            allowed = std::max(allowed, step[2]);
        } else if (nextLevel == 0 || step[1] < nextLevel) {
            nextLevel = step[1];
        }
    }
    // Once every step is met there is no next level, and the first step's level is sent instead.
    if (nextLevel == 0 && !row.MaxBuildingNum.empty()) nextLevel = row.MaxBuildingNum[0].ValueOr(1, 0);
    return {allowed, nextLevel};
}

int CountOf(Player& player, int buildId) {
    int count = 0;
    // Plots in every state count, ruins and constructions included, as each already uses up one of
    // the number allowed.
    for (const auto& [position, plot] : home_base::Of(player).plots) count += plot.buildId == buildId;
    return count;
}

// The player's level decides if the row names one; only otherwise does the battle level.
bool LevelRuleMet(Player& player, const Configs::BuildingItem& row) {
    if (row.UnlockPlayerLevel != 0) return player.Role().level() >= row.UnlockPlayerLevel;
    return player.Role().battlelevel() >= row.UnlockEpisode;
}

md::CanBuildData Offer(Player& player, const Configs::BuildingItem& row) {
    const auto [allowed, nextLevel] = Allowed(player, row);
    const int count = CountOf(player, row.ID);
    md::CanBuildData offer;
    offer.set_buildid(row.ID);
    offer.set_curnum(count);
    offer.set_totalnum(allowed);
    offer.set_canunlocklevel(nextLevel);
    offer.set_isunlock(count < allowed && LevelRuleMet(player, row));
    return offer;
}

const Configs::BuildingAreaItem& AreaOf(int position) { return Found(Configs::BuildingArea().Find(position)); }

void GetCanBuild(Player& player, const md::GetCanBuildData& request, md::GetCanBuildDataRsp& response) {
    const Plot& plot = PlotAt(player, request.buildposition());
    response.set_buildposition(request.buildposition());
    // An occupied position is answered with an empty list rather than refused.
    if (plot.buildId > 0) return;
    for (const int id : AreaOf(request.buildposition()).BuildingIds) {
        const auto* row = Configs::Building().Find(id);
        if (row && row->BuildingTabType >= 1) *response.add_canbuildlist() = Offer(player, *row);
    }
}

// Callers must change the plot's state only after this: the worker check counts running plots, and
// one already marked as running would count against itself. With a single worker no job could then
// start.
void StartTimed(Player& player, Plot& plot, const LevelInfo& info) {
    home_base::RequireFreeWorker(player);
    if (info.cost) player.Take(*info.cost);
    // The end is fixed at the start: a talent finished later does not shorten a job already
    // running.
    plot.endTime = player.Now() + JobSeconds(player, info);
    plot.jobSerial = StartJob(home_base::Of(player));
}

void Create(Player& player, int position, Plot& plot, int buildId) {
    Require(plot.buildId == 0, "这里已经有建筑了");
    const auto& area = AreaOf(position);
    Require(std::ranges::find(area.BuildingIds, buildId) != area.BuildingIds.end(), "这里不能建造该建筑");
    const auto& row = Found(Configs::Building().Find(buildId));
    // The same reckoning as the client's list of offers, so this one check covers the number
    // allowed and the level rule.
    Require(Offer(player, row).isunlock(), "该建筑尚未解锁");
    const auto first = LevelAt(buildId, 1);
    Require(first.has_value(), "该建筑不能建造");
    StartTimed(player, plot, *first);
    // The plot is filled only once StartTimed has found a worker and taken the cost.
    plot.buildId = buildId;
    plot.level = 1;
    plot.state = md::CITY_BUILD_STATE_BUILDING;
    NoticeJobs(player, md::SPEED_TYPE_BUILD, {position, buildId});
}

void Upgrade(Player& player, int position, Plot& plot) {
    Require(plot.state == md::CITY_BUILD_STATE_BUILD,
            plot.state == md::CITY_BUILD_STATE_UPGRADING ? "正在升级中" : "该建筑不能升级");
    // Time, cost and conditions are those of the level being built, not of the present one. The
    // level itself rises in FinishPlot.
    const auto next = LevelAt(plot.buildId, plot.level + 1);
    Require(next.has_value(), "已达到最高等级");
    Require(ConditionsMet(player, next->conditions), "升级条件未满足");
    StartTimed(player, plot, *next);
    plot.state = md::CITY_BUILD_STATE_UPGRADING;
    NoticeJobs(player, md::SPEED_TYPE_BUILD, {position, plot.buildId});
}

/// A repair is free and at once, so that the ruins of a new base need no worker.
void Repair(Player& player, Plot& plot) {
    Require(plot.state == md::CITY_BUILD_STATE_DAMAGE, "该建筑无需修复");
    plot.state = md::CITY_BUILD_STATE_BUILD;
    // Without this the output would be reckoned from a time before the repair.
    plot.productStart = player.Now();
}

void Operate(Player& player, const md::OperateBuild& request, md::OperateBuildRsp& response) {
    Plot& plot = PlotAt(player, request.buildposition());
    switch (request.operatetype()) {
        case md::CITY_BUILD_OPERATE_CREATE: Create(player, request.buildposition(), plot, request.buildid()); break;
        case md::CITY_BUILD_OPERATE_UPGRADE: Upgrade(player, request.buildposition(), plot); break;
        case md::CITY_BUILD_OPERATE_FIX: Repair(player, plot); break;
        default: Refuse("未知的操作");
    }
    *response.mutable_buildinfo() = home_base::Record(player, request.buildposition());
}

// --- The job list and speed-ups ---

struct Job {
    int64_t serial;
    md::QuickBuildInfo info;
};

// Every kind of job is gathered here, those of the defence included. BusyWorkers counts this same
// list, so whatever is added to it also occupies a worker.
std::vector<Job> Jobs(Player& player) {
    std::vector<Job> jobs;
    for (const auto& [position, plot] : home_base::Of(player).plots) {
        if (!IsRunning(plot)) continue;
        md::QuickBuildInfo info;
        info.add_params(position);
        info.add_params(plot.buildId);
        info.set_speedtype(md::SPEED_TYPE_BUILD);
        info.set_endtime(plot.endTime);
        jobs.push_back({plot.jobSerial, info});
    }
    for (const auto& [talent, state] : home_base::Of(player).talents) {
        if (state.endTime <= 0) continue;
        md::QuickBuildInfo info;
        info.add_params(talent);
        info.set_speedtype(md::SPEED_TYPE_TALENT_TREE);
        info.set_endtime(state.endTime);
        jobs.push_back({state.jobSerial, info});
    }
    for (auto& job : base_defence::Jobs(player)) jobs.push_back({job.serial, std::move(job.info)});
    // Plots, talents and defence are collected one after another; the serial puts them back into
    // the order in which they were started.
    std::ranges::stable_sort(jobs, {}, &Job::serial);
    return jobs;
}

void GetJobs(Player& player, const md::GetQuickBuildList&, md::GetQuickBuildListRsp& response) {
    for (const Job& job : Jobs(player)) *response.add_quickbuildlist() = job.info;
}

/// The end time of the job that the request names, to be moved.
int64_t& EndOf(Player& player, md::SPEED_TYPE type, const google::protobuf::RepeatedField<int32_t>& params) {
    // The first parameter is the position for a building and the talent's id for research, the
    // same as in the entries of Jobs.
    Require(!params.empty(), "没有进行中的工作");
    auto& base = home_base::Of(player);
    if (type == md::SPEED_TYPE_BUILD) {
        const auto plot = base.plots.find(params[0]);
        Require(plot != base.plots.end() && IsRunning(plot->second), "没有进行中的工作");
        // A reference into the player's state: QuickBuild moves the job's end by writing to it.
        return plot->second.endTime;
    }
    if (type == md::SPEED_TYPE_TALENT_TREE) {
        const auto talent = base.talents.find(params[0]);
        Require(talent != base.talents.end() && talent->second.endTime > 0, "没有进行中的工作");
        return talent->second.endTime;
    }
    // Any other kind belongs to the defence, which answers null if it has no such job.
    if (int64_t* end = base_defence::JobEnd(player, type, params)) return *end;
    Refuse("没有进行中的工作");
}

// A card with -1 among its types serves every kind of job.
bool Serves(const Configs::SpeedUpCardItem& card, md::SPEED_TYPE type) {
    return std::ranges::find(card.Type, -1) != card.Type.end() || std::ranges::find(card.Type, type) != card.Type.end();
}

/// The owned cards that cover the time left: cards for this kind of job before common ones, longest first.
std::map<int, int> ChooseCards(Player& player, md::SPEED_TYPE type, int64_t left) {
    std::vector<const Configs::SpeedUpCardItem*> cards;
    for (const auto& card : Configs::SpeedUpCard()) {
        if (Serves(card, type) && player.Count(card.ID) > 0) cards.push_back(&card);
    }
    const auto isCommon = [](const auto* card) { return std::ranges::find(card->Type, -1) != card->Type.end(); };
    std::ranges::stable_sort(cards, [&](const auto* a, const auto* b) {
        // Special cards are used up before common ones even when they are shorter; length decides
        // only within each group.
        return isCommon(a) != isCommon(b) ? !isCommon(a) : a->Time > b->Time;
    });
    std::map<int, int> chosen;
    for (const auto* card : cards) {
        if (left <= 0) break;
        // Rounded up, so the last card may run past the end: 1000 seconds left and cards of 300
        // want 4. If only 2 are owned, 400 seconds go on to the next kind of card.
        const int64_t wanted = (left + card->Time - 1) / card->Time;
        const int count = static_cast<int>(std::min<int64_t>(wanted, player.Count(card->ID)));
        chosen[card->ID] = count;
        left -= static_cast<int64_t>(count) * card->Time;
    }
    // The choice may fall short of the time left when the player owns too few cards; the job is
    // then only shortened.
    return chosen;
}

// Either diamonds pay for all the time left and end the job at once, or cards take off their time
// and may leave a rest.
void QuickBuild(Player& player, const md::QuickBuild& request, md::QuickBuildRsp& response) {
    int64_t& end = EndOf(player, request.speedtype(), request.params());
    const int64_t left = end - player.Now();
    if (!request.usespeedbooster()) {
        player.Take(ToInt(EItemType::Diamond), AccelerateDiamondCount(left));
        end = player.Now();
    } else {
        std::map<int, int> cards;
        // An item listed twice is added up, with the sum checked, before any card is taken.
        for (const auto& entry : request.speedbooster())
            cards[entry.key()] = ItemCount(CheckedSum(cards[entry.key()], entry.value()));
        // A request that names no cards gets the choice that CardCost shows for the same job.
        if (cards.empty()) cards = ChooseCards(player, request.speedtype(), left);
        Require(!cards.empty(), "没有可用的加速道具");
        for (const auto& [item, count] : cards) {
            const auto& card = Found(Configs::SpeedUpCard().Find(item));
            Require(Serves(card, request.speedtype()) && count > 0, "该道具不能用于这项工作");
            player.Take(item, count);
            // Widened before multiplying, since a large count of long cards would not fit into 32
            // bits.
            end -= static_cast<int64_t>(count) * card.Time;
        }
        // Time beyond the end is forfeited. The end must not lie in the past, because FinishPlot
        // starts a new building's production from it.
        end = std::max(end, player.Now());
    }
    response.mutable_params()->CopyFrom(request.params());
    response.set_speedtype(request.speedtype());
    // A job whose end is now has come due, so it is finished within this same request.
    home_base::Settle(player);
}

void CardCost(Player& player, const md::GetSpeedCardCost& request, md::GetSpeedCardCostRsp& response) {
    const int64_t left = EndOf(player, request.speedtype(), request.params()) - player.Now();
    for (const auto& [item, count] : ChooseCards(player, request.speedtype(), left)) {
        auto& entry = *response.add_costmap();
        entry.set_key(item);
        entry.set_value(count);
    }
}

// --- Production requests ---

void GetProduct(Player& player, const md::GetProductData& request, md::GetProductDataRsp& response) {
    const auto add = [&](int position) {
        auto& entry = *response.add_productdatamap();
        entry.set_key(position);
        *entry.mutable_value() = ProductRecord(player, position);
    };
    // A position that produces nothing answers with no entry.
    if (request.buildposition() != 0) {
        // PlotAt still refuses a position that does not exist; position 0 asks for all.
        if (IsProducing(PlotAt(player, request.buildposition()))) add(request.buildposition());
        return;
    }
    for (const auto& [position, plot] : home_base::Of(player).plots) {
        if (IsProducing(plot)) add(position);
    }
}

void Collect(Player& player, const md::CollectProduct& request, md::CollectProductRsp& response) {
    Plot& plot = PlotAt(player, request.buildposition());
    // The building id must agree too, so a request made for another building at this position is
    // refused.
    Require(IsProducing(plot) && plot.buildId == request.buildid(), "该建筑没有产出");
    const Output output = OutputOf(player, plot);
    // Only what the store has room for is granted: a stock of 50 with room for 30 gives 30.
    const int granted = std::min(output.stock, StoreRoom(player, output.item));
    // An empty building is reported before a full store, as both would leave nothing to grant.
    Require(output.stock > 0, "还没有可以收取的产出");
    Require(granted > 0, "仓库已满，请先升级仓库");
    *response.add_rewardlist() = player.Grant(output.item, granted);
    plot.productStart = output.cycleStart;
    *response.mutable_productinfo() = ProductRecord(player, request.buildposition());
    player.Publish(Did{Configs::TASK_BEHAVIOR_COLLECT_BUILDING_OUTPUT, 1, plot.buildId});
}

// --- Talents ---

int MaxLevelOf(int talentId) {
    // Stays 0 for a talent without level rows.
    int top = 0;
    for (const auto& row : Configs::TalentLevel()) {
        if (row.TalentID == talentId) top = std::max(top, row.Level);
    }
    return top;
}

bool TalentUnlocked(Player& player, const Configs::TalentTreeItem& row) {
    auto& talents = home_base::Of(player).talents;
    return std::ranges::all_of(row.UnlockCondition, [&](const auto& need) {
        // Entries that are too short, and kinds other than the two known here, do not hold the
        // talent back.
        if (need.size() < 3) return true;
        // The [] operator adds an entry for a talent not yet touched, so even this question may
        // write to the base.
        if (need[0] == kTalentCondition) return talents[need[1]].level >= need[2];
        if (need[0] == kBuildingCondition) return home_base::LevelOf(player, need[1]) >= need[2];
        return true;
    });
}

/// Research is shortened by the research talents and by the research building's level.
int ResearchSeconds(Player& player, int seconds) {
    // The two reductions are added, not multiplied: a talent effect of -0.10 and a building effect
    // of 5 give 0.90 - 0.05 = 0.85, and 1000 seconds become 850.
    float building = 0;
    if (const int level = home_base::LevelOf(player, kTalentBuilding); level > 0) {
        const auto* row = Configs::TechBuildingLevelConfig().FindIf(
            [&](const auto& r) { return r.BuildingId == kTalentBuilding && r.BuildingLevel == level; });
        if (row) building = row->BuildingEffect;
    }
    const float factor = (EffectOf(player, Configs::TALENT_EFFECT_RESEARCH_SPEED) + 1.0f) + building * -0.01f;
    return Round(factor * static_cast<float>(seconds));
}

void GetTree(Player& player, const md::GetTalentTree&, md::GetTalentTreeRsp& response) {
    for (const auto& talent : home_base::Talents(player)) *response.add_talentlist() = talent;
}

void Research(Player& player, const md::UpgradeTalentTree& request, md::UpgradeTalentTreeRsp& response) {
    const auto& row = Found(Configs::TalentTree().Find(request.talentid()));
    Require(TalentUnlocked(player, row), "天赋尚未解锁");
    // The entry is created on the first research of a talent.
    BaseTalent& talent = home_base::Of(player).talents[row.ID];
    Require(talent.endTime <= 0, "天赋正在研究中");
    const auto* next = Configs::TalentLevel().FindIf(
        [&](const auto& level) { return level.TalentID == row.ID && level.Level == talent.level + 1; });
    Require(next != nullptr, "天赋已满级");
    // The check must come before the end time is set, because a talent with an end time already
    // counts as a job.
    home_base::RequireFreeWorker(player);
    player.Take(next->ItemConsume);
    talent.endTime = player.Now() + ResearchSeconds(player, next->TimeConsume);
    talent.jobSerial = StartJob(home_base::Of(player));
    NoticeJobs(player, md::SPEED_TYPE_TALENT_TREE, {row.ID});
    *response.mutable_talent() = home_base::TalentRecord(player, row.ID);
}

// --- The shield ---

md::FreeBattleCardData CardData(Player& player, int item, int ttl) {
    // The ttl is how many seconds of shield the card gives, not what is left of a running one.
    md::FreeBattleCardData card;
    card.set_itemid(item);
    card.set_ownnum(player.Count(item));
    card.set_ttl(ttl);
    return card;
}

void GetShield(Player& player, const md::GetCityFreeBattleInfo&, md::GetCityFreeBattleInfoRsp& response) {
    for (const auto& [item, ttl] : kShieldCards) {
        auto& entry = *response.add_freebattlecardmap();
        entry.set_key(item);
        *entry.mutable_value() = CardData(player, item, ttl);
    }
    response.set_freebattleprotecttime(home_base::Of(player).shieldEnd);
    response.set_isopenfreebattle(home_base::IsShielded(player));
}

void UseShield(Player& player, const md::UseFreeBattleCard& request, md::UseFreeBattleCardRsp& response) {
    const auto card = kShieldCards.find(request.itemid());
    Require(card != kShieldCards.end(), "这不是护盾道具");
    player.Take(card->first, 1);
    auto& end = home_base::Of(player).shieldEnd;
    // A running shield is prolonged: with 2 hours left, an 8-hour card makes 10. One that has run
    // out counts from now.
    end = std::max(end, player.Now()) + card->second;
    response.set_itemid(card->first);
    *response.mutable_data() = CardData(player, card->first, card->second);
    response.set_freebattleprotecttime(end);
}

void SwitchShield(Player& player, const md::OpenFreeBattleSwitch& request, md::OpenFreeBattleSwitchRsp& response) {
    // The switch only turns the shield off; turning it on takes a card. What was left of the time
    // is given up.
    Require(!request.isopen(), "请使用护盾道具开启护盾");
    home_base::EndShield(player);
    response.set_isopen(false);
    response.set_freebattleprotecttime(home_base::Of(player).shieldEnd);
}

// --- New roles ---

void Start(Player& player, const RoleCreated&) {
    HomeBaseState& base = home_base::Of(player);
    if (!player.IsSeeded()) {
        // The buildings laid out at the start are reported as they stand, ruins included, so that
        // tasks on building levels know of them.
        for (const auto& [position, plot] : base.plots) {
            if (plot.buildId > 0) player.Publish(Did{Configs::TASK_BEHAVIOR_BUILDING_GRADE, plot.level, plot.buildId});
        }
        return;
    }
    // The seeded players' bases have grown with them, so that raids find something worth taking.
    const int level = std::clamp(1 + player.Role().level() / 5, 1, 10);
    // A role of level 23 gets level 1 + 23 / 5 = 5, and from level 45 on it is 10. A building
    // whose table ends earlier stops at its last row.
    for (auto& [position, plot] : base.plots) {
        if (plot.buildId == 0) continue;
        plot.state = md::CITY_BUILD_STATE_BUILD;
        while (plot.level < level && LevelAt(plot.buildId, plot.level + 1)) ++plot.level;
    }
    // Fighting talents get half the base's level, rounded down and cut to the talent's highest: 5
    // gives 2.
    for (const auto& row : Configs::TalentTree()) {
        if (row.TalentType == md::CITY_TALENT_FIGHTING)
            base.talents[row.ID].level = std::min(level / 2, MaxLevelOf(row.ID));
    }
    // Those whose level is a multiple of five start under an eight-hour shield; the others can be
    // raided at once.
    if (player.Role().level() % 5 == 0) base.shieldEnd = player.Now() + 8 * kSecondsPerHour;
}

}  // namespace

namespace home_base {

// The way to the base for writing; it lays the base out on first use, so callers never meet one
// without plots. HasJobsDue reads the state directly to avoid drawing it.
HomeBaseState& Of(Player& player) {
    HomeBaseState& base = player.State<HomeBaseState>();
    if (!base.laidOut) LayOut(base);
    return base;
}

md::BuildData Record(Player& player, int position) {
    const Plot& plot = PlotAt(player, position);
    md::BuildData record;
    record.set_buildposition(position);
    record.set_buildid(plot.buildId);
    record.set_buildstate(static_cast<md::CITY_BUILD_STATE>(plot.state));
    record.set_buildlevel(plot.level);
    record.set_buildendtime(plot.endTime);
    record.set_canupgrade(plot.buildId > 0 && CanUpgrade(player, plot));
    return record;
}

// The highest level among standing buildings of the kind, 0 if there is none. One being upgraded
// counts with its old level; ruins and first constructions do not count.
int LevelOf(Player& player, int buildId) {
    int level = 0;
    for (const auto& [position, plot] : Of(player).plots) {
        if (plot.buildId == buildId && Stands(plot) && plot.state != md::CITY_BUILD_STATE_BUILDING)
            level = std::max(level, plot.level);
    }
    return level;
}

// Unlike LevelOf, this takes in ruins and buildings still under construction.
int MapLevelOf(Player& player, int buildId) {
    int level = 0;
    for (const auto& [position, plot] : Of(player).plots) {
        if (plot.buildId == buildId) level = std::max(level, plot.level);
    }
    return level;
}

md::CityTalent TalentRecord(Player& player, int talentId) {
    const auto& row = Found(Configs::TalentTree().Find(talentId));
    const BaseTalent& state = Of(player).talents[talentId];
    md::CityTalent talent;
    talent.set_id(talentId);
    talent.set_level(state.level);
    talent.set_maxlevel(MaxLevelOf(talentId));
    talent.set_type(static_cast<md::CITY_TALENT_TYPE>(row.TalentType));
    talent.set_upgradeendtime(state.endTime);
    talent.set_isunlock(TalentUnlocked(player, row));
    return talent;
}

std::vector<md::CityTalent> Talents(Player& player) {
    std::vector<md::CityTalent> talents;
    for (const auto& row : Configs::TalentTree()) talents.push_back(TalentRecord(player, row.ID));
    return talents;
}

int Workers(Player& player) {
    const auto* row = Configs::GlobalBaseConfig().Find(kMaxWorkersRow);
    const int most = row ? row->IntPara : 1;
    // One worker comes free and the limit is never below 1, which also keeps the bounds of clamp
    // in order. With a limit of 3, two bought make 3, and five bought still make 3.
    return std::clamp(1 + player.Count(kWorkerItem), 1, std::max(most, 1));
}

int BusyWorkers(Player& player) { return static_cast<int>(Jobs(player).size()); }

void RequireFreeWorker(Player& player) {
    Require(BusyWorkers(player) < Workers(player), kWorkersBusy, Configs::ERROR_CODE_MAX_BUILD_QUEUE);
}

// The shield is already over in the second of its end.
bool IsShielded(Player& player) { return Of(player).shieldEnd > player.Now(); }

// The qualified name is needed: without it the call would find this very function and never
// return.
int StoreRoom(Player& player, int item) { return standin::StoreRoom(player, item); }

void EndShield(Player& player) { Of(player).shieldEnd = 0; }

int64_t FinishPrice(int64_t seconds) { return AccelerateDiamonds(seconds); }

// Finishes whatever has come due. The first test only reads, so a base with nothing due is not
// drawn for writing.
void Settle(Player& player) {
    if (HasJobsDue(player)) {
        HomeBaseState& base = Of(player);
        for (auto& [position, plot] : base.plots) {
            if (IsDue(plot, player.Now())) FinishPlot(player, position, plot);
        }
        for (auto& [id, talent] : base.talents) {
            if (!IsDue(talent, player.Now())) continue;
            // The level rises only now, so the talent's effects and the buildings it unlocks wait
            // for the end of the research.
            ++talent.level;
            talent.endTime = 0;
            NoticeJobs(player, md::SPEED_TYPE_TALENT_TREE, {id});
        }
    }
    // Outside the test above, because HasJobsDue looks only at plots and talents and knows nothing
    // of the defence's jobs.
    base_defence::Settle(player);
}

float TalentEffect(Player& player, int effectId) { return EffectOf(player, effectId); }

}  // namespace home_base

WK_STANDIN_FEATURE(HomeBase) {
    routes.Handle<md::CMD_GET_ALL_BUILD_DATA>(GetAll);
    routes.Handle<md::CMD_GET_BUILD_DATA>(GetOne);
    routes.Handle<md::CMD_GET_CAN_BUILD_DATA>(GetCanBuild);
    routes.Handle<md::CMD_OPERATE_BUILD>(Operate);
    routes.Handle<md::CMD_GET_QUICK_BUILD_LIST>(GetJobs);
    routes.Handle<md::CMD_QUICK_BUILD>(QuickBuild);
    routes.Handle<md::CMD_GET_SPEED_CARD_COST>(CardCost);
    routes.Handle<md::CMD_GET_PRODUCT_DATA>(GetProduct);
    routes.Handle<md::CMD_COLLECT_PRODUCT>(Collect);
    routes.Handle<md::CMD_GET_TALENT_TREE>(GetTree);
    routes.Handle<md::CMD_UPGRADE_TALENT_TREE>(Research);
    routes.Handle<md::CMD_GET_CITY_FREE_BATTLE_INFO>(GetShield);
    routes.Handle<md::CMD_USE_FREE_BATTLE_CARD>(UseShield);
    routes.Handle<md::CMD_OPEN_FREE_BATTLE_SWITCH>(SwitchShield);
    routes.On<RoleCreated>(Start);
    // Jobs therefore also end while time passes, without waiting for the player to ask about the
    // base.
    routes.On<TimePassed>([](Player& player, const TimePassed&) { home_base::Settle(player); });
}

}  // namespace wk::standin
