// The boards that the campaign keeps, the list of open boards, and the player's region.

#include "standin/features/leaderboards.h"

#include <algorithm>
#include <map>

#include "config/tables/district_config.h"
#include "config/tables/rank.h"
#include "config/tables/ranking.h"
#include "config/tables/ranking_combat_level.h"
#include "proto/player/ctl_role.pb.h"
#include "standin/feature.h"
#include "standin/features/campaign.h"
#include "standin/features/profile.h"
#include "standin/shared_commands.h"

namespace wk::standin::leaderboards {
namespace {

// The limit handed to `PageOf` on both paging paths and at the top of `GetBoard`, so a request
// meets the same one whichever path serves it.
constexpr int kMaxPageSize = 100;
constexpr int kCityDepth = 2;
// Integer division in `ElitePassedOf` rounds down: a seeded player at campaign level 10 counts 3
// elite wins, one at level 2 counts none.
constexpr int kCampaignLevelsPerEliteWin = 3;
constexpr int64_t kRegionLockSeconds = 7 * kSecondsPerDay;
/// Boards that the table keeps closed in the main window, but that other screens show.
constexpr md::LB_TYPE kAlwaysListed[] = {md::LB_TYPE_RANK_COMPETITION, md::LB_TYPE_RANK_ARENA,
                                         md::LB_TYPE_EVERY_BATTLE_LEVEL};

// The map is built on first use, so a board can be added without regard to the order in which
// globals are initialised. Its keys are sorted, which gives the open list its order by type.
std::map<md::LB_TYPE, Board>& Boards() {
    static std::map<md::LB_TYPE, Board> boards;
    return boards;
}

// Gives 0 for an id that has no row in the table.
int ProvinceOf(int city) {
    const auto* row = Configs::DistrictConfig().Find(city);
    return row ? row->ParentId : 0;
}

/// A requester without a region sees the whole country.
bool SeesWholeCountry(Player& asker, md::LB_REGION_TYPE scope) {
    // `GetBoard` picks its path by this same test, so a request sent to the directory's ranking is
    // one for which `InScope` would have kept everybody.
    return asker.Role().region() == 0 || scope == md::LB_REGION_TYPE_UNKNOWN;
}

/// The others' regions are the directory's.
bool InScope(Player& asker, const std::string& other, md::LB_REGION_TYPE scope) {
    if (SeesWholeCountry(asker, scope)) return true;
    const int mine = asker.Role().region();
    const Directory::Listing* listing = asker.GetWorld().GetDirectory().Find(other);
    // A uid that the directory doesn't list counts as region 0. That can't equal `mine` in the
    // city test below, since a zero region of the asker's has already returned true.
    const int theirs = listing ? listing->region : 0;
    if (scope == md::LB_REGION_TYPE_CITY) return theirs == mine;
    // Reached for every scope but city and unknown, so any other value compares by province.
    return ProvinceOf(theirs) == ProvinceOf(mine);
}

/// A row shows who the player is and their totals; a tap on its head asks for the whole profile.
md::LeaderBoardItem EntryOf(World& world, const Standing& standing, int place) {
    md::LeaderBoardItem entry;
    // Places count from 1; 0 marks a player who isn't on the board.
    entry.set_index(place);
    *entry.mutable_info() = SummaryOf(Found(world.FindPlayer(standing.uid)));
    entry.mutable_data()->set_uid(standing.uid);
    entry.mutable_data()->set_score(standing.score);
    entry.mutable_data()->set_intparam(standing.intParam);
    return entry;
}

/// The page and the asker's row, from every standing gathered and ranked.
void PageStandings(Player& player, const md::GetLeaderBoardData& request, md::GetLeaderBoardDataRsp& response) {
    // The whole board is ranked before the page is cut, because the asker's place is looked up in
    // the full list and may lie outside the page.
    const std::vector<Standing> ranked = Ranked(player, request.lbtype(), request.filterparam());
    const PageWindow window = PageOf(request.paginate(), std::ssize(ranked), kMaxPageSize);
    for (int64_t i = window.first; i < window.end; ++i)
        *response.add_list() = EntryOf(player.GetWorld(), ranked[i], static_cast<int>(i) + 1);
    const int place = PlaceOf(player, ranked);
    *response.mutable_myleaderboard() = place > 0 ? EntryOf(player.GetWorld(), ranked[place - 1], place)
                                                  : EntryOf(player.GetWorld(), {player.Uid()}, 0);
}

/// The same, from the directory's ranking, kept as the scores change: no standing is gathered or sorted.
void PageRanking(Player& player, const Board& board, const md::GetLeaderBoardData& request,
                 md::GetLeaderBoardDataRsp& response) {
    World& world = player.GetWorld();
    const Directory& directory = world.GetDirectory();
    // Needs `rankedBy` to be set, which `GetBoard` checks before calling.
    const Directory::Score score = *board.rankedBy;
    const Directory::ScoreRange range = board.rangeOf(request.filterparam());
    const PageWindow window = PageOf(request.paginate(), directory.CountRanked(score, range), kMaxPageSize);
    // Starts at the number of rows ahead of the page and is raised before each use: a window that
    // begins at 20 numbers its first row 21.
    int place = static_cast<int>(window.first);
    for (const std::string& uid : directory.Ranked(score, range, window.first, window.end - window.first))
        *response.add_list() = EntryOf(world, {uid, Directory::ScoreOf(*directory.Find(uid), score)}, ++place);
    const int mine = static_cast<int>(directory.PlaceOf(score, range, player.Uid()));
    // The directory entry is dereferenced only for a ranked asker. An unranked one gets a row with
    // place 0 and score 0.
    const int64_t own = mine > 0 ? Directory::ScoreOf(*directory.Find(player.Uid()), score) : 0;
    *response.mutable_myleaderboard() = EntryOf(world, {player.Uid(), own}, mine);
}

void GetBoard(Player& player, const md::GetLeaderBoardData& request, md::GetLeaderBoardDataRsp& response) {
    // The window is dropped here: the call matters only for what `PageOf` makes of the request
    // itself, ahead of any lookup or gathering.
    PageOf(request.paginate(), 0, kMaxPageSize);
    // The iterator is used unchecked because `AddBoard` stores a board before it routes the
    // board's type here, and nothing in this code removes one.
    const auto board = Boards().find(request.lbtype());
    if (board->second.rankedBy && SeesWholeCountry(player, request.filterparam().region())) {
        PageRanking(player, board->second, request, response);
    } else {
        PageStandings(player, request, response);
    }
    response.set_lbtype(request.lbtype());
    // Boards that are not settled leave `summaryTime` empty, and calling an empty `std::function`
    // throws.
    if (board->second.summaryTime) response.set_summarytime(board->second.summaryTime(player, request.filterparam()));
}

void GetOpenList(Player&, const md::GetLeaderBoardOpenList&, md::GetLeaderBoardOpenListRsp& response) {
    // Walks the boards added, not the table, so an open row without a board isn't listed, and
    // neither is an entry of `kAlwaysListed` that no feature has added.
    for (const auto& [type, board] : Boards()) {
        const auto* row = Configs::Ranking().Find(type);
        if ((row && row->IsOpen == 1) || std::ranges::count(kAlwaysListed, type) > 0) response.add_openlist(type);
    }
}

void SelectRegion(Player& player, const md::SelectRoleRegion& request, md::SelectRoleRegionRsp& response) {
    const auto* city = Configs::DistrictConfig().Find(request.region());
    Require(city && city->Deep == kCityDepth, "请选择一个城市");
    // `regionselecttime` holds the moment from which the next change is allowed, not that of the
    // last one. A player who has never chosen has 0 there and passes.
    Require(player.Now() >= player.Role().regionselecttime(), "暂时不能更换省市");
    player.Role().set_region(request.region());
    player.Role().set_regionselecttime(player.Now() + kRegionLockSeconds);
    response.set_region(player.Role().region());
    response.set_regionselecttime(player.Role().regionselecttime());
}

/// Everyone with a score above 0 that `score` takes from the role, read in the directory, where `wanted` says so.
std::vector<Standing> FromDirectory(Player& asker, int64_t (*score)(const Directory::Listing&),
                                    const std::function<bool(int64_t)>& wanted = {}) {
    std::vector<Standing> standings;
    for (const auto& [uid, listing] : asker.GetWorld().GetDirectory().All()) {
        const int64_t value = score(listing);
        // An empty `wanted` keeps every positive value; it has to be tested first, since calling
        // it empty would throw.
        if (value > 0 && (!wanted || wanted(value))) standings.push_back({uid, value});
    }
    return standings;
}

int64_t BattleLevelOf(const Directory::Listing& listing) { return listing.battleLevel; }
int64_t BestFightValueOf(const Directory::Listing& listing) { return listing.bestFightValue; }
int64_t LvRankScoreOf(const Directory::Listing& listing) { return listing.lvRankScore; }

Board BattleLevelBoard() {
    return {.standings = [](Player& asker, const md::LBFilterParam&) { return FromDirectory(asker, BattleLevelOf); },
            .rankedBy = Directory::Score::BattleLevel};
}

/// Seeded players have won an elite level for every third campaign level.
int64_t ElitePassedOf(Player& player) {
    if (player.IsSeeded()) return player.Role().battlelevel() / kCampaignLevelsPerEliteWin;
    int64_t passed = 0;
    for (const auto& [level, data] : player.State<Campaign>().levels) {
        // The comparison adds 1 for a level whose best elite result is above a fail, and 0
        // otherwise.
        passed += data.hardbattleleveldata().bestbattleresult() > md::BATTLE_RESULT_FAIL;
    }
    return passed;
}

/// The elite wins are kept with the campaign: only those who have passed a campaign level are opened.
Board ElitePassedBoard() {
    return {.standings = [](Player& asker, const md::LBFilterParam&) {
        // The battle level serves here just to pick whom to open; the loop replaces it with the
        // elite count.
        std::vector<Standing> standings = FromDirectory(asker, BattleLevelOf);
        for (Standing& standing : standings) {
            Player* other = asker.GetWorld().FindPlayer(standing.uid);
            standing.score = other ? ElitePassedOf(*other) : 0;
        }
        // Runs after the rescoring, to drop those who passed campaign levels but won no elite one,
        // and those who couldn't be found.
        std::erase_if(standings, [](const Standing& standing) { return standing.score <= 0; });
        return standings;
    }};
}

/// A tier's fight-value range; the second bound is left out for the top tier. An unknown tier holds none.
Directory::ScoreRange CombatTierRange(int tierId) {
    const auto* tier = Configs::RankingCombatLevel().Find(tierId);
    // With `low` above `high`, no value can satisfy both bounds.
    if (!tier) return {.low = 1, .high = 0};
    // Both bounds are inclusive. A row of 1000 and 4999 keeps 1000 to 4999; a row of just 5000
    // yields -1 here and so keeps everything from 5000 up. A second bound of 0 also counts as
    // open.
    const int top = tier->CombatPower.ValueOr(1, -1);
    return {.low = tier->CombatPower.ValueOr(0, 0), .high = top < 1 ? INT64_MAX : top};
}

/// The season tier that a rank score reaches: the highest whose threshold it meets.
int SeasonTierOf(int score) {
    const Configs::RankItem* reached = nullptr;
    for (const auto& rank : Configs::Rank()) {
        // The scan doesn't rely on the table's order. With thresholds 0, 100 and 200, a score of
        // 150 reaches the one at 100. A score below every threshold yields 0.
        if (rank.RankScore <= score && (!reached || rank.RankScore > reached->RankScore)) reached = &rank;
    }
    return reached ? reached->Id : 0;
}

/// Tiered boards are settled weekly.
int64_t NextMonday(Player& asker, const md::LBFilterParam&) { return asker.GetClock().NextMonday(); }

Board FightValueBoard() {
    return {.standings =
                [](Player& asker, const md::LBFilterParam& filter) {
                    // Both this path and `rangeOf` take their bounds from `CombatTierRange`, so a
                    // region's list and the country's ranking agree on who belongs to a tier.
                    // Change the bounds there, not in one of the two.
                    const Directory::ScoreRange range = CombatTierRange(filter.intparam());
                    return FromDirectory(asker, BestFightValueOf,
                                         [range](int64_t value) { return value >= range.low && value <= range.high; });
                },
            .summaryTime = NextMonday,
            .rankedBy = Directory::Score::BestFightValue,
            .rangeOf = [](const md::LBFilterParam& filter) { return CombatTierRange(filter.intparam()); }};
}

Board SeasonRankBoard() {
    // `rankedBy` stays unset, so this board is gathered and sorted for every request, whatever its
    // scope.
    return {.standings =
                [](Player& asker, const md::LBFilterParam& filter) {
                    return FromDirectory(asker, LvRankScoreOf, [tier = filter.intparam()](int64_t score) {
                        return SeasonTierOf(static_cast<int>(score)) == tier;
                    });
                },
            .summaryTime = NextMonday};
}

/// "{level}|{type}": the players who have passed that level, furthest first.
Board LevelBoard() {
    return {.standings = [](Player& asker, const md::LBFilterParam& filter) {
        // `atoi` stops at the bar, so "12|1" gives 12, and the type isn't read. Text without
        // leading digits gives 0, which leaves the board empty.
        const int level = std::atoi(filter.stringparam().c_str());
        std::vector<Standing> standings;
        if (level < 1) return standings;
        // Only those who have passed the level are opened, for their time on it.
        for (const auto& [uid, listing] : asker.GetWorld().GetDirectory().All()) {
            Player* other = listing.battleLevel >= level ? asker.GetWorld().FindPlayer(uid) : nullptr;
            if (!other) continue;
            const auto& levels = other->State<Campaign>().levels;
            const auto played = levels.find(level);
            // The score is the furthest level the player has passed, not the level asked for. The
            // time goes along in `intParam` and doesn't affect the order; it is 0 when the
            // campaign holds no record of that level.
            standings.push_back({uid, listing.battleLevel, played != levels.end() ? played->second.battletime() : 0});
        }
        return standings;
    }};
}

}  // namespace

// The board is stored before its route is added, which `GetBoard` relies on. Adding a type again
// replaces its board.
void AddBoard(Routes& routes, md::LB_TYPE type, Board board) {
    Boards()[type] = std::move(board);
    routes.HandleKey<md::CMD_GET_LEADER_BOARD_DATA>(type, GetBoard);
}

std::vector<Standing> Ranked(Player& asker, md::LB_TYPE type, const md::LBFilterParam& filter) {
    const auto board = Boards().find(type);
    if (board == Boards().end()) return {};
    // `standings` is called unchecked, so every board must set it, even one that the directory
    // ranks.
    std::vector<Standing> ranked = board->second.standings(asker, filter);
    // Filtering by scope comes before the sort, so places count within the asker's city or
    // province.
    std::erase_if(ranked, [&](const Standing& other) { return !InScope(asker, other.uid, filter.region()); });
    const auto better = [ascending = board->second.ascending](int64_t a, int64_t b) {
        return ascending ? a < b : a > b;
    };
    // The sort must be stable: the comparison sees scores alone, and equal ones keep the order in
    // which the board gathered them.
    std::ranges::stable_sort(ranked, better, &Standing::score);
    return ranked;
}

std::vector<Standing> StandingsOf(Player& asker, const ScoreIndex& index, ScoreIndex::Key key, const LiveScore& live,
                                  const IndexedKept& kept) {
    std::vector<RankKey> lives;
    const auto addLive = [&](Player& player) {
        // The score is negated so that an ascending sort puts the highest first: 50 becomes -50
        // and precedes -30. Equal scores fall to `since`, then to the uid.
        if (const auto scored = live(player)) lives.push_back({-scored->score, scored->since, player.Uid()});
    };
    for (Player* seeded : asker.GetWorld().SeededPlayers()) {
        // The asker may be seeded too; skipping them here and adding them once below keeps them
        // from getting two rows.
        if (seeded != &asker) addLive(*seeded);
    }
    addLive(asker);
    std::ranges::sort(lives);
    // The few scored live are merged into the index's order as it is walked, so that the many need no sort.
    std::vector<Standing> standings;
    // Shared by the calls below and moved only forward, so each live score is placed once. Live
    // scores of 50 and 20 merged with indexed ones of 40 and 30 come out as 50, 40, 30, 20.
    auto nextLive = lives.begin();
    // Adds the live scores that rank ahead of the given key, or all that are left when it is null.
    // The merge is right only while the index is walked in the order by which `RankKey` sorts.
    const auto addLivesBefore = [&](const RankKey* ranked) {
        for (; nextLive != lives.end() && (!ranked || *nextLive < *ranked); ++nextLive)
            standings.push_back({nextLive->uid, -nextLive->negated});
    };
    index.VisitRanked(key, [&](const std::string& uid, const ScoreIndex::Scored& scored) {
        // The asker's indexed entry is passed over because their live score stands in for it.
        // `kept` is asked about indexed players only; `live` decides for the others.
        if (uid == asker.Uid() || (kept && !kept(uid))) return;
        // Once the live scores are used up, no key needs to be built for the remaining entries.
        if (nextLive != lives.end()) {
            const RankKey ranked{-scored.score, scored.since, uid};
            addLivesBefore(&ranked);
        }
        standings.push_back({uid, scored.score});
    });
    // Places the live scores that rank below the last indexed player, or all of them when the
    // index has nobody under this key.
    addLivesBefore(nullptr);
    return standings;
}

// Counts from 1 in the list as given, so a list already narrowed to a region yields the place
// within that region.
int PlaceOf(const Player& player, const std::vector<Standing>& ranked) {
    const auto place = std::ranges::find(ranked, player.Uid(), &Standing::uid);
    return place != ranked.end() ? static_cast<int>(place - ranked.begin()) + 1 : 0;
}

}  // namespace wk::standin::leaderboards

namespace wk::standin {

WK_STANDIN_FEATURE(Leaderboards) {
    using namespace leaderboards;
    routes.Handle<md::CMD_GET_LEADER_BOARD_OPEN_LIST>(GetOpenList);
    routes.Handle<md::CMD_SELECT_ROLE_REGION>(SelectRegion);
    AddBoard(routes, md::LB_TYPE_RANK_BATTLE_LEVEL, BattleLevelBoard());
    AddBoard(routes, md::LB_TYPE_RANK_HARD_BATTLE_LEVEL, ElitePassedBoard());
    AddBoard(routes, md::LB_TYPE_RANK_FIGHT_VALUE, FightValueBoard());
    AddBoard(routes, md::LB_TYPE_RANK_LVRANK, SeasonRankBoard());
    // This type is also in `kAlwaysListed`, so adding its board here is enough to have it listed
    // even when its table row is closed.
    AddBoard(routes, md::LB_TYPE_EVERY_BATTLE_LEVEL, LevelBoard());
}

}  // namespace wk::standin
