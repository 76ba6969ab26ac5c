// The attributes that templates give to the engine's drawing, animation and sound components.

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/sprite/sprite.h"
#include "engine/template/built_in.h"
#include "engine/template/registry.h"

/// Reads the attribute that is named after a field.
#define READ(object, field) in.Read(#field, (object).field)

namespace wk {
namespace {

// Shared by the renderers below. READ takes the attribute's name from the field, so renaming a
// field also renames it for templates.
void ReadSorting(Renderer& renderer, const Attributes& in) {
    READ(renderer, sortingOrder);
    READ(renderer, billboard);
    READ(renderer, batched);
    try {
        // Without the attribute, the layer is set to what it already was. An Error from the setter
        // is reported through Fail, against this attribute.
        renderer.SetSortingLayer(in.Get("sortingLayer", std::string(renderer.SortingLayer())));
    } catch (const Error& error) {
        in.Fail("sortingLayer", error.what());
    }
}

void ReadRibbon(RibbonRenderer& ribbon, const Attributes& in) {
    ReadSorting(ribbon, in);
    READ(ribbon, startWidth), READ(ribbon, endWidth), READ(ribbon, startColor), READ(ribbon, endColor);
    READ(ribbon, sprite), READ(ribbon, additive);
}

/// A list of addresses; with "frameCount", one address whose "#" counts from 0.
void ReadFrames(const Attributes& in, const char* name, std::vector<std::shared_ptr<Sprite>>& frames) {
    // With "boom_#" and a frameCount of 3, the frames are "boom_0", "boom_1" and "boom_2", with no
    // leading zeros later on. Only the first # is replaced, on a fresh copy of the pattern each
    // time, as the mark would be gone for the next frame.
    const int count = in.Get("frameCount", 0);
    if (count == 0) return void(in.Read(name, frames));
    const auto pattern = in.Get<std::string>(name);
    const std::size_t mark = pattern.find('#');
    if (mark == pattern.npos) in.Fail(name, "needs a # for the frame number");
    for (int i = 0; i < count; ++i)
        frames.push_back(Sprite::Find(std::string(pattern).replace(mark, 1, std::to_string(i))));
}

template <class T>
std::shared_ptr<T> ReadAsset(const Attributes& in, const char* name) {
    // A null result means that no address was given; an address that doesn't load is an error, so
    // the two cases stay apart.
    const auto address = in.Get<std::string>(name);
    std::shared_ptr<T> asset = address.empty() ? nullptr : AssetStore::LoadNow<T>(address);
    if (!asset && !address.empty()) in.Fail(name, "cannot be loaded");
    return asset;
}

}  // namespace

// Registration is a side effect of initialising a constant at namespace scope. The type's name is
// the tag, and the reader runs later, once all nodes of a copy exist.
WK_TEMPLATE_COMPONENT(Camera, [](Camera& c, const Attributes& in) {
    READ(c, orthographic), READ(c, orthographicSize), READ(c, fieldOfView), READ(c, nearClip), READ(c, farClip);
    READ(c, cullingMask), READ(c, depth), READ(c, background);
});

WK_TEMPLATE_COMPONENT(SpriteRenderer, [](SpriteRenderer& s, const Attributes& in) {
    ReadSorting(s, in);
    READ(s, sprite), READ(s, color), READ(s, size), READ(s, sizeScale), READ(s, width), READ(s, flipX), READ(s, flipY),
        READ(s, additive);
});

WK_TEMPLATE_COMPONENT(FlipBook, [](FlipBook& book, const Attributes& in) {
    ReadFrames(in, "frames", book.frames);
    READ(book, framesPerSecond), READ(book, loop);
});

WK_TEMPLATE_COMPONENT(LineRenderer, [](LineRenderer& line, const Attributes& in) {
    ReadRibbon(line, in);
    READ(line, positions), READ(line, useWorldSpace), READ(line, loop);
});

WK_TEMPLATE_COMPONENT(TrailRenderer, [](TrailRenderer& trail, const Attributes& in) {
    ReadRibbon(trail, in);
    READ(trail, time), READ(trail, minDistance), READ(trail, emitting);
});

WK_TEMPLATE_COMPONENT(TextRenderer, [](TextRenderer& label, const Attributes& in) {
    ReadSorting(label, in);
    READ(label, text), READ(label.style, align), READ(label.style, bold);
    // Read by hand, since the attribute isn't named as its field. It must come before the check,
    // which looks at the value just stored.
    in.Read("fontSize", label.style.size);
    // A world unit is a hundred design units, as the battle's camera shows it: the interface's least size holds.
    CheckLegible(in, "fontSize", label.style.size);
    // One attribute fills two fields, in this order: the colour before the other end of its
    // gradient, and the outline's width before its colour.
    in.ReadWords("color", label.paint.color, label.paint.gradientTo);
    in.ReadWords("outline", label.paint.outlineWidth, label.paint.outlineColor);
});

WK_TEMPLATE_COMPONENT(MeshRenderer, [](MeshRenderer& mesh, const Attributes& in) {
    ReadSorting(mesh, in);
    READ(mesh, shape), READ(mesh, size), READ(mesh, color), READ(mesh, lit);
});

WK_TEMPLATE_COMPONENT(ParticleSystem, [](ParticleSystem& p, const Attributes& in) {
    ReadSorting(p, in);
    ReadFrames(in, "sprites", p.sprites);
    READ(p, duration), READ(p, startDelay), READ(p, loop), READ(p, playOnEnable), READ(p, unscaledTime);
    READ(p, burst), READ(p, rate), READ(p, maxParticles), READ(p, radius), READ(p, area), READ(p, edge);
    READ(p, direction), READ(p, spread), READ(p, speed), READ(p, lifetime), READ(p, size), READ(p, angle);
    READ(p, spin), READ(p, gravity), READ(p, drag), READ(p, alignToVelocity), READ(p, worldSpace);
    READ(p, animate), READ(p, additive), READ(p, colors), READ(p, scales), READ(p, tints), READ(p, isClip);
});

WK_TEMPLATE_COMPONENT(Animator, [](Animator& animator, const Attributes& in) {
    // Runs with null when the attribute is absent, so a controller that the component already had
    // is replaced.
    animator.SetController(ReadAsset<AnimatorController>(in, "controller"));
    READ(animator, speed), READ(animator, unscaledTime);
});

WK_TEMPLATE_COMPONENT(AudioSource, [](AudioSource& source, const Attributes& in) {
    source.clip = ReadAsset<AudioClip>(in, "clip");
    // Goes through the setter and so has its default here: without the attribute the volume
    // becomes 1, whatever the component had before.
    source.SetVolume(in.Get("volume", 1.0f));
    READ(source, loop), READ(source, pitch), READ(source, playOnAwake);
});

// Has no reader, so an attribute that neither the node nor the built-in reading takes up is
// reported as unknown.
WK_TEMPLATE_COMPONENT(AudioListener);

}  // namespace wk
