#pragma once

#include <map>
#include <optional>
#include <string>

#include "ui/framework/ui_element.h"

namespace wk {

class Camera;
struct PointerEvent;

/// A 3D model inside a view, on a `RawImage`; dragging turns it. It stands on a stage of its own, far from the scene.
class ModelRTItem : public UIResBase {
public:
    /// `value` is the field of view, or the half height of an orthographic view; with 0 the stage's own stays.
    struct CamInfo {
        enum class CamType { Perspective, Orthographic };
        CamType camType = CamType::Perspective;
        float value = 60;
    };
    /// Where the model stands, what it turns about, how it is turned at first, and its scale.
    struct ShowModelInfo {
        Vec3 showPos{0};
        Vec3 rotOffset{0};
        Vec3 creatRot{0};
        Vec3 showScale{1};
    };

    /// These take effect with the next model that is shown.
    void SetCameraInfo(const CamInfo& info) { camInfo = info; }
    /// In place of the stage camera's own position.
    void SetCameraPos(Vec3 position) { customCameraPos = position; }
    void SetShowInfo(const ShowModelInfo& info) { showInfo = info; }
    /// A texture (the image's `mRenderTexture`) of this size, its `rtSize`, in place of one as large as the image.
    void SetTextureSize(int width, int height);
    /// Models stay loaded, so `onCreated` runs only when one is first shown; one overtaken while loading is dropped.
    Task<> Show(std::string path, Delegate<const Ref<Node>&> onCreated = {});
    void Show() { SetRunning(true); }
    void Hide() { SetRunning(false); }
    void OnDrag(const PointerEvent& event);

private:
    void OnInit() override;
    void OnDestroy() override;
    /// Null when the widget has ended or the load has failed; the asset is then released.
    Task<Ref<Node>> Load(std::string path, Ref<Node> parent);
    /// Loads the stage and sets it up (its `Init` and `AfterInitLoad`); the stage is `inited` once `initLoadTask` is
    /// done.
    Task<> BuildStage();
    void SetRunning(bool running);
    /// Shows the current model, placed as asked, to the camera as asked.
    void Arrange();
    void RefreshShowStatus();
    void RefreshShowInfo();
    void RefreshCameraInfos();

    std::optional<CamInfo> camInfo;
    /// Holding a value is its `isCustomCameraPos`.
    std::optional<Vec3> customCameraPos;
    ShowModelInfo showInfo;
    Task<> initLoadTask;
    Ref<Node> mIns;
    Ref<Camera> mCam;
    Ref<Node> modelRoot;
    /// Models hang under it, so that they turn about the offset.
    Ref<Node> rotOffsetRoot;
    int showIndex = 0;
    std::string curModelPath;
    /// Each model, loaded once; only that of `curModelPath` is shown, so no `showDic` or `modelInsNumDic` is kept.
    std::map<std::string, Ref<Node>> modelInsDic;
};

}  // namespace wk
