#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/delegate.h"
#include "engine/scene/node.h"

namespace wk {

/// The render layers; `None` keeps the template's own.
enum class ELayer { None = -1, Default = 0, UI = 5, Monster = 7, Hero = 8 };

/// Where and how an effect plays: its `mParent`, `mLocalPosition`, `mLocalRotation`, `mLocalScale`, `mLayer` and
/// `mAudioId`.
struct EffectParams {
    Ref<Node> parent;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float scale = 1;
    /// Scaled milliseconds; with 0 it plays until it is cleared.
    int lifeTime = 0;
    /// An `AudioSetting` id, or 0.
    int audioId = 0;
    ELayer layer = ELayer::None;
};

/// One playing effect: a pooled instance of a template with its placement and sound. Held by `shared_ptr`.
class EffectItemBase : public Object {
public:
    /// Takes its path, parent and layer at once, where an OnCreate would set them on a pooled item.
    EffectItemBase(std::string path, EffectParams params) : mEffectPath(std::move(path)), params_(std::move(params)) {}

    const std::string& EffectPath() const { return mEffectPath; }
    bool HasClear() const { return hasClear; }
    /// The instance, whose node is also its transform (mEffectTransform): null until it arrives, and after the effect
    /// is cleared.
    const Ref<Node>& EffectObj() const { return effectObj; }

    /// `onLoaded` (the `loadOverCB`) runs also when no instance arrived, but not when the effect was cleared first.
    /// What follows the arrival here is the `onLoadEffectOver` step; a held instance is its `hasLoaded`.
    Task<> LoadEffectAsync(Action onLoaded);
    /// Gives the instance back and stops the sound.
    void OnClear();

    void SetEffectTransform(Vec3 position, const Quat& rotation, float scale);
    /// Scales an instance that has arrived.
    void SetScale(float scale);
    void SetActive(bool active);
    void SetAudioId(int audioId);

private:
    friend class EffectHelper;

    void playEffectAudio();

    std::string mEffectPath;
    EffectParams params_;
    Ref<Node> effectObj;
    /// The sound's handle: -1 for none, 0 for one the sound manager refused.
    int audioFlagId = -1;
    /// Counts down from the life time given, which nothing reads again, so no `initRemainTime` is kept.
    float mRemainTime = 0;
    bool isLoading_ = true;
    bool hasClear = false;
    bool isActive = true;
};

/// Whether `effect` plays `path`: a cleared effect keeps its path but shows nothing, so it is played again rather than
/// reused.
inline bool IsPlaying(const std::shared_ptr<EffectItemBase>& effect, std::string_view path) {
    return effect && !effect->HasClear() && effect->EffectPath() == path;
}

/// An effect inside a view, drawn just above it.
class UIEffectItem : public EffectItemBase {
public:
    using EffectItemBase::EffectItemBase;

    /// An empty name keeps the particles' sorting layer; an order below 0 keeps their sorting altogether.
    void SetSortingOrder(std::string layerName, int sortingOrder, bool resortNow = true);
    void RefershSorting();

private:
    std::string layerName;
    int sortingOrder = -1;
};

}  // namespace wk
