// The PvP season: its span, and the players' rank scores in it.

#include "standin/features/pvp_season.h"

#include <algorithm>

#include "config/tables/rank.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/features/mail.h"

namespace wk::standin {
namespace {

// Season ids are calculated from this length, so changing it renumbers the seasons and the ids
// stored with players no longer match.
constexpr int64_t kSeasonDays = 14;
constexpr int64_t kSuspensionSeconds = 3600;
/// The first season began on this Monday; seasons follow each other without a gap.
constexpr int64_t kFirstSeasonStart = 1704067200;  // 2024-01-01 00:00 UTC

// Whole spans since the first start, counted from 1: days 0 to 13 give season 1, day 14 gives
// season 2.
int SeasonIdAt(int64_t now) { return static_cast<int>((now - kFirstSeasonStart) / (kSeasonDays * kSecondsPerDay)) + 1; }

/// The highest rank whose lowest score the score reaches.
const Configs::RankItem* RankOfScore(int score) {
    // Looks at every row, so the table need not be sorted; stays null when the score is below all
    // ranks.
    const Configs::RankItem* reached = nullptr;
    for (const auto& rank : Configs::Rank()) {
        if (rank.RankScore <= score && (!reached || rank.RankScore > reached->RankScore)) reached = &rank;
    }
    return reached;
}

/// At a new season the score falls back to its rank's `Resetting`, and the last season's rank reward comes by mail.
void TurnOver(Player& player, PvpSeasonState& state) {
    const int current = SeasonIdAt(player.Now());
    if (state.seasonId == current) return;
    // Must be read before the state is replaced. A season id of 0 marks a state never used, and
    // without a round there is neither reward nor reset of the score.
    const bool played = state.seasonId > 0 && state.totalRound > 0;
    // Clears the rounds and bests as well. With the new id stored, later calls in this season
    // return early and the reward is mailed once.
    state = {.seasonId = current};
    if (!played) return;
    md::RoleInfo& role = player.Role();
    const Configs::RankItem* rank = RankOfScore(role.lvrankscore());
    if (!rank) return;
    if (!rank->RankRewardId.empty()) SendMail(player, "赛季奖励", "上赛季段位：" + rank->RankName, rank->RankRewardId);
    // Only ever lowers: with a `Resetting` of 1200, a score of 1500 becomes 1200 and one of 1100
    // stays. Comes after the mail's rank was found, since that depends on the old score.
    role.set_lvrankscore(std::min(role.lvrankscore(), rank->Resetting));
    if (const auto* fallen = RankOfScore(role.lvrankscore())) role.set_lvrankid(fallen->Id);
}

void GetSeasonCfg(Player& player, const md::GetSeasonCfg&, md::GetSeasonCfgRsp& response) {
    *response.mutable_seasoncfg() = pvp_season::CurrentSeason(player.GetClock());
    response.set_servertime(player.Now());
}

void GetSeasonData(Player& player, const md::GetSeasonData& request, md::GetSeasonDataRsp& response) {
    Player& whom = request.uid().empty() ? player : Found(player.GetWorld().FindPlayer(request.uid()));
    // Looking at another player turns that player over too, which may send it its season mail.
    MapPut(response.mutable_seasonmap(), md::SEASON_TYPE_PVP, pvp_season::Record(whom));
}

}  // namespace

namespace pvp_season {

md::SeasonCfg CurrentSeason(const Clock& clock) {
    const int id = SeasonIdAt(clock.Now());
    md::SeasonCfg season;
    season.set_id(id);
    // The inverse of SeasonIdAt: season 3 starts 2 * 14 = 28 days after the first. Each end is the
    // next season's start.
    season.set_starttime(kFirstSeasonStart + (id - 1) * kSeasonDays * kSecondsPerDay);
    season.set_endtime(season.starttime() + kSeasonDays * kSecondsPerDay);
    season.set_aftersuspension(kSuspensionSeconds);
    season.set_beforesuspension(kSuspensionSeconds);
    return season;
}

bool IsSuspended(const Clock& clock) {
    const md::SeasonCfg season = CurrentSeason(clock);
    const int64_t now = clock.Now();
    // Exactly one hour after the start the season is open, and exactly one hour before the end it
    // still is.
    return now < season.starttime() + season.aftersuspension() || now > season.endtime() - season.beforesuspension();
}

// Turnover happens on access, not on a timer, so code that needs the current season's state must
// come through here.
PvpSeasonState& Of(Player& player) {
    PvpSeasonState& state = player.State<PvpSeasonState>();
    TurnOver(player, state);
    return state;
}

int RankIdOf(int score) {
    const auto* rank = RankOfScore(score);
    return rank ? rank->Id : 0;
}

// Goes through Of first, so the change applies to the score after any reset. Each call counts as
// one round, even with a change of 0.
int MoveScore(Player& player, int change) {
    PvpSeasonState& state = Of(player);
    md::RoleInfo& role = player.Role();
    const int before = role.lvrankscore();
    role.set_lvrankscore(std::max(before + change, 0));
    if (const auto* reached = RankOfScore(role.lvrankscore())) role.set_lvrankid(reached->Id);
    state.bestRankScore = std::max(state.bestRankScore, role.lvrankscore());
    // Taking the larger id as the better rank relies on ids rising with the ranks.
    state.bestRankId = std::max(state.bestRankId, role.lvrankid());
    ++state.totalRound;
    // The change after the floor at 0: a score of 10 moved by -30 ends at 0 and gives -10.
    return role.lvrankscore() - before;
}

md::PlayerSeason Record(Player& player) {
    const PvpSeasonState& state = Of(player);
    const md::RoleInfo& role = player.Role();
    md::PlayerSeason record;
    record.set_seasonid(state.seasonId);
    record.set_seasontype(md::SEASON_TYPE_PVP);
    record.set_totalround(state.totalRound);
    record.set_lvrankid(role.lvrankid());
    record.set_lvrankscore(role.lvrankscore());
    // After a turnover the stored bests are 0 while the role still carries a score, so the present
    // standing is the least that is reported.
    record.set_bestlvrankid(std::max(state.bestRankId, role.lvrankid()));
    record.set_bestlvrankscore(std::max(state.bestRankScore, role.lvrankscore()));
    record.set_updatetime(player.Now());
    return record;
}

// Sends the record as it stands now, so call it after the score has been moved.
void Tell(Player& player) {
    md::NoticeUserSeason notice;
    notice.mutable_season()->set_uid(player.Uid());
    MapPut(notice.mutable_season()->mutable_seasonmap(), md::SEASON_TYPE_PVP, Record(player));
    player.Push<md::CMD_NOTICE_USER_SEASON>(notice);
}

}  // namespace pvp_season

WK_STANDIN_FEATURE(PvpSeason) {
    routes.Handle<md::CMD_GET_SEASON_CFG>(GetSeasonCfg);
    routes.Handle<md::CMD_GET_SEASON_DATA>(GetSeasonData);
}

}  // namespace wk::standin
