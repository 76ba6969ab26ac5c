// A raid on another player's base, with its replay.

#include "standin/features/rival_battles.h"
#include "config/enums/error_code.h"
#include "config/enums/item_type.h"
#include "config/tables/pvp_monster_config.h"
#include "proto/city/ctl_match.pb.h"
#include "standin/features/battles.h"
#include "standin/features/home_base.h"
#include "standin/features/plunder.h"
#include "standin/features/pvp_season.h"
#include "standin/features/raid_frames.h"
#include "standin/features/skill_cards.h"
#include "standin/features/treasure_room.h"

namespace wk::standin {
namespace {

constexpr int kOnlyLevel = 1;
/// The energy that the loadout's cards cost.
constexpr int kRaidScoreWon = 30;
constexpr int kRaidScoreLost = 20;

/// How a raid began: for its replay, and for the result to know what it avenges.
struct RaidSetup {
    md::RankBattleReplayRsp replay;
    bool isRevenge = false;
    std::string avengedRound;
    /// The two sides of a raid that was never fought here, whose replay starts from them as they stand when watched.
    std::string unfoughtAttacker, unfoughtDefender;
    WK_STATE(RaidSetup, replay, isRevenge, avengedRound, unfoughtAttacker, unfoughtDefender)
};

/// The attacker's loadout costs energy; its cards go into the battle.
void ChargeLoadout(Player& player, md::AttackEnemyRsp& response) {
    const int energy = skill_cards::CurrentLoadoutEnergy(player);
    if (energy > 0)
        player.Take(ToInt(EItemType::SlgEnergy), energy, "活力不足", Configs::ERROR_CODE_SLG_ATTACK_NO_ENERGY);
    for (const md::SkillCardSetting& setting : skill_cards::CurrentLoadout(player))
        *response.add_skillcardsetlist() = setting;
}

/// The monsters that the defender's waves bring, by kind: each slot's troop is one kind of monster.
std::map<int, int> TroopsOf(const md::CommandPostData& post) {
    std::map<int, int> troops;
    for (const auto& wave : post.wavedatamap()) {
        for (const auto& slot : wave.value().commandpostslotdatamap()) {
            const auto* troop = Configs::PvpMonsterConfig().Find(slot.value().monsterid());
            if (troop) troops[troop->AssociateMonsterID] += std::max(slot.value().selectnum(), 0);
        }
    }
    return troops;
}

/// Both sides of a raid as they stand at its start: what the attacker is told, and what its replay starts from.
void DescribeRaid(Player& attacker, Player& defender, md::AttackEnemyRsp& response) {
    *response.mutable_mybattlelinkdata() = LinkDataOf(attacker);
    plunder::DescribeDefence(defender, *response.mutable_commandpostdata(), *response.mutable_commandposbuild(),
                             *response.mutable_monsterdatamap());
    for (const md::CityTalent& talent : home_base::Talents(attacker)) *response.add_mytalentlist() = talent;
    for (const md::CityTalent& talent : home_base::Talents(defender)) *response.add_enemytalentlist() = talent;
}

/// Keeps the start of the raid that `response` begins, for its replay.
RaidSetup& KeepReplay(World& world, const md::AttackEnemyRsp& response) {
    RaidSetup& setup = world.Shared<RaidSetup>(response.battleroundid());
    md::RankBattleReplayRsp& replay = setup.replay;
    replay.set_roundid(response.battleroundid());
    replay.set_version(1);
    *replay.mutable_attacklinkdata() = response.mybattlelinkdata();
    *replay.mutable_commandpostdata() = response.commandpostdata();
    *replay.mutable_monsterdatamap() = response.monsterdatamap();
    *replay.mutable_commandposbuild() = response.commandposbuild();
    *replay.mutable_mytalentlist() = response.mytalentlist();
    *replay.mutable_enemytalentlist() = response.enemytalentlist();
    *replay.mutable_skillcardsetlist() = response.skillcardsetlist();
    return setup;
}

/// A protected base is not fought and nothing is charged: the reply carries the end of its shield, which the client
/// shows. The attacker's own shield ends all the same, as the client ends it on any attack that succeeds.
void AnswerShielded(Player& attacker, Player& defender, md::AttackEnemyRsp& response) {
    home_base::EndShield(attacker);
    response.set_freebattleprotectendtime(home_base::Of(defender).shieldEnd);
}

void StartRaid(Player& player, const md::AttackEnemy& request, md::AttackEnemyRsp& response) {
    // Asked before the shield's answer, which ends the attacker's own shield.
    RequireModeOpen(player, BattleKind::Raid);
    Require(request.enemyuid() != player.Uid(), "不能挑战自己");
    plunder::RequireSeasonOpen(player);
    Player& defender = plunder::RequireTarget(player, request);
    if (home_base::IsShielded(defender)) return AnswerShielded(player, defender, response);
    ChargeLoadout(player, response);
    home_base::EndShield(player);
    RunningBattle& battle = BeginBattle(player, BattleKind::Raid, kOnlyLevel);
    battle.enemyUid = defender.Uid();
    response.set_battleroundid(battle.roundId);
    player.GetWorld().Shared<RaidFrames>(response.battleroundid()).attackerUid = player.Uid();
    DescribeRaid(player, defender, response);
    battle.field = TroopsOf(response.commandpostdata());

    RaidSetup& setup = KeepReplay(player.GetWorld(), response);
    setup.isRevenge = request.isrevenge();
    setup.avengedRound = request.isrevenge() ? request.roundids() : std::string();
}

void EndRaid(Player& player, const md::UpdateRankBattleResult& request, md::UpdateRankBattleResultRsp& response) {
    const bool won = request.result() == md::BATTLE_OUTCOME_VICTORY;
    RequireRunningBattle(player, {.kind = BattleKind::Raid, .roundId = request.roundid()});
    const RunningBattle battle = EndBattle(player, BattleKind::Raid, kOnlyLevel, won, request.killmonsternummap());
    const RaidSetup& setup = player.GetWorld().Shared<RaidSetup>(battle.roundId);
    response.set_roundid(battle.roundId);
    response.set_damage(request.damage());
    response.set_additionrankscore(pvp_season::MoveScore(player, won ? kRaidScoreWon : -kRaidScoreLost));
    response.set_afterlvrankid(player.Role().lvrankid());
    response.set_afterlvrankscore(player.Role().lvrankscore());
    Player& defender = Found(player.GetWorld().FindPlayer(battle.enemyUid));
    const Rewards looted =
        plunder::SettleRaid(player, defender, {battle.roundId, won, setup.isRevenge, setup.avengedRound});
    if (!won) return;
    *response.mutable_rewardlist() = looted;
    AdmitToTreasureRoom(player, response);
}

/// The start of a raid that was never fought, with its attacker's loadout and no moves.
void DescribeUnfought(World& world, const std::string& roundId, const RaidSetup& setup) {
    Player& attacker = Found(world.FindPlayer(setup.unfoughtAttacker));
    md::AttackEnemyRsp start;
    start.set_battleroundid(roundId);
    for (const md::SkillCardSetting& setting : skill_cards::CurrentLoadout(attacker))
        *start.add_skillcardsetlist() = setting;
    DescribeRaid(attacker, Found(world.FindPlayer(setup.unfoughtDefender)), start);
    KeepReplay(world, start);
}

void GetReplay(Player& player, const md::RankBattleReplay& request, md::RankBattleReplayRsp& response) {
    World& world = player.GetWorld();
    const RaidSetup& setup = world.Shared<RaidSetup>(request.roundid());
    if (!setup.unfoughtAttacker.empty()) DescribeUnfought(world, request.roundid(), setup);
    response = setup.replay;
    Require(!response.roundid().empty(), "这场战斗没有回放");
    for (const auto& [serial, frame] : world.Shared<RaidFrames>(request.roundid()).bySerial) {
        *response.add_frames() = frame;
    }
}

}  // namespace

namespace rival_battles {

void KeepUnfoughtRaid(Player& attacker, Player& defender, const std::string& roundId) {
    RaidSetup& setup = attacker.GetWorld().Shared<RaidSetup>(roundId);
    setup.unfoughtAttacker = attacker.Uid();
    setup.unfoughtDefender = defender.Uid();
}

}  // namespace rival_battles

WK_STANDIN_FEATURE(RivalBattles) {
    routes.Handle<md::CMD_ATTACK_ENEMY>(StartRaid);
    routes.Handle<md::CMD_UPDATE_RANK_BATTLE_RESULT>(EndRaid);
    routes.Handle<md::CMD_RANK_BATTLE_REPLAY>(GetReplay);
}

}  // namespace wk::standin
