#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/assets/asset_store.h"
#include "engine/base/enum.h"
#include "engine/scene/component.h"

namespace wk {

/// Offsets, turns and scale factors count from the pose the node had, so one clip suits many bodies.
WK_ENUM(AnimatedProperty, x, y, z, pitch, yaw, rotation, scale, scaleX, scaleY, alpha, active)

/// One state of a controller: curves for properties of the animator's node and those below it.
struct AnimationClip {
    struct Track {
        std::string path;
        AnimatedProperty property;
        AnimationCurve curve;
    };

    std::string name;
    float length = 0;
    bool loop = false;
    /// The state that follows; empty to stay at the end.
    std::string next;
    std::vector<Track> tracks;
};

/// Named clips, from the manifest in content/animations. See docs/ART.md.
struct AnimatorController : Asset {
    static std::shared_ptr<AnimatorController> Load(const std::string& address);

    const AnimationClip* Find(std::string_view name) const;

    std::vector<AnimationClip> clips;
    /// Plays whenever the animator is enabled.
    std::string defaultState;
};

/// Plays one clip of a controller at a time.
class Animator final : public Component {
public:
    const std::shared_ptr<AnimatorController>& Controller() const { return controller_; }
    void SetController(std::shared_ptr<AnimatorController> controller);

    /// Starts a state from its beginning. Not every body has every state: an unknown one changes nothing.
    void Play(std::string_view state);
    /// A trigger leads to the state of its name.
    void SetTrigger(std::string_view name) { Play(name); }
    /// A parameter leads to the state "name=value", if there is one; false and true are 0 and 1.
    void SetParameter(const std::string& name, int value);
    /// Empty when none plays.
    std::string CurrentState() const { return clip_ ? clip_->name : std::string(); }
    /// Zero for an unknown state.
    float ClipLength(std::string_view state) const;
    /// Puts a state at a time and shows that pose now, as when cutting an animation short.
    void Sample(std::string_view state, float time);

    /// While a layer has weight, its states "Layer/State" stand in for the plain ones.
    void SetLayerWeight(const std::string& layer, float weight) { layerWeights_[layer] = weight; }
    float LayerWeight(const std::string& layer) const;

    void OnEnable() override;
    void OnDisable() override { Unbind(); }
    void LateUpdate() override;
    void Relink(const CloneMap& clones) override;

    float speed = 1;
    bool unscaledTime = false;

private:
    /// A track's node and the value last put on it.
    struct Binding {
        Ref<Node> node;
        float applied;
    };

    void Apply();
    void Unbind();

    std::shared_ptr<AnimatorController> controller_;
    const AnimationClip* clip_ = nullptr;
    std::vector<Binding> bindings_;
    std::map<std::string, float> layerWeights_{{"Base Layer", 1}};
    float time_ = 0;
};

}  // namespace wk
