#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "proto/battle/ctl_battlelevel.pb.h"
#include "standin/feature.h"

// What the handlers of all battle modes share.
namespace wk::standin {

/// The client's battle modes that a server hears of, by the client's numbers.
enum class BattleKind {
    None,
    Normal,
    Challenge,
    Elite,
    TeamElite,
    GuildBoss,
    Arena,
    Raid,
    WorldBoss = 9,
    Bag,
    GoldRush,
    HeroTrial,
    WeaponTrial,
    GuildWar,
    CollectionTrial,
    Ruins
};

/// The player is about to fight: each feature writes what the player has grown in it into `link`.
struct LinkDataWanted {
    md::CommonPlayerBattleLinkData* link;
};

/// A player has one battle at most. Starting another gives it up, as closing the game does.
struct RunningBattle {
    BattleKind kind = BattleKind::None;
    int level = 0;
    int stage = 1;  ///< The hero's battle level, or the challenge's floor.
    int64_t startTime = 0;
    std::string roundId;
    std::string enemyUid;
    bool revived = false;
    std::map<int, int> field;  ///< By kind of monster, what a mode that sets its field at the start put on it.
    WK_STATE(RunningBattle, kind, level, stage, startTime, roundId, enemyUid, revived, field)
};

using KillCounts = google::protobuf::RepeatedPtrField<md::Int32Int32Entry>;
/// More monsters of one kind, or in all, than any level puts on the field: the bound of every kill count reported.
inline constexpr int kMostKillsInABattle = 100'000;
/// Far more damage than any fight deals: the bound of a battle's reported damage, under which no total of a day or a
/// round can wrap.
inline constexpr int64_t kMostDamageInABattle = 1'000'000'000'000'000;

/// A battle's reported damage; refuses one outside 0..kMostDamageInABattle.
int64_t BoundedDamage(int64_t damage);

md::CommonPlayerBattleLinkData LinkDataOf(Player& player);
/// Whether the player holds a valid month card of this id, as the battles' link data lists them.
bool HasMonthCard(Player& player, int cardId);
bool HasSweepCard(Player& player);
/// A round id that no one can guess.
std::string NewRoundId();

/// A battle as its result ended it.
struct EndedBattle : RunningBattle {
    int killed = 0;  ///< The kills that its result reported, in all.
};

/// Refuses, with the client's words, a start or sign-up of a mode whose function is not open to the player. The
/// campaign is open with the battle function and the guild's battles with the guild.
void RequireModeOpen(Player& player, BattleKind kind);
bool IsModeOpen(Player& player, BattleKind kind);
/// The battle that a result names; a field left empty names any.
struct NamedBattle {
    BattleKind kind = BattleKind::None;
    std::optional<int> level;
    std::optional<std::string_view> roundId;
};
/// Refuses a result for any battle but the running one, in words that say whether it ended already or never began.
void RequireRunningBattle(Player& player, const NamedBattle& named);
/// Refuses a mode that is not open (`RequireModeOpen`).
RunningBattle& BeginBattle(Player& player, BattleKind kind, int level);
/// Refuses a result for any battle but the running one, so that none pays twice, and kills that it could not show
/// (battle_monsters.h). Publishes BattleEnded.
EndedBattle EndBattle(Player& player, BattleKind kind, int level, bool won, const KillCounts& kills = {},
                      Rewards* shown = nullptr);

/// Whether a battle has ended whose kills the client has not yet reported for the tasks, taking it if so: a battle's
/// kills are reported once. Refuses more kills than any such battle could show.
bool TakeKillReport(Player& player, int64_t kills);

/// Refuses with the status on which the client offers energy, unless the player can pay a level's [item, count].
void RequireEntryCost(Player& player, const Configs::Array<int>& cost);
void PayEntryCost(Player& player, const Configs::Array<int>& cost);

/// Lets an advert earn the rewards of the battle that has just ended once more. `alsoShown` were shown with them and
/// are not doubled.
void OfferAdBonus(Player& player, md::BATTLE_LEVEL_TYPE type, int level, const ItemRows& rewards,
                  const Rewards& alsoShown = {});
/// The bonuses taken today. The ruins' do not count.
int AdBonusesTaken(Player& player);
inline constexpr int kAdBonusesPerDay = 3;

}  // namespace wk::standin
