// The points competitions: their schedule and leaderboard groups, points from normal levels, the stamina multiplier,
// and the rank rewards paid once a competition is over.

#include "standin/features/competition.h"
#include "config/enums/item_type.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/tables/damage_type_short_season.h"
#include "config/tables/monster.h"
#include "config/tables/short_season.h"
#include "config/tables/short_season_leaderboard.h"
#include "proto/map.h"
#include "proto/ranking/ctl_competition.pb.h"
#include "standin/feature.h"
#include "standin/features/battle_monsters.h"
#include "standin/features/battles.h"
#include "standin/features/leaderboards.h"

namespace wk::standin {
namespace {

constexpr int kRoundDays = 3;
constexpr int kNoMultiplier = 1;
constexpr int kBucket = 1;
constexpr int kDamagePerPoint = 100;
constexpr int kSeededPointsSpread = 2400;
constexpr int kSeededPointsFloor = 60;
/// Points for a kill, by the monster's kind: common, elite, boss.
const std::map<int, int> kPointsPerKill = {{1, 1}, {2, 3}, {3, 10}};

/// One round of a `ShortSeason` row. Each row runs in rounds of three days, each row a day after the one before it.
struct Round {
    const Configs::ShortSeasonItem* row = nullptr;
    int64_t number = 0;
    int64_t start = 0;
    int64_t end = 0;

