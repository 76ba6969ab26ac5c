#pragma once

#include "core/port.h"
#include "engine/scene/node.h"

namespace wk {

class Camera;

enum class ECameraType { None, OutBattle, Battle, BattlePVP };

/// Switches the main scene's cameras by mode, and fits the main camera to the screen.
class CameraMgr {
public:
    static inline Ref<Camera> UICamera;
    /// Orthographic; shows the lobby and the battle field.
    static inline Ref<Camera> MainCamera;
    static inline Ref<Camera> HeroCamera;
    static inline Ref<Camera> PVPCamera;
    static inline Ref<Node> PVPCameraRig;
    /// The node that the rig follows in the `BattlePVP` mode; null while there is none.
    static inline Port<Ref<Node>()> PVPFollowTarget;

    static void OnInit();
    static void OnUpdate();
    static void OnLaterUpdate();
    static void ChangeCameraType(ECameraType type);

    static void ActiveMainCamera(bool active);
    static void ActiveHeroCamera(bool active);
    static void ActivePVPCamera(bool active);
    /// Keeps the field's width and its bottom edge on screen, whatever the screen's shape.
    static void HandleCameraSize(Vec2 screen);

private:
    static void SwitchMode(bool entering);

    static inline ECameraType _curCameraType = ECameraType::None;
    /// The screen's size in pixels when the main camera was last fitted.
    static inline float _lstWidth = 0;
    static inline float _lstHeight = 0;
};

}  // namespace wk
