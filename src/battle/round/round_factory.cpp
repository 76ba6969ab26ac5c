/*
 * Maps a battle mode to a new round object carrying that mode's rules, returned as a shared
 * pointer to the base class so that callers need only BaseRound's virtual methods. Construction
 * does no setup: rounds that load tables, restore saved values or add listeners do so in OnInit,
 * which must therefore run before the first OnUpdate.
 */
#include "battle/round/arena_round.h"
#include "battle/round/bag_round.h"
#include "battle/round/base_round.h"
#include "battle/round/boss_round.h"
#include "battle/round/challenge_round.h"
#include "battle/round/gold_rush_round.h"
#include "battle/round/guild_pvp_round.h"
#include "battle/round/normal_round.h"
#include "battle/round/slg_pvp_round.h"
#include "battle/round/team_elite_round.h"
#include "battle/round/trial_round.h"

namespace wk {

std::shared_ptr<BaseRound> BaseRound::Create(BattleMode mode) {
    // clang-format off
  switch (mode) {
    case BattleMode::Normal:          return std::make_shared<NormalRound>();
    case BattleMode::Challenge:       return std::make_shared<ChallengeRound>();
    case BattleMode::TeamElite:       return std::make_shared<TeamEliteRound>();
    case BattleMode::GuildBoss:       return std::make_shared<GuildBossRound>();
    case BattleMode::Arena:           return std::make_shared<ArenaRound>();
    case BattleMode::ArenaNew:        return std::make_shared<ArenaNewRound>();
    // SlgPvpRound sends frames from OnInit onwards, while the playback round only reads recorded
    // ones.
    case BattleMode::SLGPVP:          return std::make_shared<SlgPvpRound>();
    case BattleMode::SLGPVPPlayBack:  return std::make_shared<SLGPvpPlayBackRound>();
    case BattleMode::WorldBoss:       return std::make_shared<WorldBossRound>();
    case BattleMode::Bag:             return std::make_shared<BagRound>();
    case BattleMode::GoldRush:        return std::make_shared<GoldRushRound>();
    case BattleMode::HeroTrial:       return std::make_shared<HeroTrialRound>();
    case BattleMode::WeaponTrial:     return std::make_shared<WeaponTrialRound>();
    case BattleMode::GuildPVP:        return std::make_shared<GuildPvpRound>();
    // These last three names are aliases, so each case makes a plain BaseRound and the type cannot
    // tell them apart.
    case BattleMode::Elite:           return std::make_shared<EliteRound>();
    case BattleMode::CollectionTrial: return std::make_shared<CollectionRound>();
    case BattleMode::Ruins:           return std::make_shared<RuinsRound>();
    // Without a default label, compilers can warn when a new mode lacks a case.
    case BattleMode::None:            break;
  }
    // clang-format on
    // No launcher starts a battle of no mode, which would never update its level or monsters nor end.
    throw Error("battle mode " + EnumName(mode) + " has no rules");
}

}  // namespace wk
