// The guild war's week: Monday pairs the guilds, then three war days of two days each: preparation, then battle until
// 22:00 and the settlement. Each week a guild meets three others of its group, one a war day.

#include <algorithm>
#include <set>

#include "config/tables/clan_pvplv.h"
#include "config/tables/monster.h"
#include "proto/clan/ctl_clanbattle.pb.h"
#include "standin/feature.h"
#include "standin/features/battles.h"
#include "standin/features/guild.h"

namespace wk::standin {
namespace {

constexpr int64_t kDaysPerWeek = 7;
constexpr int kWarDays = 3;
constexpr int kRoutes = 3;
constexpr int kFightsPerWarDay = 3;
constexpr int64_t kBattleEndHour = 22;
constexpr int kSeasonWeeks = 4;

/// A member's fights and best score on each war day of the week.
struct WarFights {
    std::map<int, int> fightsByWarDay;
    std::map<int, int> bestByWarDay;
    WK_STATE(WarFights, fightsByWarDay, bestByWarDay)
};

/// What a member has seen on each war day.
struct WarPagesSeen {
    std::map<int, std::set<int>> byWarDay;
    WK_STATE(WarPagesSeen, byWarDay)
};

struct WarDay {
    int weekday = 0;  ///< 0 on Monday.
    int number = 0;   ///< 1 to 3; 0 on Monday.
    int64_t adjust = 0;
    int64_t start = 0;
    int64_t end = 0;
};

WarDay WarDayOf(const Clock& clock) {
    WarDay day;
    // The next Monday is one to seven days ahead.
    day.weekday = static_cast<int>(clock.Today() - Clock::DayOf(clock.NextMonday()) + kDaysPerWeek);
    if (day.weekday == 0) return day;
    day.number = (day.weekday + 1) / 2;
    const int64_t firstDay = clock.Today() - (day.weekday % 2 == 1 ? 0 : 1);
    day.adjust = Clock::StartOfDay(firstDay);
    day.start = Clock::StartOfDay(firstDay + 1);
    day.end = day.start + kBattleEndHour * 3600;
    return day;
}

md::CLAN_BATTLE_TYPE PhaseOf(const WarDay& day, int64_t now) {
    if (day.number == 0) return md::CLAN_BATTLE_TYPE_MATCH;
    if (now < day.start) return md::CLAN_BATTLE_TYPE_ADJUST;
    return now < day.end ? md::CLAN_BATTLE_TYPE_BATTLE : md::CLAN_BATTLE_TYPE_SUMMARY;
}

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
    const uint32_t seed = Mix(own + std::to_string(world.GetClock().ThisWeek()));
    std::ranges::stable_sort(others, {}, [seed](const std::string& id) { return Mix(id) ^ seed; });
    others.resize(std::min<size_t>(others.size(), kWarDays));
    return others;
}

/// The routes of a guild on a war day; the day's scores are its members' best, steady for the day.
void FillRoutes(World& world, const std::string& id, int warDay,
                google::protobuf::RepeatedPtrField<md::Int32ClanBattleRoutineDataEntry>& routes) {
    for (int route = 1; route <= kRoutes; ++route) {
        md::Int32ClanBattleRoutineDataEntry& entry = *routes.Add();
        entry.set_key(route);
        md::ClanBattleRoutineData& data = *entry.mutable_value();
        data.set_clanbattleroutine(static_cast<md::CLAN_BATTLE_ROUTINE>(route));
        const std::string key = id + std::to_string(world.GetClock().ThisWeek()) + std::to_string(warDay * 10 + route);
        data.set_routineclanbattlescore(static_cast<int>(Mix(key) % 4000));
        data.set_routineclanbattleresult(md::CLAN_BATTLE_ROUTINE_RESULT_UNKNOWN);
    }
}

void Info(Player& player, const md::GetClanBattleInfo&, md::GetClanBattleInfoRsp& response) {
    World& world = player.GetWorld();
    const WarDay day = WarDayOf(player.GetClock());
    const auto mine = guild::ListedClanOf(player);
    response.set_isopen(mine.has_value());
    if (!mine) {
        response.set_showtext("请先加入公会");
        return;
    }
    response.set_clanbattletype(PhaseOf(day, player.Now()));
    response.set_curweeknum(static_cast<int>(player.GetClock().ThisWeek() % kSeasonWeeks) + 1);
    response.set_seasonweeknum(kSeasonWeeks);
    response.set_curdaynum(day.number);
    response.set_adjusttime(day.adjust);
    response.set_gamestarttime(day.start);
    response.set_gameendtime(day.end);
    *response.mutable_myclan() = *mine;
    md::ClanBattleMember& me = *response.mutable_clanbattlememberinfo();
    WarFights& fights = player.Weekly<WarFights>();
    me.set_uid(player.Uid());
    me.set_clanbattlefighttimes(std::max(0, kFightsPerWarDay - fights.fightsByWarDay[day.number]));
    me.set_memberclanbattlescore(fights.bestByWarDay[day.number]);
    if (day.number == 0) return;
    const std::vector<std::string> rivals = RivalsOf(world, mine->id());
    if (static_cast<int>(rivals.size()) >= day.number) {
        const std::string& enemy = rivals[static_cast<size_t>(day.number - 1)];
        *response.mutable_enemyclan() = guild::ListedClan(world, enemy);
        FillRoutes(world, enemy, day.number, *response.mutable_enemyclanbattleroutinemap());
    }
    FillRoutes(world, mine->id(), day.number, *response.mutable_myclanbattleroutinemap());
    for (const auto& difficulty : Configs::ClanPVPLV()) {
        if (difficulty.ClanPVPIDs.empty()) continue;
        md::Int32Int32Entry& map = *response.add_lvclanbattleidmap();
        map.set_key(difficulty.Id);
        map.set_value(difficulty.ClanPVPIDs[static_cast<size_t>(day.number - 1) % difficulty.ClanPVPIDs.size()]);
    }
}

/// Whether the page was seen this war day; a player without a guild has nothing to see.
bool IsSeen(Player& player, int page) {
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
    const int warDay = std::max(1, WarDayOf(player.GetClock()).number);
    return difficulty.ClanPVPIDs[static_cast<size_t>(warDay - 1) % difficulty.ClanPVPIDs.size()];
}

void StartFight(Player& player, const md::ChallengeClanBattle& request, md::ChallengeClanBattleRsp& response) {
    Require(guild::ListedClanOf(player).has_value(), "请先加入公会", Configs::ERROR_CODE_CLAN_PLAYER_NOT_IN_MEMBER);
    const auto& difficulty = Found(Configs::ClanPVPLV().Find(request.challengedifficulty()));
    int& fights = player.Weekly<WarFights>().fightsByWarDay[WarDayOf(player.GetClock()).number];
    Require(fights < kFightsPerWarDay, "今日挑战次数已用完", Configs::ERROR_CODE_CLAN_BATTLE_CHALLENGE_NOT_ENOUGH);
    ++fights;
    BeginBattle(player, BattleKind::GuildWar, difficulty.Id);
    response.set_challengedifficulty(difficulty.Id);
    response.set_challengeid(MapOfToday(player, difficulty));
    response.set_levelratio(difficulty.ScoreRatio);
    response.set_starttime(player.Now());
    *response.mutable_battlelinkdata() = LinkDataOf(player);
}

/// The score is the server's own: the kills times their monsters' war score and the difficulty's ratio.
void EndFight(Player& player, const md::ChallengeClanBattleResult& request, md::ChallengeClanBattleResultRsp&) {
    const auto& difficulty = Found(Configs::ClanPVPLV().Find(request.challengedifficulty()));
    KillCounts kills;
    for (const auto& byBuff : request.killdatamap()) kills.MergeFrom(byBuff.value().killdatamap());
    EndBattle(player, BattleKind::GuildWar, difficulty.Id, true, kills);
    double score = 0;
    for (const md::Int32Int32Entry& kill : kills) {
        const auto* monster = Configs::Monster().Find(kill.key());
        if (monster && kill.value() > 0) score += static_cast<double>(kill.value()) * monster->ClanPVPScore;
    }
    score *= difficulty.ScoreRatio;
    int& best = player.Weekly<WarFights>().bestByWarDay[WarDayOf(player.GetClock()).number];
    best = std::max(best, static_cast<int>(std::min(score, 2e9)));
}

}  // namespace

WK_STANDIN_FEATURE(GuildWar) {
    routes.Handle<md::CMD_CHALLENGE_CLAN_BATTLE>(StartFight);
    routes.Handle<md::CMD_CHALLENGE_CLAN_BATTLE_RESULT>(EndFight);
    routes.Handle<md::CMD_GET_CLAN_BATTLE_INFO>(Info);
    routes.Handle<md::CMD_CLAN_BATTLE_IS_VIEW>(IsView);
    routes.Handle<md::CMD_CLAN_BATTLE_VIEW>(View);
}

}  // namespace wk::standin
