// The auto patrol: the income of the highest passed level piles up from the first passed level on, up to the cap of
// `GlobalBaseConfig` row 9, until it is taken. A fast patrol grants two hours of a three-star level's income at once.

#include "config/enums/error_code.h"
#include "config/enums/month_card.h"
#include "config/enums/task_behavior.h"
#include "config/tables/episode_config.h"
#include "config/tables/global_base_config.h"
#include "config/tables/month_card_privilege.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "standin/feature.h"
#include "standin/features/battles.h"
#include "standin/features/campaign.h"

namespace wk::standin {
namespace {

constexpr int kCapRow = 9;
constexpr int64_t kDefaultCapHours = 8;
constexpr int64_t kFastPatrolMinutes = 120;
constexpr int kFastPatrolsADay = 3;
/// A triple of `PatrolRewards`.
enum IncomeColumn { kItem, kAmount, kMinutes };

struct Patrol {
    int64_t startTime = 0;
    WK_STATE(Patrol, startTime)
};

struct FastPatrols {
    int used = 0;
    WK_STATE(FastPatrols, used)
};

int64_t CapSeconds() {
    const auto* row = Configs::GlobalBaseConfig().Find(kCapRow);
    return (row && row->IntPara > 0 ? row->IntPara : kDefaultCapHours) * kSecondsPerHour;
}

/// The patrol begins with the first passed level, also for an account that passed one before patrols were kept.
int64_t StartOf(Player& player) {
    int64_t& start = player.State<Patrol>().startTime;
    if (start == 0 && player.Role().battlelevel() >= 1) start = player.Now();
    return start;
}

/// The income of `minutes` on a level: each item once a whole period, with the lifelong card's bonus on each.
ItemRows IncomeOf(Player& player, int level, int64_t minutes) {
    ItemRows income;
    const auto* episode = Configs::EpisodeConfig().Find(level);
    if (!episode) return income;
    const auto* card = HasMonthCard(player, Configs::MONTH_CARD_FOREVER)
                           ? Configs::MonthCardPrivilege().Find(Configs::MONTH_CARD_FOREVER)
                           : nullptr;
    for (const auto& triple : episode->PatrolRewards) {
        const int periods = static_cast<int>(minutes / std::max(triple.ValueOr(kMinutes, 1), 1));
        int amount = triple.ValueOr(kAmount, 0);
        for (const auto& bonus : card ? card->OfflineRewardBonus : ItemRows{}) {
            if (bonus.ValueOr(0, 0) == triple.ValueOr(kItem, 0)) amount += bonus.ValueOr(1, 0);
        }
        if (periods > 0 && amount > 0) income.push_back(Configs::Array<int>{triple[kItem], amount * periods});
    }
    return income;
}

ItemRows Waiting(Player& player) {
    const int64_t start = StartOf(player);
    if (start == 0) return {};
    const int64_t seconds = std::min(player.Now() - start, CapSeconds());
    return IncomeOf(player, player.Role().battlelevel(), seconds / kSecondsPerMinute);
}

int FastPatrolsAllowed(Player& player) {
    return HasMonthCard(player, Configs::MONTH_CARD_SWEEP)
               ? std::max(kFastPatrolsADay, player.Daily<FastPatrols>().used + 1)
               : kFastPatrolsADay;
}

void GetInfo(Player& player, const md::GetPatrolInfo&, md::GetPatrolInfoRsp& response) {
    response.set_starttime(StartOf(player));
    response.set_hadfastpatrolnum(player.Daily<FastPatrols>().used);
    response.set_maxfastpatrolnum(FastPatrolsAllowed(player));
    *response.mutable_rewardlist() = ToRewards(Waiting(player));
}

void TakeRewards(Player& player, const md::TakePatrolReward&, md::TakePatrolRewardRsp& response) {
    const ItemRows waiting = Waiting(player);
    Require(!waiting.empty(), "暂无可领取的奖励", Configs::ERROR_CODE_PATROL_NO_REWARD);
    *response.mutable_rewardlist() = player.Grant(waiting);
    player.State<Patrol>().startTime = player.Now();
    player.Publish(Did{Configs::TASK_BEHAVIOR_CLAIM_PATROL_REWARDS});
}

void FastPatrol(Player& player, const md::FastPatrol& request, md::FastPatrolRsp& response) {
    const auto& levels = player.State<Campaign>().levels;
    const auto record = levels.find(request.level());
    Require(record != levels.end() && record->second.bestbattleresult() == md::BATTLE_RESULT_THREE_STAR,
            "通关任意关卡三星后，才可快速巡逻");
    FastPatrols& fast = player.Daily<FastPatrols>();
    Require(fast.used < FastPatrolsAllowed(player), "今日快速巡逻次数已用完",
            Configs::ERROR_CODE_BATTLE_LEVEL_NO_SWEEP_TIMES);
    PayEntryCost(player, Configs::EpisodeConfig().At(request.level()).Consumption);
    ++fast.used;
    response.set_level(request.level());
    *response.mutable_rewardlist() = player.Grant(IncomeOf(player, request.level(), kFastPatrolMinutes));
    response.set_hadfastpatrolnum(fast.used);
    player.Publish(Did{Configs::TASK_BEHAVIOR_RAPID_PATROL});
}

}  // namespace

WK_STANDIN_FEATURE(Patrol) {
    routes.Handle<md::CMD_GET_PATROL_INFO>(GetInfo);
    routes.Handle<md::CMD_TAKE_PATROL_REWARD>(TakeRewards);
    routes.Handle<md::CMD_FAST_PATROL>(FastPatrol);
}

}  // namespace wk::standin
