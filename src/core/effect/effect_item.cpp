#include "core/effect/effect_item.h"

#include <utility>

#include "core/effect/effect_sorting.h"
#include "core/res/res_helper.h"
#include "core/sound/sound_manager.h"

namespace wk {

Task<> EffectItemBase::LoadEffectAsync(Action onLoaded) {
    const Ref<Node> instance = co_await ResHelper::LoadGameObjectAsync(path_, params_.parent);
    isLoading_ = false;
    if (hasClear_) {
        ResHelper::RecycleGameObject(path_, instance);
        co_return;
    }
    if (instance) {
        instance_ = instance;
        SetEffectTransform(params_.position, params_.rotation, params_.scale);
        SetActive(isActive_);
        if (params_.layer != ELayer::None) instance_->SetLayerRecursively(static_cast<int>(params_.layer));
        PlayAudio();
    }
    onLoaded();
}

void EffectItemBase::OnClear() {
    hasClear_ = true;
    ResHelper::RecycleGameObject(path_, std::exchange(instance_, nullptr));
    SoundManager::Instance().StopSound(std::exchange(audioHandle_, 0));
}

void EffectItemBase::SetEffectTransform(Vec3 position, const Quat& rotation, float scale) {
    params_.position = position;
    params_.rotation = rotation;
    params_.scale = scale;
    if (!instance_) return;
    instance_->SetLocalPosition(position);
    instance_->SetLocalRotation(rotation);
    instance_->SetLocalScale(scale);
}

void EffectItemBase::SetScale(float scale) {
    if (instance_) instance_->SetLocalScale(scale);
}

void EffectItemBase::SetActive(bool active) {
    isActive_ = active;
    if (instance_) instance_->SetActive(active);
}

void EffectItemBase::SetAudioId(int audioId) {
    params_.audioId = audioId;
    PlayAudio();
}

void EffectItemBase::PlayAudio() {
    if (params_.audioId > 0 && instance_) audioHandle_ = SoundManager::Instance().PlaySound(params_.audioId);
}

void UIEffectItem::SetSortingOrder(std::string layerName, int sortingOrder, bool resortNow) {
    layerName_ = std::move(layerName);
    sortingOrder_ = sortingOrder;
    if (resortNow) RefershSorting();
}

void UIEffectItem::RefershSorting() {
    if (sortingOrder_ >= 0) Utils::SetEffectOrderBaseOnUIOrder(EffectObj(), sortingOrder_, layerName_);
}

}  // namespace wk
