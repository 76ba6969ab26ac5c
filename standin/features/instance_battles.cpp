// The battles of the backpack mode and the trial dungeons: the trials' data, tickets, stars, sweeps and adverts,
// and the ruins' daily gift and the floors that the lifelong card ends.

#include "standin/features/instance_battles.h"

#include <optional>
#include <vector>

#include "config/enums/item_type.h"
#include "config/enums/task_behavior.h"
#include "config/tables/backpack_mode.h"
#include "config/tables/battle_pass_type.h"
#include "config/tables/collection_dungeon_config.h"
#include "config/tables/gold_dungeon_config.h"
#include "config/tables/hero_dungeon_config.h"
#include "config/tables/instance_base_config.h"
#include "config/tables/ruins_dungeon_config.h"
#include "config/tables/weapon_dungeon_config.h"
#include "engine/base/ordered_map.h"
#include "proto/commerce/ctl_battlepass.pb.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/map.h"
#include "standin/features/ads.h"
#include "standin/features/backpack.h"
#include "standin/features/battle_passes.h"
#include "standin/features/battles.h"
#include "standin/features/leaderboards.h"

namespace wk::standin {
namespace {

/// A ticket comes back every two hours, up to the trial's limit.
constexpr int64_t kTicketPeriod = 2 * kSecondsPerHour;
constexpr int kAdvertsPerDay = 3;
constexpr int kMostStars = 3;
/// The passes of the ruins are the pass types of this entrance.
constexpr int kRuinsPassEntrance = 6;

struct LevelRecord {
    int stars = 0;
    int sweeps = 0;
    int64_t firstClear = 0;
    WK_STATE_PART(LevelRecord, stars, sweeps, firstClear)
};

struct InstanceProgress {
    std::map<int, int> highestWon;  ///< By instance type.
    std::map<int, std::map<int, LevelRecord>> levels;
    /// When the last ticket came back, by instance type.
    std::map<int, int64_t> ticketClock;
    WK_STATE(InstanceProgress, highestWon, levels, ticketClock)
};

/// The floor that the lifelong card ended last, whose rewards an advert pays once more.
struct RuinsCardSkip {
    int floor = 0;
    std::vector<std::vector<int>> rewards;
    WK_STATE(RuinsCardSkip, floor, rewards)
};

/// Whether today's ruins gift has been taken, and the floor that sized it.
struct RuinsDailyGift {
    bool claimed = false;
    int floor = -1;
    WK_STATE(RuinsDailyGift, claimed, floor)
};

struct InstanceAdverts {
    std::map<int, int> watched;
    WK_STATE(InstanceAdverts, watched)
};

struct Terms {
    BattleKind kind;
    Configs::Array<int> cost;
    ItemRows forFirstWin;
    ItemRows forLaterWins;
    /// The chests of one, two and three stars.
    std::vector<Configs::Array<int>> starChests;
    ItemRows forSweep;
    /// For a trial rated by its kills, the [low, high] of kills for no star, one, two and three.
    Configs::Array<Configs::Array<int>> starsByKills;
    /// For a trial rated by its boss's health, the boss whose death alone gives three stars.
    int bossOfThreeStars = 0;
};

template <class Row>
Terms TrialTerms(BattleKind kind, const Row& row) {
    Terms terms{kind, row.Consumption, row.FirstReward};
    if constexpr (requires { row.RewardInfo; }) terms.forLaterWins = row.RewardInfo;
    if constexpr (requires { row.CompleteFirstReward; }) {
        for (const auto* chest : {&row.CompleteFirstReward, &row.CompleteSecondReward, &row.CompleteThirdthReward}) {
            if (chest->size() >= 2) terms.starChests.push_back(*chest);
        }
    }
    if constexpr (requires { row.SweepReward; }) {
        terms.forSweep = row.SweepReward;
    } else if constexpr (requires { row.SweepRewards; }) {
        terms.forSweep = row.SweepRewards;
    } else if constexpr (requires { row.RewardInfo; }) {
        terms.forSweep = row.RewardInfo;
    } else {
        // A trial without sweep rewards sweeps its three star chests.
        terms.forSweep.assign(terms.starChests.begin(), terms.starChests.end());
    }
    if (terms.forLaterWins.empty()) terms.forLaterWins = terms.forSweep;
    return terms;
}

Terms TermsOf(md::InstanceType type, int level) {
    switch (type) {
        case md::InstanceTypeCoin:
            return TrialTerms(BattleKind::GoldRush, Found(Configs::GoldDungeonConfig().Find(level)));
        case md::InstanceTypeHero: {
            const auto& row = Found(Configs::HeroDungeonConfig().Find(level));
            Terms terms = TrialTerms(BattleKind::HeroTrial, row);
            if (!row.BossConfig.empty()) terms.bossOfThreeStars = row.BossConfig[0].ValueOr(1, 0);
            return terms;
        }
        case md::InstanceTypeWeapon: {
            const auto& row = Found(Configs::WeaponDungeonConfig().Find(level));
            Terms terms = TrialTerms(BattleKind::WeaponTrial, row);
            terms.starsByKills = row.StarCondition;
            return terms;
        }
        case md::InstanceTypeCollectSystem:
            return TrialTerms(BattleKind::CollectionTrial, Found(Configs::CollectionDungeonConfig().Find(level)));
        case md::InstanceTypeBackpack: {
            // The tables price no entry; a level pays its reward when it is first won in a run, and a later win
            // nothing.
            const auto& row = Found(Configs::BackpackMode().Find(level));
            return {BattleKind::Bag, {}, row.VictoryReward, {}};
        }
        case md::InstanceTypeRuinsSystem: {
            const auto& row = Found(Configs::RuinsDungeonConfig().Find(level));
            return {BattleKind::Ruins, row.Consumption, row.CompleteReward, row.DaliyRewards};
        }
        default: Refuse("副本类型不正确");
    }
}

/// The trial's ticket, by the client's rule.
int TicketOf(md::InstanceType type) {
    switch (type) {
        case md::InstanceTypeHero: return ToInt(EItemType::HeroTrailTicket);
        case md::InstanceTypeWeapon: return ToInt(EItemType::WeaponTrailTicket);
        case md::InstanceTypeCollectSystem: return ToInt(EItemType::CollectionTrailTicket);
        case md::InstanceTypeRuinsSystem: return ToInt(EItemType::Compass);
        default: return ToInt(EItemType::GoldRushTicket);
    }
}

int TicketLimitOf(md::InstanceType type) {
    const auto* row = Configs::InstanceBaseConfig().Find(type);
    return row ? row->TicketLimit : 0;
}

int MaxLevelOf(md::InstanceType type) {
    const auto largest = [](const auto& table) {
        int level = 0;
        for (const auto& row : table) level = std::max(level, row.GetIndex());
        return level;
    };
    switch (type) {
        case md::InstanceTypeCoin: return largest(Configs::GoldDungeonConfig());
        case md::InstanceTypeHero: return largest(Configs::HeroDungeonConfig());
        case md::InstanceTypeWeapon: return largest(Configs::WeaponDungeonConfig());
        case md::InstanceTypeCollectSystem: return largest(Configs::CollectionDungeonConfig());
        case md::InstanceTypeRuinsSystem: return largest(Configs::RuinsDungeonConfig());
        default: return 0;
    }
}

/// Brings back the tickets that have come due since the last look; the time of the next one, or 0 at the limit.
/// A player's first look finds a full set.
int64_t RegenerateTickets(Player& player, md::InstanceType type) {
    const int item = TicketOf(type);
    const int limit = TicketLimitOf(type);
    int64_t& clock = player.State<InstanceProgress>().ticketClock[type];
    const int64_t now = player.Now();
    if (clock == 0 && player.Count(item) < limit) player.Grant(item, limit - player.Count(item));
    if (player.Count(item) >= limit) {
        clock = now;
        return 0;
    }
    const int64_t due = (now - clock) / kTicketPeriod;
    const int add = static_cast<int>(std::min<int64_t>(due, limit - player.Count(item)));
    if (add > 0) player.Grant(item, add);
    clock += due * kTicketPeriod;
    return player.Count(item) >= limit ? 0 : clock + kTicketPeriod;
}

void PutPreview(md::PreviewRewardList& list, md::PreviewRewardType type, const ItemRows& rows) {
    md::PreviewReward& reward = *list.add_previewrewardlistdata();
    reward.set_rewardtype(type);
    for (const auto& row : rows) {
        md::Reward& item = *reward.add_rewardlist();
        item.set_itemid(row[0]);
        item.set_quantity(row.ValueOr(1, 0));
    }
}

md::GameDataCoin TrialData(Player& player, md::InstanceType type, int function) {
    InstanceProgress& progress = player.State<InstanceProgress>();
    md::GameDataCoin data;
    data.set_id(function);
    data.set_gametype(type);
    // Told by the trial's own function, whichever the request names.
    data.set_isopen(IsModeOpen(player, TermsOf(type, 1).kind));
    data.set_level(progress.highestWon[type]);
    data.set_curlevel(std::min(progress.highestWon[type] + 1, MaxLevelOf(type)));
    data.set_nexttickettime(RegenerateTickets(player, type));
    data.set_ticketlimit(TicketLimitOf(type));
    data.set_canuseadcount(kAdvertsPerDay - player.Daily<InstanceAdverts>().watched[type]);
    for (const auto& [level, record] : progress.levels[type]) {
        md::CoinLevelData& entry = *MapEntry(data.mutable_coinleveldatamap(), level).mutable_value();
        entry.set_battlestar(static_cast<md::BATTLE_RESULT>(record.stars));
        entry.set_hadsweeptimes(record.sweeps);
        entry.set_firstfinishtime(record.firstClear);
    }
    for (int level = 1; level <= MaxLevelOf(type); ++level) {
        const Terms terms = TermsOf(type, level);
        md::PreviewRewardList& list = *MapEntry(data.mutable_previewrewardmap(), level).mutable_value();
        PutPreview(list, md::PreviewRewardTypeFirst, terms.forFirstWin);
        for (size_t star = 0; star < terms.starChests.size(); ++star) {
            PutPreview(list, static_cast<md::PreviewRewardType>(md::PreviewRewardTypeCompleteFirst + star),
                       ItemRows{terms.starChests[star]});
        }
        PutPreview(list, md::PreviewRewardTypeSweep, terms.forSweep);
    }
    return data;
}

void GetData(Player& player, const md::GetInstanceData& request, md::GetInstanceDataRsp& response) {
    const md::InstanceType type = request.gametype();
    response.set_id(request.id());
    response.set_gametype(type);
    if (type == md::InstanceTypeBackpack) {
        return response.set_gamedata(backpack::ModeRecord(player, request.id()).SerializeAsString());
    }
    Require(MaxLevelOf(type) > 0, "副本类型不正确");
    response.set_gamedata(TrialData(player, type, request.id()).SerializeAsString());
}

/// The bag's progress starts again with each run of the mode.
int HighestWon(Player& player, md::InstanceType type) {
    if (type == md::InstanceTypeBackpack) return backpack::HighestLevelWon(player);
    return player.State<InstanceProgress>().highestWon[type];
}

void Start(Player& player, const md::ChallengeInstance& request, md::ChallengeInstanceRsp& response) {
    const Terms terms = TermsOf(request.gametype(), request.level());
    RequireModeOpen(player, terms.kind);
    Require(request.level() <= HighestWon(player, request.gametype()) + 1, "请先通关前面的关卡",
            Configs::ERROR_CODE_BATTLE_LEVEL_START_MUST_FINISH_PRELEVEL);
    if (TicketLimitOf(request.gametype()) > 0) RegenerateTickets(player, request.gametype());
    PayEntryCost(player, terms.cost);
    BeginBattle(player, terms.kind, request.level());
    player.Publish(Did{Configs::TASK_BEHAVIOR_CHALLENGE_INSTANCE, 1, request.gametype()});
    response.set_id(request.id());
    response.set_gametype(request.gametype());
    response.set_level(request.level());
    *response.mutable_battlelinkdata() = LinkDataOf(player);
}

/// The stars that a trial rated by its kills gives them: the first band (low, high] that holds them.
int StarsOfKills(const Terms& terms, int killed) {
    for (int star = 0; star < terms.starsByKills.Count(); ++star) {
        const auto& band = terms.starsByKills[star];
        if (band.ValueOr(0, 0) < killed && killed <= band.ValueOr(1, 0)) return star;
    }
    return 0;
}

bool HasKilled(const md::UpdateInstanceResult& request, int monster) {
    return std::ranges::any_of(request.killmonsternummap(),
                               [monster](const auto& kill) { return kill.key() == monster && kill.value() > 0; });
}

/// A win's stars, clamped to those that a trial has; one rated by its kills has no more than they give, and one rated
/// by its boss's health three only with its boss killed.
int StarsOfWin(const Terms& terms, const md::UpdateInstanceResult& request, int killed) {
    const int stars = std::clamp<int>(request.battleresult(), 1, kMostStars);
    if (!terms.starsByKills.empty()) Require(stars <= StarsOfKills(terms, killed), "战斗结果不正确");
    if (terms.bossOfThreeStars != 0 && stars == kMostStars)
        Require(HasKilled(request, terms.bossOfThreeStars), "战斗结果不正确");
    return stars;
}

/// A first clear pays its reward and every star chest reached; a better try later pays the chests it adds.
ItemRows RewardsOfWin(const Terms& terms, bool isFirst, int oldStars, int stars) {
    ItemRows rewards = isFirst ? terms.forFirstWin : terms.forLaterWins;
    for (int star = oldStars; star < std::min<int>(stars, static_cast<int>(terms.starChests.size())); ++star) {
        rewards.push_back(terms.starChests[star]);
    }
    return rewards;
}

/// A floor climbed for the first time counts for the ruin tasks and for every pass of the ruins.
void CountFloorClimbed(Player& player, int floor) {
    player.Publish(Did{Configs::TASK_BEHAVIOR_RUINS_LEVEL_DONE, 1, floor});
    for (const auto& pass : Configs::BattlePassType()) {
        if (pass.EntranceID == kRuinsPassEntrance) AddPassProgress(player, pass.BattlePassType, 1);
    }
}

/// Counts a won level: the highest reached, its stars and first clear. Pays what the win earns.
ItemRows RecordWin(Player& player, md::InstanceType type, int level, int stars) {
    const Terms terms = TermsOf(type, level);
    InstanceProgress& progress = player.State<InstanceProgress>();
    int& highestWon = progress.highestWon[type];
    const bool isFirst = level > highestWon;
    highestWon = std::max(highestWon, level);
    LevelRecord& record = progress.levels[type][level];
    const ItemRows rewards = RewardsOfWin(terms, isFirst, record.stars, stars);
    record.stars = std::max(record.stars, stars);
    if (record.firstClear == 0) record.firstClear = player.Now();
    if (isFirst && type == md::InstanceTypeRuinsSystem) CountFloorClimbed(player, level);
    if (type == md::InstanceTypeCollectSystem) AddPassProgress(player, md::BATTLE_PASS_TYPE_COLLECT_SYSTEM, 1);
    return rewards;
}

void End(Player& player, const md::UpdateInstanceResult& request, md::UpdateInstanceResultRsp& response) {
    const md::InstanceType type = request.gametype();
    const Terms terms = TermsOf(type, request.level());
    const bool won = request.battleoutcome() == md::BATTLE_OUTCOME_VICTORY;
    const EndedBattle battle = EndBattle(player, terms.kind, request.level(), won, request.killmonsternummap());
    if (type == md::InstanceTypeBackpack) {
        if (backpack::RecordResult(player, request.level(), request))
            *response.mutable_rewardlist() = player.Grant(terms.forFirstWin);
        return;
    }
    if (!won) return;

    const int stars = StarsOfWin(terms, request, battle.killed);
    const ItemRows rewards = RecordWin(player, type, request.level(), stars);
    *response.mutable_rewardlist() = player.Grant(rewards);
    if (terms.kind == BattleKind::Ruins) OfferAdBonus(player, md::BATTLE_LEVEL_TYPE_RUINS, request.level(), rewards);
}

/// The asker's record of a level it has won; none for any other level, nor for a trial it never played.
LevelRecord* WonLevel(Player& player, md::InstanceType type, int level) {
    auto* levels = FindValue(player.State<InstanceProgress>().levels, static_cast<int>(type));
    LevelRecord* record = levels ? FindValue(*levels, level) : nullptr;
    return record && record->stars >= 1 ? record : nullptr;
}

void Sweep(Player& player, const md::SweepInstance& request, md::SweepInstanceRsp& response) {
    const md::InstanceType type = request.gametype();
    // Asked before the tables: a level before the first, or past the last, is as unwon as any other.
    LevelRecord* record = WonLevel(player, type, request.level());
    Require(record != nullptr, "请先通关该关卡");
    const Terms terms = TermsOf(type, request.level());
    RequireModeOpen(player, terms.kind);
    Require(!terms.forSweep.empty(), "该关卡无法扫荡");
    RegenerateTickets(player, type);
    PayEntryCost(player, terms.cost);
    ++record->sweeps;
    if (type == md::InstanceTypeCollectSystem) AddPassProgress(player, md::BATTLE_PASS_TYPE_COLLECT_SYSTEM, 1);
    *response.mutable_rewardlist() = player.Grant(terms.forSweep);
    response.set_nexttickettime(RegenerateTickets(player, type));
}

void WatchAd(Player& player, const md::InstanceWatchAd& request, md::InstanceWatchAdRsp& response) {
    const md::InstanceType type = request.gametype();
    // Each trial has its own adverts a day; a type that is none would be a fresh allowance of tickets.
    Require(MaxLevelOf(type) > 0, "副本类型不正确");
    RequireModeOpen(player, TermsOf(type, 1).kind);
    int& watched = player.Daily<InstanceAdverts>().watched[type];
    Require(watched < kAdvertsPerDay, "今日观看次数已用完");
    ++watched;
    ads::Watched(player);
    player.Grant(TicketOf(type), 1);
    response.set_gametype(type);
    response.set_canuseadcount(kAdvertsPerDay - watched);
}

int HighestFloor(Player& player) { return player.State<InstanceProgress>().highestWon[md::InstanceTypeRuinsSystem]; }

/// Today's gift is sized by the highest floor at the first look of the day; before the first floor there is none, and
/// the day's gift is sized again at each look until a floor is passed.
md::DailyGiftData DailyGiftOf(Player& player) {
    RuinsDailyGift& gift = player.Daily<RuinsDailyGift>();
    if (gift.floor < 1) gift.floor = HighestFloor(player);
    const auto* row = Configs::RuinsDungeonConfig().Find(gift.floor);
    md::DailyGiftData data;
    // A day without a gift has nothing left to take, so the client offers no claim.
    data.set_isrewarddailygift(gift.claimed || !row);
    data.set_lastdaylv(gift.floor);
    data.set_dailygiftrefreshtime(player.GetClock().NextMidnight());
    if (row) *data.mutable_rewardlist() = ToRewards(row->DaliyRewards);
    return data;
}

void RequireRuins(md::InstanceType type) { Require(type == md::InstanceTypeRuinsSystem, "副本类型不正确"); }

void GetDailyGift(Player& player, const md::GetDailyGiftData& request, md::GetDailyGiftDataRsp& response) {
    RequireRuins(request.gametype());
    *response.mutable_giftdata() = DailyGiftOf(player);
}

void TakeDailyGift(Player& player, const md::GetDailyGiftReward& request, md::GetDailyGiftRewardRsp& response) {
    RequireRuins(request.gametype());
    md::DailyGiftData data = DailyGiftOf(player);
    RuinsDailyGift& gift = player.Daily<RuinsDailyGift>();
    Require(!gift.claimed, "今日奖励已领取");
    Require(data.rewardlist_size() > 0, "通关第1层废墟后可领取每日奖励");
    const auto& row = Found(Configs::RuinsDungeonConfig().Find(gift.floor));
    gift.claimed = true;
    *data.mutable_rewardlist() = player.Grant(row.DaliyRewards);
    data.set_isrewarddailygift(true);
    data.set_dailygiftrewardtime(player.Now());
    *response.mutable_giftdata() = data;
}

/// The highest floor and when it was first cleared, kept for ever, so of period 0.
std::optional<ScoreIndex::Scored> RuinsReachedOf(int floor, int64_t when) {
    if (floor < 1) return std::nullopt;
    return ScoreIndex::Scored{.score = floor, .since = when};
}

std::optional<ScoreIndex::Scored> StoredRuinsReached(const InstanceProgress& progress, int64_t) {
    const int floor = ValueOr(progress.highestWon, md::InstanceTypeRuinsSystem);
    const auto* levels = FindValue(progress.levels, md::InstanceTypeRuinsSystem);
    const LevelRecord* record = levels ? FindValue(*levels, floor) : nullptr;
    return RuinsReachedOf(floor, record ? record->firstClear : 0);
}

std::optional<ScoreIndex::Scored> LiveRuinsReached(Player& player) {
    const int floor = trials::RuinsFloor(player);
    return RuinsReachedOf(floor,
                          player.IsSeeded() ? 0 : trials::FirstClearTime(player, md::InstanceTypeRuinsSystem, floor));
}

/// The highest floor; of two on the same floor, the one who reached it first stands higher. Everyone's is kept as
/// they climb, so that no request opens every player to rank them.
std::vector<leaderboards::Standing> RuinsStandings(Player& asker, const md::LBFilterParam&) {
    const ScoreIndex& climbers = asker.GetWorld().Scores<InstanceProgress>(StoredRuinsReached);
    return leaderboards::StandingsOf(asker, climbers, {}, LiveRuinsReached);
}

/// Settled weekly.
leaderboards::Board RuinsBoard() {
    return {.standings = RuinsStandings,
            .summaryTime = [](Player& asker, const md::LBFilterParam&) { return asker.GetClock().NextMonday(); }};
}

}  // namespace

bool trials::IsRuinsCardSkipAllowed(Player& player, int floor) {
    const auto* row = Configs::RuinsDungeonConfig().Find(floor);
    return row && floor == HighestFloor(player) + 1 && player.Role().bestfightvalue() >= row->RecommendPowerDesc;
}

void trials::RequireRuinsTickets(Player& player, int floor) {
    const auto* row = Configs::RuinsDungeonConfig().Find(floor);
    if (!row) return;
    RegenerateTickets(player, md::InstanceTypeRuinsSystem);
    RequireEntryCost(player, row->Consumption);
}

Rewards trials::SkipRuinsFloor(Player& player, int floor, bool isAdvert) {
    RuinsCardSkip& last = player.State<RuinsCardSkip>();
    if (isAdvert) {
        Require(last.floor == floor && !last.rewards.empty(), "该层奖励已领取");
        ads::Watched(player);
        Rewards again;
        for (const std::vector<int>& reward : std::exchange(last.rewards, {})) {
            *again.Add() = player.Grant(reward.at(0), reward.at(1));
        }
        last.floor = 0;
        return again;
    }
    RequireModeOpen(player, BattleKind::Ruins);
    Require(IsRuinsCardSkipAllowed(player, floor), "战力不足，无法直接通关");
    const auto& row = Found(Configs::RuinsDungeonConfig().Find(floor));
    RegenerateTickets(player, md::InstanceTypeRuinsSystem);
    PayEntryCost(player, row.Consumption);
    const ItemRows rewards = RecordWin(player, md::InstanceTypeRuinsSystem, floor, kMostStars);
    last = {floor, {rewards.begin(), rewards.end()}};
    return player.Grant(rewards);
}

int trials::RuinsFloor(Player& player) {
    if (!player.IsSeeded()) return HighestFloor(player);
    return std::min(player.Role().battlelevel() * 2 / 3, MaxLevelOf(md::InstanceTypeRuinsSystem));
}

int64_t trials::FirstClearTime(Player& player, md::InstanceType type, int level) {
    const LevelRecord* record = FindValue(player.State<InstanceProgress>().levels[type], level);
    return record ? record->firstClear : 0;
}

void trials::RecordWins(Player& player, md::InstanceType type, int level, int stars) {
    InstanceProgress& progress = player.State<InstanceProgress>();
    progress.highestWon[type] = std::max(progress.highestWon[type], level);
    for (int each = 1; each <= level; ++each) {
        LevelRecord& record = progress.levels[type][each];
        record.stars = std::max(record.stars, stars);
        if (record.firstClear != 0) continue;
        record.firstClear = player.Now();
        if (type == md::InstanceTypeRuinsSystem) CountFloorClimbed(player, each);
    }
}

void trials::SpendAllTickets(Player& player, md::InstanceType type) {
    player.Take(TicketOf(type), player.Count(TicketOf(type)));
    player.State<InstanceProgress>().ticketClock[type] = player.Now();
}

void trials::FillAllTickets(Player& player) {
    for (const auto& row : Configs::InstanceBaseConfig()) {
        player.Item(TicketOf(static_cast<md::InstanceType>(row.InstanceType))).set_num(row.TicketLimit);
    }
}

WK_STANDIN_FEATURE(InstanceBattles) {
    routes.Handle<md::CMD_GET_INSTANCE_DATA>(GetData);
    routes.Handle<md::CMD_CHALLENGE_INSTANCE>(Start);
    routes.Handle<md::CMD_UPDATE_INSTANCE_RESULT>(End);
    routes.Handle<md::CMD_SWEEP_INSTANCE>(Sweep);
    routes.Handle<md::CMD_INSTANCE_WATCH_AD>(WatchAd);
    routes.Handle<md::CMD_GET_DAILY_GIFT_DATA>(GetDailyGift);
    routes.Handle<md::CMD_GET_DAILY_GIFT_REWARD>(TakeDailyGift);
    leaderboards::AddBoard(routes, md::LB_TYPE_RANK_RUIN_INSTANCE, RuinsBoard());
}

}  // namespace wk::standin
