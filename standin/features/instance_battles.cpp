// The battles of the backpack mode and the five trial dungeons.

#include "config/enums/task_behavior.h"
#include "config/tables/backpack_mode.h"
#include "config/tables/collection_dungeon_config.h"
#include "config/tables/gold_dungeon_config.h"
#include "config/tables/hero_dungeon_config.h"
#include "config/tables/ruins_dungeon_config.h"
#include "config/tables/weapon_dungeon_config.h"
#include "proto/instance/ctl_instance.pb.h"
#include "standin/features/battles.h"

namespace wk::standin {
namespace {

// TODO(trials): daily tries, tickets, stars and sweeps.
struct InstanceProgress {
    std::map<int, int> highestWon;  ///< By instance type.
    WK_STATE(InstanceProgress, highestWon)
};

struct Terms {
    BattleKind kind;
    Configs::Array<int> cost;
    ItemRows forFirstWin;
    ItemRows forLaterWins;
};

Terms TermsOf(md::InstanceType type, int level) {
    const auto trial = [level](BattleKind kind, const auto& table) {
        const auto& row = Found(table.Find(level));
        Terms terms{kind, row.Consumption, row.FirstReward};
        if constexpr (requires { row.RewardInfo; }) terms.forLaterWins = row.RewardInfo;
        return terms;
    };
    switch (type) {
        case md::InstanceTypeCoin: return trial(BattleKind::GoldRush, Configs::GoldDungeonConfig());
        case md::InstanceTypeHero: return trial(BattleKind::HeroTrial, Configs::HeroDungeonConfig());
        case md::InstanceTypeWeapon: return trial(BattleKind::WeaponTrial, Configs::WeaponDungeonConfig());
        case md::InstanceTypeCollectSystem:
            return trial(BattleKind::CollectionTrial, Configs::CollectionDungeonConfig());
        case md::InstanceTypeBackpack: {
            const auto& row = Found(Configs::BackpackMode().Find(level));
            return {BattleKind::Bag, {}, row.VictoryReward, row.VictoryReward};
        }
        case md::InstanceTypeRuinsSystem: {
            const auto& row = Found(Configs::RuinsDungeonConfig().Find(level));
            return {BattleKind::Ruins, row.Consumption, row.CompleteReward, row.DaliyRewards};
        }
        default: Refuse("副本类型不正确");
    }
}

void Start(Player& player, const md::ChallengeInstance& request, md::ChallengeInstanceRsp& response) {
    const Terms terms = TermsOf(request.gametype(), request.level());
    Require(request.level() <= player.State<InstanceProgress>().highestWon[request.gametype()] + 1,
            "请先通关前面的关卡", Configs::ERROR_CODE_BATTLE_LEVEL_START_MUST_FINISH_PRELEVEL);
    PayEntryCost(player, terms.cost);
    BeginBattle(player, terms.kind, request.level());
    player.Publish(Did{Configs::TASK_BEHAVIOR_CHALLENGE_INSTANCE, 1, request.gametype()});
    response.set_id(request.id());
    response.set_gametype(request.gametype());
    response.set_level(request.level());
    *response.mutable_battlelinkdata() = LinkDataOf(player);
}

void End(Player& player, const md::UpdateInstanceResult& request, md::UpdateInstanceResultRsp& response) {
    const Terms terms = TermsOf(request.gametype(), request.level());
    const bool won = request.battleoutcome() == md::BATTLE_OUTCOME_VICTORY;
    EndBattle(player, terms.kind, request.level(), won, request.killmonsternummap());
    if (!won) return;

    int& highestWon = player.State<InstanceProgress>().highestWon[request.gametype()];
    const ItemRows& rewards = request.level() > highestWon ? terms.forFirstWin : terms.forLaterWins;
    highestWon = std::max(highestWon, request.level());
    *response.mutable_rewardlist() = player.Grant(rewards);
    if (terms.kind == BattleKind::Ruins) OfferAdBonus(player, md::BATTLE_LEVEL_TYPE_RUINS, request.level(), rewards);
}

}  // namespace

WK_STANDIN_FEATURE(InstanceBattles) {
    routes.Handle<md::CMD_CHALLENGE_INSTANCE>(Start);
    routes.Handle<md::CMD_UPDATE_INSTANCE_RESULT>(End);
}

}  // namespace wk::standin
