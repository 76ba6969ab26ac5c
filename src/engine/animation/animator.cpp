/*
 * Plays a controller's clips by changing nodes in steps: a binding remembers the value last put on
 * its node, and the next value moves the node by the difference, while alpha and active are set
 * outright. Play pairs the clip's tracks with nodes, LateUpdate advances the time, Apply evaluates
 * the curves, and Unbind steps back to the rest values. bindings_ runs parallel to clip_->tracks,
 * so the two must change together. clip_ points into the controller, which has to outlive it.
 */
#include "engine/animation/animator.h"

#include "engine/assets/manifest.h"
#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"

namespace wk {
namespace {

using nlohmann::json;
using enum AnimatedProperty;

/// A scale is undone by dividing, so it never quite reaches zero.
constexpr float kMinScale = 1e-3f;

/// "Body/Arm:rotation", or "rotation" for the animator's own node.
AnimationClip::Track ReadTrack(const std::string& target, const json& keys, bool smooth) {
    const std::size_t colon = target.rfind(':');
    // Without a colon, npos + 1 wraps to 0 and the whole target is the property name.
    const std::optional<AnimatedProperty> property = ParseEnum<AnimatedProperty>(target.substr(colon + 1));
    if (!property) throw Error("\"" + target + "\" cannot be animated");
    AnimationClip::Track track{colon == target.npos ? "" : target.substr(0, colon), *property, {{}, smooth}};
    for (const json& key : keys) {
        if (key.at(0).get<float>() < track.curve.Length())
            throw Error("the keys of \"" + target + "\" go back in time");
        track.curve.keys.emplace_back(key.at(0).get<float>(), key.at(1).get<float>());
    }
    return track;
}

AnimationClip ReadClip(const std::string& name, const json& state) {
    AnimationClip clip{name, state.value("length", 0.0f), state.value("loop", false), state.value("next", ""), {}};
    // Kept in a variable because items() only refers to the json, and a temporary would be gone
    // before the loop ran.
    const json tracks = state.value("tracks", json::object());
    for (const auto& track : tracks.items()) {
        clip.tracks.push_back(ReadTrack(track.key(), track.value(), state.value("smooth", true)));
        // A stated length can only be extended: 0.5 with a track that lasts 0.8 gives 0.8.
        clip.length = std::max(clip.length, clip.tracks.back().curve.Length());
    }
    return clip;
}

bool IsScale(AnimatedProperty property) { return property == scale || property == scaleX || property == scaleY; }

// The value that leaves a node as it is: factor 1 or offset 0. For alpha and active it is a mere
// placeholder, as Change ignores their `from`.
float RestValue(AnimatedProperty property) { return IsScale(property) ? 1 : 0; }

void SetAlpha(Node& node, float value) {
    if (auto* group = node.TryGet<CanvasGroup>()) {
        group->alpha = value;
    } else if (auto* graphic = node.TryGet<Graphic>()) {
        graphic->color.a = value;
    } else if (auto* renderer = node.TryGet<SpriteRenderer>()) {
        renderer->color.a = value;
    }
}

/// Moves a property by the difference between two of its values, so that code may place the node meanwhile.
void Change(Node& node, AnimatedProperty property, float from, float to) {
    const auto move = [&](Vec3 axis) { node.SetLocalPosition(node.LocalPosition() + axis * (to - from)); };
    const auto turn = [&](Vec3 axis) {
        node.SetLocalRotation(glm::normalize(node.LocalRotation() * AngleAxis(to - from, axis)));
    };
    // Axes that are not named keep the factor 1: for (1, 0, 0) and a step from 2 to 3 the factors
    // are (1.5, 1, 1). `from` must not be zero.
    const auto grow = [&](Vec3 axes) { node.SetLocalScale(node.LocalScale() * (1.0f - axes + axes * (to / from))); };
    switch (property) {
        case x: return move(kRight);
        case y: return move(kUp);
        case z: return move(kForward);
        case pitch: return turn(kRight);
        case yaw: return turn(kUp);
        case rotation: return turn(kForward);
        case scale: return grow(Vec3(1));
        case scaleX: return grow(kRight);
        case scaleY: return grow(kUp);
        case alpha: return SetAlpha(node, to);
        case active: return node.SetActive(to >= 1);
    }
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& address) {
    // Read once, at the first load, and shared by all later ones.
    static const Manifest kControllers = Manifest::Load("animations");
    auto controller = std::make_shared<AnimatorController>();
    try {
        const json recipe = kControllers.Find(address);
        controller->defaultState = recipe.value("default", "");
        for (const auto& state : recipe.at("states").items())
            controller->clips.push_back(ReadClip(state.key(), state.value()));
    } catch (const std::exception& error) {
        throw Error("Animation \"" + address + "\": " + error.what());
    }
    return controller;
}

// The pointer leads into `clips`, so it holds only while that vector is unchanged.
const AnimationClip* AnimatorController::Find(std::string_view name) const {
    const auto clip = std::ranges::find(clips, name, &AnimationClip::name);
    return clip == clips.end() ? nullptr : &*clip;
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    // Comes before the new controller is stored, since Unbind still reads the tracks of a clip
    // that the old one owns.
    Unbind();
    controller_ = std::move(controller);
    if (IsActiveAndEnabled()) OnEnable();
}

void Animator::OnEnable() {
    if (controller_ && !clip_) Play(controller_->defaultState);
}

void Animator::Play(std::string_view state) {
    if (!controller_) return;
    const AnimationClip* clip = controller_->Find(state);
    // Layers are visited in the order of their names, and the last one with weight and a matching
    // clip wins. With weight on "Armed", the state "Run" plays "Armed/Run" if that exists.
    for (const auto& [layer, weight] : layerWeights_) {
        const AnimationClip* layered = weight > 0 ? controller_->Find(layer + "/" + std::string(state)) : nullptr;
        if (layered) clip = layered;
    }
    if (!clip) return;
    // Undoes the old clip while clip_ still names it. The same state played again also goes back
    // to rest and starts over.
    Unbind();
    clip_ = clip;
    time_ = 0;
    for (const AnimationClip::Track& track : clip->tracks) {
        // One binding for each track, in the same order. Starting from the rest value makes the
        // first Apply add the curve's full value.
        bindings_.push_back({GetNode()->Find(track.path), RestValue(track.property)});
    }
    Apply();
}

void Animator::SetParameter(const std::string& name, int value) { Play(name + "=" + std::to_string(value)); }

float Animator::ClipLength(std::string_view state) const {
    const AnimationClip* clip = controller_ ? controller_->Find(state) : nullptr;
    return clip ? clip->length : 0;
}

float Animator::LayerWeight(const std::string& layer) const {
    const auto found = layerWeights_.find(layer);
    return found == layerWeights_.end() ? 0 : found->second;
}

void Animator::Sample(std::string_view state, float time) {
    if (CurrentState() != state) Play(state);
    // Play leaves the current clip running when the state is unknown, and that clip's time must
    // not be touched.
    if (!clip_ || clip_->name != state) return;
    time_ = time;
    Apply();
}

void Animator::LateUpdate() {
    // Past its end a clip is no longer applied, so its last pose stays without further work.
    if (!clip_ || time_ > clip_->length) return;
    time_ += speed * (unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    if (clip_->loop && clip_->length > 0) time_ = Repeat(time_, clip_->length);
    Apply();
    // Apply may have ended the clip through a hook, so clip_ is checked again. With length 1, a
    // step from 0.98 to 1.03 shows the end pose, then starts `next` at 0; the extra 0.03 is
    // dropped.
    if (clip_ && time_ > clip_->length && !clip_->next.empty()) Play(clip_->next);
}

void Animator::Apply() {
    // Switching a node runs hooks, which may end this clip or start another: hence the index and the copies.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const AnimationClip::Track& track = clip_->tracks[i];
        float value = track.curve.Evaluate(time_);
        // A curve value of 0 is applied as 0.001, so a later step to 1 can multiply the scale by
        // 1000 and bring it back.
        if (IsScale(track.property)) value = std::max(value, kMinScale);
        // Stored before Change, because a hook run by it may clear bindings_.
        const float previous = std::exchange(bindings_[i].applied, value);
        if (Node* node = bindings_[i].node.Get()) Change(*node, track.property, previous, value);
    }
}

// Takes the clip's share out of each node and keeps what other code added meanwhile: an applied
// scale of 2 is undone by a factor of 0.5. clip_ is cleared last, as the loop needs its tracks.
void Animator::Unbind() {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const AnimatedProperty property = clip_->tracks[i].property;
        Node* node = bindings_[i].node.Get();
        // These two were set outright, with no earlier value kept, so they stay as the clip left
        // them.
        if (node && property != alpha && property != active)
            Change(*node, property, bindings_[i].applied, RestValue(property));
    }
    bindings_.clear();
    clip_ = nullptr;
}

void Animator::Relink(const CloneMap& clones) {
    for (Binding& binding : bindings_) clones.Apply(binding.node);
}

}  // namespace wk
