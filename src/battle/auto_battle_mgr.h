#pragma once

#include "core/event.h"

namespace wk {

inline const Event<> kAutoBattleNeedStartToBattle{"AutoBattle_NeedStartToBattle"};
inline const Event<> kAutoBattleNeedReturnToLobby{"AutoBattle_NeedReturnToLobby"};

/// A debug aid that plays level after level: it keeps asking the lobby to start and the summary to return.
class AutoBattleMgr {
public:
    static void OnUpdate();

    static inline bool isOpen = false;

private:
    static inline float _timer = 0;
};

}  // namespace wk
