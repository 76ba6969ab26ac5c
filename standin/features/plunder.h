#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/city/ctl_match.pb.h"
#include "standin/player.h"

// Plunder as the server keeps it: the enemy on offer and the raids on the own base. The raid battle
// (standin/features/rival_battles.cpp) asks here whom it may attack, and leaves the loot and the records here.

namespace wk::standin {

/// The enemy on offer to a player, until `cdEnd`.
struct PlunderOffer {
    std::string enemyUid;
    int64_t cdEnd = 0;
    WK_STATE(PlunderOffer, enemyUid, cdEnd)
};

struct PlunderRaidState {
    PlunderOffer offer;
    /// Raids on the own base, newest first.
    std::vector<md::RankBattleRecord> records;
    /// Round ids of the raids that have been avenged.
    std::set<std::string> avenged;
    /// A seeded base has been given its ore.
    bool garrisoned = false;
    /// Turns the offers over the bases near the player's level.
    int matchCount = 0;
    WK_STATE(PlunderRaidState, offer, records, avenged, garrisoned, matchCount)
};

namespace plunder {

/// The player's plunder state; a seeded base gets its ore at the first use.
PlunderRaidState& Of(Player& player);
/// Puts that player's base on offer to the attacker, as a match would, for the driver's raids.
void Offer(Player& attacker, const std::string& enemyUid);
/// The position of the player's command centre; 0 without one.
int CommandCentrePosition(Player& player);
/// Whom this attack may raid: the enemy on offer, or the attacker of an own record not yet avenged.
Player& RequireTarget(Player& attacker, const md::AttackEnemy& request);
/// Refuses while the season is suspended.
void RequireSeasonOpen(Player& player);
/// The ore a win would take: the attacker's command centre sets the rate and the limit.
int LootOf(Player& attacker, Player& defender);
/// The defender's set-up as a raider meets it.
void DescribeDefence(Player& defender, md::CommandPostData& post, md::BuildData& build,
                     google::protobuf::RepeatedPtrField<md::Int32MonsterDataEntry>& levels);
/// The outcome of a raid, as the raid battle hands it over.
struct RaidOutcome {
    std::string roundId;
    bool attackerWon = false;
    bool isRevenge = false;
    /// The round that this raid avenged; empty for a plain raid.
    std::string avengedRound;
};
/// Moves the loot, scores the defender, writes its record and tells it; the offer ends. Gives what the attacker
/// received, which the attacker's full store may cut short.
Rewards SettleRaid(Player& attacker, Player& defender, const RaidOutcome& outcome);

/// Writes a raid on the defender's base, newest first; kept to the last 100.
md::RankBattleRecord& AddDefenceRecord(Player& defender, Player& attacker, const RaidOutcome& outcome,
                                       const Rewards& looted, int scoreChange);

}  // namespace plunder

}  // namespace wk::standin
