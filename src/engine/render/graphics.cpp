#include "engine/render/graphics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <tuple>
#include <typeinfo>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/prefetch.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture_atlas.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace wk {
namespace {

constexpr Pixel kBlack{0, 0, 0, 255};
const std::vector<std::shared_ptr<Component>> kNoComponents;

constexpr std::uint32_t kAlone = ~0u;
constexpr std::size_t kCacheLine = 64;
/// How far ahead among its siblings the cameras' walk asks for a node.
constexpr std::size_t kSiblingsAhead = 3;
/// How far ahead it asks for a sibling's lists of children and components, and for the children themselves.
constexpr std::size_t kListsAhead = 2;
constexpr std::size_t kChildrenAhead = 1;
/// How far ahead in painting order the cameras ask for what they will draw.
constexpr std::size_t kDrawsAhead = 4;
/// What drawing reads of a renderer, for the kinds that the battle draws most.
constexpr std::size_t kRendererBytes = 192;

/// A renderer that is to be drawn, with what the cameras ask of its node, read while the node is at hand.
struct Collected {
    Renderer* renderer;
    Node* node;
    Vec3 position;
    int layer;
    /// The sorting layer's rank, then the order within it.
    std::int64_t band;
    /// The batch that it leads, or `kAlone`.
    std::uint32_t batch = kAlone;
};

/// Batched renderers of one kind, band and layer, in the order of the tree.
struct Batch {
    const std::type_info* kind = nullptr;
    std::int64_t band = 0;
    int layer = 0;
    std::vector<Renderer*> members;
};

/// A collected renderer's place in one camera's painting order, as one number: the band, then the distance from far to
/// near, then where it was collected, which is also its place in the tree. Small and compared at once, since the sort
/// moves it often.
using Queued = unsigned __int128;

/// Orders floats as their bits do when taken as unsigned numbers; -0 as +0.
std::uint32_t SortableBits(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value + 0.0f);
    return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

/// The band is taken from the lowest of the frame: its bytes above those in which the bands differ are then zero, and
/// the sort leaves them out, where the band as it stands would differ in all eight between -1 and 0.
Queued QueueKey(std::int64_t band, std::int64_t lowestBand, float distance, std::uint32_t index) {
    const std::uint64_t high = static_cast<std::uint64_t>(band) - static_cast<std::uint64_t>(lowestBand);
    const std::uint64_t low = std::uint64_t{~SortableBits(distance)} << 32 | index;
    return Queued{high} << 64 | low;
}

std::uint32_t IndexOf(Queued place) { return static_cast<std::uint32_t>(place); }

/// Below this many, comparing is cheaper than counting.
constexpr std::size_t kFewestCounted = 256;
constexpr int kKeyBytes = sizeof(Queued);

static_assert(std::endian::native == std::endian::little, "a key's bytes are read where they lie, lowest first");

/// Read from memory, which costs a load where shifting a 128-bit number by a byte costs several steps.
std::uint8_t ByteOf(const Queued& key, int byte) { return reinterpret_cast<const std::uint8_t*>(&key)[byte]; }

/// Sorts many keys a byte at a time from the lowest, in one counting pass and one pass for each byte in which they
/// differ: a crowd costs a few passes over it rather than n log n comparisons, which mispredict half the time.
void SortKeys(std::vector<Queued>& keys, std::vector<Queued>& spare) {
    if (keys.size() < kFewestCounted) return std::sort(keys.begin(), keys.end());
    static std::array<std::array<std::uint32_t, 256>, kKeyBytes> counts;
    for (auto& byteCounts : counts) byteCounts.fill(0);
    for (const Queued& key : keys) {
        for (int byte = 0; byte < kKeyBytes; ++byte) ++counts[byte][ByteOf(key, byte)];
    }
    spare.resize(keys.size());
    for (int byte = 0; byte < kKeyBytes; ++byte) {
        std::array<std::uint32_t, 256>& starts = counts[byte];
        if (starts[ByteOf(keys.front(), byte)] == keys.size()) continue;
        std::uint32_t start = 0;
        for (std::uint32_t& count : starts) start += std::exchange(count, start);
        for (const Queued& key : keys) spare[starts[ByteOf(key, byte)]++] = key;
        keys.swap(spare);
    }
}

/// The device and the lists that every frame reuses.
struct Pipeline : Object {
    static Pipeline& Get() { return Immortal<Pipeline>(); }

