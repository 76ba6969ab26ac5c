#include "ui/controls/model_rt_item.h"

#include <set>

#include "core/res/res_helper.h"
#include "engine/base/immortal.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/image.h"
#include "ui/controls/ui_event_listener.h"

namespace wk {
namespace {

constexpr char itemPreferPath[] = "Assets/GameAssets/Prefabs/Other/LobbyUIModelPreview.prefab";
constexpr char kModelRoot[] = "ModelRoot";
constexpr char kOffsetRoot[] = "ModelRoot/RotOffsetRoot";
/// Stages stand so far apart that none sees another.
constexpr float kStageDistance = 100;

struct Slots {
    std::set<int> showedIndexDic;
};

int TakeSlot() {
    int slot = 1;
    while (!Immortal<Slots>().showedIndexDic.insert(slot).second) ++slot;
    return slot;
}

}  // namespace

// The widget's `Init`: it sets itself up as its view binds it, so it takes no arguments. The texture size and the
// camera come from `SetTextureSize` and `SetCameraInfo`, which a window may call before or after.
void ModelRTItem::OnInit() {
    const Ref<RectTransform> rect = Get<RectTransform>();
    rect->RebuildLayout();
    // As large as its image unless the window names a size: a larger texture only costs drawing time, a smaller one
    // blurs.
    SetTextureSize(CeilToInt(rect->Width()), CeilToInt(rect->Height()));
    // The image forwards its own drags, so a window needs no listener of its own (an `imgModelListener`).
    UIEventListener::Get(GetNode())->onDrag.Add({this, &ModelRTItem::OnDrag});
    initLoadTask = BuildStage();
}

void ModelRTItem::SetTextureSize(int width, int height) {
    // An image not laid out yet has no size, and a texture needs a pixel at least.
    Get<RawImage>()->texture = std::make_shared<RenderTexture>(std::max(width, 1), std::max(height, 1));
    if (mCam) mCam->targetTexture = Get<RawImage>()->texture;
}

Task<Ref<Node>> ModelRTItem::Load(std::string path, Ref<Node> parent) {
    const Ref<Node> instance = co_await ResHelper::LoadGameObjectFor(this, path, parent, false);
    // A failed load holds the address too, and no instance is kept by which to give it back later.
    if (!instance) ResHelper::UnloadAsset(path);
    co_return instance;
}

Task<> ModelRTItem::BuildStage() {
    mIns = co_await Load(itemPreferPath, {});
    // Without its stage the preview stays blank: `Show` finds no stage and stops.
    if (!mIns) co_return;
    showIndex = TakeSlot();
    // Persistent, so that a change of scene leaves the stage to the widget's end, which also frees its slot.
    mIns->SetPersistent(true);
    mIns->SetPosition({kStageDistance * showIndex, 0, 0});
    mCam = mIns->GetComponentInChildren<Camera>();
    modelRoot = mIns->Get(kModelRoot);
    rotOffsetRoot = mIns->Get(kOffsetRoot);
    mCam->targetTexture = Get<RawImage>()->texture;
    mCam->SetEnabled(false);
}

// The callback gets the model alone: a caller that wants more along captures it, so no argument array is passed.
Task<> ModelRTItem::Show(std::string path, Delegate<const Ref<Node>&> onCreated) {
    if (std::exchange(curModelPath, path) == path) co_return;
    co_await initLoadTask;
    if (!mIns || IsDestroy()) co_return;
    // The entry is made first, so that a model that is asked for again while it loads is loaded once.
    if (!modelInsDic.try_emplace(path).second) co_return Arrange();

    // Hung under the offset root from the start: a zero `rotOffset` leaves that root on the model root, so the
    // placement never has to move a model under it.
    const Ref<Node> model = co_await Load(path, rotOffsetRoot);
    if (model && path != curModelPath) {
        // Overtaken by another model: released, so that showing it again loads it and tells its caller.
        model->Destroy();
        ResHelper::UnloadAsset(path);
    }
    if (!model || path != curModelPath) {
        modelInsDic.erase(path);
        co_return;
    }
    modelInsDic[path] = model;
    Arrange();
    modelRoot->SetLocalEulerAngles(showInfo.creatRot);
    SetRunning(true);
    onCreated(model);
}

void ModelRTItem::Arrange() {
    RefreshShowStatus();
    RefreshShowInfo();
    RefreshCameraInfos();
}

void ModelRTItem::RefreshShowStatus() {
    for (const auto& [path, model] : modelInsDic) {
        if (model) model->SetActive(path == curModelPath);
    }
}

// Always applied: a window that gives no placement has the defaults, which are the stage template's own.
void ModelRTItem::RefreshShowInfo() {
    rotOffsetRoot->SetLocalPosition(showInfo.rotOffset);
    modelRoot->SetLocalPosition(showInfo.showPos);
    modelRoot->SetLocalScale(showInfo.showScale);
}

// Applied with each model rather than once as the stage is made: the camera is off until a model shows, and a window
// may move or change it between models.
void ModelRTItem::RefreshCameraInfos() {
    if (customCameraPos) mCam->GetNode()->SetLocalPosition(*customCameraPos);
    if (!camInfo) return;
    mCam->orthographic = camInfo->camType == CamInfo::CamType::Orthographic;
    if (camInfo->value > 0) (mCam->orthographic ? mCam->orthographicSize : mCam->fieldOfView) = camInfo->value;
}

void ModelRTItem::SetRunning(bool running) {
    if (!mIns) return;
    mCam->SetEnabled(running);
    modelRoot->SetActive(running);
}

void ModelRTItem::OnDrag(const PointerEvent& event) {
    if (!mIns) return;
    const Ref<Node> root = modelRoot;
    root->SetLocalRotation(AngleAxis(-event.delta.x, kUp) * root->LocalRotation());
}

// The texture is the image's, freed with its node, and the camera goes with the stage: neither is let go here.
void ModelRTItem::OnDestroy() {
    for (const auto& [path, model] : std::exchange(modelInsDic, {})) {
        if (model.WasSet()) ResHelper::UnloadAsset(path);
    }
    if (!mIns) return;
    Immortal<Slots>().showedIndexDic.erase(showIndex);
    mIns->Destroy();
    ResHelper::UnloadAsset(itemPreferPath);
}

}  // namespace wk