    std::string Id() const { return std::to_string(row->ID) + "-" + std::to_string(number); }
    /// Everyone plays in one bucket: the seeded players fill it to fewer than `MaxPlayer`.
    std::string Group() const { return Id() + "-" + std::to_string(kBucket); }
    /// Where its points are ranked: the round's number as the period, its row as the group.
    ScoreIndex::Key Key() const { return {.period = number, .group = row->ID}; }
};

struct Standing {
    int64_t score = 0;
    int energyRate = kNoMultiplier;
    int64_t energyRateEnd = 0;
    bool settled = false;
    WK_STATE(Standing, score, energyRate, energyRateEnd, settled)
};

/// A player's standings, by round id, and the finished rounds whose rewards wait to be claimed.
struct Competitions {
    std::map<std::string, Standing> byRound;
    std::map<std::string, md::NoticeCompetitionSummary> unclaimed;
    WK_STATE(Competitions, byRound, unclaimed)
};

Round RoundOf(const Configs::ShortSeasonItem& row, int64_t day) {
    int64_t offset = 0;
    for (const auto& each : Configs::ShortSeason()) {
        if (&each == &row) break;
        ++offset;
    }
    const int64_t number = (day - offset) / kRoundDays;
    const int64_t startDay = number * kRoundDays + offset;
    return {&row, number, Clock::StartOfDay(startDay), Clock::StartOfDay(startDay + kRoundDays)};
}

std::vector<Round> Running(Player& player) {
    std::vector<Round> rounds;
    for (const auto& row : Configs::ShortSeason()) rounds.push_back(RoundOf(row, player.GetClock().Today()));
    return rounds;
}

/// Seeded players have points in every round from its start.
Standing& StandingIn(Player& player, const Round& round) {
    auto [entry, added] = player.State<Competitions>().byRound.try_emplace(round.Id());
    if (added && player.IsSeeded()) {
        entry->second.score =
            kSeededPointsFloor + std::hash<std::string>()(player.Uid() + round.Id()) % kSeededPointsSpread;
    }
    return entry->second;
}

/// The key of the round an id names, "{row}-{number}"; none for an id that names no round.
std::optional<ScoreIndex::Key> RoundKeyOf(std::string_view id) {
    const std::size_t dash = id.find('-');
    int64_t row = 0;
    int64_t number = 0;
    const auto whole = [](std::string_view text, int64_t& value) {
        const char* end = text.data() + text.size();
        return !text.empty() && std::from_chars(text.data(), end, value).ptr == end;
    };
    if (dash == std::string_view::npos || !whole(id.substr(0, dash), row) || !whole(id.substr(dash + 1), number))
        return std::nullopt;
    return ScoreIndex::Key{.period = number, .group = row};
}

/// The points of every round the player has kept, each ranked under its round.
ScoreIndex::Scores PointsByRound(const Competitions& competitions, int64_t) {
    ScoreIndex::Scores scores;
    for (const auto& [id, standing] : competitions.byRound) {
        const auto key = RoundKeyOf(id);
        if (key && standing.score > 0) scores.push_back({.key = *key, .score = standing.score});
    }
    return scores;
}

/// Everyone's points, kept as they are won, so that no request opens every player to rank them.
const ScoreIndex& Points(Player& player) { return player.GetWorld().Scores<Competitions>(PointsByRound); }

/// The players with points in the round, the most first.
std::vector<leaderboards::Standing> GroupOf(Player& asker, const Round& round) {
    const auto live = [&round](Player& player) {
        const int64_t score = StandingIn(player, round).score;
        return score > 0 ? std::optional(ScoreIndex::Scored{.score = score}) : std::nullopt;
    };
    return leaderboards::StandingsOf(asker, Points(asker), round.Key(), live);
}

const Round* FindByGroup(const std::vector<Round>& rounds, const std::string& group) {
    const auto found = std::ranges::find_if(rounds, [&](const Round& round) { return round.Group() == group; });
    return found != rounds.end() ? &*found : nullptr;
}

/// Also for a round that is over, whose board is no longer served; 0 without points.
int PlaceIn(Player& player, const Round& round) {
    const int64_t mine = StandingIn(player, round).score;
    if (mine <= 0) return 0;
    // The index holds the player's points as last committed, which only grow: they are not above its own.
    const auto isAhead = [&](Player* seeded) { return StandingIn(*seeded, round).score > mine; };
    const int64_t ahead = Points(player).CountAbove(round.Key(), mine) +
                          std::ranges::count_if(player.GetWorld().SeededPlayers(), isAhead);
    return 1 + static_cast<int>(ahead);
}

md::CompetitionClientData ClientDataOf(Player& player, const Round& round) {
    const Standing& standing = StandingIn(player, round);
    md::CompetitionClientData data;
    data.set_id(round.Id());
    data.set_groupid(round.row->ID);
    data.set_score(standing.score);
    data.set_competitionlevelgroupid(round.Group());
    data.set_starttime(round.start);
    data.set_endtime(round.end);
    const bool multiplied = standing.energyRateEnd > player.Now();
    data.set_energyrate(multiplied ? standing.energyRate : kNoMultiplier);
    data.set_energyrateendtime(standing.energyRateEnd);
    data.set_isopenenergy(!round.row->EnergyRate.empty());
    data.set_levelrate(1);
    data.set_type(round.row->SeasonType);
    data.set_childshortseasonid(round.row->SeasonType == md::COMPETITION_TYPE_DAMAGE ? round.row->ID : 0);
    data.set_seasonid(round.row->ID);
    data.set_rankidx(PlaceIn(player, round));
    data.set_isopen(true);
    return data;
}

void GetData(Player& player, const md::GetCompetitionData&, md::GetCompetitionDataRsp& response) {
    response.set_isopen(true);
    for (const Round& round : Running(player)) *response.add_list() = ClientDataOf(player, round);
}

const Configs::ShortSeasonLeaderboardItem* RewardOf(int season, int place) {
    return Configs::ShortSeasonLeaderboard().FindIf([&](const auto& row) {
        return row.SeasonID == season && place >= row.RankingList[0] && place <= row.RankingList.back();
    });
}

void GetRankRewards(Player& player, const md::GetCompetitionRankReward& request,
                    md::GetCompetitionRankRewardRsp& response) {
    for (const auto& row : Configs::ShortSeasonLeaderboard()) {
        if (row.SeasonID != request.seasonid()) continue;
        md::RankRewardConfig& range = *response.add_list();
        range.set_start(row.RankingList[0]);
        range.set_end(row.RankingList.size() > 1 && row.RankingList[1] != row.RankingList[0] ? row.RankingList[1] : 0);
        *range.mutable_rewardlist() = ToRewards(row.Reward);
    }
}

/// Whatever their battle, no standing can wrap: each count and damage entry, and their sums, bounded as a battle's.
void RequireBounded(const md::CompetitionStatData& stat) {
    int64_t kills = 0;
    for (const auto& entry : stat.killmonstermap())
        kills = CheckedSum(kills, Bounded(entry.value(), 0, kMostKillsInABattle, "战斗数据异常"));
    Bounded(kills, 0, kMostKillsInABattle, "战斗数据异常");
    int64_t damage = 0;
    for (const auto& entry : stat.attributedamagestatmap())
        damage = BoundedDamage(CheckedSum(damage, BoundedDamage(entry.value())));
}

/// The statistics repeat the battle's kills, which must be those that a battle of the level could show, and its damage
/// by attribute: each entry up to `kDamagePerHealth` times the health of the level's monsters, and their sum bounded
/// as a battle's damage is (`RequireBounded`).
void RequireWithinLevel(int level, const md::CompetitionStatData& stat) {
    const LevelYield& most = YieldOf(BattleKind::Normal, level);
    KillsWithin(most, stat.killmonstermap());
    const int64_t mostOfAnAttribute = CheckedProduct(most.health, kDamagePerHealth);
    for (const auto& entry : stat.attributedamagestatmap()) Require(entry.value() <= mostOfAnAttribute, "伤害数据异常");
}

int64_t PointsOf(const Round& round, const md::CompetitionStatData& stat) {
    int64_t points = 0;
    if (round.row->SeasonType == md::COMPETITION_TYPE_DAMAGE) {
        const auto* theme = Configs::DamageTypeShortSeason().Find(round.row->ID);
        for (const auto& entry : stat.attributedamagestatmap()) {
            if (theme && std::ranges::count(theme->DamageTypeID, entry.key()) > 0) points += entry.value();
        }
        return points / kDamagePerPoint;
    }
    for (const auto& entry : stat.killmonstermap()) {
        const auto* monster = Configs::Monster().Find(entry.key());
        const auto weight = monster ? kPointsPerKill.find(monster->Type) : kPointsPerKill.end();
        if (weight != kPointsPerKill.end()) points += weight->second * entry.value();
    }
    return points;
}

/// Tells the client of the standings while it is still in the battle.
void Credit(Player& player, const NormalLevelPlayed& played) {
    RequireWithinLevel(played.level, *played.stat);
    const md::NoticeBattleCompetitionRankDetail notice = competition::CreditLevel(player, *played.stat);
    if (notice.competitiondetaillist_size() > 0) player.Push<md::CMD_NOTICE_BATTLE_COMPETITION_RANK_DETAIL>(notice);
}

/// The round before the running one of each competition, once it is over: its reward waits to be claimed.
void Settle(Player& player) {
    if (player.IsSeeded()) return;
    for (const auto& row : Configs::ShortSeason()) {
        const Round last = RoundOf(row, player.GetClock().Today() - kRoundDays);
        if (last.end > player.Now()) continue;
        Standing& standing = StandingIn(player, last);
        if (standing.settled || standing.score <= 0) continue;
        standing.settled = true;
        md::NoticeCompetitionSummary notice;
        notice.set_id(last.Id());
        notice.set_groupid(row.ID);
        md::CompetitionRankDetail& detail = *notice.mutable_detail();
        detail.set_rankidx(PlaceIn(player, last));
        detail.set_score(standing.score);
        detail.set_seasonid(row.ID);
        detail.set_type(row.SeasonType);
        detail.set_childshortseasonid(row.SeasonType == md::COMPETITION_TYPE_DAMAGE ? row.ID : 0);
        if (const auto* reward = RewardOf(row.ID, detail.rankidx()))
            *notice.mutable_rewardlist() = ToRewards(reward->Reward);
        player.State<Competitions>().unclaimed[last.Id()] = notice;
    }
    for (const auto& [id, notice] : player.State<Competitions>().unclaimed)
        player.Push<md::CMD_NOTICE_COMPETITION_SUMMARY>(notice);
}

void TakeReward(Player& player, const md::TakeCompetitionReward& request, md::TakeCompetitionRewardRsp& response) {
    auto& unclaimed = player.State<Competitions>().unclaimed;
    const auto found = unclaimed.find(request.id());
    Require(found != unclaimed.end(), "奖励已领取");
    const auto* reward = RewardOf(found->second.groupid(), found->second.detail().rankidx());
    response.set_id(request.id());
    if (reward) *response.mutable_rewardlist() = player.Grant(reward->Reward);
    unclaimed.erase(found);
}

/// A listed multiplier, while the player has the stamina that it asks for; 1 ends it. Without an id it is chosen for
/// every running competition that offers it.
void SelectEnergyRate(Player& player, const md::SelectEnergyRate& request, md::SelectEnergyRateRsp& response) {
    bool chosen = false;
    for (const Round& round : Running(player)) {
        if (!request.id().empty() && round.Id() != request.id()) continue;
        Standing& standing = StandingIn(player, round);
        const auto& choices = round.row->EnergyRate;
        const auto choice =
            std::ranges::find_if(choices, [&](const auto& c) { return c.ValueOr(0, 0) == request.rate(); });
        if (choice == choices.end()) continue;
        Require(player.Count(ToInt(EItemType::Power)) >= choice->ValueOr(1, 0), "体力不足");
        const bool ends = request.rate() == kNoMultiplier;
        standing.energyRate = request.rate();
        standing.energyRateEnd = ends ? 0 : player.Now() + round.row->MultiPowerTime;
        response.set_endtime(standing.energyRateEnd);
        chosen = true;
    }
    Require(chosen || request.rate() == kNoMultiplier, "当前没有进行中的积分赛");
    response.set_rate(request.rate());
    response.set_id(request.id());
}

}  // namespace

md::NoticeBattleCompetitionRankDetail competition::CreditLevel(Player& player, const md::CompetitionStatData& stat) {
    RequireBounded(stat);
    md::NoticeBattleCompetitionRankDetail notice;
    for (const Round& round : Running(player)) {
        Standing& standing = StandingIn(player, round);
        const int rate = standing.energyRateEnd > player.Now() ? standing.energyRate : kNoMultiplier;
        const int64_t gained = CheckedProduct(PointsOf(round, stat), rate);
        if (gained <= 0) continue;
        const int before = PlaceIn(player, round);
        standing.score = CheckedSum(standing.score, gained);
        md::CompetitionRankDetail& detail = *notice.add_competitiondetaillist();
        detail.set_rankidx(PlaceIn(player, round));
        detail.set_beforerankidx(before);
        detail.set_score(standing.score);
        detail.set_changescore(gained);
        detail.set_energyrate(rate);
        detail.set_levelrate(1);
        detail.set_seasonid(round.row->ID);
        detail.set_type(round.row->SeasonType);
        detail.set_childshortseasonid(round.row->SeasonType == md::COMPETITION_TYPE_DAMAGE ? round.row->ID : 0);
        if (round.row->SeasonType == md::COMPETITION_TYPE_DAMAGE) {
            for (const auto& entry : stat.attributedamagestatmap())
                MapPut(detail.mutable_statvaluemap(), entry.key(), entry.value());
        } else {
            for (const auto& entry : stat.killmonstermap())
                MapPut(detail.mutable_statvaluemap(), entry.key(), int64_t{entry.value()});
        }
    }
    return notice;
}

int64_t competition::PointsIn(Player& player, const std::string& group) {
    const std::vector<Round> rounds = Running(player);
    const Round* round = FindByGroup(rounds, group);
    return round ? StandingIn(player, *round).score : 0;
}

int competition::EnergyRate(Player& player) {
    int rate = kNoMultiplier;
    for (const Round& round : Running(player)) {
        const Standing& standing = StandingIn(player, round);
        if (standing.energyRateEnd > player.Now()) rate = std::max(rate, standing.energyRate);
    }
    return rate;
}

WK_STANDIN_FEATURE(Competition) {
    routes.Handle<md::CMD_GET_COMPETITION_DATA>(GetData);
    routes.Handle<md::CMD_GET_COMPETITION_RANK_REWARD>(GetRankRewards);
    routes.Handle<md::CMD_TAKE_COMPETITION_REWARD>(TakeReward);
    routes.Handle<md::CMD_SELECT_ENERGY_RATE>(SelectEnergyRate);
    routes.On<NormalLevelPlayed>(Credit);
    routes.On<LoggedIn>([](Player& player, const LoggedIn&) { Settle(player); });
    routes.On<DayStarted>([](Player& player, const DayStarted&) { Settle(player); });
    leaderboards::AddBoard(routes, md::LB_TYPE_RANK_COMPETITION,
                           {.standings = [](Player& asker, const md::LBFilterParam& filter) {
                               const std::vector<Round> rounds = Running(asker);
                               const Round* round = FindByGroup(rounds, filter.stringparam());
                               return round ? GroupOf(asker, *round) : std::vector<leaderboards::Standing>();
                           }});
}

}  // namespace wk::standin
