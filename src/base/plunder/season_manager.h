#pragma once

#include <string>

#include "base/plunder/season_data.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/base/delegate.h"

namespace wk {

/// A season record was fetched; its argument is the player's uid.
inline const Event<std::string> kGetSeasonDataSucc{"GetSeasonDataSucc"};

/// The PvP season: its configuration, the player's own record and the rank ladder.
class SeasonManager : public Singleton<SeasonManager> {
public:
    void Init();
    void GetSeasonCfg();
    void GetSeasonData(const std::string& uid, Delegate<bool> callback = {});
    void GetMineSeasonData();
    /// Until the own record has once been stored.
    void InitGetMineSeasonData();

    SeasonData& Data() { return data; }
    bool IsInitMineSeasonData() const { return isInitMineSeasonData; }
    /// After an attack: the next showing of the plunder window asks again.
    void MarkMineSeasonDataStale() { isInitMineSeasonData = false; }
    void OnLoginSuccess();
    void OnUserSeason();

private:
    void Forget();

    SeasonData data;
    bool isInitMineSeasonData = false;
    bool isInit = false;
};

}  // namespace wk