    void Collect(Node& node) {
        if (!node.ActiveSelf() || node.Layer() == Graphics::kOverlayLayer) return;
        bool descend = true;
        const auto& components = node.HasRenderers() ? node.ComponentList() : kNoComponents;
        // The walk waits on memory more than it computes: ask for all the components at once.
        for (const auto& component : components) Prefetch(component.get());
        for (const auto& component : components) {
            if (!component->Draws() || !component->IsActiveAndEnabled()) continue;
            auto* renderer = static_cast<Renderer*>(component.get());
            if (renderer->IsBlank()) continue;
            const std::int64_t rank = renderer->IsSolid() ? -1 : renderer->SortingRank();
            const std::int64_t band = (rank << 32) + renderer->sortingOrder;
            lowestBand = std::min(lowestBand, band);
            if (renderer->batched && !renderer->billboard) {
                Join(*renderer, node, band);
            } else {
                renderers.push_back({renderer, &node, node.Position(), node.Layer(), band});
            }
            descend = descend && !renderer->DrawsChildren();
        }
        if (!descend) return;
        const auto& children = node.ChildList();
        for (std::size_t i = 0; i < std::min(children.size(), kSiblingsAhead); ++i) Prefetch(children[i].get());
        for (std::size_t i = 0; i < children.size(); ++i) {
            // The siblings ahead come in while this one's subtree is walked, in stages that each read only what the
            // last has brought: a sibling, then the lists that it holds, then its own children. A crowd of small
            // subtrees so waits on memory about once for each.
            if (i + kSiblingsAhead < children.size()) Prefetch(children[i + kSiblingsAhead].get());
            if (i + kListsAhead < children.size()) PrefetchLists(*children[i + kListsAhead]);
            if (i + kChildrenAhead < children.size()) PrefetchChildren(*children[i + kChildrenAhead]);
            Collect(*children[i]);
        }
    }

    static void PrefetchLists(const Node& node) {
        __builtin_prefetch(node.ChildList().data());
        if (node.HasRenderers()) __builtin_prefetch(node.ComponentList().data());
    }

    static void PrefetchChildren(const Node& node) {
        const auto& children = node.ChildList();
        for (std::size_t i = 0; i < std::min(children.size(), kSiblingsAhead); ++i) Prefetch(children[i].get());
    }

    /// Starts loading an object of the tree: its start and the flags and placement that lie further in.
    static void Prefetch(const void* object) {
        const auto* bytes = static_cast<const char*>(object);
        __builtin_prefetch(bytes);
        __builtin_prefetch(bytes + kCacheLine);
        __builtin_prefetch(bytes + 2 * kCacheLine);
        __builtin_prefetch(bytes + 4 * kCacheLine);
    }

    void Join(Renderer& renderer, Node& node, std::int64_t band) {
        const std::type_info* kind = &typeid(renderer);
        for (std::uint32_t i = 0; i < openBatches; ++i) {
            Batch& batch = batches[i];
            if (batch.kind == kind && batch.band == band && batch.layer == node.Layer()) {
                return batch.members.push_back(&renderer);
            }
        }
        if (openBatches == batches.size()) batches.emplace_back();
        Batch& batch = batches[openBatches];
        batch.kind = kind, batch.band = band, batch.layer = node.Layer();
        batch.members.assign(1, &renderer);
        renderers.push_back({&renderer, &node, node.Position(), node.Layer(), band, openBatches++});
    }

    void Sort(const Camera& camera) {
        const Vec3 eye = camera.GetNode()->Position(), forward = camera.GetNode()->Forward();
        queue.clear();
        for (std::uint32_t index = 0; index < renderers.size(); ++index) {
            const Collected& entry = renderers[index];
            if ((camera.cullingMask >> (entry.layer & 31) & 1) == 0) continue;
            const float distance = glm::dot(entry.position - eye, forward);
            if (!std::isnan(distance)) queue.push_back(QueueKey(entry.band, lowestBand, distance, index));
        }
        SortKeys(queue, spareQueue);
        stats.sorted += static_cast<int>(queue.size());
    }

    void DrawCamera(const Camera& camera) {
        RenderTexture* target = camera.targetTexture.get();
        Sort(camera);
        list.Begin(camera.WorldToClip(), target ? target->width : width, target ? target->height : height);
        const Mat4 facing = glm::mat4_cast(camera.GetNode()->Rotation());
        for (std::size_t i = 0; i < queue.size(); ++i) {
            // Painting order is not the tree's: ask for the renderers and nodes ahead before they are read.
            if (i + kDrawsAhead < queue.size()) {
                const Collected& ahead = renderers[IndexOf(queue[i + kDrawsAhead])];
                wk::Prefetch(ahead.renderer, kRendererBytes);
                wk::Prefetch(ahead.node, sizeof(Node));
            }
            const Collected& entry = renderers[IndexOf(queue[i])];
            const Node& node = *entry.node;
            if (entry.batch != kAlone) {
                DrawBatch(batches[entry.batch].members);
                continue;
            }
            list.SetTransform(entry.renderer->billboard
                                  ? glm::scale(glm::translate(Mat4(1), entry.position) * facing, node.LossyScale())
                                  : node.LocalToWorld());
            Guarded([&] { entry.renderer->Draw(list); });
        }
        Submit(target, camera.background);
    }

