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

constexpr char kStagePath[] = "Assets/GameAssets/Prefabs/Other/LobbyUIModelPreview.prefab";
constexpr char kModelRoot[] = "ModelRoot";
constexpr char kOffsetRoot[] = "ModelRoot/RotOffsetRoot";
/// Stages stand so far apart that none sees another.
constexpr float kStageDistance = 100;

struct Slots {
    std::set<int> taken;
};

int TakeSlot() {
    int slot = 1;
    while (!Immortal<Slots>().taken.insert(slot).second) ++slot;
    return slot;
}

}  // namespace

void ModelRTItem::OnInit() {
    const Ref<RectTransform> rect = Get<RectTransform>();
    rect->RebuildLayout();
    Get<RawImage>()->texture =
        std::make_shared<RenderTexture>(std::max(CeilToInt(rect->Width()), 1), std::max(CeilToInt(rect->Height()), 1));
    UIEventListener::Get(GetNode())->onDrag.Add({this, &ModelRTItem::OnDrag});
    building_ = BuildStage();
}

Task<Ref<Node>> ModelRTItem::Load(std::string path, Ref<Node> parent) {
    const Ref<Node> instance = co_await ResHelper::LoadGameObjectAsync(path, parent, {}, false);
    if (instance && !IsDestroy()) co_return instance;
    if (instance) instance->Destroy();
    ResHelper::UnloadAsset(path);
    co_return nullptr;
}

Task<> ModelRTItem::BuildStage() {
    stage_ = co_await Load(kStagePath, {});
    if (!stage_) co_return;
    slot_ = TakeSlot();
    stage_->SetPersistent(true);
    stage_->SetPosition({kStageDistance * slot_, 0, 0});
    camera_ = stage_->GetComponentInChildren<Camera>();
    camera_->targetTexture = Get<RawImage>()->texture;
    camera_->SetEnabled(false);
}

Task<> ModelRTItem::Show(std::string path, Delegate<const Ref<Node>&> onCreated) {
    if (std::exchange(current_, path) == path) co_return;
    co_await building_;
    if (!stage_ || IsDestroy()) co_return;
    // The entry is made first, so that a model that is asked for again while it loads is loaded once.
    if (!models_.try_emplace(path).second) co_return Arrange();

    const Ref<Node> model = co_await Load(path, stage_->Get(kOffsetRoot));
    if (model && path != current_) {
        // Overtaken by another model: released, so that showing it again loads it and tells its caller.
        model->Destroy();
        ResHelper::UnloadAsset(path);
    }
    if (!model || path != current_) {
        models_.erase(path);
        co_return;
    }
    models_[path] = model;
    Arrange();
    stage_->Get(kModelRoot)->SetLocalEulerAngles(showInfo_.creatRot);
    SetRunning(true);
    onCreated(model);
}

void ModelRTItem::Arrange() {
    for (const auto& [path, model] : models_) {
        if (model) model->SetActive(path == current_);
    }
    stage_->Get(kOffsetRoot)->SetLocalPosition(showInfo_.rotOffset);
    stage_->Get(kModelRoot)->SetLocalPosition(showInfo_.showPos);
    stage_->Get(kModelRoot)->SetLocalScale(showInfo_.showScale);
    if (!camInfo_) return;
    camera_->orthographic = camInfo_->orthographic;
    if (camInfo_->value > 0)
        (camInfo_->orthographic ? camera_->orthographicSize : camera_->fieldOfView) = camInfo_->value;
    if (camInfo_->position) camera_->GetNode()->SetLocalPosition(*camInfo_->position);
}

void ModelRTItem::SetRunning(bool running) {
    if (!stage_) return;
    camera_->SetEnabled(running);
    stage_->Get(kModelRoot)->SetActive(running);
}

void ModelRTItem::OnDrag(const PointerEvent& event) {
    if (!stage_) return;
    const Ref<Node> root = stage_->Get(kModelRoot);
    root->SetLocalRotation(AngleAxis(-event.delta.x, kUp) * root->LocalRotation());
}

void ModelRTItem::OnDestroy() {
    for (const auto& [path, model] : std::exchange(models_, {})) {
        if (model.WasSet()) ResHelper::UnloadAsset(path);
    }
    if (!stage_) return;
    Immortal<Slots>().taken.erase(slot_);
    stage_->Destroy();
    ResHelper::UnloadAsset(kStagePath);
}

}  // namespace wk
