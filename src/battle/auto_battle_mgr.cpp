/*
 * While switched on, nudges the lobby or a finished battle onward by event every three seconds.
 */
#include "battle/auto_battle_mgr.h"

#include "battle/battle_round.h"
#include "core/scene/logic_scene_manager.h"
#include "core/util/time_utils.h"

namespace wk {

void AutoBattleMgr::OnUpdate() {
    constexpr float kInterval = 3;
    if (!isOpen) return;
    // Unscaled, because `BattleRound::OverGame` pauses at time scale 0, where scaled time would
    // stand still.
    _timer += TimeUtils::unscaledDeltaTime;
    if (_timer < kInterval) return;
    _timer = 0;

    const auto& scenes = LogicSceneManager::Instance();
    if (scenes.CurIsLobbyScene()) {
        EventDispatcher::Fire(kAutoBattleNeedStartToBattle);
    } else if (scenes.CurIsBattleScene() && BattleRound::isOver) {
        EventDispatcher::Fire(kAutoBattleNeedReturnToLobby);
    }
}

}  // namespace wk
