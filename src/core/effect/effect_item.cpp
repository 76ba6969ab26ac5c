#include "core/effect/effect_item.h"

#include <utility>

#include "core/effect/effect_sorting.h"
#include "core/res/res_helper.h"
#include "core/sound/sound_manager.h"

namespace wk {

Task<> EffectItemBase::LoadEffectAsync(Action onLoaded) {
    const Ref<Node> instance = co_await ResHelper::LoadGameObjectAsync(mEffectPath, params_.parent);
    isLoading_ = false;
    if (hasClear) {
        ResHelper::RecycleGameObject(mEffectPath, instance);
        co_return;
    }
    if (instance) {
        effectObj = instance;
        SetEffectTransform(params_.position, params_.rotation, params_.scale);
        SetActive(isActive);
        // The `LayerHelper::SetObjLayer` step. No `rootParticle` is kept: the instance's particles play by themselves.
        if (params_.layer != ELayer::None) effectObj->SetLayerRecursively(static_cast<int>(params_.layer));
        playEffectAudio();
    }
    onLoaded();
}

void EffectItemBase::OnClear() {
    hasClear = true;
    mRemainTime = 0;
    params_.parent = nullptr;
    ResHelper::RecycleGameObject(mEffectPath, std::exchange(effectObj, nullptr));
    SoundManager::Instance().StopSound(std::exchange(audioFlagId, -1));
}

void EffectItemBase::SetEffectTransform(Vec3 position, const Quat& rotation, float scale) {
    params_.position = position;
    params_.rotation = rotation;
    params_.scale = scale;
    if (!effectObj) return;
    effectObj->SetLocalPosition(position);
    effectObj->SetLocalRotation(rotation);
    effectObj->SetLocalScale(scale);
}

void EffectItemBase::SetScale(float scale) {
    if (effectObj) effectObj->SetLocalScale(scale);
}

void EffectItemBase::SetActive(bool active) {
    isActive = active;
    if (effectObj) effectObj->SetActive(active);
}

void EffectItemBase::SetAudioId(int audioId) {
    params_.audioId = audioId;
    playEffectAudio();
}

// Neither this nor the arrival step (onLoadEffectOver) is virtual: no kind of effect plays its sound or takes its
// instance otherwise, and the UI effect only re-sorts what has arrived.
void EffectItemBase::playEffectAudio() {
    if (params_.audioId > 0 && effectObj) audioFlagId = SoundManager::Instance().PlaySound(params_.audioId);
}

void UIEffectItem::SetSortingOrder(std::string layerName, int sortingOrder, bool resortNow) {
    this->layerName = std::move(layerName);
    this->sortingOrder = sortingOrder;
    if (resortNow) RefershSorting();
}

void UIEffectItem::RefershSorting() {
    if (sortingOrder >= 0) Utils::SetEffectOrderBaseOnUIOrder(EffectObj(), sortingOrder, layerName);
}

}  // namespace wk
