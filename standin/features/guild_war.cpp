// The guild war's week: Monday pairs the guilds, then three war days of two days each: preparation, then battle until
// 22:00 and the settlement. Each week a guild meets three others of its group, one a war day.

#include <algorithm>
#include <set>

#include "config/enums/item_type.h"
#include "config/enums/shop_type.h"
#include "config/tables/clan_pvp_buff.h"
#include "config/tables/clan_pvp_rank.h"
#include "config/tables/clan_pvp_season.h"
#include "config/tables/clan_pvp_season_reward.h"
#include "config/tables/clan_pvp_week_reward.h"
#include "config/tables/clan_pvplv.h"
#include "config/tables/global_base_config.h"
#include "config/tables/monster.h"
#include "config/tables/shop_config.h"
#include "proto/clan/ctl_clanbattle.pb.h"
#include "proto/clan/ctl_clanbattleseason.pb.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "standin/feature.h"
#include "standin/features/backpack.h"
#include "standin/features/battles.h"
#include "standin/features/guild.h"
#include "standin/features/leaderboards.h"
#include "standin/features/mail.h"
#include "standin/features/profile.h"
#include "standin/features/shop.h"
#include "standin/shared_commands.h"

namespace wk::standin {
namespace {

constexpr int64_t kDaysPerWeek = 7;
constexpr int kWarDays = 3;
// Routes are numbered 1 to 3 throughout; 0 stands for a member who holds none.
constexpr int kRoutes = 3;
// The base allowance, to which the season card and purchases are added in FightsLeft: 3 + 1 with
// the card + 2 bought makes 6 fights on that war day.
constexpr int kFightsPerWarDay = 3;
constexpr int64_t kBattleEndHour = 22;
// Used as the season's length when the season table has no rows.
constexpr int kSeasonWeeks = 4;
// Caps the stationed members of a route in Station, and also the page size in Members, so one page
// can hold a full route.
constexpr int kMembersPerRoute = 25;
constexpr int kHiddenPerRoute = 3;
constexpr int kCoinDonationsPerWarDay = 3;
constexpr int kDiamondDonationsPerWarDay = 1;
/// The item and the rising prices of the extra challenges.
constexpr int kBuyChallengeCfgId = 625;
constexpr int kFirstBuffLevel = 1;
/// The season card's price in fire coins.
constexpr int kSeasonCardCfgId = 623;
/// The card holder's extra fight each war day.
constexpr int kSeasonCardFights = 1;
constexpr int kMaxBoardPageSize = 100;
/// The board prizes of this season group are paid.
constexpr int kRewardSeasonGroup = 1000;
/// The war shop, paid in war coins; goods of condition 2 open with a won level of the backpack mode.
constexpr int kWarShop = ToInt(ShopEnum::ShopType::GuildPVPShop);
constexpr int kBackpackLevelCondition = 2;

/// A member's fights, purchases, donations and best score on each war day of the week.
struct WarFights {
    // The maps are keyed by war day, 1 to 3. Reading with `[]` adds a zero entry for a day not yet
    // played, and on Monday the key is 0.
    std::map<int, int> fightsByWarDay;
    std::map<int, int> bestByWarDay;
    std::map<int, int> boughtByWarDay;
    std::map<int, int> coinDonationsByWarDay;
    std::map<int, int> diamondDonationsByWarDay;
    WK_STATE(WarFights, fightsByWarDay, bestByWarDay, boughtByWarDay, coinDonationsByWarDay, diamondDonationsByWarDay)
};

/// A guild's line-up and damage bonus on one war day.
struct WarGuildDay {
    // Holds written-down picks. A seeded player may be absent here and still have a route, so read
    // it through RouteOf rather than directly.
    std::map<std::string, int> routeByUid;
    // Uids from all three routes together; the limit per route is counted by looking up where each
    // one stands.
    std::set<std::string> hidden;
    // A row id of the `ClanPVPBuff` table, which gives the damage bonus of a fight and the prices
    // of the next donation.
    int donateLevel = kFirstBuffLevel;
    // The sum of the points donated on this war day; reaching a level does not lower it.
    int donateValue = 0;
    // The points left over after the last level reached, which count towards the next one.
    int excessValue = 0;
    WK_STATE(WarGuildDay, routeByUid, hidden, donateLevel, donateValue, excessValue)
};

/// A guild's line-ups and bonuses of the week, by war day: the record of an earlier day stays while a later one plays.
struct WarGuildWeek {
    std::map<int, WarGuildDay> days;
    WK_STATE(WarGuildWeek, days)
};

/// A guild's standing in the seasons: its stars, which carry over the seasons of a cycle, and its matches. War days
/// are settled in order, as `week × 3 + day − 1`.
struct WarStanding {
    // No real season cycle is -1, so the first war day that is settled always starts a fresh
    // cycle.
    int64_t cycle = -1;
    int stars = 0;
    int best = 0;
    // Keyed by season id without the cycle. That is unambiguous because both season maps are
    // emptied when a new cycle starts.
    std::map<int, int> roundsBySeason;
    std::map<int, int> winsBySeason;
    // The net change of stars in a week, which is negative after more losses than gains.
    std::map<int64_t, int> starsByWeek;
    // The key of the last war day handled; -1 means none. It keeps a day from being counted or
    // rewarded twice.
    int64_t settledThrough = -1;
    /// Kept over the cycles: the stars at each season's end, and the weeks whose war days the server saw played.
    std::map<int64_t, int> starsAtSeasonEnd;
    std::set<int64_t> playedWeeks;
    WK_STATE(WarStanding, cycle, stars, best, roundsBySeason, winsBySeason, starsByWeek, settledThrough,
             starsAtSeasonEnd, playedWeeks)
};

/// The weeks and seasons (cycle × 100 + season) whose board prizes were paid.
struct WarBoardsPaid {
    std::set<int64_t> weeks;
    std::set<int64_t> seasons;
    WK_STATE(WarBoardsPaid, weeks, seasons)
};

/// The seasons whose card a player bought, as cycle × 100 + season.
struct WarSeasonCards {
    std::set<int64_t> bought;
    WK_STATE(WarSeasonCards, bought)
};

/// What a member has seen on each war day.
struct WarPagesSeen {
    // The page types that the player opened, by war day, with 0 for Monday. A new war day starts
    // with an empty set, so its pages count as unseen again.
    std::map<int, std::set<int>> byWarDay;
    WK_STATE(WarPagesSeen, byWarDay)
};

// The three times are those of the whole two-day war day, the same on its first and its second
// day. They stay 0 on Monday.
struct WarDay {
    int weekday = 0;  ///< 0 on Monday.
    int number = 0;   ///< 1 to 3; 0 on Monday.
    // Midnight at which the preparation begins.
    int64_t adjust = 0;
    // Midnight a day later, when the battle begins.
    int64_t start = 0;
    // 22:00 on the battle day; from this moment the war day counts as settled.
    int64_t end = 0;
};

// Derives the war day from the calendar alone, with nothing stored, so each caller gets the same
// answer for the same time.
WarDay WarDayOf(const Clock& clock) {
    WarDay day;
    // The next Monday is one to seven days ahead.
    day.weekday = static_cast<int>(clock.Today() - Clock::DayOf(clock.NextMonday()) + kDaysPerWeek);
    if (day.weekday == 0) return day;
    // Pairs the weekdays: Tuesday and Wednesday (1, 2) give 1, Thursday and Friday (3, 4) give 2,
    // Saturday and Sunday (5, 6) give 3.
    day.number = (day.weekday + 1) / 2;
    // An odd weekday is the preparation day itself; on an even one, the battle day, the war day
    // began yesterday.
    const int64_t firstDay = clock.Today() - (day.weekday % 2 == 1 ? 0 : 1);
    day.adjust = Clock::StartOfDay(firstDay);
    day.start = Clock::StartOfDay(firstDay + 1);
    day.end = day.start + kBattleEndHour * kSecondsPerHour;
    return day;
}

// Other code compares phases with `<` and `<=`, so it depends on the enum running match, adjust,
// battle, summary.
md::CLAN_BATTLE_TYPE PhaseOf(const WarDay& day, int64_t now) {
    // Monday has to be ruled out first: its times are all 0, and the tests below would take it for
    // a finished battle.
    if (day.number == 0) return md::CLAN_BATTLE_TYPE_MATCH;
    if (now < day.start) return md::CLAN_BATTLE_TYPE_ADJUST;
    return now < day.end ? md::CLAN_BATTLE_TYPE_BATTLE : md::CLAN_BATTLE_TYPE_SUMMARY;
}

// The 32-bit FNV-1a hash. Unlike `std::hash`, its result is fixed by its definition, so whatever
// is drawn from it comes out the same after a restart or on another platform. Changing it would
// change seeded routes, seeded scores, rivals and the drawn results of earlier weeks.
uint32_t Mix(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (const unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

/// The three guilds that `own` meets this week, one a war day, drawn the same way all week.
std::vector<std::string> RivalsOf(World& world, const std::string& own) {
    std::vector<std::string> others;
    for (const std::string& id : guild::GuildIds(world)) {
        if (id != own) others.push_back(id);
    }
    // The week is part of the seed, so a guild's order of rivals is drawn anew when the week
    // changes.
    const uint32_t seed = Mix(own + std::to_string(world.GetClock().ThisWeek()));
    // Sorts by each id's hash XORed with the seed, which gives a shuffled but repeatable order.
    // Ids with equal hashes keep their founding order, because the sort is stable.
    std::ranges::stable_sort(others, {}, [seed](const std::string& id) { return Mix(id) ^ seed; });
    // With fewer than three other guilds the list is shorter, and the later war days have no
    // rival.
    others.resize(std::min<size_t>(others.size(), kWarDays));
    return others;
}

// Opens the guild's record for the running week and creates the day's line-up with its defaults on
// first use. The reference points into the stored state, so changes made through it are kept.
// Adding another day to the `std::map` does not invalidate it.
WarGuildDay& GuildDayOf(World& world, const std::string& id, int warDay) {
    return world.Open<WarGuildWeek>("*guild-war:" + id, world.GetClock().ThisWeek()).days[warDay];
}

int WarDayNumber(const Clock& clock) { return WarDayOf(clock).number; }

/// A member's route: the one picked, or for a seeded player its own steady pick; 0 when none.
int RouteOf(World& world, const WarGuildDay& lineUp, const std::string& uid) {
    const auto picked = lineUp.routeByUid.find(uid);
    if (picked != lineUp.routeByUid.end()) return picked->second;
    const Player* player = world.FindPlayer(uid);
    // The pick depends on the uid alone, so it stays the same from week to week: a hash of 10
    // gives 10 % 3 + 1 = route 2. A real player without a pick gets 0, as does an unknown uid.
    return player && player->IsSeeded() ? static_cast<int>(Mix(uid) % kRoutes) + 1 : 0;
}

/// A member's best score of the war day; seeded players fight by their power once the battle is on.
int BestScoreOf(World& world, const std::string& uid, int warDay) {
    Player* player = world.FindPlayer(uid);
    if (!player) return 0;
    // Real players have what EndFight recorded this week; a day without a fight reads as 0.
    if (!player->IsSeeded()) return player->Weekly<WarFights>().bestByWarDay[warDay];
    const WarDay today = WarDayOf(world.GetClock());
    // Seeded scores are computed rather than stored, so days still to come must be held at 0 here.
    if (warDay > today.number) return 0;
    // Today's seeded scores appear when the battle phase starts, and not while guilds are still
    // preparing.
    if (warDay == today.number && PhaseOf(today, world.GetClock().Now()) < md::CLAN_BATTLE_TYPE_BATTLE) return 0;
    // Week and war day both enter the text, as in 2900 × 10 + 2 = 29002, so the roll differs
    // between days but is the same at each reading. It lies between 0 and 49.
    const uint32_t roll = Mix(uid + std::to_string(world.GetClock().ThisWeek() * 10 + warDay)) % 50;
    // Gives about 5 to 10 percent of the player's best power. With a power of 12345 and a roll of
    // 20: 12345 / 100 is cut to 123, times 70 is 8610, divided by 10 is 861.
    return static_cast<int>(player->Role().bestfightvalue() / 100) * static_cast<int>(50 + roll) / 10;
}

// Adds up the scores afresh on each call from the guild's present members, so a member who leaves
// takes its score along. Members without a route count nowhere.
int RouteScore(World& world, const std::string& id, int warDay, int route) {
    const WarGuildDay& lineUp = GuildDayOf(world, id, warDay);
    int score = 0;
    for (const std::string& uid : guild::MemberUids(world, id)) {
        if (RouteOf(world, lineUp, uid) == route) score += BestScoreOf(world, uid, warDay);
    }
    return score;
}

// The result is seen from the side of the first argument; swap the two for the opponent's view.
// Two routes without any score are a draw.
md::CLAN_BATTLE_ROUTINE_RESULT RouteResult(int own, int enemy) {
    if (own == enemy) return md::CLAN_BATTLE_ROUTINE_RESULT_DRAW;
    return own > enemy ? md::CLAN_BATTLE_ROUTINE_RESULT_WIN : md::CLAN_BATTLE_ROUTINE_RESULT_LOSE;
}

/// The routes of a guild on a war day, scored by their members' best; decided once the day is settled.
void FillRoutes(World& world, const std::string& id, const std::string& enemy, int warDay,
                google::protobuf::RepeatedPtrField<md::Int32ClanBattleRoutineDataEntry>& routes) {
    // The phase is today's, so results are filled in correctly for the current war day, the one
    // that Info passes. Without an enemy no result is set, even after 22:00.
    const bool settled =
        PhaseOf(WarDayOf(world.GetClock()), world.GetClock().Now()) == md::CLAN_BATTLE_TYPE_SUMMARY && !enemy.empty();
    for (int route = 1; route <= kRoutes; ++route) {
        md::Int32ClanBattleRoutineDataEntry& entry = *routes.Add();
        entry.set_key(route);
        md::ClanBattleRoutineData& data = *entry.mutable_value();
        data.set_clanbattleroutine(static_cast<md::CLAN_BATTLE_ROUTINE>(route));
        const int score = RouteScore(world, id, warDay, route);
        data.set_routineclanbattlescore(score);
        // The enemy's score is needed for the result alone, so it is not summed up while the day
        // is still open.
        if (settled) data.set_routineclanbattleresult(RouteResult(score, RouteScore(world, enemy, warDay, route)));
    }
}

/// The season that a week belongs to: the `ClanPVPSeason` rows follow each other, `SeasonWeek` weeks each, and start
/// again as a new cycle.
struct WarSeason {
    // The row id in the season table, or 0 if that table is empty.
    int id = 0;
    int64_t cycle = 0;
    // Counted in the same absolute weeks as the clock's, not from the start of the cycle.
    int64_t firstWeek = 0;
    int weeks = kSeasonWeeks;
};

// Takes whole cycles off the week first and then walks the rows. With three seasons of 4 weeks a
// cycle has 12: week 30 is in cycle 2, 6 weeks in; the first row uses up 4, so it is the second
// row's season, which began in week 28.
WarSeason SeasonOfWeek(int64_t week) {
    int total = 0;
    // A row counts for at least one week. The walk below must use the same minimum, or the lengths
    // would not add up to the total and a week could fall past the last row.
    for (const auto& row : Configs::ClanPVPSeason()) total += std::max(1, row.SeasonWeek);
    WarSeason season;
    // Without rows the weeks are still grouped by four, each group a cycle of its own with season
    // id 0; this also avoids dividing by zero.
    if (total == 0) {
        season.cycle = week / kSeasonWeeks;
        season.firstWeek = week - week % kSeasonWeeks;
        return season;
    }
    season.cycle = week / total;
    int64_t into = week % total;
    season.firstWeek = week - into;
    for (const auto& row : Configs::ClanPVPSeason()) {
        const int weeks = std::max(1, row.SeasonWeek);
        if (into < weeks) {
            season.id = row.Id;
            season.weeks = weeks;
            break;
        }
        into -= weeks;
        season.firstWeek += weeks;
    }
    return season;
}

// Counts back from the coming Monday, which opens the week after this one: for the running week
// that is 7 days before it, for the previous week 14. The result is a day number, not a time.
int64_t MondayOf(const Clock& clock, int64_t week) {
    return Clock::DayOf(clock.NextMonday()) - (clock.ThisWeek() + 1 - week) * kDaysPerWeek;
}

/// When the battle of a settled war day (week × 3 + day − 1) ends.
int64_t EndOfWarDay(const Clock& clock, int64_t key) {
    // Takes the key apart again. The battles fall on Wednesday, Friday and Sunday, which are
    // Monday plus 2, 4 and 6: key week × 3 + 1 is the second war day, so Monday + 1 × 2 + 2 =
    // Friday.
    const int64_t fightDay = MondayOf(clock, key / kWarDays) + (key % kWarDays) * 2 + 2;
    return Clock::StartOfDay(fightDay) + kBattleEndHour * kSecondsPerHour;
}

// Cycle 2 with season 3 gives 203. Season ids have to stay below 100, or seasons of different
// cycles could share a key.
int64_t SeasonKey(const WarSeason& season) { return season.cycle * 100 + season.id; }

// The key includes the cycle, so a card does not come back to life when the same season id returns
// in a later cycle.
bool HasSeasonCard(Player& player) {
    return player.State<WarSeasonCards>().bought.contains(SeasonKey(SeasonOfWeek(player.GetClock().ThisWeek())));
}

// The row holds the currency in `IntPara` and one price per purchase in `IntArrayPara`. A row
// without prices is treated like a missing one, so callers test for null alone.
const Configs::GlobalBaseConfigItem* BuyChallengePrices() {
    const auto* row = Configs::GlobalBaseConfig().Find(kBuyChallengeCfgId);
    return row && !row->IntArrayPara.empty() ? row : nullptr;
}

// The number of listed prices is also the daily limit of purchases; without a price row nothing
// can be bought.
int PurchasesLeft(Player& player, int warDay) {
    const auto* prices = BuyChallengePrices();
    const int total = prices ? static_cast<int>(prices->IntArrayPara.size()) : 0;
    return std::max(0, total - player.Weekly<WarFights>().boughtByWarDay[warDay]);
}

// Purchases and fights are those of the given war day, so unused ones do not carry over to the
// next.
int FightsLeft(Player& player, int warDay) {
    WarFights& fights = player.Weekly<WarFights>();
    const int allowed = kFightsPerWarDay + (HasSeasonCard(player) ? kSeasonCardFights : 0);
    return std::max(0, allowed + fights.boughtByWarDay[warDay] - fights.fightsByWarDay[warDay]);
}

/// A member's war record as its guild sees it.
md::ClanBattleMember MemberRecord(World& world, const WarGuildDay& lineUp, const std::string& uid, int warDay) {
    md::ClanBattleMember member;
    member.set_uid(uid);
    member.set_clanbattleroutine(static_cast<md::CLAN_BATTLE_ROUTINE>(RouteOf(world, lineUp, uid)));
    member.set_ishide(lineUp.hidden.contains(uid));
    member.set_memberclanbattlescore(BestScoreOf(world, uid, warDay));
    // If the uid has no player, the record keeps its uid, route, hidden flag and a score of 0, and
    // goes without the profile and the remaining counts.
    if (Player* player = world.FindPlayer(uid)) {
        *member.mutable_baseinfo() = BaseInfoOf(*player);
        member.set_clanbattlefighttimes(FightsLeft(*player, warDay));
        member.set_buychallengetimes(PurchasesLeft(*player, warDay));
        WarFights& fights = player->Weekly<WarFights>();
        member.set_clanbattlecointimes(kCoinDonationsPerWarDay - fights.coinDonationsByWarDay[warDay]);
        member.set_clanbattlediamondtimes(kDiamondDonationsPerWarDay - fights.diamondDonationsByWarDay[warDay]);
    }
    return member;
}

// Expects the player to be in a guild, which the handlers check beforehand. On Monday it reads war
// day 0, whose line-up has no picks.
md::ClanBattleMember OwnRecord(Player& player) {
    const int warDay = WarDayNumber(player.GetClock());
    return MemberRecord(player.GetWorld(), GuildDayOf(player.GetWorld(), player.Role().clanid(), warDay), player.Uid(),
                        warDay);
}

/// The enemy this war day; empty on Monday or without one.
std::string EnemyOf(World& world, const std::string& own, int warDay) {
    // War day 0 has no entry in the list of rivals, and the index below would wrap around.
    if (warDay == 0) return {};
    const std::vector<std::string> rivals = RivalsOf(world, own);
    // War day 1 takes the first rival. With two other guilds in the world, the third war day has
    // no enemy.
    return static_cast<int>(rivals.size()) >= warDay ? rivals[static_cast<size_t>(warDay - 1)] : std::string();
}

// Declared ahead because Info, further up, settles the wars before it answers.
void Settle(World& world, const std::string& id);
void PayBoards(World& world);

// Brings the guild's standing and the board prizes up to date before answering. Settlement hangs
// on requests such as this one, not on a timer, so whichever comes first after a battle does the
// work for the whole guild.
void Info(Player& player, const md::GetClanBattleInfo&, md::GetClanBattleInfoRsp& response) {
    World& world = player.GetWorld();
    const WarDay day = WarDayOf(player.GetClock());
    const auto mine = guild::ListedClanOf(player);
    response.set_isopen(mine.has_value());
    if (!mine) {
        response.set_showtext("请先加入公会");
        return;
    }
    Settle(world, mine->id());
    PayBoards(world);
    response.set_clanbattletype(PhaseOf(day, player.Now()));
    const int64_t week = player.GetClock().ThisWeek();
    const WarSeason season = SeasonOfWeek(week);
    // Counted from 1: in week 30 of a season that began in week 28 this is 3.
    response.set_curweeknum(static_cast<int>(week - season.firstWeek) + 1);
    response.set_seasonweeknum(season.weeks);
    response.set_curdaynum(day.number);
    response.set_adjusttime(day.adjust);
    response.set_gamestarttime(day.start);
    response.set_gameendtime(day.end);
    *response.mutable_myclan() = *mine;
    *response.mutable_clanbattlememberinfo() = OwnRecord(player);
    if (day.number == 0) return;
    const std::string enemy = EnemyOf(world, mine->id(), day.number);
    if (!enemy.empty()) {
        *response.mutable_enemyclan() = guild::ListedClan(world, enemy);
        // The guilds change places here, so the results on the enemy's map are told from the
        // enemy's side.
        FillRoutes(world, enemy, mine->id(), day.number, *response.mutable_enemyclanbattleroutinemap());
    }
    FillRoutes(world, mine->id(), enemy, day.number, *response.mutable_myclanbattleroutinemap());
    for (const auto& difficulty : Configs::ClanPVPLV()) {
        if (difficulty.ClanPVPIDs.empty()) continue;
        md::Int32Int32Entry& map = *response.add_lvclanbattleidmap();
        map.set_key(difficulty.Id);
        // The maps of a difficulty take turns by war day and start over when the list is short:
        // with two maps, day 3 uses (3 − 1) % 2 = 0, the first one again.
        map.set_value(difficulty.ClanPVPIDs[static_cast<size_t>(day.number - 1) % difficulty.ClanPVPIDs.size()]);
    }
}

/// Whether the page was seen this war day; a player without a guild has nothing to see.
bool IsSeen(Player& player, int page) {
    // Answering true keeps pages from being reported as new to a player who cannot open them.
    if (player.Role().clanid().empty()) return true;
    const auto& seen = player.Weekly<WarPagesSeen>().byWarDay[WarDayOf(player.GetClock()).number];
    return seen.contains(page);
}

void IsView(Player& player, const md::ClanBattleIsView& request, md::ClanBattleIsViewRsp& response) {
    response.set_isview(IsSeen(player, request.clanbattleviewtype()));
}

void View(Player& player, const md::ClanBattleView& request, md::ClanBattleViewRsp& response) {
    if (!player.Role().clanid().empty()) {
        player.Weekly<WarPagesSeen>().byWarDay[WarDayOf(player.GetClock()).number].insert(request.clanbattleviewtype());
    }
    response.set_isview(IsSeen(player, request.clanbattleviewtype()));
}

/// The war map of a difficulty on the current war day, as the info reply names it.
int MapOfToday(Player& player, const Configs::ClanPVPLVItem& difficulty) {
    Require(!difficulty.ClanPVPIDs.empty(), "公会战关卡不存在");
    // Monday's 0 is raised to 1, since 0 − 1 converted to `size_t` would be a huge index.
    const int warDay = std::max(1, WarDayOf(player.GetClock()).number);
    return difficulty.ClanPVPIDs[static_cast<size_t>(warDay - 1) % difficulty.ClanPVPIDs.size()];
}

/// The player's guild id; refuses a player outside a guild.
const std::string& RequireGuild(Player& player) {
    Require(guild::ListedClanOf(player).has_value(), "请先加入公会", Configs::ERROR_CODE_CLAN_PLAYER_NOT_IN_MEMBER);
    return player.Role().clanid();
}

void RequirePhase(Player& player, md::CLAN_BATTLE_TYPE phase, const char* text) {
    // The phase must match exactly: an action of the preparation is refused in the battle and on
    // Monday alike.
    Require(PhaseOf(WarDayOf(player.GetClock()), player.Now()) == phase, text);
}

void RequireCaptain(Player& player, const std::string& id) {
    // The captain is read from the guild at the time of the request, so a change of captain takes
    // effect at once.
    Require(guild::ListedClan(player.GetWorld(), id).captainuid() == player.Uid(), "只有会长可以调整",
            Configs::ERROR_CODE_CLAN_NO_AUTHORITY);
}

void RequireRoute(int route) { Require(route >= 1 && route <= kRoutes, "线路不存在"); }

void StartFight(Player& player, const md::ChallengeClanBattle& request, md::ChallengeClanBattleRsp& response) {
    const std::string& id = RequireGuild(player);
    const auto& difficulty = Found(Configs::ClanPVPLV().Find(request.challengedifficulty()));
    RequirePhase(player, md::CLAN_BATTLE_TYPE_BATTLE, "公会战尚未开战");
    const int warDay = WarDayNumber(player.GetClock());
    // A member without a route is turned away because its score would count for none of the three.
    Require(RouteOf(player.GetWorld(), GuildDayOf(player.GetWorld(), id, warDay), player.Uid()) != 0,
            "未驻守的玩家无法进行挑战", Configs::ERROR_CODE_CLAN_BATTLE_NOT_MEET);
    Require(FightsLeft(player, warDay) > 0, "今日挑战次数已用完", Configs::ERROR_CODE_CLAN_BATTLE_CHALLENGE_NOT_ENOUGH);
    // The fight is counted when it starts, and EndFight does not touch the count, so a fight that
    // is never reported stays used up.
    ++player.Weekly<WarFights>().fightsByWarDay[warDay];
    BeginBattle(player, BattleKind::GuildWar, difficulty.Id);
    response.set_challengedifficulty(difficulty.Id);
    response.set_challengeid(MapOfToday(player, difficulty));
    response.set_levelratio(difficulty.ScoreRatio);
    // The bonus comes from the guild's donations of this war day, as they stand when the fight
    // starts. A level without a row gives no bonus.
    const auto* buff = Configs::ClanPVPBuff().Find(GuildDayOf(player.GetWorld(), id, warDay).donateLevel);
    response.set_damageincrease(buff ? buff->DamageIncrease : 0);
    response.set_starttime(player.Now());
    *response.mutable_battlelinkdata() = LinkDataOf(player);
}

/// A route's members of either guild, hidden ones apart; the enemy's hidden members stay masked while it prepares.
void Members(Player& player, const md::GetClanBattleMemberInfo& request, md::GetClanBattleMemberInfoRsp& response) {
    World& world = player.GetWorld();
    const std::string& own = RequireGuild(player);
    const int route = request.clanbattleroutine();
    RequireRoute(route);
    const int warDay = WarDayNumber(player.GetClock());
    // Empty on Monday or without a rival; the reply then carries the player's own record and no
    // list.
    const std::string id = request.isenemyclan() ? EnemyOf(world, own, warDay) : own;
    response.set_clanbattleroutine(request.clanbattleroutine());
    response.set_isenemyclan(request.isenemyclan());
    *response.mutable_clanbattlememberinfo() = OwnRecord(player);
    if (id.empty()) return;
    response.set_clanbattleroutinescore(RouteScore(world, id, warDay, route));
    const WarGuildDay& lineUp = GuildDayOf(world, id, warDay);
    // Covers the preparation and also whatever precedes it in the enum. From the battle on, the
    // enemy's hidden members are shown with their full records.
    const bool masked =
        request.isenemyclan() && PhaseOf(WarDayOf(player.GetClock()), player.Now()) <= md::CLAN_BATTLE_TYPE_ADJUST;
    // A missing page size arrives as 0 in protobuf and becomes 1; anything above 25 becomes 25.
    const int pageSize = std::clamp(request.paginate().pagesize(), 1, kMembersPerRoute);
    const int64_t skip = ClampedPageOf(request.paginate(), INT64_MAX, kMembersPerRoute).first;
    int index = 0;
    for (const std::string& uid : guild::MemberUids(world, id)) {
        // The order of the two tests matters: `index` moves on for members of this route alone, so
        // the skip counts within the route and not within the whole guild.
        if (RouteOf(world, lineUp, uid) != route || index++ < skip) continue;
        // Visible and hidden members share the page, so their two lists together stay within its
        // size.
        if (response.memberlist_size() + response.hidememberlist_size() >= pageSize) break;
        const bool hidden = lineUp.hidden.contains(uid);
        md::ClanBattleMember& member = hidden ? *response.add_hidememberlist() : *response.add_memberlist();
        // The masked entry carries no uid, name or score, yet it is still sent, so the number of
        // members on the route remains visible.
        if (hidden && masked) {
            member.set_clanbattleroutine(static_cast<md::CLAN_BATTLE_ROUTINE>(route));
            member.set_ishide(true);
        } else {
            member = MemberRecord(world, lineUp, uid, warDay);
        }
    }
}

/// Writes every member's route down, so that a change moves only whom it names.
WarGuildDay& PinnedLineUp(World& world, const std::string& id, int warDay) {
    WarGuildDay& lineUp = GuildDayOf(world, id, warDay);
    for (const std::string& uid : guild::MemberUids(world, id)) {
        const int route = RouteOf(world, lineUp, uid);
        // Members without a route are left out, so they remain free to pick one.
        if (route != 0) lineUp.routeByUid[uid] = route;
    }
    return lineUp;
}

// Counts present members through RouteOf, so seeded players take up places on their computed
// routes too.
int MembersOn(World& world, const WarGuildDay& lineUp, const std::string& id, int route) {
    return static_cast<int>(std::ranges::count_if(
        guild::MemberUids(world, id), [&](const std::string& uid) { return RouteOf(world, lineUp, uid) == route; }));
}

void Station(Player& player, const md::SetRoutine& request, md::SetRoutineRsp& response) {
    World& world = player.GetWorld();
    const std::string& id = RequireGuild(player);
    RequirePhase(player, md::CLAN_BATTLE_TYPE_ADJUST, "只能在备战阶段驻守");
    const int route = request.clanbattleroutine();
    RequireRoute(route);
    const int warDay = WarDayNumber(player.GetClock());
    WarGuildDay& lineUp = GuildDayOf(world, id, warDay);
    // Choosing the route already held changes nothing: it is not refused when the route is full,
    // and it keeps the member hidden.
    if (RouteOf(world, lineUp, player.Uid()) != route) {
        Require(MembersOn(world, lineUp, id, route) < kMembersPerRoute, "该线路驻守人数已满");
        lineUp.routeByUid[player.Uid()] = route;
        // A move takes the hidden mark away. Otherwise members hidden elsewhere could gather on
        // one route and pass its limit of three.
        lineUp.hidden.erase(player.Uid());
    }
    *response.mutable_clanbattlememberinfo() = OwnRecord(player);
}

// Whole routes trade places, so no route gains more members than the other one held, and hidden
// members stay hidden along with their route.
void Exchange(Player& player, const md::CaptainSetRoutine& request, md::CaptainSetRoutineRsp& response) {
    World& world = player.GetWorld();
    const std::string& id = RequireGuild(player);
    RequireCaptain(player, id);
    RequirePhase(player, md::CLAN_BATTLE_TYPE_ADJUST, "只能在备战阶段调整");
    const int first = request.clanbattleroutine1();
    const int second = request.clanbattleroutine2();
    RequireRoute(first);
    RequireRoute(second);
    Require(first != second, "请选择两条不同的线路");
    // The loop works on the stored line-up itself, by reference, so each assignment is the lasting
    // change.
    for (auto& [uid, route] : PinnedLineUp(world, id, WarDayNumber(player.GetClock())).routeByUid) {
        // One assignment decides the new route from the old one; two separate replacements would
        // move the first group over and then back again.
        if (route == first || route == second) route = route == first ? second : first;
    }
    *response.mutable_clanbattlememberinfo() = OwnRecord(player);
}

void Hide(Player& player, const md::CaptainHideMember& request, md::CaptainHideMemberRsp& response) {
    World& world = player.GetWorld();
    const std::string& id = RequireGuild(player);
    RequireCaptain(player, id);
    RequirePhase(player, md::CLAN_BATTLE_TYPE_ADJUST, "只能在备战阶段调整");
    const int route = request.clanbattleroutine();
    const int warDay = WarDayNumber(player.GetClock());
    WarGuildDay& lineUp = GuildDayOf(world, id, warDay);
    // The request has to name the route on which the member really stands. The test for 0 refuses
    // a member without a route when the request gives 0 as well.
    Require(RouteOf(world, lineUp, request.uid()) == route && route != 0, "该成员不在此线路");
    // Hiding a member who is already hidden passes quietly, even if the route has reached its
    // limit.
    if (request.ishide() && !lineUp.hidden.contains(request.uid())) {
        // The set covers the whole guild, so those standing on other routes are filtered out
        // before the limit is applied.
        const auto hiddenHere = std::ranges::count_if(
            lineUp.hidden, [&](const std::string& uid) { return RouteOf(world, lineUp, uid) == route; });
        Require(hiddenHere < kHiddenPerRoute, "每条线路最多隐藏3人");
        lineUp.hidden.insert(request.uid());
    } else if (!request.ishide()) {
        lineUp.hidden.erase(request.uid());
    }
    *response.mutable_clanbattlememberinfo() = MemberRecord(world, lineUp, request.uid(), warDay);
}

void BuyFights(Player& player, const md::BuyChallengeTimes&, md::BuyChallengeTimesRsp& response) {
    RequireGuild(player);
    const int warDay = WarDayNumber(player.GetClock());
    Require(warDay > 0, "公会战匹配中");
    const auto* prices = BuyChallengePrices();
    // Besides the limit, this keeps the index into the price list in range: what is left is above
    // 0 as long as `bought` is below the number of prices.
    Require(prices != nullptr && PurchasesLeft(player, warDay) > 0, "可购买次数已达上限");
    int& bought = player.Weekly<WarFights>().boughtByWarDay[warDay];
    // The number already bought picks the price, so it is raised after the payment: with one
    // purchase made, index 1 charges the second price.
    player.Take(prices->IntPara, prices->IntArrayPara[static_cast<size_t>(bought)]);
    ++bought;
    *response.mutable_clanbattlememberinfo() = OwnRecord(player);
}

// Settles the guild's ended war days; the reply itself stays empty.
void DaySummary(Player& player, const md::CheckDaySummary&, md::CheckDaySummaryRsp&) {
    Settle(player.GetWorld(), RequireGuild(player));
}

// A template because the query and the donation answer with different message types that have the
// same setters.
template <class Reply>
void FillDonation(Player& player, const std::string& id, Reply& response) {
    const int warDay = WarDayNumber(player.GetClock());
    WarFights& fights = player.Weekly<WarFights>();
    const WarGuildDay& day = GuildDayOf(player.GetWorld(), id, warDay);
    response.set_remaincointimes(kCoinDonationsPerWarDay - fights.coinDonationsByWarDay[warDay]);
    response.set_remaindiamondtimes(kDiamondDonationsPerWarDay - fights.diamondDonationsByWarDay[warDay]);
    response.set_donatelv(day.donateLevel);
    response.set_donatevalue(day.donateValue);
    response.set_excessdonatevalue(day.excessValue);
}

void Donations(Player& player, const md::GetDonateClanBattle&, md::GetDonateClanBattleRsp& response) {
    FillDonation(player, RequireGuild(player), response);
}

/// A donation raises the guild's bonus of the war day; each level needs its own amount beyond the last.
void Donate(Player& player, const md::DonateClanBattle& request, md::DonateClanBattleRsp& response) {
    const std::string& id = RequireGuild(player);
    RequirePhase(player, md::CLAN_BATTLE_TYPE_ADJUST, "只能在备战阶段捐赠");
    const int warDay = WarDayNumber(player.GetClock());
    WarGuildDay& day = GuildDayOf(player.GetWorld(), id, warDay);
    const auto& level = Found(Configs::ClanPVPBuff().Find(day.donateLevel));
    // Checked before anything is taken, so nobody pays for a bonus that cannot rise any more.
    Require(Configs::ClanPVPBuff().Find(day.donateLevel + 1) != nullptr, "增幅已达最高等级");
    const bool diamond = request.donatetype() == md::DONATE_CLAN_BATTLE_TYPE_DIAMOND;
    Require(diamond || request.donatetype() == md::DONATE_CLAN_BATTLE_TYPE_COIN, "捐赠方式不存在");
    WarFights& fights = player.Weekly<WarFights>();
    // A reference to the counter of the chosen kind, so the limit check and the increment below
    // work on the same one. Coins and diamonds have separate limits, 3 and 1.
    int& done = diamond ? fights.diamondDonationsByWarDay[warDay] : fights.coinDonationsByWarDay[warDay];
    Require(done < (diamond ? kDiamondDonationsPerWarDay : kCoinDonationsPerWarDay), "今日捐赠次数已用完");
    player.Take(diamond ? ToInt(EItemType::Diamond) : ToInt(EItemType::Coin),
                diamond ? level.DiamondVal : level.GoldVal);
    ++done;
    const int gained = diamond ? level.DiamondExp : level.GoldExp;
    day.donateValue += gained;
    day.excessValue += gained;
    // One donation can pass several levels. If the next two need 100 and 150, an excess of 270
    // drops to 170 and then to 20, two levels up. At the top level there is no next row, and the
    // rest simply stays.
    while (const auto* next = Configs::ClanPVPBuff().Find(day.donateLevel + 1)) {
        if (day.excessValue < next->Exp) break;
        day.excessValue -= next->Exp;
        ++day.donateLevel;
    }
    FillDonation(player, id, response);
}

/// The score is the server's own: the kills times their monsters' war score and the difficulty's ratio.
void EndFight(Player& player, const md::ChallengeClanBattleResult& request, md::ChallengeClanBattleResultRsp&) {
    const auto& difficulty = Found(Configs::ClanPVPLV().Find(request.challengedifficulty()));
    KillCounts kills;
    // The client groups its kills by buff; merging puts them into one list. The same monster may
    // then appear more than once, and its entries are added up below.
    for (const auto& byBuff : request.killdatamap()) kills.MergeFrom(byBuff.value().killdatamap());
    // Closes the battle with the same kind and difficulty id with which StartFight opened it.
    EndBattle(player, BattleKind::GuildWar, difficulty.Id, true, kills);
    double score = 0;
    for (const md::Int32Int32Entry& kill : kills) {
        const auto* monster = Configs::Monster().Find(kill.key());
        // Unknown monsters and counts of zero or less add nothing, so a reported entry cannot
        // lower the score.
        if (monster && kill.value() > 0) score += static_cast<double>(kill.value()) * monster->ClanPVPScore;
    }
    score *= difficulty.ScoreRatio;
    int& best = player.Weekly<WarFights>().bestByWarDay[WarDayNumber(player.GetClock())];
    // Keeps the best fight of the day, not the sum. The cap of 2e9 lies just below the largest
    // `int`, because converting a larger `double` is undefined behaviour.
    best = std::max(best, static_cast<int>(std::min(score, 2e9)));
}

/// Routes won by each side of a match on a war day.
std::pair<int, int> RoutesWon(World& world, const std::string& first, const std::string& second, int warDay) {
    std::pair<int, int> won;
    for (int route = 1; route <= kRoutes; ++route) {
        const int a = RouteScore(world, first, warDay, route);
        const int b = RouteScore(world, second, warDay, route);
        // A tied route counts for neither side, so the two numbers may add up to less than three,
        // as in 1 to 1 with one draw.
        won.first += a > b ? 1 : 0;
        won.second += b > a ? 1 : 0;
    }
    return won;
}

/// The group's six matches of the week: each war day the guild meets one rival and the other two meet each other.
void Records(Player& player, const md::GetClanBattleRoundRecord&, md::GetClanBattleRoundRecordRsp& response) {
    World& world = player.GetWorld();
    const std::string own = RequireGuild(player);
    const WarDay today = WarDayOf(player.GetClock());
    response.set_curdaynum(today.number);
    response.set_clanbattletype(PhaseOf(today, player.Now()));
    const std::vector<std::string> rivals = RivalsOf(world, own);
    // With fewer than three rivals there are no two others to meet each other, and the pairing
    // below would read past its list.
    if (rivals.size() < static_cast<size_t>(kWarDays)) return;
    for (int day = 1; day <= kWarDays; ++day) {
        const size_t met = static_cast<size_t>(day - 1);
        std::vector<std::string> others;
        for (size_t i = 0; i < rivals.size(); ++i) {
            if (i != met) others.push_back(rivals[i]);
        }
        for (const auto& [first, second] : {std::pair{own, rivals[met]}, std::pair{others[0], others[1]}}) {
            md::ClientBattleRoundRecord& record = *response.add_list();
            *record.mutable_clan1() = guild::ListedClan(world, first);
            *record.mutable_clan2() = guild::ListedClan(world, second);
            record.set_daynum(day);
            // Later days are listed with their guilds but without a result. The current day shows
            // its standing so far, and on Monday no day has a result yet.
            if (day > today.number) continue;
            const auto [won1, won2] = RoutesWon(world, first, second, day);
            record.set_clan1result(won1);
            record.set_clan2result(won2);
        }
    }
}

void CheckWarShopGoods(Player& player, const shop::Goods& goods, int) {
    // Goods with another condition, or with no parameter, pass here unchecked.
    if (goods.BuyCondition != kBackpackLevelCondition || goods.BuyConditionParam.empty()) return;
    Require(backpack::HighestLevelWon(player) >= goods.BuyConditionParam[0], "背包关卡进度不足，尚未解锁");
}

// ---- Settlement, seasons and the board

/// The last war day whose battle has ended, as week × 3 + day − 1.
int64_t LastEndedWarDay(const Clock& clock) {
    // Starts at the last war day of this week and steps back past battles that are not over. In
    // week 10 that is key 32; on Monday it steps down to 29, the battle that ended on Sunday at
    // 22:00.
    int64_t key = (clock.ThisWeek() + 1) * kWarDays - 1;
    while (EndOfWarDay(clock, key) > clock.Now()) --key;
    return key;
}

/// The highest rank level that the stars reach.
const Configs::ClanPVPRankItem* RankOf(int stars) {
    const Configs::ClanPVPRankItem* reached = nullptr;
    for (const auto& rank : Configs::ClanPVPRank()) {
        if (rank.RankStar <= stars && (!reached || rank.RankStar > reached->RankStar)) reached = &rank;
    }
    return reached;
}

int RankIdOf(int stars) {
    const auto* rank = RankOf(stars);
    return rank ? rank->Id : 0;
}

/// Routes won and lost on a settled war day: this week's from the towers' scores, against that day's rival; an
/// earlier week that the server did not see played is drawn the same way each time. None without a rival.
std::optional<std::pair<int, int>> WarDayOutcome(World& world, const std::string& id, int64_t key) {
    const int day = static_cast<int>(key % kWarDays) + 1;
    // Scores and line-ups are kept for the running week, so real results can be worked out for
    // this week alone.
    if (key / kWarDays == world.GetClock().ThisWeek()) {
        const std::string enemy = EnemyOf(world, id, day);
        if (enemy.empty()) return std::nullopt;
        return RoutesWon(world, id, enemy, day);
    }
    const uint32_t roll = Mix(id + ":" + std::to_string(key));
    // Routes won are 0 to 3, and routes lost are drawn from what remains, so they never exceed
    // three together. A roll of 1025 gives 1025 % 4 = 1 won; 1025 >> 8 is 4, and 4 % 3 = 1 lost, a
    // draw.
    const int won = static_cast<int>(roll % (kRoutes + 1));
    return std::pair{won, static_cast<int>((roll >> 8) % static_cast<uint32_t>(kRoutes - won + 1))};
}

/// Mails a guild's members who are real players; those of this week's war day only if they fought on it.
void MailMembers(World& world, const std::string& id, const std::string& title, const std::string& content,
                 const ItemRows& items, int fightDay) {
    if (items.empty()) return;
    for (const std::string& uid : guild::MemberUids(world, id)) {
        Player* member = world.FindPlayer(uid);
        if (!member || member->IsSeeded()) continue;
        // Reads the current week's fights, so a day above 0 may be passed for this week's matches
        // alone; 0 mails all real members.
        if (fightDay > 0 && member->Weekly<WarFights>().fightsByWarDay[fightDay] == 0) continue;
        SendMail(*member, title, content, items);
    }
}

/// Plays the ended war days that a guild has not been settled for: stars by its rank's rules for each result, the
/// match rewards to the members who fought, and at a season's end the rank's season rewards. Stars start again with
/// each cycle of the seasons.
void Settle(World& world, const std::string& id) {
    const Clock& clock = world.GetClock();
    WarStanding& standing = world.Shared<WarStanding>("guild-war-standing:" + id);
    const int64_t founded = guild::ListedClan(world, id).createtime();
    const WarSeason current = SeasonOfWeek(clock.ThisWeek());
    // Within the same cycle, `settledThrough` alone decides where to go on. A standing from
    // another cycle, or a new one, begins no earlier than the running season's first war day,
    // instead of going through all weeks since week 0.
    const int64_t cycleStart = (current.cycle == standing.cycle ? 0 : current.firstWeek) * kWarDays;
    const int64_t last = LastEndedWarDay(clock);
    for (int64_t key = std::max(standing.settledThrough + 1, cycleStart); key <= last; ++key) {
        const WarSeason season = SeasonOfWeek(key / kWarDays);
        const int64_t previous = standing.settledThrough;
        // The first war day of a different season closes the one before it, using the stars as
        // they still stand. The test for 0 is needed because -1 / 3 is 0 in C++, which would pass
        // for a day of week 0.
        if (previous >= 0 && SeasonKey(SeasonOfWeek(previous / kWarDays)) != SeasonKey(season)) {
            standing.starsAtSeasonEnd[SeasonKey(SeasonOfWeek(previous / kWarDays))] = standing.stars;
            if (const auto* rank = RankOf(standing.stars)) {
                MailMembers(world, id, "公会战赛季奖励", "本赛季公会段位：" + rank->RankName, rank->RankRewardId, 0);
            }
        }
        if (season.cycle != standing.cycle) {
            // Stars, best and the season and week counts go back to their defaults, while the two
            // histories are moved across. This has to follow the season's end above, which still
            // needs the old stars.
            standing = {.cycle = season.cycle,
                        .starsAtSeasonEnd = std::move(standing.starsAtSeasonEnd),
                        .playedWeeks = std::move(standing.playedWeeks)};
        }
        // Set after the reset, which puts it back to -1, and before the two exits below, so that
        // days without a match are not looked at again.
        standing.settledThrough = key;
        // Battles that ended before the guild was founded are passed over without a result.
        if (EndOfWarDay(clock, key) < founded) continue;
        const auto outcome = WarDayOutcome(world, id, key);
        if (!outcome) continue;
        // The rank held before the match decides both the stars and the reward, even if this match
        // changes the rank.
        const auto* rank = RankOf(standing.stars);
        const bool won = outcome->first > outcome->second;
        const bool lost = outcome->first < outcome->second;
        const int before = standing.stars;
        if (won) standing.stars += rank ? rank->AddrankFloat : 0;
        // Stars do not fall below 0.
        if (lost) standing.stars = std::max(0, standing.stars - (rank ? rank->ReducerankFloat : 0));
        standing.best = std::max(standing.best, standing.stars);
        // Adds the change that really happened: a guild with 1 star that loses 2 goes to 0, and
        // the week records -1, not -2.
        standing.starsByWeek[key / kWarDays] += standing.stars - before;
        ++standing.roundsBySeason[season.id];
        standing.winsBySeason[season.id] += won ? 1 : 0;
        // A week counts as played if one of its matches was settled while it was still running;
        // PayBoard asks for this before it pays.
        if (key / kWarDays == clock.ThisWeek()) standing.playedWeeks.insert(key / kWarDays);
        // Match rewards stop at the running week, because who fought is known for this week alone.
        if (rank && key / kWarDays == clock.ThisWeek()) {
            // A draw is paid as a loss.
            MailMembers(world, id, "公会战奖励",
                        won ? "本场公会战胜利！" : (lost ? "本场公会战失利。" : "本场公会战平局。"),
                        won ? rank->WinRewardId : rank->LoseRewardId, static_cast<int>(key % kWarDays) + 1);
        }
    }
}

// Settles first, so callers that read a standing for display or ranking do not see one that lags
// behind.
const WarStanding& StandingOf(World& world, const std::string& id) {
    Settle(world, id);
    return world.Shared<WarStanding>("guild-war-standing:" + id);
}

/// Pays a board's prizes: each guild by its place among those with a score, to its members, if the server saw it play
/// in `week`.
template <class Bands>
void PayBoard(World& world, const Bands& bands, const std::vector<std::pair<std::string, int64_t>>& ranked,
              int64_t week, const std::string& title) {
    for (size_t i = 0; i < ranked.size(); ++i) {
        // The place is the position in the sorted list, so guilds with equal scores take
        // successive places and not a shared one.
        const int place = static_cast<int>(i) + 1;
        const auto* band = bands.FindIf([place](const auto& row) {
            return row.SeasonGroupId == kRewardSeasonGroup && leaderboards::BandHolds(row, place);
        });
        // Read without settling, since PayBoards has just settled each guild while building the
        // ranking.
        const WarStanding& standing = world.Shared<WarStanding>("guild-war-standing:" + ranked[i].first);
        // A guild that did not play keeps its place and gets no mail; those behind it do not move
        // up.
        if (!band || !standing.playedWeeks.contains(week)) continue;
        MailMembers(world, ranked[i].first, title, "公会战排行第" + std::to_string(place) + "名", band->Reward, 0);
    }
}

/// Once a week is over, its board pays its prizes; once a season is over, the season's board too.
void PayBoards(World& world) {
    WarBoardsPaid& paid = world.Shared<WarBoardsPaid>("guild-war-boards");
    const int64_t lastWeek = world.GetClock().ThisWeek() - 1;
    // The season is over when the previous week and this one belong to different seasons.
    const bool seasonEnded = SeasonKey(SeasonOfWeek(lastWeek)) != SeasonKey(SeasonOfWeek(lastWeek + 1));
    const int64_t season = SeasonKey(SeasonOfWeek(lastWeek));
    // Leaves early once everything due is paid. This function is called with ordinary requests,
    // and going on would settle all guilds each time.
    if (paid.weeks.contains(lastWeek) && (!seasonEnded || paid.seasons.contains(season))) return;
    std::vector<std::pair<std::string, int64_t>> weekly;
    std::vector<std::pair<std::string, int64_t>> seasonal;
    for (const std::string& id : guild::GuildIds(world)) {
        const WarStanding& standing = StandingOf(world, id);
        // Guilds that gained no stars in the week are left out, so they neither take a place nor
        // get a prize.
        if (const auto gained = standing.starsByWeek.find(lastWeek); gained != standing.starsByWeek.end()) {
            if (gained->second > 0) weekly.emplace_back(id, gained->second);
        }
        if (const auto final = standing.starsAtSeasonEnd.find(season); final != standing.starsAtSeasonEnd.end()) {
            seasonal.emplace_back(id, final->second);
        }
    }
    const auto byScore = [](auto& ranked) {
        std::ranges::stable_sort(ranked, std::greater{}, &std::pair<std::string, int64_t>::second);
    };
    // `insert` marks the week as paid and tells whether it was new, so the prizes go out once even
    // if the season's board is what brought the call this far.
    if (paid.weeks.insert(lastWeek).second) {
        byScore(weekly);
        PayBoard(world, Configs::ClanPVPWeekReward(), weekly, lastWeek, "公会战周排行奖励");
    }
    if (seasonEnded && paid.seasons.insert(season).second) {
        byScore(seasonal);
        PayBoard(world, Configs::ClanPVPSeasonReward(), seasonal, lastWeek, "公会战赛季排行奖励");
    }
}

void SeasonData(Player& player, const md::GetClanBattleSeasonData&, md::GetClanBattleSeasonDataRsp& response) {
    const std::string& id = RequireGuild(player);
    const Clock& clock = player.GetClock();
    const WarSeason season = SeasonOfWeek(clock.ThisWeek());
    const WarStanding& standing = StandingOf(player.GetWorld(), id);
    PayBoards(player.GetWorld());
    md::ClanBattleSeasonCfg& cfg = *response.mutable_currentseasoncfg();
    cfg.set_id(season.id);
    cfg.set_starttime(Clock::StartOfDay(MondayOf(clock, season.firstWeek)));
    // The end is the Monday after the last week, so it equals the start of the following season.
    cfg.set_endtime(Clock::StartOfDay(MondayOf(clock, season.firstWeek + season.weeks)));
    if (const auto* row = Configs::ClanPVPSeason().Find(season.id)) cfg.set_settleseason(row->SettleSeason);
    md::ClanBattleSeasonData& data = *response.mutable_currentclanbattleseason();
    data.set_seasonid(season.id);
    // A standing enters the new cycle when its first war day there is settled. Until then it still
    // holds the old cycle's numbers, and zeros are shown instead.
    const bool sameCycle = standing.cycle == season.cycle;
    const auto count = [&](const std::map<int, int>& bySeason) {
        const auto found = bySeason.find(season.id);
        return sameCycle && found != bySeason.end() ? found->second : 0;
    };
    data.set_totalround(count(standing.roundsBySeason));
    data.set_totalwinround(count(standing.winsBySeason));
    const int stars = sameCycle ? standing.stars : 0;
    data.set_lvrankscore(stars);
    data.set_lvrankid(RankIdOf(stars));
    data.set_bestlvrankscore(sameCycle ? standing.best : 0);
    data.set_bestlvrankid(RankIdOf(data.bestlvrankscore()));
    response.set_isboughtcard(HasSeasonCard(player));
}

/// The card of the running season, once, for fire coins; season 0 names the running one.
void BuyCard(Player& player, const md::ClanBattleBuyCard& request, md::ClanBattleBuyCardRsp& response) {
    RequireGuild(player);
    const WarSeason season = SeasonOfWeek(player.GetClock().ThisWeek());
    Require(request.seasonid() == 0 || request.seasonid() == season.id, "该赛季已结束",
            Configs::ERROR_CODE_CLAN_BATTLE_SEASON_NOT_OPEN);
    // Checked before the payment, so a second request in the same season costs nothing.
    Require(!HasSeasonCard(player), "本赛季已购买");
    const auto& price = Found(Configs::GlobalBaseConfig().Find(kSeasonCardCfgId));
    player.Take(ToInt(EItemType::FireCoin), price.IntPara);
    player.State<WarSeasonCards>().bought.insert(SeasonKey(season));
    response.set_seasonid(season.id);
}

md::LeaderBoardItem BoardRow(World& world, const std::string& id, int place, int64_t score) {
    md::LeaderBoardItem row;
    row.set_index(place);
    *row.mutable_claninfo() = guild::ListedClan(world, id);
    // The guild's id takes the place of a player's uid, since the row stands for a guild.
    row.mutable_data()->set_uid(id);
    row.mutable_data()->set_score(score);
    return row;
}

/// Board 14: guilds by their stars of the season cycle (`IntParam` 0) or by the stars won this week (1).
void ClanBoard(Player& player, const md::GetLeaderBoardData& request, md::GetLeaderBoardDataRsp& response) {
    World& world = player.GetWorld();
    PageOf(request.paginate(), 0, kMaxBoardPageSize);
    const bool weekly = request.filterparam().intparam() == 1;
    const int64_t week = player.GetClock().ThisWeek();
    const int64_t cycle = SeasonOfWeek(week).cycle;
    std::vector<std::pair<std::string, int64_t>> ranked;
    for (const std::string& id : guild::GuildIds(world)) {
        const WarStanding& standing = StandingOf(world, id);
        // Guilds without a settled war day in the running cycle still hold older stars and stay
        // off the board.
        if (standing.cycle != cycle) continue;
        // The week's board lists every guild that fought in it; one that lost more than it won shows no stars won.
        const auto gained = standing.starsByWeek.find(week);
        // The iterator is read below only if the guild fought, so a guild without an entry for the
        // week is never looked up past the end.
        const bool fought = weekly ? gained != standing.starsByWeek.end() : !standing.roundsBySeason.empty();
        const int64_t score = weekly ? (fought ? std::max(gained->second, 0) : 0) : standing.stars;
        if (fought) ranked.emplace_back(id, score);
    }
    std::ranges::stable_sort(ranked, std::greater{}, &std::pair<std::string, int64_t>::second);
    const PageWindow window = PageOf(request.paginate(), std::ssize(ranked), kMaxBoardPageSize);
    for (int64_t i = window.first; i < window.end; ++i) {
        *response.add_list() = BoardRow(world, ranked[i].first, static_cast<int>(i) + 1, ranked[i].second);
    }
    response.set_lbtype(request.lbtype());
    const std::string& own = player.Role().clanid();
    if (own.empty()) return;
    // Searches the full ranking rather than the page, so the own guild's place is right whichever
    // page was asked for.
    const auto mine = std::ranges::find(ranked, own, &std::pair<std::string, int64_t>::first);
    const bool listed = mine != ranked.end();
    md::LeaderBoardItem& row = *response.mutable_myleaderboard();
    // A guild that is not on the board still gets a row, with place 0 and score 0.
    row = BoardRow(world, own, listed ? static_cast<int>(mine - ranked.begin()) + 1 : 0, listed ? mine->second : 0);
    *row.mutable_info() = BaseInfoOf(player);
}

}  // namespace

// Connects the client's commands to the handlers above; a new handler has no effect until it is
// registered here.
WK_STANDIN_FEATURE(GuildWar) {
    routes.Handle<md::CMD_GET_CLAN_BATTLE_SEASON_DATA>(SeasonData);
    routes.Handle<md::CMD_CLAN_BATTLE_BUY_CARD>(BuyCard);
    // The leaderboard command is registered by key, so this handler answers for the guild war
    // board type and not for the command as a whole.
    routes.HandleKey<md::CMD_GET_LEADER_BOARD_DATA>(md::LB_TYPE_RANK_CLAN_BATTLE, ClanBoard);
    // Players outside a guild do not see the war shop, and its level condition is checked at the
    // time of purchase.
    shop::Page(kWarShop, {.isVisible = [](Player& player) { return !player.Role().clanid().empty(); },
                          .checkBuy = CheckWarShopGoods});
    routes.Handle<md::CMD_GET_CLAN_BATTLE_ROUND_RECORD>(Records);
    routes.Handle<md::CMD_CHALLENGE_CLAN_BATTLE>(StartFight);
    routes.Handle<md::CMD_CHALLENGE_CLAN_BATTLE_RESULT>(EndFight);
    routes.Handle<md::CMD_GET_CLAN_BATTLE_INFO>(Info);
    routes.Handle<md::CMD_CLAN_BATTLE_IS_VIEW>(IsView);
    routes.Handle<md::CMD_CLAN_BATTLE_VIEW>(View);
    routes.Handle<md::CMD_GET_CLAN_BATTLE_MEMBER_INFO>(Members);
    routes.Handle<md::CMD_SET_ROUTINE>(Station);
    routes.Handle<md::CMD_CAPTAIN_SET_ROUTINE>(Exchange);
    routes.Handle<md::CMD_CAPTAIN_HIDE_MEMBER>(Hide);
    routes.Handle<md::CMD_BUY_CHALLENGE_TIMES>(BuyFights);
    routes.Handle<md::CMD_CHECK_DAY_SUMMARY>(DaySummary);
    routes.Handle<md::CMD_GET_DONATE_CLAN_BATTLE>(Donations);
    routes.Handle<md::CMD_DONATE_CLAN_BATTLE>(Donate);
}

}  // namespace wk::standin
