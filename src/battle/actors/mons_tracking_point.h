#pragma once

#include "core/event.h"
#include "engine/scene/component.h"

namespace wk {

/// The player has tapped a monster.
inline const Event<int /*instanceId*/> kBattleMonsTrackingPoint{"BattleMonsTrackingPoint"};

/// The crosshair on the monster that the player has tapped. The gun aims there while it is shown.
class MonsTrackingPoint final : public Component {
public:
    /// Does nothing when there is one already.
    static Task<> Create();
    static void Dismiss();

    void OnCreate() override;
    void LateUpdate() override;
    void OnDestroy() override;
    /// Marks the tapped monster.
    void OnBattleMonsTrackingPoint(int monsInstanceId);

    /// Null outside a battle.
    static inline Ref<MonsTrackingPoint> instance;
    int curTrackingMonsIntanceId = -1;
    /// The marked monster is alive.
    bool isTracking = false;
};

}  // namespace wk
