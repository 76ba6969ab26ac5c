#include "engine/render/graphics.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <tuple>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture_atlas.h"
#include "engine/scene/scene.h"

namespace wk {
namespace {

constexpr Pixel kBlack{0, 0, 0, 255};

/// A renderer that is to be drawn, with what the cameras ask of its node, read while the node is at hand.
struct Collected {
    Renderer* renderer;
    Node* node;
    Vec3 position;
    int layer;
    /// The sorting layer's rank, then the order within it.
    std::int64_t band;
};

/// A collected renderer's place in one camera's painting order; small, since the sort moves it often.
struct Queued {
    std::int64_t band = 0;
    float distance = 0;
    /// Where it was collected, which is also its place in the tree.
    std::uint32_t index = 0;

    bool operator<(const Queued& other) const {
        if (band != other.band) return band < other.band;
        return distance != other.distance ? distance > other.distance : index < other.index;
    }
};

/// The device and the lists that every frame reuses.
struct Pipeline : Object {
    static Pipeline& Get() { return Immortal<Pipeline>(); }

    void Collect(Node& node) {
        if (!node.ActiveSelf() || node.Layer() == Graphics::kOverlayLayer) return;
        bool descend = true;
        for (const auto& component : node.ComponentList()) {
            if (!component->Draws() || !component->IsActiveAndEnabled()) continue;
            auto* renderer = static_cast<Renderer*>(component.get());
            if (renderer->IsBlank()) continue;
            const std::int64_t rank = renderer->IsSolid() ? -1 : renderer->SortingRank();
            renderers.push_back(
                {renderer, &node, node.Position(), node.Layer(), (rank << 32) + renderer->sortingOrder});
            descend = descend && !renderer->DrawsChildren();
        }
        if (!descend) return;
        for (const auto& child : node.ChildList()) Collect(*child);
    }

    void Sort(const Camera& camera) {
        const Vec3 eye = camera.GetNode()->Position(), forward = camera.GetNode()->Forward();
        queue.clear();
        for (std::uint32_t index = 0; index < renderers.size(); ++index) {
            const Collected& entry = renderers[index];
            if ((camera.cullingMask >> (entry.layer & 31) & 1) == 0) continue;
            const float distance = glm::dot(entry.position - eye, forward);
            if (!std::isnan(distance)) queue.push_back({entry.band, distance, index});
        }
        std::sort(queue.begin(), queue.end());
    }

    void DrawCamera(const Camera& camera) {
        RenderTexture* target = camera.targetTexture.get();
        Sort(camera);
        list.Begin(camera.WorldToClip(), target ? target->width : width, target ? target->height : height);
        const Mat4 facing = glm::mat4_cast(camera.GetNode()->Rotation());
        for (const Queued& place : queue) {
            const Collected& entry = renderers[place.index];
            const Node& node = *entry.node;
            list.SetTransform(entry.renderer->billboard
                                  ? glm::scale(glm::translate(Mat4(1), entry.position) * facing, node.LossyScale())
                                  : node.LocalToWorld());
            Guarded([&] { entry.renderer->Draw(list); });
        }
        Submit(target, camera.background);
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
        const auto order = [](const Camera* camera) { return std::pair(!camera->targetTexture, camera->depth); };
        for (Camera* camera : Camera::Running()) {
            cameras.insert(std::ranges::upper_bound(cameras, order(camera), {}, order), camera);
        }
        if (!cameras.empty()) {
            for (const Ref<Node>& root : Scene::Roots()) Collect(*root);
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
    std::vector<Collected> renderers;
    std::vector<Queued> queue;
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
