// The arena: weekly seasons, sign-up, tiers and their boards, matches against stored opponents, tickets and free
// tries, scores, records, and the daily and season rewards.

#include "standin/features/arena.h"

#include <algorithm>
#include <optional>
#include <string>

#include "config/tables/arena_ranking_config.h"
#include "config/tables/arena_reward_config.h"
#include "config/tables/arena_season_config.h"
#include "proto/map.h"
#include "proto/ranking/ctl_arena.pb.h"
#include "standin/feature.h"
#include "standin/features/battle_passes.h"
#include "standin/features/battles.h"
#include "standin/features/heroes.h"
#include "standin/features/leaderboards.h"
#include "standin/features/mail.h"
#include "standin/features/profile.h"

namespace wk::standin {
namespace {

constexpr int kOnlyLevel = 1;
constexpr int kStartingScore = 1000;
constexpr int kSeasonRow = 1;
constexpr int kArenaPassType = 11;
constexpr int kKeptRecords = 50;
constexpr int kMaxPageSize = 100;
// Used at both ends of a group: this many places rise and this many fall.
constexpr int kMovingPlaces = 3;
constexpr int kGroupThatCanFall = 10;
constexpr int kNearestRivals = 3;
constexpr int kAiParamPerTier = 10;
constexpr int kWinnerStrikes = 60;
constexpr int kLoserStrikes = 40;
constexpr int kSeededScoreSpread = 500;
constexpr int kSeededScoreFloor = 900;
constexpr int kFightValuePerSeededTier = 8000;

/// A player's standing; it belongs to the season it was signed up for.
struct ArenaStanding {
    // Compared with the current week's value to tell a live standing from one left over from an
    // earlier season; `signedUp` alone does not prove a current sign-up.
    int64_t season = 0;
    bool signedUp = false;
    int score = 0;
    int tier = 0;
    // The place found by the latest daily settlement, 0 when there was none. The season reward is
    // chosen by it, and `Enter` carries it into the new standing.
    int lastPlace = 0;
    // Set by `Match` and emptied by `StartDuel`; empty means that no duel may start.
    std::string matchedUid;
    int aiParam = 0;
    // Counts the matches made since sign-up, and so selects which of the nearest rivals comes
    // next.
    int matches = 0;
    WK_STATE(ArenaStanding, season, signedUp, score, tier, lastPlace, matchedUid, aiParam, matches)
};

struct ArenaToday {
    int freeUsed = 0;
    WK_STATE(ArenaToday, freeUsed)
};

struct ArenaRecords {
    std::vector<md::ArenaBattleRecord> newestFirst;
    WK_STATE(ArenaRecords, newestFirst)
};

const Configs::ArenaSeasonConfigItem& Season() { return Configs::ArenaSeasonConfig().At(kSeasonRow); }
int LowestTier() { return Configs::ArenaRankingConfig().begin()->ID; }
int64_t SeasonOf(Player& player) { return player.GetClock().ThisWeek(); }
/// Seasons end on Sunday at midnight.
int64_t SeasonEnd(Player& player) { return player.GetClock().NextMonday(); }
const Configs::ArenaRankingConfigItem& TierRow(int tier) { return Configs::ArenaRankingConfig().At(tier); }

/// Seeded players are signed up for every season, spread over the tiers by their strength.
ArenaStanding& StandingOf(Player& player) {
    ArenaStanding& standing = player.State<ArenaStanding>();
    // A seeded standing is built once a season and then kept, so score changes from duels last
    // until the week turns. A real player's standing is returned even when it is from an earlier
    // season, so callers check `IsSignedUp` before they rely on its score or tier.
    if (standing.season == SeasonOf(player) || !player.IsSeeded()) return standing;
    const int fightValue = player.Role().bestfightvalue();
    const int tiers = Configs::ArenaRankingConfig().Count();
    // A fight value of 20300 gives a score of 900 + 300 = 1200 and a tier two above the lowest,
    // since 20300 / 8000 is 2. The cap at `tiers - 1` keeps very strong players in the top tier
    // instead of past the end of the table.
    standing = {.season = SeasonOf(player),
                .signedUp = true,
                .score = kSeededScoreFloor + fightValue % kSeededScoreSpread,
                .tier = LowestTier() + std::min(fightValue / kFightValuePerSeededTier, tiers - 1)};
    return standing;
}

bool IsSignedUp(Player& player) {
    const ArenaStanding& standing = StandingOf(player);
    return standing.signedUp && standing.season == SeasonOf(player);
}

// Without a current sign-up the stored tier is ignored, so such a player sees the lowest tier's
// board and data.
int TierOf(Player& player) { return IsSignedUp(player) ? StandingOf(player).tier : LowestTier(); }

/// A standing, kept for ever, is ranked in its own season and tier; one of a season gone by is never asked for.
std::optional<ScoreIndex::Scored> ScoredOf(const ArenaStanding& standing, int64_t) {
    if (!standing.signedUp) return std::nullopt;
    return ScoreIndex::Scored{.key = {.period = standing.season, .group = standing.tier}, .score = standing.score};
}

/// The signed-up players of a tier, from the standings kept as they change, so that no request opens every player.
std::vector<leaderboards::Standing> Group(Player& asker, int tier) {
    // Works out a player's membership and score from the present standing, by the same conditions
    // that the index key expresses: signed up, this season, this tier. Going through `StandingOf`
    // also brings a seeded player's standing up to the current season.
    const auto live = [tier](Player& player) {
        const bool inTier = IsSignedUp(player) && StandingOf(player).tier == tier;
        return inTier ? std::optional(ScoreIndex::Scored{.score = StandingOf(player).score}) : std::nullopt;
    };
    const ScoreIndex& standings = asker.GetWorld().Scores<ArenaStanding>(ScoredOf);
    return leaderboards::StandingsOf(asker, standings, {.period = SeasonOf(asker), .group = tier}, live);
}

std::vector<leaderboards::Standing> RankedGroup(Player& player) {
    return leaderboards::Ranked(player, md::LB_TYPE_RANK_ARENA);
}

/// `ranked` is the player's group, ranked once for all that an answer needs of it.
int PlaceOf(Player& player, const std::vector<leaderboards::Standing>& ranked) {
    return IsSignedUp(player) ? leaderboards::PlaceOf(player, ranked) : 0;
}

/// The first three of a group go up, and the last three of a group of ten or more go down.
int TierAfterToday(Player& player, const std::vector<leaderboards::Standing>& ranked) {
    // Place 0, for a player who is not signed up, meets neither condition below and leaves the
    // tier as it is.
    const int tier = TierOf(player);
    const int place = PlaceOf(player, ranked);
    const int size = static_cast<int>(ranked.size());
    // Neighbours are found by id, one above and one below, so tier ids must be consecutive. A
    // missing neighbour means the top or bottom tier, where the player stays.
    const auto next = Configs::ArenaRankingConfig().Find(tier + 1);
    const auto previous = Configs::ArenaRankingConfig().Find(tier - 1);
    if (place >= 1 && place <= kMovingPlaces && next) return next->ID;
    // In a group of 10, places 8 to 10 fall and place 7 stays. In a group of 9 nobody falls. The
    // minimum size also keeps the rising and falling places from overlapping.
    if (size >= kGroupThatCanFall && place > size - kMovingPlaces && previous) return previous->ID;
    return tier;
}

/// Each side brings the hero it has chosen.
int FieldedHero(Player& player) { return HeroesOf(player).currentheroid(); }

// Held at 0 so that a lower `DailyFreeEntry` than the tries already used today does not give a
// negative number.
int FreeLeft(Player& player) { return std::max(Season().DailyFreeEntry - player.Daily<ArenaToday>().freeUsed, 0); }

void GetData(Player& player, const md::GetArenaData&, md::GetArenaDataRsp& response) {
    const std::vector<leaderboards::Standing> ranked = RankedGroup(player);
    response.set_id("S" + std::to_string(SeasonOf(player)));
    response.set_ranklv(TierOf(player));
    // The first entry of `EntryFee` is the ticket's item id and the second is how many one duel
    // costs; here the player's stock of that item is shown.
    response.set_challengenum(player.Count(Season().EntryFee[0]));
    response.set_freechallengenum(FreeLeft(player));
    response.set_rankidx(PlaceOf(player, ranked));
    response.set_endtime(SeasonEnd(player));
    response.set_groupid(TierOf(player));
    // The tier the player would move to if the day were settled with the present ranking, by the
    // same function that `Settle` uses.
    response.set_preranklv(IsSignedUp(player) ? TierAfterToday(player, ranked) : TierOf(player));
    response.set_isopen(true);
}

void SignUp(Player& player, const md::EnterArena&, md::EnterArenaRsp&) {
    RequireModeOpen(player, BattleKind::Arena);
    arena::Enter(player);
}

/// Someone of the player's tier near in score; the player's later matches take the next nearest in turn.
void Match(Player& player, const md::ArenaMatchEnemy&, md::ArenaMatchEnemyRsp& response) {
    Require(IsSignedUp(player), "请先报名竞技场");
    ArenaStanding& mine = StandingOf(player);
    std::vector<leaderboards::Standing> rivals = Group(player, mine.tier);
    // The player stands in the same tier group and would otherwise be the nearest rival, at
    // distance 0.
    std::erase_if(rivals, [&](const auto& rival) { return rival.uid == player.Uid(); });
    // Besides telling the player, this keeps the modulo below from dividing by zero.
    Require(!rivals.empty(), "暂时没有可以挑战的对手");
    // The nearest in score first, and of those equally near the first by uid.
    const auto distance = [&](const leaderboards::Standing& rival) { return std::abs(rival.score - mine.score); };
    std::ranges::sort(rivals, [&](const auto& a, const auto& b) {
        return distance(a) != distance(b) ? distance(a) < distance(b) : a.uid < b.uid;
    });
    // With three or more rivals the matches go through indexes 0, 1, 2, 0 and so on; with two they
    // alternate. The list is sorted anew for each match, so the same index can name another rival
    // once scores have moved.
    const std::string& rival = rivals[mine.matches++ % std::min<int>(kNearestRivals, std::ssize(rivals))].uid;
    Player& enemy = *player.GetWorld().FindPlayer(rival);
    mine.matchedUid = enemy.Uid();
    // The lowest tier gives 10, the next 20, and so on up.
    mine.aiParam = kAiParamPerTier * (mine.tier - LowestTier() + 1);
    *response.mutable_mybattlelinkdata() = BaseInfoOf(player);
    *response.mutable_enemyroleinfo() = BaseInfoOf(enemy);
    response.mutable_myherodata()->set_id(FieldedHero(player));
    response.mutable_enemyherodata()->set_id(FieldedHero(enemy));
    response.set_aiparam(mine.aiParam);
}

/// A tie goes to the attacker.
bool Beats(Player& attacker, Player& defender) {
    // The tuple compares battle level first and looks at the ordinary level only when those are
    // equal: 12 and 30 loses to 12 and 31, but beats 11 and 50.
    const auto strength = [](Player& player) { return std::tuple(player.Role().battlelevel(), player.Role().level()); };
    return strength(attacker) >= strength(defender);
}

/// A free try first, else the ticket.
void PayEntry(Player& player) {
    if (FreeLeft(player) > 0) {
        ++player.Daily<ArenaToday>().freeUsed;
        return;
    }
    const auto& fee = Season().EntryFee;
    player.Take(fee[0], fee[1], "竞技场门票不足");
}

void StartDuel(Player& player, const md::ArenaAttackEnemy& request, md::ArenaAttackEnemyRsp& response) {
    Require(IsSignedUp(player), "请先报名竞技场");
    ArenaStanding& mine = StandingOf(player);
    // The opponent must be the one that the latest `Match` chose, so a client cannot name a rival
    // of its own. The check for empty comes first because an empty uid in the request would
    // otherwise equal a cleared match.
    Require(!mine.matchedUid.empty() && request.enemyuid() == mine.matchedUid, "请重新匹配");
    PayEntry(player);
    // A match is good for one duel; another start needs a new `Match`. From here on the opponent
    // is taken from the request, since the stored uid is gone.
    mine.matchedUid.clear();
    Player& enemy = Found(player.GetWorld().FindPlayer(request.enemyuid()));
    // The opponent is kept with the running battle, where `EndDuel` finds it; the closing request
    // is not asked for it.
    BeginBattle(player, BattleKind::Arena, kOnlyLevel).enemyUid = enemy.Uid();
    const bool wins = Beats(player, enemy);
    response.set_battleroundid(player.State<RunningBattle>().roundId);
    *response.mutable_mybattlelinkdata() = LinkDataOf(player);
    *response.mutable_enemyroleinfo() = LinkDataOf(enemy);
    *response.mutable_myrolebaseinfo() = BaseInfoOf(player);
    *response.mutable_enemyrolebaseinfo() = BaseInfoOf(enemy);
    *response.mutable_expectrewards() = ToRewards(TierRow(mine.tier).WinReward);
    response.set_winneruid((wins ? player : enemy).Uid());
    // Each frame is worth 1, so the totals are 60 to 40 for the winner. The comparison with `wins`
    // gives the first 60 frames to the winner, whichever side that is, and the remaining 40 to the
    // loser.
    for (int serial = 0; serial < kWinnerStrikes + kLoserStrikes; ++serial) {
        md::ArenaBattleFrame& frame = *response.add_frames();
        frame.set_serialnum(serial);
        frame.set_attackuid(((serial < kWinnerStrikes) == wins ? player : enemy).Uid());
        frame.set_attackval(1);
    }
}

/// Moves a side's score by its own tier's stake, never below 0, and gives the change made.
int Score(Player& side, bool won) {
    ArenaStanding& standing = StandingOf(side);
    const auto& row = TierRow(standing.tier);
    const int before = standing.score;
    // The change returned is what was really applied: a score of 5 with a stake of 20 drops to 0
    // and gives -5, not -20.
    standing.score = std::max(before + (won ? row.WinScore : -row.LoseScore), 0);
    return standing.score - before;
}

// Writes the duel as one side saw it, so each duel needs two calls with the sides, the verdict and
// the attacking flag swapped.
void Record(Player& side, Player& other, const std::string& roundId, bool won, bool attacked, int change, int64_t at) {
    md::ArenaBattleRecord record;
    record.set_roundid(roundId);
    *record.mutable_myrolebaseinfo() = BaseInfoOf(side);
    *record.mutable_enemyrolebaseinfo() = BaseInfoOf(other);
    record.set_winneruid((won ? side : other).Uid());
    record.set_loseruid((won ? other : side).Uid());
    record.set_ischallenge(attacked);
    record.set_battlestarttime(at);
    record.set_changescore(change);
    // Read from the standing, so `Score` must already have run for this side.
    record.set_afterscore(StandingOf(side).score);
    auto& records = side.State<ArenaRecords>().newestFirst;
    records.insert(records.begin(), record);
    // New records go in at the front, so cutting the tail drops the oldest.
    if (std::ssize(records) > kKeptRecords) records.resize(kKeptRecords);
}

/// The verdict is the one given at the start; the client's word counts only for giving up.
void EndDuel(Player& player, const md::ArenaUpdateBattleResult& request, md::ArenaUpdateBattleResultRsp& response) {
    RequireRunningBattle(player, {.kind = BattleKind::Arena, .roundId = request.roundid()});
    // A copy, not a reference: the opponent, round id and start time are still needed after
    // `EndBattle` has closed the battle.
    const RunningBattle ended = player.State<RunningBattle>();
    Player& enemy = Found(player.GetWorld().FindPlayer(ended.enemyUid));
    // Quitting midway is a loss, even for the stronger side.
    const bool won = !request.ismidquit() && Beats(player, enemy);
    EndBattle(player, BattleKind::Arena, kOnlyLevel, won);

    // `Duel` returns only the attacker's change, so the defender's is found as the difference
    // between the scores before and after. This must be read before the call.
    const int theirsBefore = StandingOf(enemy).score;
    const int mine = arena::Duel(player, enemy, won, ended.roundId, ended.startTime);
    MapEntry(response.mutable_resultdatamap(), player.Uid()).mutable_value()->set_changescore(mine);
    MapEntry(response.mutable_resultdatamap(), enemy.Uid())
        .mutable_value()
        ->set_changescore(StandingOf(enemy).score - theirsBefore);
    response.set_winneruid((won ? player : enemy).Uid());
    // The loser is paid too, from the same tier row, and the pass gains 1 whatever the result.
    const auto& tier = TierRow(StandingOf(player).tier);
    *response.mutable_rewardlist() = player.Grant(won ? tier.WinReward : tier.LoseReward);
    AddPassProgress(player, kArenaPassType, 1);
}

void IsDuelOver(Player& player, const md::GetArenaRecordIsOverTime& request,
                md::GetArenaRecordIsOverTimeRsp& response) {
    const RunningBattle& battle = player.State<RunningBattle>();
    response.set_roundid(request.roundid());
    // A round that is not the player's current one counts as over. The current one is over only
    // once more than `GameTime` has passed; at exactly that time it still runs.
    response.set_isovertime(battle.roundId != request.roundid() || player.Now() - battle.startTime > Season().GameTime);
}

void GetRecords(Player& player, const md::ArenaAttackEnemyRecord& request, md::ArenaAttackEnemyRecordRsp& response) {
    const auto& records = player.State<ArenaRecords>().newestFirst;
    const PageWindow window = PageOf(request.paginate(), std::ssize(records), kMaxPageSize);
    for (int64_t i = window.first; i < window.end; ++i) *response.add_battlerecord() = records[i];
}

const Configs::ArenaRewardConfigItem* RewardRow(int tier, int place) {
    return Configs::ArenaRewardConfig().FindIf([&](const auto& row) {
        if (row.RankID != tier || row.Order.size() == 0) return false;
        // Two numbers are an inclusive range and a single number is one exact place: {4, 10} holds
        // places 4 to 10, while {3} holds only 3.
        const bool range = row.Order.size() == 2;
        return range ? place >= row.Order[0] && place <= row.Order[1] : place == row.Order[0];
    });
}

std::string StandingText(int tier, int place) {
    return "段位：" + TierRow(tier).Name + "，排名：第" + std::to_string(place) + "名";
}

/// At midnight, by mail: the day's reward for the place held and the tier move; after the season's last day, its
/// reward.
void Settle(Player& player, const DayStarted&) {
    ArenaStanding& standing = player.State<ArenaStanding>();
    if (!standing.signedUp || player.IsSeeded()) return;
    // The week has turned since sign-up. The ranking is not asked for again, as the player no
    // longer counts as signed up; the place stored by the last daily settlement decides the
    // reward.
    if (standing.season != SeasonOf(player)) {
        if (const auto* row = RewardRow(standing.tier, standing.lastPlace); row && row->SeasonReward.size() > 0)
            SendMail(player, "竞技场赛季奖励", "上赛季" + StandingText(standing.tier, standing.lastPlace),
                     row->SeasonReward);
        // Ends the old standing, so the season reward is mailed once and later days return at the
        // top until the player enters again.
        standing.signedUp = false;
        return;
    }
    const std::vector<leaderboards::Standing> ranked = RankedGroup(player);
    standing.lastPlace = PlaceOf(player, ranked);
    if (const auto* row = RewardRow(standing.tier, standing.lastPlace); row && row->DailyReward.size() > 0)
        SendMail(player, "竞技场每日奖励", "昨日" + StandingText(standing.tier, standing.lastPlace), row->DailyReward);
    // The tier moves last: the ranking, the reward row and the mail text above all concern the
    // tier in which the place was held.
    standing.tier = TierAfterToday(player, ranked);
}

}  // namespace

void arena::Enter(Player& player) {
    Require(!IsSignedUp(player), "本赛季已报名");
    // Saved first because the assignment below replaces the whole standing. Fields not named there
    // return to their defaults, so a match left from an earlier season cannot be fought and the
    // rotation of rivals starts over.
    const int lastPlace = player.State<ArenaStanding>().lastPlace;
    player.State<ArenaStanding>() = {.season = SeasonOf(player),
                                     .signedUp = true,
                                     .score = kStartingScore,
                                     .tier = LowestTier(),
                                     .lastPlace = lastPlace};
}

int arena::Duel(Player& attacker, Player& defender, bool attackerWon, const std::string& roundId, int64_t startTime) {
    // Both scores are moved before either record is written, because `Record` takes the resulting
    // score from the standing. Each side's change follows its own tier's stakes, so the two need
    // not add up to zero.
    const int mine = Score(attacker, attackerWon);
    const int theirs = Score(defender, !attackerWon);
    Record(attacker, defender, roundId, attackerWon, true, mine, startTime);
    Record(defender, attacker, roundId, !attackerWon, false, theirs, startTime);
    return mine;
}

WK_STANDIN_FEATURE(Arena) {
    routes.Handle<md::CMD_GET_ARENA_DATA>(GetData);
    routes.Handle<md::CMD_ENTER_ARENA>(SignUp);
    routes.Handle<md::CMD_ARENA_MATCH_ENEMY>(Match);
    routes.Handle<md::CMD_ARENA_ATTACK_ENEMY>(StartDuel);
    routes.Handle<md::CMD_ARENA_UPDATE_BATTLE_RESULT>(EndDuel);
    routes.Handle<md::CMD_GET_ARENA_RECORD_IS_OVER_TIME>(IsDuelOver);
    routes.Handle<md::CMD_ARENA_ATTACK_ENEMY_RECORD>(GetRecords);
    routes.On<DayStarted>(Settle);
    // The board has no tier parameter: each asker sees the group of their own tier.
    leaderboards::AddBoard(
        routes, md::LB_TYPE_RANK_ARENA,
        {.standings = [](Player& asker, const md::LBFilterParam&) { return Group(asker, TierOf(asker)); },
         .summaryTime = [](Player& asker, const md::LBFilterParam&) { return SeasonEnd(asker); }});
}

}  // namespace wk::standin
