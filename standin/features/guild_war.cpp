// The guild war's week: Monday pairs the guilds, then three war days of two days each: preparation, then battle until
// 22:00 and the settlement. Each week a guild meets three others of its group, one a war day.

#include <algorithm>
#include <set>

#include "config/tables/clan_pvplv.h"
#include "proto/clan/ctl_clanbattle.pb.h"
#include "standin/feature.h"
#include "standin/features/guild.h"

namespace wk::standin {
namespace {

constexpr int64_t kDaysPerWeek = 7;
constexpr int kWarDays = 3;
constexpr int kRoutes = 3;
constexpr int kFightsPerWarDay = 3;
constexpr int64_t kBattleEndHour = 22;
constexpr int kSeasonWeeks = 4;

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
    me.set_uid(player.Uid());
    me.set_clanbattlefighttimes(kFightsPerWarDay);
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

}  // namespace

WK_STANDIN_FEATURE(GuildWar) {
    routes.Handle<md::CMD_GET_CLAN_BATTLE_INFO>(Info);
    routes.Handle<md::CMD_CLAN_BATTLE_IS_VIEW>(IsView);
    routes.Handle<md::CMD_CLAN_BATTLE_VIEW>(View);
}

}  // namespace wk::standin
