// Normal and elite levels, alone or in a team: their list, battles, chests and sweeps.

#include "standin/features/campaign.h"

#include <algorithm>
#include <set>

#include "config/enums/month_card.h"
#include "config/enums/task_behavior.h"
#include "config/tables/elite_episode_config.h"
#include "config/tables/episode_config.h"
#include "config/tables/global_base_config.h"
#include "proto/map.h"
#include "proto/ranking/ctl_competition.pb.h"
#include "standin/features/battles.h"
#include "standin/features/competition.h"
#include "standin/features/instance_battles.h"
#include "standin/features/teams.h"

namespace wk::standin {
namespace {

constexpr int kSweepLimitRow = 2;
constexpr int kTeamSize = 2;
/// Team-mates each send their own start request; those within this time are for the same battle.
constexpr int kTeamStartSeconds = 30;
constexpr float kHalfWall = 0.5f;

struct SweepsToday {
    int count = 0;
    WK_STATE(SweepsToday, count)
};

/// The latest battle of one leader's team.
struct TeamRound {
    std::string roundId;
    int level = 0;
    int64_t startTime = 0;
    std::set<std::string> joined;
    WK_STATE(TeamRound, roundId, level, startTime, joined)
};

/// What a normal and an elite level's rows have in common.
struct Terms {
    const Configs::Array<int>& cost;
    const ItemRows& eachStage;
    const ItemRows& forWinning;
    /// The kills of the level's common monsters that raise the hero from each stage to the next.
    const Configs::Array<int>& killsToRise;
    int stages;
};

Terms TermsOf(int level, bool isElite) {
    const auto of = [](const auto& row) {
        return Terms{row.Consumption, row.LevelUpReward, row.RewardInfo, row.LevelUpKillNumber,
                     row.LevelUpKillNumber.Count() + 1};
    };
    return isElite ? of(Found(Configs::EliteEpisodeConfig().Find(level)))
                   : of(Found(Configs::EpisodeConfig().Find(level)));
}

bool IsElite(md::BATTLE_LEVEL_TYPE type) {
    Require(type == md::BATTLE_LEVEL_TYPE_SIMPLE || type == md::BATTLE_LEVEL_TYPE_HARD, "关卡类型不正确");
    return type == md::BATTLE_LEVEL_TYPE_HARD;
}

BattleKind KindOf(bool isElite, int players) {
    if (!isElite) return BattleKind::Normal;
    return players < kTeamSize ? BattleKind::Elite : BattleKind::TeamElite;
}

/// What a battle that is lost at this stage pays.
ItemRows EarnedBy(const Terms& terms, int stage) {
    if (stage <= 1) return {};
    ItemRows earned = terms.eachStage;
    for (Configs::Array<int>& reward : earned) reward = {reward[0], reward[1] * (stage - 1)};
    return earned;
}

/// The furthest stage that a battle's kills raise the hero to: a stage reported beyond it was never reached.
int StageOfKills(const Terms& terms, int64_t killed) {
    int stage = 1;
    for (const int needed : terms.killsToRise) {
        killed -= std::max(needed, 0);
        if (killed < 0) break;
        ++stage;
    }
    return stage;
}

md::BattleLevelData& RecordOf(Player& player, int level) {
    md::BattleLevelData& record = player.State<Campaign>().levels[level];
    record.set_id(level);
    return record;
}

bool HasThreeStars(Player& player, int level) {
    const auto& levels = player.State<Campaign>().levels;
    return levels.contains(level) && levels.at(level).bestbattleresult() == md::BATTLE_RESULT_THREE_STAR;
}

/// The level list shows a best time only for the results from `timedFrom` stars on.
void KeepBest(md::BattleLevelData& record, const LevelOutcome& outcome, int timedFrom) {
    record.set_battleresult(static_cast<md::BATTLE_RESULT>(outcome.stars));
    record.set_battletime(outcome.seconds);
    record.set_continuefailcount(outcome.stars > 0 ? 0 : record.continuefailcount() + 1);
    record.set_bestbattleresult(std::max(record.bestbattleresult(), record.battleresult()));
    if (outcome.stars == 0) return record.set_bestbattletime(std::max(record.bestbattletime(), outcome.seconds));

    record.set_blood(std::max(record.blood(), outcome.wallShare));
    const int fastest = record.threestarbestbattleresulttime();
    if (outcome.stars >= timedFrom && outcome.seconds > 0 && (fastest == 0 || outcome.seconds < fastest)) {
        record.set_threestarbestbattleresulttime(outcome.seconds);
    }
}

void GetLevelData(Player& player, const md::GetUserBattleLevelData&, md::GetUserBattleLevelDataRsp& response) {
    const Campaign& campaign = player.State<Campaign>();
    md::UserBattleLevelData& data = *response.mutable_data();
    data.set_uid(player.Uid());
    for (const auto& [level, record] : campaign.levels) MapPut(data.mutable_battleleveldatamap(), level, record);
    data.set_currentbattlelevel(player.Role().battlelevel());
    data.set_hadsweeptimes(player.Daily<SweepsToday>().count);
    data.set_freerewardhadtakenum(AdBonusesTaken(player));
    data.set_isviewchallengebattle(campaign.hasSeenChallenge);
    response.set_currentbattlelevel(data.currentbattlelevel());
}

std::string JoinTeamRound(Player& player, const md::StartBattleLevel& request) {
    Require(std::ranges::count(request.players(), request.teamleader()) == 1, "队伍信息不正确");
    std::vector<std::string> members = teams::MembersLedBy(player.GetWorld(), request.teamleader());
    std::vector<std::string> players(request.players().begin(), request.players().end());
    std::ranges::sort(members);
    std::ranges::sort(players);
    Require(members == players, "队伍信息不正确", Configs::ERROR_CODE_CUSTOM_TEAM_INVALID);
    TeamRound& round = player.GetWorld().Shared<TeamRound>(request.teamleader());
    const bool isWaiting = round.level == request.level() && player.Now() - round.startTime <= kTeamStartSeconds;
    if (!isWaiting || round.joined.contains(player.Uid())) {
        round = {NewRoundId(), request.level(), player.Now()};
    }
    round.joined.insert(player.Uid());
    return round.roundId;
}

void StartLevel(Player& player, const md::StartBattleLevel& request, md::StartBattleLevelRsp& response) {
    const bool isElite = IsElite(request.battleleveltype());
    const Terms terms = TermsOf(request.level(), isElite);
    Require(request.level() <= player.Role().battlelevel() + (isElite ? 0 : 1), "请先通关前面的关卡",
            Configs::ERROR_CODE_BATTLE_LEVEL_START_MUST_FINISH_PRELEVEL);
    Require(
        std::ranges::count(request.players(), player.Uid()) == 1 && request.players_size() <= (isElite ? kTeamSize : 1),
        "队伍信息不正确");
    // A competition's multiplier multiplies a normal level's stamina, and the points it earns.
    Configs::Array<int> cost = terms.cost;
    if (!isElite && cost.size() >= 2) cost[1] *= competition::EnergyRate(player);
    PayEntryCost(player, cost);

    RunningBattle& battle = BeginBattle(player, KindOf(isElite, request.players_size()), request.level());
    if (battle.kind == BattleKind::TeamElite) battle.roundId = JoinTeamRound(player, request);
    for (const std::string& uid : request.players()) {
        md::CommonPlayerBattleLinkData& link = *response.add_playersbattlelinkdata();
        link = LinkDataOf(Found(player.GetWorld().FindPlayer(uid)));
        if (battle.kind == BattleKind::TeamElite) link.set_bestfortressfightvalueplayerid(request.teamleader());
    }
    response.set_level(request.level());
    response.set_battleleveltype(request.battleleveltype());
    response.set_battleroundid(battle.roundId);
}

/// Every mode reports its stages; only the campaign pays for them.
void ReportStage(Player& player, const md::UpdateBattleMiniLevel& request, md::UpdateBattleMiniLevelRsp& response) {
    response.set_level(request.level());
    response.set_minilevel(request.minilevel());
    response.set_battleleveltype(request.battleleveltype());
    RunningBattle& battle = player.State<RunningBattle>();
    const bool isElite = battle.kind == BattleKind::Elite || battle.kind == BattleKind::TeamElite;
    if (battle.level != request.level() || (!isElite && battle.kind != BattleKind::Normal)) return;

    const Terms terms = TermsOf(battle.level, isElite);
    const int before = battle.stage;
    battle.stage = std::clamp(request.minilevel(), before, terms.stages);
    *response.mutable_rewardlist() = ToRewards(EarnedBy(terms, battle.stage - before + 1));
    *response.mutable_totalrewardlist() = ToRewards(EarnedBy(terms, battle.stage));
}

/// The grade of a won battle by the share of the wall that it kept: below half one star, below whole two, whole three.
md::BATTLE_RESULT GradeOf(float wallShare) {
    if (wallShare < kHalfWall) return md::BATTLE_RESULT_ONE_STAR;
    return wallShare < 1 ? md::BATTLE_RESULT_TWO_STAR : md::BATTLE_RESULT_THREE_STAR;
}

/// A win's stars, which fill its chests, are the grade of the wall that it kept.
void RequireStarsOfItsWall(const md::UpdateBattleLevelResult& request) {
    if (request.result() != md::BATTLE_RESULT_FAIL)
        Require(request.result() == GradeOf(request.blood()), "战斗结果不正确");
}

void EndLevel(Player& player, const md::UpdateBattleLevelResult& request, md::UpdateBattleLevelResultRsp& response) {
    Require(md::BATTLE_RESULT_IsValid(request.result()) && request.blood() >= 0 && request.blood() <= 1,
            "战斗结果不正确");
    const int level = request.level();
    const bool isElite = IsElite(request.battleleveltype());
    const Terms terms = TermsOf(level, isElite);
    const LevelOutcome outcome{request.result(), std::max(request.battletime(), 0), request.blood()};
    const bool won = outcome.stars > 0;
    if (isElite) {
        KeepBest(*RecordOf(player, level).mutable_hardbattleleveldata(), outcome, md::BATTLE_RESULT_ONE_STAR);
    } else {
        RecordLevel(player, level, outcome);
        player.Publish(NormalLevelPlayed{level, outcome.stars, &request.competitionstat()});
    }
    const BattleKind kind = KindOf(isElite, request.players_size());
    Rewards paidByOthers;
    const EndedBattle battle = EndBattle(player, kind, level, won, request.killmonstermap(), &paidByOthers);
    RequireStarsOfItsWall(request);

    const int stage = std::min(battle.stage, StageOfKills(terms, battle.killed));
    const ItemRows rewards = won ? terms.forWinning : EarnedBy(terms, stage);
    *response.mutable_rewardlist() = player.Grant(rewards);
    response.mutable_rewardlist()->MergeFrom(paidByOthers);
    OfferAdBonus(player, request.battleleveltype(), level, rewards, paidByOthers);
    response.set_level(level);
    response.set_battleleveltype(request.battleleveltype());
    response.set_freerewardhadtakenum(AdBonusesTaken(player));
    response.set_freerewardmaxtakenum(kAdBonusesPerDay);
    response.set_ishadfreerewardcount(!rewards.empty() && AdBonusesTaken(player) < kAdBonusesPerDay);
}

void TakeChest(Player& player, const md::TakeBattleLevelCompleteReward& request,
               md::TakeBattleLevelCompleteRewardRsp& response) {
    const auto& row = Found(Configs::EpisodeConfig().Find(request.level()));
    md::BattleLevelData& record = RecordOf(player, request.level());
    const md::REWARD_STATUS status = MapGet(record.completerewardmap(), request.result());
    Require(status != md::REWARD_STATUS_RECEIVED, "奖励已领取");
    Require(status == md::REWARD_STATUS_UNCLAIMED, "尚未达成领取条件");
    MapPut(record.mutable_completerewardmap(), request.result(), md::REWARD_STATUS_RECEIVED);

    const ItemRows* chests[] = {&row.CompleteFirstReward, &row.CompleteSecondReward, &row.CompleteThirdthReward};
    *response.mutable_rewardlist() = player.Grant(*chests[request.result() - 1]);
    *response.mutable_battleleveldata() = record;
    player.Publish(Did{Configs::TASK_BEHAVIOR_CLAIM_CLEARANCE_REWARDS, 1, request.level()});
}

/// A level that has been won with three stars pays again without a battle.
Rewards WinAgain(Player& player, int level) {
    Require(HasThreeStars(player, level), "三星通关后才能扫荡", Configs::ERROR_CODE_BATTLE_LEVEL_SWEEP_DISABLE);
    const Terms terms = TermsOf(level, false);
    PayEntryCost(player, terms.cost);
    player.Publish(BattleEnded{static_cast<int>(BattleKind::Normal), level, true, terms.stages});
    return player.Grant(terms.forWinning);
}

void Sweep(Player& player, const md::SweepBattleLevel& request, md::SweepBattleLevelRsp& response) {
    int& sweeps = player.Daily<SweepsToday>().count;
    Require(sweeps < Configs::GlobalBaseConfig().At(kSweepLimitRow).IntPara || HasSweepCard(player),
            "今日扫荡次数已用完", Configs::ERROR_CODE_BATTLE_LEVEL_NO_SWEEP_TIMES);
    *response.mutable_rewardlist() = WinAgain(player, request.level());
    response.set_hadsweeptimes(++sweeps);
}

/// Crushing a level without fighting it is the lifelong card's privilege.
bool HasLifelongCard(Player& player) { return HasMonthCard(player, Configs::MONTH_CARD_FOREVER); }

/// The ruins' floors follow their own rules (instance_battles.cpp).
bool IsRuins(md::BATTLE_LEVEL_TYPE mode) { return mode == md::BATTLE_LEVEL_TYPE_RUINS; }

void CanSkipByCard(Player& player, const md::CanEndBattleLevelByUseMonthCard& request,
                   md::CanEndBattleLevelByUseMonthCardRsp& response) {
    response.set_level(request.level());
    response.set_levelmode(request.levelmode());
    if (IsRuins(request.levelmode())) {
        // Short of tickets the check is refused, so that the ruins start nothing, as with the campaign's energy.
        trials::RequireRuinsTickets(player, request.level());
        const bool strong = trials::IsRuinsCardSkipAllowed(player, request.level());
        response.set_isfightvalueenough(strong);
        response.set_iscanusemonthcardend(strong && HasLifelongCard(player));
        return;
    }
    const bool isElite = IsElite(request.levelmode());
    RequireEntryCost(player, TermsOf(request.level(), isElite).cost);
    // A level won with three stars is one the player's power crushes: the skip is offered to everyone, so that a
    // player without the card is offered the card, and only the card's holder may take it.
    const bool crushed = !isElite && HasThreeStars(player, request.level());
    response.set_isfightvalueenough(crushed);
    response.set_iscanusemonthcardend(crushed && HasLifelongCard(player));
}

void SkipByCard(Player& player, const md::UseMonthCardUpdateBattleResult& request,
                md::UseMonthCardUpdateBattleResultRsp& response) {
    // The ruins are asked about before the campaign's types are read: a ruins floor is neither simple nor hard.
    const bool isRuins = IsRuins(request.levelmode());
    Require(isRuins || !IsElite(request.levelmode()), "精英关卡无法直接通关");
    Require(HasLifelongCard(player), "需要终身卡才能直接通关");
    *response.mutable_rewardlist() =
        isRuins ? trials::SkipRuinsFloor(player, request.level(), request.usead()) : WinAgain(player, request.level());
    response.set_level(request.level());
    response.set_levelmode(request.levelmode());
    response.set_usead(request.usead());
}

}  // namespace

void RecordLevel(Player& player, int level, const LevelOutcome& outcome) {
    md::BattleLevelData& record = RecordOf(player, level);
    KeepBest(record, outcome, md::BATTLE_RESULT_THREE_STAR);
    for (int stars = md::BATTLE_RESULT_ONE_STAR; stars <= md::BATTLE_RESULT_THREE_STAR; ++stars) {
        auto& chest = MapEntry(record.mutable_completerewardmap(), stars);
        if (stars <= outcome.stars && chest.value() == md::REWARD_STATUS_DISABLE) {
            chest.set_value(md::REWARD_STATUS_UNCLAIMED);
        }
    }
    if (outcome.stars > 0) player.Role().set_battlelevel(std::max(player.Role().battlelevel(), level));
}

WK_STANDIN_FEATURE(Campaign) {
    routes.Handle<md::CMD_GET_USER_BATTLE_LEVEL_DATA>(GetLevelData);
    routes.Handle<md::CMD_START_BATTLE_LEVEL>(StartLevel);
    routes.Handle<md::CMD_UPDATE_BATTLE_MINI_LEVEL>(ReportStage);
    routes.Handle<md::CMD_UPDATE_BATTLE_LEVEL_RESULT>(EndLevel);
    routes.Handle<md::CMD_TAKE_BATTLE_LEVEL_COMPLETED_REWARD>(TakeChest);
    routes.Handle<md::CMD_SWEEP_BATTLE_LEVEL>(Sweep);
    routes.Handle<md::CMD_CAN_END_BATTLE_LEVEL_BY_USE_MONTH_CARD>(CanSkipByCard);
    routes.Handle<md::CMD_USE_MONTH_CARD_UPDATE_BATTLE_RESULT>(SkipByCard);
}

}  // namespace wk::standin
