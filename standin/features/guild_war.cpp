// The guild war's week: Monday pairs the guilds, then three war days of two days each: preparation, then battle until
// 22:00 and the settlement. Each week a guild meets three others of its group, one a war day.

#include <algorithm>
#include <set>

#include "config/tables/clan_pvp_buff.h"
#include "config/tables/clan_pvplv.h"
#include "config/tables/global_base_config.h"
#include "config/tables/monster.h"
#include "proto/clan/ctl_clanbattle.pb.h"
#include "standin/feature.h"
#include "standin/features/battles.h"
#include "standin/features/guild.h"
#include "standin/features/profile.h"

namespace wk::standin {
namespace {

constexpr int64_t kDaysPerWeek = 7;
constexpr int kWarDays = 3;
constexpr int kRoutes = 3;
constexpr int kFightsPerWarDay = 3;
constexpr int64_t kBattleEndHour = 22;
constexpr int kSeasonWeeks = 4;
constexpr int kMembersPerRoute = 25;
constexpr int kHiddenPerRoute = 3;
constexpr int kCoinDonationsPerWarDay = 3;
constexpr int kDiamondDonationsPerWarDay = 1;
/// The item and the rising prices of the extra challenges.
constexpr int kBuyChallengeCfgId = 625;
constexpr int kFirstBuffLevel = 1;

/// A member's fights, purchases, donations and best score on each war day of the week.
struct WarFights {
    std::map<int, int> fightsByWarDay;
    std::map<int, int> bestByWarDay;
    std::map<int, int> boughtByWarDay;
    std::map<int, int> coinDonationsByWarDay;
    std::map<int, int> diamondDonationsByWarDay;
    WK_STATE(WarFights, fightsByWarDay, bestByWarDay, boughtByWarDay, coinDonationsByWarDay, diamondDonationsByWarDay)
};

/// A guild's line-up and damage bonus on one war day.
struct WarGuildDay {
    std::map<std::string, int> routeByUid;
    std::set<std::string> hidden;
    int donateLevel = kFirstBuffLevel;
    int donateValue = 0;
    int excessValue = 0;
    WK_STATE(WarGuildDay, routeByUid, hidden, donateLevel, donateValue, excessValue)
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

WarGuildDay& GuildDayOf(World& world, const std::string& id, int warDay) {
    return world.Open<WarGuildDay>("*guild-war:" + id, world.GetClock().ThisWeek() * 10 + warDay);
}

int WarDayNumber(const Clock& clock) { return WarDayOf(clock).number; }

/// A member's route: the one picked, or for a seeded player its own steady pick; 0 when none.
int RouteOf(World& world, const WarGuildDay& lineUp, const std::string& uid) {
    const auto picked = lineUp.routeByUid.find(uid);
    if (picked != lineUp.routeByUid.end()) return picked->second;
    const Player* player = world.FindPlayer(uid);
    return player && player->IsSeeded() ? static_cast<int>(Mix(uid) % kRoutes) + 1 : 0;
}

/// A member's best score of the war day; seeded players fight by their power once the battle is on.
int BestScoreOf(World& world, const std::string& uid, int warDay) {
    Player* player = world.FindPlayer(uid);
    if (!player) return 0;
    if (!player->IsSeeded()) return player->Weekly<WarFights>().bestByWarDay[warDay];
    const WarDay today = WarDayOf(world.GetClock());
    if (warDay > today.number) return 0;
    if (warDay == today.number && PhaseOf(today, world.GetClock().Now()) < md::CLAN_BATTLE_TYPE_BATTLE) return 0;
    const uint32_t roll = Mix(uid + std::to_string(world.GetClock().ThisWeek() * 10 + warDay)) % 50;
    return static_cast<int>(player->Role().bestfightvalue() / 100) * static_cast<int>(50 + roll) / 10;
}

int RouteScore(World& world, const std::string& id, int warDay, int route) {
    const WarGuildDay& lineUp = GuildDayOf(world, id, warDay);
    int score = 0;
    for (const std::string& uid : guild::MemberUids(world, id)) {
        if (RouteOf(world, lineUp, uid) == route) score += BestScoreOf(world, uid, warDay);
    }
    return score;
}

md::CLAN_BATTLE_ROUTINE_RESULT RouteResult(int own, int enemy) {
    if (own == enemy) return md::CLAN_BATTLE_ROUTINE_RESULT_DRAW;
    return own > enemy ? md::CLAN_BATTLE_ROUTINE_RESULT_WIN : md::CLAN_BATTLE_ROUTINE_RESULT_LOSE;
}

/// The routes of a guild on a war day, scored by their members' best; decided once the day is settled.
void FillRoutes(World& world, const std::string& id, const std::string& enemy, int warDay,
                google::protobuf::RepeatedPtrField<md::Int32ClanBattleRoutineDataEntry>& routes) {
    const bool settled =
        PhaseOf(WarDayOf(world.GetClock()), world.GetClock().Now()) == md::CLAN_BATTLE_TYPE_SUMMARY && !enemy.empty();
    for (int route = 1; route <= kRoutes; ++route) {
        md::Int32ClanBattleRoutineDataEntry& entry = *routes.Add();
        entry.set_key(route);
        md::ClanBattleRoutineData& data = *entry.mutable_value();
        data.set_clanbattleroutine(static_cast<md::CLAN_BATTLE_ROUTINE>(route));
        const int score = RouteScore(world, id, warDay, route);
        data.set_routineclanbattlescore(score);
        if (settled) data.set_routineclanbattleresult(RouteResult(score, RouteScore(world, enemy, warDay, route)));
    }
}

const Configs::GlobalBaseConfigItem* BuyChallengePrices() {
    const auto* row = Configs::GlobalBaseConfig().Find(kBuyChallengeCfgId);
    return row && !row->IntArrayPara.empty() ? row : nullptr;
}

int PurchasesLeft(Player& player, int warDay) {
    const auto* prices = BuyChallengePrices();
    const int total = prices ? static_cast<int>(prices->IntArrayPara.size()) : 0;
    return std::max(0, total - player.Weekly<WarFights>().boughtByWarDay[warDay]);
}

int FightsLeft(Player& player, int warDay) {
    WarFights& fights = player.Weekly<WarFights>();
    return std::max(0, kFightsPerWarDay + fights.boughtByWarDay[warDay] - fights.fightsByWarDay[warDay]);
}

/// A member's war record as its guild sees it.
md::ClanBattleMember MemberRecord(World& world, const WarGuildDay& lineUp, const std::string& uid, int warDay) {
    md::ClanBattleMember member;
    member.set_uid(uid);
    member.set_clanbattleroutine(static_cast<md::CLAN_BATTLE_ROUTINE>(RouteOf(world, lineUp, uid)));
    member.set_ishide(lineUp.hidden.contains(uid));
    member.set_memberclanbattlescore(BestScoreOf(world, uid, warDay));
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

md::ClanBattleMember OwnRecord(Player& player) {
    const int warDay = WarDayNumber(player.GetClock());
    return MemberRecord(player.GetWorld(), GuildDayOf(player.GetWorld(), player.Role().clanid(), warDay), player.Uid(),
                        warDay);
}

/// The enemy this war day; empty on Monday or without one.
std::string EnemyOf(World& world, const std::string& own, int warDay) {
    if (warDay == 0) return {};
    const std::vector<std::string> rivals = RivalsOf(world, own);
    return static_cast<int>(rivals.size()) >= warDay ? rivals[static_cast<size_t>(warDay - 1)] : std::string();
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
    *response.mutable_clanbattlememberinfo() = OwnRecord(player);
    if (day.number == 0) return;
    const std::string enemy = EnemyOf(world, mine->id(), day.number);
    if (!enemy.empty()) {
        *response.mutable_enemyclan() = guild::ListedClan(world, enemy);
        FillRoutes(world, enemy, mine->id(), day.number, *response.mutable_enemyclanbattleroutinemap());
    }
    FillRoutes(world, mine->id(), enemy, day.number, *response.mutable_myclanbattleroutinemap());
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

/// The player's guild id; refuses a player outside a guild.
const std::string& RequireGuild(Player& player) {
    Require(guild::ListedClanOf(player).has_value(), "请先加入公会", Configs::ERROR_CODE_CLAN_PLAYER_NOT_IN_MEMBER);
    return player.Role().clanid();
}

void RequirePhase(Player& player, md::CLAN_BATTLE_TYPE phase, const char* text) {
    Require(PhaseOf(WarDayOf(player.GetClock()), player.Now()) == phase, text);
}

void RequireCaptain(Player& player, const std::string& id) {
    Require(guild::ListedClan(player.GetWorld(), id).captainuid() == player.Uid(), "只有会长可以调整",
            Configs::ERROR_CODE_CLAN_NO_AUTHORITY);
}

void RequireRoute(int route) { Require(route >= 1 && route <= kRoutes, "线路不存在"); }

void StartFight(Player& player, const md::ChallengeClanBattle& request, md::ChallengeClanBattleRsp& response) {
    const std::string& id = RequireGuild(player);
    const auto& difficulty = Found(Configs::ClanPVPLV().Find(request.challengedifficulty()));
    const int warDay = WarDayNumber(player.GetClock());
    Require(FightsLeft(player, warDay) > 0, "今日挑战次数已用完", Configs::ERROR_CODE_CLAN_BATTLE_CHALLENGE_NOT_ENOUGH);
    ++player.Weekly<WarFights>().fightsByWarDay[warDay];
    BeginBattle(player, BattleKind::GuildWar, difficulty.Id);
    response.set_challengedifficulty(difficulty.Id);
    response.set_challengeid(MapOfToday(player, difficulty));
    response.set_levelratio(difficulty.ScoreRatio);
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
    const std::string id = request.isenemyclan() ? EnemyOf(world, own, warDay) : own;
    response.set_clanbattleroutine(request.clanbattleroutine());
    response.set_isenemyclan(request.isenemyclan());
    *response.mutable_clanbattlememberinfo() = OwnRecord(player);
    if (id.empty()) return;
    response.set_clanbattleroutinescore(RouteScore(world, id, warDay, route));
    const WarGuildDay& lineUp = GuildDayOf(world, id, warDay);
    const bool masked =
        request.isenemyclan() && PhaseOf(WarDayOf(player.GetClock()), player.Now()) <= md::CLAN_BATTLE_TYPE_ADJUST;
    const int pageSize = std::clamp(request.paginate().pagesize(), 1, kMembersPerRoute);
    const int skip = (std::max(1, request.paginate().page()) - 1) * pageSize;
    int index = 0;
    for (const std::string& uid : guild::MemberUids(world, id)) {
        if (RouteOf(world, lineUp, uid) != route || index++ < skip) continue;
        if (response.memberlist_size() + response.hidememberlist_size() >= pageSize) break;
        const bool hidden = lineUp.hidden.contains(uid);
        md::ClanBattleMember& member = hidden ? *response.add_hidememberlist() : *response.add_memberlist();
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
        if (route != 0) lineUp.routeByUid[uid] = route;
    }
    return lineUp;
}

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
    if (RouteOf(world, lineUp, player.Uid()) != route) {
        Require(MembersOn(world, lineUp, id, route) < kMembersPerRoute, "该线路驻守人数已满");
        lineUp.routeByUid[player.Uid()] = route;
        lineUp.hidden.erase(player.Uid());
    }
    *response.mutable_clanbattlememberinfo() = OwnRecord(player);
}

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
    for (auto& [uid, route] : PinnedLineUp(world, id, WarDayNumber(player.GetClock())).routeByUid) {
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
    Require(RouteOf(world, lineUp, request.uid()) == route && route != 0, "该成员不在此线路");
    if (request.ishide() && !lineUp.hidden.contains(request.uid())) {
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
    Require(prices != nullptr && PurchasesLeft(player, warDay) > 0, "可购买次数已达上限");
    int& bought = player.Weekly<WarFights>().boughtByWarDay[warDay];
    player.Take(prices->IntPara, prices->IntArrayPara[static_cast<size_t>(bought)]);
    ++bought;
    *response.mutable_clanbattlememberinfo() = OwnRecord(player);
}

void DaySummary(Player&, const md::CheckDaySummary&, md::CheckDaySummaryRsp&) {}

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
    Require(Configs::ClanPVPBuff().Find(day.donateLevel + 1) != nullptr, "增幅已达最高等级");
    const bool diamond = request.donatetype() == md::DONATE_CLAN_BATTLE_TYPE_DIAMOND;
    Require(diamond || request.donatetype() == md::DONATE_CLAN_BATTLE_TYPE_COIN, "捐赠方式不存在");
    WarFights& fights = player.Weekly<WarFights>();
    int& done = diamond ? fights.diamondDonationsByWarDay[warDay] : fights.coinDonationsByWarDay[warDay];
    Require(done < (diamond ? kDiamondDonationsPerWarDay : kCoinDonationsPerWarDay), "今日捐赠次数已用完");
    player.Take(diamond ? items::kDiamond : items::kCoin, diamond ? level.DiamondVal : level.GoldVal);
    ++done;
    const int gained = diamond ? level.DiamondExp : level.GoldExp;
    day.donateValue += gained;
    day.excessValue += gained;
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
    for (const auto& byBuff : request.killdatamap()) kills.MergeFrom(byBuff.value().killdatamap());
    EndBattle(player, BattleKind::GuildWar, difficulty.Id, true, kills);
    double score = 0;
    for (const md::Int32Int32Entry& kill : kills) {
        const auto* monster = Configs::Monster().Find(kill.key());
        if (monster && kill.value() > 0) score += static_cast<double>(kill.value()) * monster->ClanPVPScore;
    }
    score *= difficulty.ScoreRatio;
    int& best = player.Weekly<WarFights>().bestByWarDay[WarDayNumber(player.GetClock())];
    best = std::max(best, static_cast<int>(std::min(score, 2e9)));
}

/// Routes won by each side of a match on a war day.
std::pair<int, int> RoutesWon(World& world, const std::string& first, const std::string& second, int warDay) {
    std::pair<int, int> won;
    for (int route = 1; route <= kRoutes; ++route) {
        const int a = RouteScore(world, first, warDay, route);
        const int b = RouteScore(world, second, warDay, route);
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
            if (day > today.number) continue;
            const auto [won1, won2] = RoutesWon(world, first, second, day);
            record.set_clan1result(won1);
            record.set_clan2result(won2);
        }
    }
}

}  // namespace

WK_STANDIN_FEATURE(GuildWar) {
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