    void DrawBatch(const std::vector<Renderer*>& members) {
        list.SetTransform(Mat4(1));
        bool drawn = false;
        // One that fails is not drawn again member by member.
        if (!Guarded([&] { drawn = members.front()->DrawBatch(list, members); }) || drawn) return;
        for (Renderer* member : members) {
            list.SetTransform(member->GetNode()->LocalToWorld());
            Guarded([&] { member->Draw(list); });
        }
    }

    void DrawOverlay() {
        list.Begin(glm::ortho<float>(0, Screen::width, 0, Screen::height), width, height);
        if (overlay) Guarded([&] { overlay(list); });
        Submit(nullptr, std::nullopt);
    }

    void Submit(RenderTexture* target, const std::optional<Color>& background) {
        RenderPass pass = list.Pass();
        if (target) {
            pass.target = target->Id();
            pass.clear = Pixel::From(background.value_or(Color::kClear));
        } else if (!std::exchange(screenCleared, true) || background) {
            pass.clear = background ? Pixel::From(background->WithAlpha(1)) : kBlack;
        }
        backend->Draw(pass);
        stats.drawCalls += static_cast<int>(pass.batches.size());
        stats.triangles += static_cast<int>(pass.indices.size() / 3);
    }

    void Render() {
        atlas->ClearIfOverBudget();
        stats = {};
        screenCleared = false;
        cameras.clear();
        renderers.clear();
        lowestBand = std::numeric_limits<std::int64_t>::max();
        openBatches = 0;
        const auto order = [](const Camera* camera) { return std::pair(!camera->targetTexture, camera->depth); };
        for (Camera* camera : Camera::Running()) {
            cameras.insert(std::ranges::upper_bound(cameras, order(camera), {}, order), camera);
        }
        if (!cameras.empty()) {
            Scene::Roots(roots);
            for (const Ref<Node>& root : roots) Collect(*root);
            roots.clear();
        }
        for (const Camera* camera : cameras) DrawCamera(*camera);
        DrawOverlay();
    }

    std::shared_ptr<RenderBackend> backend = MakeNullBackend();
    std::unique_ptr<TextureAtlas> atlas = std::make_unique<TextureAtlas>(backend);
    std::function<void(DrawList&)> overlay;
    int width = Screen::width;
    int height = Screen::height;
    bool screenCleared = false;
    RenderStats stats;
    DrawList list;
    std::vector<Camera*> cameras;
    std::vector<Ref<Node>> roots;
    std::vector<Collected> renderers;
    /// Those in use this frame come first; the others keep their memory.
    std::vector<Batch> batches;
    std::uint32_t openBatches = 0;
    std::int64_t lowestBand = 0;
    std::vector<Queued> queue, spareQueue;
};

}  // namespace

void Graphics::SetBackend(std::shared_ptr<RenderBackend> backend) {
    Pipeline& pipeline = Pipeline::Get();
    pipeline.backend = backend ? std::move(backend) : MakeNullBackend();
    pipeline.atlas = std::make_unique<TextureAtlas>(pipeline.backend);
    pipeline.backend->ResizeScreen(pipeline.width, pipeline.height);
}

void Graphics::DrawEveryFrame(bool on) {
    const Action render{&Pipeline::Get(), &Pipeline::Render};
    Engine::On(FramePhase::Render).Remove(render);
    if (on) Engine::On(FramePhase::Render).Add(render);
}

const std::shared_ptr<RenderBackend>& Graphics::Backend() { return Pipeline::Get().backend; }

TextureAtlas& Graphics::Atlas() { return *Pipeline::Get().atlas; }

void Graphics::SetResolution(int width, int height) {
    Pipeline& pipeline = Pipeline::Get();
    pipeline.width = std::max(1, width);
    pipeline.height = std::max(1, height);
    pipeline.backend->ResizeScreen(pipeline.width, pipeline.height);
}

void Graphics::SetOverlay(std::function<void(DrawList&)> draw) { Pipeline::Get().overlay = std::move(draw); }

void Graphics::Render() { Pipeline::Get().Render(); }

const RenderStats& Graphics::Stats() { return Pipeline::Get().stats; }

Bitmap Graphics::Capture() {
    Render();
    return Backend()->ReadScreen();
}

void Graphics::SaveScreenshot(const std::string& pngPath) { Capture().SavePng(pngPath); }

}  // namespace wk
