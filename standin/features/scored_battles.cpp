// The battles that are scored rather than won: the world boss, with its record, sign-up, tries, sweep, tiers and
// board. The guild's boss and war are in guild.cpp and guild_war.cpp.

#include "standin/features/scored_battles.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "config/enums/error_code.h"
#include "config/enums/task_behavior.h"
#include "config/tables/challenge_mode_entry.h"
#include "config/tables/world_boss.h"
#include "config/tables/world_boss_ranking_config.h"
#include "config/tables/world_boss_reward_config.h"
#include "proto/commerce/ctl_battlepass.pb.h"
#include "proto/instance/ctl_world_boss.pb.h"
#include "proto/map.h"
#include "standin/features/battle_passes.h"
#include "standin/features/battles.h"
#include "standin/features/leaderboards.h"
#include "standin/features/mail.h"

namespace wk::standin {
namespace {

using Boss = Configs::WorldBossItem;
using leaderboards::Standing;

constexpr int kEntriesADay = 3;
constexpr int kRisingPlaces = 3;
/// The last fifth of a tier's board falls at the day's end, once a board has this many on it.
constexpr int kFallingShare = 5;
constexpr int kCampaignLevelsPerTier = 5;

struct WorldBossSignUp {
    bool signedUp = false;
    int tier = 0;
    /// The day of the last look, the tier that the place then held would give at its end, that place (0 without
    /// damage that day) and the end of the season it fell in.
    int64_t lastDay = 0;
    int forecastTier = 0;
    int lastPlace = 0;
    int64_t seasonEnd = 0;
    WK_STATE(WorldBossSignUp, signedUp, tier, lastDay, forecastTier, lastPlace, seasonEnd)
};

struct WorldBossToday {
    int fights = 0;
    int64_t total = 0;
    int64_t best = 0;
    WK_STATE(WorldBossToday, fights, total, best)
};

const Boss& ActiveBoss() {
    return Found(Configs::WorldBoss().FindIf([](const Boss& row) { return row.IsOpen; }));
}

int LowestTier() { return Configs::WorldBossRankingConfig().begin()->ID; }

int HighestTier() {
    int highest = 0;
    for (const auto& row : Configs::WorldBossRankingConfig()) highest = std::max(highest, row.ID);
    return highest;
}

/// Seeded players have signed up, stand a tier higher for every five campaign levels and fight every day.
int SeededTier(Player& player) {
    return std::clamp(LowestTier() + player.Role().battlelevel() / kCampaignLevelsPerTier, LowestTier(), HighestTier());
}

int64_t SeededDamage(Player& player) {
    const int64_t day = player.GetClock().Today();
    return player.Role().bestfightvalue() * (30 + (day + player.Role().battlelevel()) % 20);
}

bool IsSignedUp(Player& player) { return player.IsSeeded() || player.State<WorldBossSignUp>().signedUp; }

int TierOf(Player& player) { return player.IsSeeded() ? SeededTier(player) : player.State<WorldBossSignUp>().tier; }

int64_t DamageToday(Player& player) {
    return player.IsSeeded() ? SeededDamage(player) : player.Daily<WorldBossToday>().total;
}

/// A day's damage is ranked under the day it was stored for, so yesterday's is never the best of today.
std::optional<ScoreIndex::Scored> DamageOf(const WorldBossToday& today, int64_t day) {
    if (today.total <= 0) return std::nullopt;
    return ScoreIndex::Scored{.key = {.period = day}, .score = today.total};
}

/// The most damage dealt today: the seeded players' made up, the others' as last committed, kept as they fight.
int64_t BestDamageCommitted(Player& asker) {
    World& world = asker.GetWorld();
    int64_t best = world.Scores<WorldBossToday>(DamageOf).Best({.period = asker.GetClock().Today()});
    for (Player* seeded : world.SeededPlayers()) best = std::max(best, DamageToday(*seeded));
    return best;
}

/// A sign-up, kept for ever, is ranked by its tier alone: the day's damage is in another state.
std::optional<ScoreIndex::Scored> SignedUpTierOf(const WorldBossSignUp& record, int64_t) {
    if (!record.signedUp) return std::nullopt;
    return ScoreIndex::Scored{.score = record.tier};
}

/// The signed-up players of a tier who have dealt damage today, most first. The day's damage and the sign-ups are
/// kept as they change, so that no request opens every player to rank them.
std::vector<Standing> TierBoard(Player& asker, int tier) {
    World& world = asker.GetWorld();
    const ScoreIndex& signUps = world.Scores<WorldBossSignUp>(SignedUpTierOf);
    const auto inTier = [&](const std::string& uid) {
        const ScoreIndex::Scored* signUp = signUps.Find(uid, {});
        return signUp != nullptr && signUp->score == tier;
    };
    const auto live = [tier](Player& player) -> std::optional<ScoreIndex::Scored> {
        if (!IsSignedUp(player) || TierOf(player) != tier) return std::nullopt;
        const int64_t damage = DamageToday(player);
        return damage > 0 ? std::optional(ScoreIndex::Scored{.score = damage}) : std::nullopt;
    };
    const ScoreIndex& damage = world.Scores<WorldBossToday>(DamageOf);
    return leaderboards::StandingsOf(asker, damage, {.period = asker.GetClock().Today()}, live, inTier);
}

/// Where a signed-up player stands today on its tier's board, and the tier that would give at the day's end.
struct DayStanding {
    int place = 0;
    int forecastTier = 0;
};

/// A player without damage today stands after those with it. The top places rise a tier at the day's end and the last
/// fifth falls one. The board is gathered once for both.
DayStanding StandingToday(Player& player) {
    const int tier = TierOf(player);
    const std::vector<Standing> board = TierBoard(player, tier);
    const int onBoard = static_cast<int>(board.size());
    const int found = leaderboards::PlaceOf(player, board);
    const int place = found > 0 ? found : onBoard + 1;
    if (place <= kRisingPlaces && DamageToday(player) > 0) return {place, std::min(tier + 1, HighestTier())};
    if (onBoard >= kFallingShare && place > onBoard - onBoard / kFallingShare)
        return {place, std::max(tier - 1, LowestTier())};
    return {place, tier};
}

const Configs::WorldBossRewardConfigItem* RewardBand(int tier, int place) {
    return Configs::WorldBossRewardConfig().FindIf([&](const auto& row) {
        if (row.RankID != tier || row.Order.size() == 0) return false;
        return row.Order.size() >= 2 ? place >= row.Order[0] && place <= row.Order[1] : place == row.Order[0];
    });
}

std::string TierName(int tier) {
    const auto* row = Configs::WorldBossRankingConfig().Find(tier);
    return row ? row->Name : std::to_string(tier);
}

/// The place held at the last look of a past day pays that day's band by mail, and its season's band as well once
/// that season is over. A day without damage, or a place past the last band, pays nothing.
void PayPastDay(Player& player, const WorldBossSignUp& record) {
    const auto* band = RewardBand(record.tier, record.lastPlace);
    if (record.lastPlace <= 0 || !band) return;
    const std::string standing =
        "段位：" + TierName(record.tier) + "，排名：第" + std::to_string(record.lastPlace) + "名";
    if (band->DailyReward.size() > 0) SendMail(player, "世界首领每日奖励", "昨日" + standing, band->DailyReward);
    if (record.seasonEnd > 0 && player.Now() >= record.seasonEnd && band->SeasonReward.size() > 0)
        SendMail(player, "世界首领赛季奖励", "上赛季" + standing, band->SeasonReward);
}

/// A new day pays the last day's place and moves the player to the tier it gave, then remembers today's place and
/// forecast; none before the sign-up.
std::optional<DayStanding> TurnDay(Player& player) {
    WorldBossSignUp& record = player.State<WorldBossSignUp>();
    if (!record.signedUp) return std::nullopt;
    const int64_t today = player.GetClock().Today();
    if (record.lastDay != 0 && record.lastDay < today) {
        PayPastDay(player, record);
        record.tier = record.forecastTier;
    }
    record.lastDay = today;
    const DayStanding standing = StandingToday(player);
    record.forecastTier = standing.forecastTier;
    record.lastPlace = DamageToday(player) > 0 ? standing.place : 0;
    record.seasonEnd = player.GetClock().NextMonday();
    return standing;
}

/// Today's entries, a few of the world boss's in turn, each stronger as the week goes on.
google::protobuf::RepeatedPtrField<md::Int32BossEntryEntry> EntriesToday(Player& player) {
    std::vector<const Configs::ChallengeModeEntryItem*> entries;
    for (const auto& row : Configs::ChallengeModeEntry()) {
        if (row.IsActiveInWorldBoss) entries.push_back(&row);
    }
    google::protobuf::RepeatedPtrField<md::Int32BossEntryEntry> map;
    if (entries.empty()) return map;
    const int64_t today = player.GetClock().Today();
    const int64_t daysIntoWeek = today - Clock::DayOf(player.GetClock().NextMonday()) + 7;
    for (int k = 0; k < std::min<int>(kEntriesADay, std::ssize(entries)); ++k) {
        const auto& row = *entries[static_cast<size_t>(today + k) % entries.size()];
        md::BossEntry& entry = *MapEntry(&map, row.ID).mutable_value();
        entry.set_entryid(row.ID);
        entry.set_entrylv(static_cast<int>(std::clamp<int64_t>(1 + daysIntoWeek, 1, std::max(row.Des.Count(), 1))));
    }
    return map;
}

int FreeTriesLeft(Player& player, const Boss& boss) {
    return std::max(0, boss.ChallengeTimes - player.Daily<WorldBossToday>().fights);
}

/// A try beyond the free ones is paid with the row's item.
void TakeTry(Player& player, const Boss& boss) {
    if (FreeTriesLeft(player, boss) == 0) {
        Require(boss.ExtraConsume.size() >= 2, "今日挑战次数已用完");
        player.Take(boss.ExtraConsume[0], boss.ExtraConsume[1]);
    }
    ++player.Daily<WorldBossToday>().fights;
}

/// Each fight, and each sweep, counts once for the boss's pass.
void CountDamage(Player& player, int64_t damage) {
    AddPassProgress(player, md::BATTLE_PASS_TYPE_WORLD_BOSS, 1);
    WorldBossToday& today = player.Daily<WorldBossToday>();
    today.total = CheckedSum(today.total, damage);
    today.best = std::max(today.best, damage);
    player.Publish(
        Did{Configs::TASK_BEHAVIOR_WOELD_BOSS_SELF_DAMAGE, static_cast<int>(std::min<int64_t>(damage, INT32_MAX))});
    TurnDay(player);
}

void GetRecord(Player& player, const md::GetWorldBossData&, md::GetWorldBossDataRsp& response) {
    const Boss& boss = ActiveBoss();
    const std::optional<DayStanding> turned = TurnDay(player);
    response.set_isopen(true);
    response.set_activityid(boss.ID);
    response.set_bossid(boss.BossID);
    response.set_freechallengenum(FreeTriesLeft(player, boss));
    response.set_challengenum(player.Daily<WorldBossToday>().fights);
    response.set_endtime(player.GetClock().NextMonday());
    response.set_mydailytotaldamage(player.Daily<WorldBossToday>().total);
    response.set_mydailyhighdamage(player.Daily<WorldBossToday>().best);
    int64_t top = std::max(DamageToday(player), BestDamageCommitted(player));
    response.set_topdailytotaldamage(top);
    *response.mutable_bossentrymap() = EntriesToday(player);
    if (!IsSignedUp(player)) return;
    // A seeded player is signed up without a record to turn.
    const DayStanding standing = turned ? *turned : StandingToday(player);
    response.set_ranklv(TierOf(player));
    response.set_rankidx(standing.place);
    response.set_preranklv(standing.forecastTier);
}

void SignUp(Player& player, const md::EnterWorldBoss&, md::EnterWorldBossRsp&) {
    RequireModeOpen(player, BattleKind::WorldBoss);
    world_boss::SignUp(player);
}

void Sweep(Player& player, const md::SweepWorldBoss&, md::SweepWorldBossRsp& response) {
    const Boss& boss = ActiveBoss();
    Require(player.Daily<WorldBossToday>().fights >= 1, "需完成一次挑战后才可扫荡");
    TakeTry(player, boss);
    const int64_t best = player.Daily<WorldBossToday>().best;
    CountDamage(player, best);
    player.Publish(Did{Configs::TASK_BEHAVIOR_BATTLE_FINISH, 1, static_cast<int>(BattleKind::WorldBoss)});
    *response.mutable_rewardlist() = player.Grant(boss.Rewards);
    response.set_damage(best);
}

const Boss& BossOf(int bossId) {
    return Found(Configs::WorldBoss().FindIf([bossId](const Boss& row) { return row.BossID == bossId && row.IsOpen; }));
}

void StartWorldBoss(Player& player, const md::StartBattleWorldBoss& request, md::StartBattleWorldBossRsp& response) {
    const Boss& boss = BossOf(request.bossid());
    Require(IsSignedUp(player), "请先报名世界首领");
    if (boss.DailyOpenTime.size() >= 2) {
        const int64_t hour = (player.Now() - Clock::StartOfDay(player.GetClock().Today())) / kSecondsPerHour;
        Require(hour >= boss.DailyOpenTime[0] && hour < boss.DailyOpenTime[1], "BOSS尚未开放，请在开放时间内挑战",
                Configs::ERROR_CODE_WORLDBOSS_OFF);
    }
    TakeTry(player, boss);
    BeginBattle(player, BattleKind::WorldBoss, boss.LevelID);
    response.set_bossid(boss.BossID);
    *response.mutable_battlelinkdata() = LinkDataOf(player);
    *response.mutable_bossentrymap() = EntriesToday(player);
}

void EndWorldBoss(Player& player, const md::UpdateBattleWorldBossResult& request,
                  md::UpdateBattleWorldBossResultRsp& response) {
    const int64_t damage = BoundedDamage(request.damage());
    const Boss& boss = BossOf(request.bossid());
    EndBattle(player, BattleKind::WorldBoss, boss.LevelID, true);
    CountDamage(player, damage);
    response.set_damage(request.damage());
    *response.mutable_rewardlist() = player.Grant(boss.Rewards);
}

/// The asker's tier, or the one the filter names.
leaderboards::Board DamageBoard() {
    return {.standings = [](Player& asker, const md::LBFilterParam& filter) {
        return TierBoard(asker, filter.intparam() > 0 ? filter.intparam() : TierOf(asker));
    }};
}

}  // namespace

void world_boss::SignUp(Player& player) {
    WorldBossSignUp& record = player.State<WorldBossSignUp>();
    if (record.signedUp) return;
    record = {.signedUp = true, .tier = LowestTier()};
    TurnDay(player);
}

void world_boss::RecordFight(Player& player, int64_t damage) {
    ++player.Daily<WorldBossToday>().fights;
    CountDamage(player, damage);
}

int world_boss::BoardTier(Player& player) { return IsSignedUp(player) ? TierOf(player) : 0; }

int64_t world_boss::DamageOfToday(Player& player) { return DamageToday(player); }

WK_STANDIN_FEATURE(ScoredBattles) {
    routes.Handle<md::CMD_GET_WORLD_BOSS_DATA>(GetRecord);
    routes.Handle<md::CMD_ENTER_WORLD_BOSS>(SignUp);
    routes.Handle<md::CMD_SWEEP_WORLD_BOSS>(Sweep);
    routes.Handle<md::CMD_START_BATTLE_WORLD_BOSS>(StartWorldBoss);
    routes.Handle<md::CMD_UPDATE_BATTLE_WORLD_BOSS_RESULT>(EndWorldBoss);
    routes.On<DayStarted>([](Player& player, const DayStarted&) { TurnDay(player); });
    leaderboards::AddBoard(routes, md::LB_TYPE_RANK_WORLD_BOSS, DamageBoard());
}

}  // namespace wk::standin
