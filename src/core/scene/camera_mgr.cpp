#include "core/scene/camera_mgr.h"

#include "core/scene/node_utils.h"
#include "core/scene/scene_roots.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace wk {
namespace {

constexpr float kDesignHalfHeight = 11.7f;
constexpr float kDesignAspect = 6.f / 13;
constexpr float kSmallestHalfHeight = 10;
constexpr float kCameraZ = -10;

}  // namespace

void CameraMgr::OnInit() {
    UICamera = MyUtils::FindComponent<Camera>(SceneRoots::UIRootTrans, "UICamera");
    HeroCamera = MyUtils::FindComponent<Camera>(SceneRoots::RootTrans, "HeroCamera");
    MainCamera = MyUtils::FindComponent<Camera>(SceneRoots::RootTrans, "MainCamera");
    PVPCameraRig = SceneRoots::RootTrans->Find("PVPCameraRig");
    PVPCamera = MyUtils::FindComponent<Camera>(PVPCameraRig, "PVPCamera");
    HandleCameraSize(Screen::Size());
    ActiveMainCamera(false);
    ActiveHeroCamera(false);
    ActivePVPCamera(false);
}

void CameraMgr::OnUpdate() { HandleCameraSize(Screen::Size()); }

void CameraMgr::OnLaterUpdate() {
    // A main scene made without the demo's rig has nothing to move.
    if (_curCameraType != ECameraType::BattlePVP || !PVPCameraRig) return;
    // The camera node of the demo's player (`PVPPlayerMgr::mPlayer`).
    if (const Ref<Node> target = PVPFollowTarget()) {
        PVPCameraRig->SetPosition(target->Position());
        PVPCameraRig->SetRotation(target->Rotation());
    }
}

void CameraMgr::ChangeCameraType(ECameraType type) {
    if (type == _curCameraType) return;
    SwitchMode(false);
    _curCameraType = type;
    SwitchMode(true);
}

// The modes `CameraOutBattle`, `CameraBattle` and `CameraBattlePVP` do no more than switch cameras as they are entered
// and left (the demo's following runs in `OnLaterUpdate`), so one switch by type stands for their `CameraBase` classes
// (leaving is their `OnExit`, entering their `OnEnter`) and `_curCameraType` for `_curCameraIns`; the demo's
// `mCameraRig` is `PVPCameraRig` itself.
void CameraMgr::SwitchMode(bool entering) {
    // The main camera stays on when the lobby is left: it shows the battle field too.
    if (_curCameraType == ECameraType::OutBattle && entering) ActiveMainCamera(true);
    if (_curCameraType == ECameraType::Battle) ActiveHeroCamera(entering);
    if (_curCameraType == ECameraType::BattlePVP) {
        ActiveMainCamera(!entering);
        ActivePVPCamera(entering);
    }
}

void CameraMgr::ActiveMainCamera(bool active) { MyUtils::SetActive(MainCamera, active); }

void CameraMgr::ActiveHeroCamera(bool active) { MyUtils::SetActive(HeroCamera, active); }

void CameraMgr::ActivePVPCamera(bool active) {
    MyUtils::SetActive(PVPCameraRig, active);
    MyUtils::SetActive(PVPCamera, active);
}

// The screen's size comes in as an argument, so that any shape of screen can be fitted without a window of that size.
void CameraMgr::HandleCameraSize(Vec2 screen) {
    if (!MainCamera || (screen.x == _lstWidth && screen.y == _lstHeight)) return;
    _lstWidth = screen.x;
    _lstHeight = screen.y;
    const float size = std::max(kDesignHalfHeight / (screen.x / screen.y / kDesignAspect), kSmallestHalfHeight);
    MainCamera->orthographicSize = size;
    MainCamera->GetNode()->SetPosition({0, size - kDesignHalfHeight, kCameraZ});
}

}  // namespace wk
