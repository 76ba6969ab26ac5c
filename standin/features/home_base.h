#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "proto/city/ctl_city_talent.pb.h"
#include "proto/city/db_city_build.pb.h"
#include "standin/player.h"

// The player's home base as the server keeps it, open to the features that raid it and count its buildings.

namespace wk::standin {

/// What stands on one position. A job runs while `state` is building or upgrading, until `endTime`.
struct BasePlot {
    int buildId = 0;
    int state = 0;  ///< md::CITY_BUILD_STATE
    int level = 0;
    int64_t endTime = 0;
    /// When the job began, to list the jobs in the order they started.
    int64_t jobSerial = 0;
    /// Start of the production's running cycle.
    int64_t productStart = 0;
    WK_STATE(BasePlot, buildId, state, level, endTime, jobSerial, productStart)
};

struct BaseTalent {
    int level = 0;
    /// The research running towards level + 1 ends then; 0 when none runs.
    int64_t endTime = 0;
    int64_t jobSerial = 0;
    WK_STATE(BaseTalent, level, endTime, jobSerial)
};

struct HomeBaseState {
    bool laidOut = false;
    std::map<int, BasePlot> plots;
    std::map<int, BaseTalent> talents;
    int64_t shieldEnd = 0;
    int64_t nextJobSerial = 1;
    WK_STATE(HomeBaseState, laidOut, plots, talents, shieldEnd, nextJobSerial)
};

namespace home_base {

/// The base, laid out at its first use: the starting buildings stand in ruins.
HomeBaseState& Of(Player& player);
/// The record of a position as the client receives it.
md::BuildData Record(Player& player, int position);
/// The highest level of that building on the map; 0 when none stands or only ruins.
int LevelOf(Player& player, int buildId);
/// The highest level of that building on the map as the client reads it there, ruins and building sites included.
int MapLevelOf(Player& player, int buildId);
/// A talent as the client receives it.
md::CityTalent TalentRecord(Player& player, int talentId);
std::vector<md::CityTalent> Talents(Player& player);
/// How many timed jobs may run at once, and how many do.
int Workers(Player& player);
int BusyWorkers(Player& player);
/// Refuses with the busy-workers status, in words, when every worker has a job.
void RequireFreeWorker(Player& player);
bool IsShielded(Player& player);
/// How much more of the fuel or ore the player's store takes; other items have no cap.
int StoreRoom(Player& player, int item);
/// An attack by the player ends the player's own shield.
void EndShield(Player& player);
/// Finishes every job that is due, with its notices.
void Settle(Player& player);
/// The diamonds that finish so many seconds of work now.
int64_t FinishPrice(int64_t seconds);
/// The player's summed talent effect of that id, as the client sums it.
float TalentEffect(Player& player, int effectId);

}  // namespace home_base

}  // namespace wk::standin
