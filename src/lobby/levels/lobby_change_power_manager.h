#pragma once

#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"

namespace wk {

inline const Event<> kSetPowerRateSuccess{"SetPowerRateSuccess"};

/// One energy multiplier on offer.
// Its flags are worked out when read (no SetIsSelect, SetIsGrey), so a cell bound with it is always fresh, and the list
// hands each cell its click (no _clickAction, GetClickAction).
struct ChangePowerItemData {
    int GetRatio() const { return ratio; }
    int GetMaxPower() const { return maxPower; }
    /// It is the current multiplier (isSelect), asked each time rather than set (SetIsSelect).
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

    int GetNowPowerRatio() const { return powerRatio; }
    void SetNowPowerRatio(int ratio) { powerRatio = ratio; }
    int GetLevelPower() const { return levelPower; }
    void SetLevelPower(int power) { levelPower = power; }
    int GetAllPower() const { return powerRatio * levelPower; }

private:
    int powerRatio = 1;
    int levelPower = 0;
};

}  // namespace wk
