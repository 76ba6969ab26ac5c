#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "proto/city/ctl_city_build.pb.h"
#include "proto/city/db_city_manage.pb.h"
#include "standin/player.h"

// The base's defenders as the server keeps them: the barracks' kinds and the command centre's waves, open to the raid
// that meets them.

namespace wk::standin {

/// One kind of the barracks. A level-up to level + 1 runs until `levelUpEnd`.
struct DefenceKind {
    int level = 0;
    int64_t levelUpEnd = 0;
    int64_t jobSerial = 0;
    WK_STATE(DefenceKind, level, levelUpEnd, jobSerial)
};

/// One slot of a wave.
struct DefenceSlot {
    int monsterId = 0;
    int count = 0;
    WK_STATE(DefenceSlot, monsterId, count)
};

/// One wave: its level, a level-up to level + 1 running until `upgradeEnd`, and its slots by id.
struct DefenceWave {
    int level = 1;
    int64_t upgradeEnd = 0;
    int64_t jobSerial = 0;
    std::map<int, DefenceSlot> slots;
    WK_STATE(DefenceWave, level, upgradeEnd, jobSerial, slots)
};

struct BaseDefenceState {
    std::map<int, DefenceKind> kinds;
    std::map<int, DefenceWave> waves;
    /// A seeded player's defenders are raised once, at their first use.
    bool seededUp = false;
    WK_STATE(BaseDefenceState, kinds, waves, seededUp)
};

/// A running level-up of a kind or a wave, for the base's worker queue.
struct DefenceJob {
    int64_t serial = 0;
    md::QuickBuildInfo info;
};

namespace base_defence {

/// The defenders, with every due level-up finished.
BaseDefenceState& Of(Player& player);
/// Whether the barracks has given the player the kind.
bool IsUnlocked(Player& player, int monsterId);
/// A kind as the client receives it.
md::MonsterData MonsterRecord(Player& player, int monsterId);
/// Every kind of the table as the client receives it.
std::map<int, md::MonsterData> MonsterRecords(Player& player);
/// The waves as the client receives them, which is also what a raider meets.
md::CommandPostData CommandPostRecord(Player& player);
/// Control power a wave's slots use.
int64_t UsedControlPower(Player& player, int waveIndex);
/// The level-ups that keep a worker busy.
std::vector<DefenceJob> Jobs(Player& player);
/// The end of the level-up that a speed-up names; null when none runs.
int64_t* JobEnd(Player& player, md::SPEED_TYPE type, const google::protobuf::RepeatedField<int32_t>& params);
/// Finishes every level-up that is due, with its notices.
void Settle(Player& player);

}  // namespace base_defence

}  // namespace wk::standin
