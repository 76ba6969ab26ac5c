#pragma once

#include "config/array.h"
#include "core/port.h"

/// What launching needs from the features that own the modes. Each owner binds its ports when it registers.
namespace wk::ports {

/// The battle level of today's guild boss; 0 before the boss has come.
inline Port<int()> GuildBossLevelId;

/// [multiplier, energy that the player must own] for each choice; none outside a competition.
inline Port<Configs::Array<Configs::Array<int>>()> CompetitionEnergyRates;

/// The ruins bind these: the rewarded video after a floor ended by the lifelong card, and its limited packs.
inline Port<void(int level)> ShowRuinsVideoAd;
inline Port<void()> RequestRuinsGiftPacks;

}  // namespace wk::ports
