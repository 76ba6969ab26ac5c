#pragma once

#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"

namespace wk {

inline const Event<> kSetPowerRateSuccess{"SetPowerRateSuccess"};

/// One energy multiplier on offer.
struct ChangePowerItemData {
    /// It is the current multiplier.
    bool GetIsSelect() const;
    /// The player owns too little energy to choose it.
    bool GetIsGrey() const;
    /// What the selected level costs with it.
    int GetLevelPower() const;

    int ratio = 1;
    int maxPower = 0;  ///< The energy that the player must own.
};

/// The energy multiplier that a points competition lets the player put on campaign levels.
class LobbyChangePowerManager : public Singleton<LobbyChangePowerManager> {
public:
    /// The offers of the competition being played now.
    std::vector<ChangePowerItemData> GetItemListData() const;
    /// The multiplier changes only when the server confirms it.
    Task<> SendToSelectPowerRate(int rate);

    int GetNowPowerRatio() const { return powerRatio_; }
    void SetNowPowerRatio(int ratio) { powerRatio_ = ratio; }
    int GetLevelPower() const { return levelPower_; }
    void SetLevelPower(int power) { levelPower_ = power; }
    int GetAllPower() const { return powerRatio_ * levelPower_; }

private:
    int powerRatio_ = 1;
    int levelPower_ = 0;
};

}  // namespace wk
