/*
 * Checks rendering on two levels. The DrawList cases write vertices without a window and compare
 * them with the same shapes written in another way, often byte for byte. The DrawnScreen cases
 * open an offscreen window, capture a frame and look at single pixels to see sorting, clipping,
 * depth and text. Others count draw calls and triangles, or compare the raster level of a
 * long-used sprite with that of a new one. AddCamera and AddSquare supply a scene in which one
 * world unit is 100 screen units.
 */
#include <gmock/gmock.h>

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/error.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/driver_leaks.h"
#include "engine/render/graphics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/sprite/sprite.h"
#include "engine/text/text_layout.h"
#include "tests/support/log_capture.h"

namespace wk {
namespace {

constexpr Pixel kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// The camera looks along +z from -10, so a larger z is farther away. Half the height is 11.7 units
// for a screen 2340 high, which gives the 100 screen units to a world unit that AtWorld counts on.
Ref<Camera> AddCamera(Vec3 position = {0, 0, -10}) {
    const auto camera = Node::Create("Camera")->AddComponent<Camera>();
    camera->GetNode()->SetPosition(position);
    camera->orthographicSize = 11.7f;
    return camera;
}

Ref<SpriteRenderer> AddSquare(Vec3 position, Color color) {
    const auto square = Node::Create("Square")->AddComponent<SpriteRenderer>();
    square->GetNode()->SetPosition(position);
    square->sprite = Sprite::Find("fx/square");
    // Two units wide and high, so a square covers one unit to each side of its position.
    square->size = Vec2(2);
    square->color = color;
    return square;
}

/// Draws with the real back end, at a tenth of the design size.
class DrawnScreen : public testing::Test {
protected:
    // Screen points have y going up from the bottom while the bitmap's rows go down from the top.
    // The division by 10 matches the window's size: in a picture 234 high, y = 1170 is row 233 -
    // 117 = 116.
    static Pixel At(const Bitmap& picture, Vec2 screen) {
        return picture.At(FloorToInt(screen.x / 10), picture.height - 1 - FloorToInt(screen.y / 10));
    }
    // Each call captures a new frame, so a change to the scene shows in the very next check
    // without a step. It takes the world's origin to be in the middle of the screen, as
    // AddCamera's default places it.
    static Pixel AtWorld(Vec2 world) { return At(Graphics::Capture(), Screen::Size() / 2.0f + world * 100.0f); }

    // Graphics draws into this window, so it is a member and lives as long as the test body runs.
    Window window_{{.height = Screen::height / 10, .offscreen = true}};
};

TEST(Camera, ScreenAndWorldPointsAgreeInBothProjections) {
    const auto camera = AddCamera();
    // The third component is the distance in front of the camera, here 0 - (-10) = 10, and not a
    // depth between 0 and 1.
    EXPECT_LT(glm::distance(camera->WorldToScreenPoint({-5.4f, 11.7f, 0}), Vec3(0, 2340, 10)), 0.01f);

    // Turned about two axes, so that a swapped or dropped axis cannot go unnoticed.
    camera->GetNode()->SetEulerAngles({20, 30, 0});
    for (const bool orthographic : {true, false}) {
        camera->orthographic = orthographic;
        const Vec3 screen{200, 1900, 7}, world = camera->ScreenToWorldPoint(screen);
        EXPECT_LT(glm::distance(camera->WorldToScreenPoint(world), screen), 0.01f);
        const Ray ray = camera->ScreenPointToRay(screen);
        // The ray's direction has to be of length 1 for this: going along it by the distance to
        // the point must end at the point.
        EXPECT_LT(glm::distance(ray.At(glm::distance(ray.origin, world)), world), 0.001f);
        // Does by hand what the device does: divides by w, then takes -1 to 1 onto 0 to the
        // screen's size. It must agree with WorldToScreenPoint, or things would be drawn beside
        // where a touch finds them.
        const Vec4 clip = camera->WorldToClip() * Vec4(world, 1);
        EXPECT_LT(glm::distance((Vec2(clip) / clip.w + 1.0f) / 2.0f * Screen::Size(), Vec2(screen)), 0.01f);
    }
}

TEST(Graphics, SpritesShapesAndTextShareOneDrawCallUntilAClipEndsIt) {
    AddCamera();
    for (int i = 0; i < 2000; ++i) {
        // Pictures, emoji and additive drawing alternate in depth order, so sorting cannot bring
        // like things together; one call is enough only if they share texture and blending state.
        const auto square = AddSquare({0, 0, i}, Color::kWhite);
        square->sprite = Sprite::Find(i % 2 ? "fx/flame" : "emoji:💎");
        square->additive = i % 3 == 0;
    }
    // Far outside the view and left out: 2000 squares of two triangles each make up the 4000.
    AddSquare({100, 0, 0}, Color::kWhite);
    Graphics::Render();
    EXPECT_EQ(Graphics::Stats().drawCalls, 1);
    EXPECT_EQ(Graphics::Stats().triangles, 4000);

    Graphics::SetOverlay([](DrawList& list) {
        list.FillRect(Screen::Bounds(), {});
        list.DrawSprite(*Sprite::FromShape({.radius = 20}), {{0, 0}, {500, 300}});
        TextLayout("城墙", {}, {500, 300}).Draw(list, {0, 0}, {.outlineWidth = 2});
        list.PushClip({{0, 0}, {100, 100}});
        list.FillRect(Screen::Bounds(), {});
    });
    Graphics::Render();
    // The scene is still one call. The overlay's rectangle, sprite and text share a second, and
    // the clip starts a third.
    EXPECT_EQ(Graphics::Stats().drawCalls, 3);
}

TEST_F(DrawnScreen, SpritesSortByLayerThenOrderThenDepthAndCamerasSeeOnlyTheirLayers) {
    const auto camera = AddCamera();
    // With equal layer and order the nearer square covers the farther. Each change below lets a
    // stronger rule win: order over depth, then layer over order.
    const auto near = AddSquare({0, 0, 3500}, Color::kRed);
    const auto far = AddSquare({0, 0, 7700}, Color::kGreen);
    EXPECT_EQ(AtWorld({0, 0}), kRed);
    far->sortingOrder = 1;
    EXPECT_EQ(AtWorld({0, 0}), kGreen);
    far->SetSortingLayer("Bottom");
    EXPECT_EQ(AtWorld({0, 0}), kRed);
    // A share of the full width, kept from the left: a quarter of 2 units covers x from -1 to
    // -0.5, so -0.7 is red and -0.3 shows the square behind.
    near->width = 0.25f;
    EXPECT_EQ(AtWorld({-0.7f, 0}), kRed);
    EXPECT_EQ(AtWorld({-0.3f, 0}), kGreen);
    // Bit 8 alone leaves out the layer that the squares are in, so only the black background
    // remains.
    camera->cullingMask = 1 << 8;
    EXPECT_EQ(AtWorld({0, 0}), kBlack);
}

TEST_F(DrawnScreen, ACrowdSortsAsAFewDo) {
    AddCamera();
    // Enough of them to be sorted by counting instead of comparing, in no order of the tree.
    for (int i = 0; i < 600; ++i) AddSquare({0, 0, 4000 + (i * 7919) % 3000}, Color::kGreen);
    // Nearer than the whole crowd, while blue is farther than all of it. Blue can be on top only
    // by its order, and red only by its depth.
    const auto nearest = AddSquare({0, 0, 3500}, Color::kRed);
    const auto above = AddSquare({0, 0, 7600}, Color::kBlue);
    above->sortingOrder = 1;
    EXPECT_EQ(AtWorld({0, 0}), kBlue);
    above->sortingOrder = -1;
    EXPECT_EQ(AtWorld({0, 0}), kRed);
    nearest->GetNode()->SetPosition({0, 0, 7700});
    EXPECT_EQ(AtWorld({0, 0}), kGreen);
    // Behind the camera, which the sort still orders.
    nearest->GetNode()->SetPosition({0, 0, -20});
    EXPECT_EQ(AtWorld({0, 0}), kRed);
}

TEST_F(DrawnScreen, BatchedRenderersAreDrawnTogetherWhereTheFirstOfThemStands) {
    const auto camera = AddCamera();
    // Of one order and depth, so that the tree alone orders them: red, green, blue.
    const auto red = AddSquare({0, 0, 0}, Color::kRed);
    const auto green = AddSquare({0, 0, 0}, Color::kGreen);
    const auto blue = AddSquare({0, 0, 0}, Color::kBlue);
    EXPECT_EQ(AtWorld({0, 0}), kBlue);
    // Blue joins red at red's place, before green, so green is now drawn last and covers both.
    red->batched = blue->batched = true;
    EXPECT_EQ(AtWorld({0, 0}), kGreen);
    // A batch is of one kind, order and render layer.
    blue->sortingOrder = 1;
    EXPECT_EQ(AtWorld({0, 0}), kBlue);
    // Back in the same order, but a different render layer also keeps blue out of red's batch. It
    // returns to its own place after green.
    blue->sortingOrder = 0;
    blue->GetNode()->SetLayer(8);
    EXPECT_EQ(AtWorld({0, 0}), kBlue);
    // Hides blue, which is in layer 8. Green must show whether red, the first of the batch, is
    // there or not.
    camera->cullingMask = 1;
    EXPECT_EQ(AtWorld({0, 0}), kGreen);
    red->GetNode()->SetActive(false);
    EXPECT_EQ(AtWorld({0, 0}), kGreen);
    red->GetNode()->SetActive(true);
    // Green now shares red's batch. Inside a batch the order of the tree holds, so green still
    // covers red.
    green->batched = true;
    EXPECT_EQ(AtWorld({0, 0}), kGreen);
}

TEST_F(DrawnScreen, RenderersOfOneNodeDifferInSizeAndOneSystemBurstsWhereverItIsAsked) {
    AddCamera();
    const auto square = AddSquare({-3, 3, 0}, Color::kRed);
    // Half the side grows from 1 to 1.5, which puts the left edge at -4.5, between the two points
    // looked at.
    square->sizeScale = 1.5f;
    EXPECT_EQ(AtWorld({-4.3f, 3}), kRed);
    EXPECT_EQ(AtWorld({-4.7f, 3}), kBlack);

    const auto system = Node::Create("Pops")->AddComponent<ParticleSystem>();
    system->sprites = {Sprite::Find("fx/square")};
    system->colors = {Color::kGreen};
    system->burst = 1;
    system->size = Vec2(1);
    system->startDelay = 0.2f;
    // Stopped, so that the only particles are those asked for with BurstAt.
    system->Stop();
    // A system that is not in world space refuses to burst at a given place.
    EXPECT_THROW(system->BurstAt({0, 0, 0}), Error);
    system->worldSpace = true;
    for (const float x : {-2.0f, 2.0f}) system->BurstAt({x, -2, 0});
    // The start delay of 0.2 s holds for these bursts too. Nothing is seen at once, and both are
    // there after 0.3 s, each at its own place and none at the node.
    EXPECT_EQ(AtWorld({-2, -2}), kBlack);
    StepFrames(3, 0.1);
    for (const float x : {-2.0f, 2.0f}) EXPECT_EQ(AtWorld({x, -2}), kGreen);
    EXPECT_EQ(AtWorld({0, -2}), kBlack);
}

TEST(Graphics, BatchedTrailsAreOneStripAndLeaveTheirMeshAsItWas) {
    AddCamera();
    std::vector<Ref<TrailRenderer>> trails;
    for (int i = 0; i < 3; ++i) {
        const Ref<TrailRenderer> trail = Node::Create("Trail")->AddComponent<TrailRenderer>();
        trail->time = 100;
        // With no least distance and a life of 100 s, each LateUpdate leaves a point that stays.
        // Calling it by hand gives three points a trail without frames passing.
        trail->minDistance = 0;
        for (const float y : {0.0f, 1.0f, 2.0f}) {
            trail->GetNode()->SetPosition({static_cast<float>(i), y, 0});
            trail->LateUpdate();
        }
        trails.push_back(trail);
    }
    Graphics::Render();
    const RenderStats alone = Graphics::Stats();
    for (const auto& trail : trails) trail->batched = true;
    Graphics::Render();
    // Joining the strips must not add triangles between one trail and the next, nor change the
    // number of calls.
    EXPECT_EQ(Graphics::Stats().drawCalls, alone.drawCalls);
    EXPECT_EQ(Graphics::Stats().triangles, alone.triangles);
    // Without this, the comparison would also hold if no trail were drawn at all.
    EXPECT_GT(alone.triangles, 0);
}

TEST(DrawList, ABandLeavesOutOnlyThePointsThatItsStraightWayPassesEvenly) {
    const auto drawn = [](std::vector<Vec3> positions) {
        DrawList list;
        list.Begin(glm::ortho<float>(-5, 5, -5, 5), 100, 100);
        const Ref<LineRenderer> line = Node::Create("Line")->AddComponent<LineRenderer>();
        // Width and colour run from one end to the other, so a point left out wrongly would change
        // the vertices and not just their number.
        line->startWidth = 0.2f, line->endWidth = 0.6f;
        line->startColor = Color::kRed, line->endColor = Color::kGreen;
        line->positions = std::move(positions);
        line->Draw(list);
        const std::span<const Vertex> vertices = list.Pass().vertices;
        return std::vector<Vertex>(vertices.begin(), vertices.end());
    };
    const std::vector<Vertex> ends = drawn({{0, 0, 0}, {4, 0, 0}});
    // The three points between the ends lie on the line at even steps, where width and colour are
    // already what the ends alone would give. At x = 2, for example, the width is 0.4 either way.
    const std::vector<Vertex> straight = drawn({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    ASSERT_EQ(straight.size(), ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
        EXPECT_NEAR(straight[i].x, ends[i].x, 1e-6f) << i;
        EXPECT_NEAR(straight[i].y, ends[i].y, 1e-6f) << i;
        EXPECT_EQ(straight[i].color, ends[i].color) << i;
    }
    // A bend, and a point off the even pace, change the band: they stay.
    const std::size_t perPoint = ends.size() / 2;
    // Only (1, 0) can go, as (2, 0) is the corner. In the next band the middle point is just a
    // quarter of the way along, so it has to stay.
    EXPECT_EQ(drawn({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}}).size(), 3 * perPoint);
    EXPECT_EQ(drawn({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}}).size(), 3 * perPoint);
}

TEST(DrawList, AQuadTakesItsColourAsAPixelWouldEvenOutOfRange) {
    // The values below 0 and above 1 need clamping before they fit a byte, and an alpha of 0.002
    // is about half a step of 255, where rounding decides. Pixel::From sets the measure for both.
    for (const Color& color :
         {Color{0.2f, 0.4f, 0.6f, 0.8f}, Color{1, 1, 1, 1}, Color{0, 0, 0, 0}, Color{1.5f, -0.2f, 0.999f, 0.5f},
          Color{0.5f, 0.5f, 0.5f, 2}, Color{0.3f, 1e6f, 0.7f, -1}, Color{0.1f, 0.2f, 0.3f, 0.002f}}) {
        DrawList list;
        list.Begin(glm::ortho<float>(-5, 5, -5, 5), 100, 100);
        list.FillRect({{-1, -1}, {1, 1}}, {.color = color});
        // A fully transparent rectangle is written as well, so the loop below always has four
        // vertices to look at.
        ASSERT_EQ(list.Pass().vertices.size(), 4u);
        for (const Vertex& vertex : list.Pass().vertices) EXPECT_EQ(vertex.color, Pixel::From(color));
    }
}

TEST(DrawList, ATransformPlacesAsItsProductWithTheViewColumnByColumnToTheBit) {
    const Mat4 turned = glm::rotate(glm::translate(Mat4(1), {1.3f, -2.7f, 0.4f}), 0.7f, Vec3(0.2f, 0.3f, 0.9f));
    const Mat4 squashed = glm::scale(turned, {0.37f, 2.9f, 1.1f});
    // Looking askew, so that every term of each sum counts.
    const Mat4 askew = glm::lookAt(Vec3(2.1f, 1.7f, -8.3f), Vec3(0.4f, -0.3f, 0.2f), Vec3(0.1f, 1, 0.2f));
    const std::array views{glm::ortho<float>(-5.3f, 4.9f, -3.1f, 6.2f, -10, 10) * askew,
                           glm::perspective(0.9f, 1.3f, 0.1f, 50.0f) * askew};
    for (const Mat4& view : views) {
        for (const Mat4& local : {turned, squashed, glm::translate(squashed, {-0.3f, 0.5f, 0.2f}),
                                  glm::rotate(squashed, 2.3f, Vec3(-0.4f, 0.8f, 0.3f))}) {
            DrawList set, expected;
            set.Begin(view, 100, 100);
            set.SetTransform(local);
            Mat4 product;
            // Multiplies one column at a time, since the same product summed in another order
            // could differ in the last bit, and the comparison below allows no difference.
            for (int column = 0; column < 4; ++column) product[column] = view * local[column];
            // This list gets the finished product as its view and no transform, so its vertices
            // show what SetTransform should lead to.
            expected.Begin(product, 100, 100);
            // The transform must be handed back as it was given, and not already joined with the
            // view.
            EXPECT_EQ(std::memcmp(&set.Transform(), &local, sizeof(Mat4)), 0);
            for (DrawList* list : {&set, &expected}) list->FillRect({{-0.6f, -0.4f}, {0.5f, 0.7f}}, {});
            const auto& vertices = set.Pass().vertices;
            ASSERT_EQ(vertices.size(), expected.Pass().vertices.size());
            // Comparing no bytes counts as equal, so empty lists have to be ruled out first.
            ASSERT_FALSE(vertices.empty());
            EXPECT_EQ(std::memcmp(vertices.data(), expected.Pass().vertices.data(), vertices.size() * sizeof(Vertex)),
                      0);
        }
    }
}

TEST(DrawList, ATrailFollowsItsPointsNewestFirstRoundItsRing) {
    const Ref<TrailRenderer> trail = Node::Create("Trail")->AddComponent<TrailRenderer>();
    trail->time = 100;
    trail->minDistance = 0;
    // More points than the ring's first room, so that the newest lie past its end; a zigzag, so that few are left out.
    std::vector<Vec3> newestFirst;
    for (int i = 0; i < 11; ++i) {
        // The heights run 0, 1, 4, 4, 1, 0 and so on, so the way keeps bending.
        const Vec3 point{static_cast<float>(i), static_cast<float>(i * i % 5), 0};
        trail->GetNode()->SetPosition(point);
        trail->LateUpdate();
        newestFirst.insert(newestFirst.begin(), point);
    }
    // Serves as the measure: a plain line through the same points, newest first. Neither renderer
    // is given a width or colour, so the match also relies on their defaults being alike.
    const Ref<LineRenderer> line = Node::Create("Line")->AddComponent<LineRenderer>();
    line->positions = newestFirst;
    const auto drawn = [](Renderer& renderer) {
        DrawList list;
        list.Begin(glm::ortho<float>(0, 12, 0, 12), 100, 100);
        renderer.Draw(list);
        const std::span<const Vertex> vertices = list.Pass().vertices;
        return std::vector<Vertex>(vertices.begin(), vertices.end());
    };
    const std::vector<Vertex> followed = drawn(*trail), expected = drawn(*line);
    // The sizes have to match before the bytes are compared, since memcmp reads as many from both.
    ASSERT_EQ(followed.size(), expected.size());
    ASSERT_FALSE(followed.empty());
    EXPECT_EQ(std::memcmp(followed.data(), expected.data(), followed.size() * sizeof(Vertex)), 0);
}

TEST(DrawList, ATurnedSpriteLiesWhereItsOwnTransformWouldPutIt) {
    // Draws one sprite in either of two ways: in a single turned call, or upright under a
    // transform that carries the centre and the angle. The space around both is moved and scaled
    // by 2, so that the turn has to be joined to an existing transform.
    const auto vertices = [](bool turned, const Sprite& sprite, Vec2 centre, float degrees) {
        DrawList list;
        list.Begin(glm::ortho<float>(-5, 5, -5, 5), 100, 100);
        const Mat4 space = glm::scale(glm::translate(Mat4(1), {1, -1, 0}), {2, 2, 1});
        list.SetTransform(space);
        const Vec2 half{0.5f, 0.25f};
        if (turned) {
            list.DrawSpriteTurned(sprite, centre, degrees, half, {.color = Color::kRed}, 0.01f);
        } else {
            list.SetTransform(space, centre, degrees, 1);
            list.DrawSprite(sprite, {-half, half}, {.color = Color::kRed}, 0.01f);
        }
        // A copy: the pass only views the list's vertices, which go with the list.
        const std::span<const Vertex> drawn = list.Pass().vertices;
        return std::vector<Vertex>(drawn.begin(), drawn.end());
    };
    const Sprite& plain = *Sprite::Find("fx/square");
    // Nine-sliced, which takes the long way.
    const Sprite& framed = *Sprite::FromShape({.radius = 12});
    ASSERT_TRUE(framed.Source().border.Any());
    // The angles include none and one beyond half a turn, and the last sprite is centred at x = 2
    // * 40 + 1 = 81, far outside a view that ends at 5. The first entry names the tuple type that
    // the braces after it take on.
    for (const auto& [sprite, centre, degrees] : {std::tuple(&plain, Vec2(0), 0.0f),
                                                  {&plain, Vec2(0.5f, 1), 30.0f},
                                                  {&plain, Vec2(-1, 0), 200.0f},
                                                  {&framed, Vec2(1, 1), 45.0f},
                                                  {&plain, Vec2(40, 0), 10.0f}}) {
        const auto expected = vertices(false, *sprite, centre, degrees), got = vertices(true, *sprite, centre, degrees);
        ASSERT_EQ(got.size(), expected.size()) << degrees;
        for (std::size_t i = 0; i < got.size(); ++i) {
            // The two ways calculate positions in different steps and may differ a little. Texture
            // coordinates and colours are only passed on, so they have to be equal.
            EXPECT_NEAR(got[i].x, expected[i].x, 1e-5f) << degrees << " " << i;
            EXPECT_NEAR(got[i].y, expected[i].y, 1e-5f) << degrees << " " << i;
            EXPECT_EQ(got[i].u, expected[i].u);
            EXPECT_EQ(got[i].color, expected[i].color);
        }
    }
}

/// Everything a list holds, byte for byte: what reaches the device.
std::vector<std::byte> Written(const DrawList& list) {
    const RenderPass pass = list.Pass();
    std::vector<std::byte> bytes;
    const auto add = [&bytes](std::span<const std::byte> more) { bytes.insert(bytes.end(), more.begin(), more.end()); };
    add(std::as_bytes(pass.vertices));
    add(std::as_bytes(pass.indices));
    for (const DrawBatch& batch : pass.batches) {
        // Copied field by field into plain numbers. A DrawBatch taken whole would bring along any
        // padding between its members, whose bytes need not be equal in equal batches.
        const std::array<std::uint32_t, 8> fields{batch.texture,
                                                  static_cast<std::uint32_t>(batch.scissor.x),
                                                  static_cast<std::uint32_t>(batch.scissor.y),
                                                  static_cast<std::uint32_t>(batch.scissor.width),
                                                  static_cast<std::uint32_t>(batch.scissor.height),
                                                  batch.depthTest,
                                                  batch.firstIndex,
                                                  batch.indexCount};
        add(std::as_bytes(std::span(fields)));
    }
    return bytes;
}

TEST(DrawList, ACrowdWritesExactlyWhatItsPicturesDrawnOneByOneWould) {
    struct Picture {
        const Sprite* sprite;
        Vec2 centre;
        float degrees;
        Vec2 half;
        Color color;
        /// Where the origin moves before it, as a burst's particles move it.
        std::optional<Vec3> origin = {};
    };
    const Sprite& plain = *Sprite::Find("fx/square");
    const Sprite& soft = *Sprite::FromShape({.kind = ShapeKind::Glow, .size = {64, 64}});
    const Sprite& framed = *Sprite::FromShape({.radius = 12});
    // The sprites change back and forth, the origin moves partway, and angles are negative or
    // beyond 90 degrees, so whatever a crowd keeps from one picture to the next has to be renewed
    // at the right time.
    const std::vector<Picture> pictures{
        {&plain, {0, 0}, 0, {0.5f, 0.25f}, Color::kRed},
        {&plain, {0.5f, 1}, 30, {0.5f, 0.5f}, Color::kWhite.WithAlpha(0.3f)},
        {&soft, {-1, 0}, -200, {0.1f, 0.1f}, Color::kWhite, Vec3(2, 1, 0)},
        {&soft, {-1.2f, 0.3f}, 91, {0.13f, 0.13f}, Color::kWhite},
        {&plain, {0.7f, 0}, 45, {0.5f, 0.25f}, Color::kRed},
        // Sliced, which takes the long way; then one of no size, and one off the screen.
        {&framed, {1, 1}, 45, {0.5f, 0.5f}, Color::kWhite, Vec3(0)},
        {&soft, {0, 0}, 10, {0, 0.2f}, Color::kWhite},
        {&plain, {40, 0}, 10, {0.5f, 0.5f}, Color::kWhite},
        {&soft, {0.2f, 0.2f}, 0, {0.3f, 0.3f}, Color::kWhite},
    };
    for (const bool additive : {false, true}) {
        // Makes the same calls on a new list each time, the only difference being whether the
        // pictures go through the crowd.
        const auto draw = [&](bool inCrowd) {
            DrawList list;
            list.Begin(glm::ortho<float>(-5, 5, -5, 5), 100, 100);
            list.SetTransform(glm::scale(glm::translate(Mat4(1), {1, -1, 0}), {2, 2, 1}));
            // The crowd is still open when Written reads the list at the end, so a picture has to
            // be in the list once Add returns.
            DrawList::Crowd crowd(list, additive);
            for (const Picture& picture : pictures) {
                // Moves the list's origin while the crowd is open: pictures after this must follow
                // it, and those before must stay.
                if (picture.origin) list.MoveOrigin(*picture.origin);
                // The picture's full width in units over its width in pixels: for the 64 pixel
                // glow with a half width of 0.1 this is 0.2 / 64 = 0.003125. The picture of no
                // width gives 0, which both ways have to bear.
                const float unitsPerPixel = 2 * picture.half.x / picture.sprite->Size().x;
                if (inCrowd) {
                    crowd.Add(*picture.sprite, picture.centre, picture.degrees, picture.half, picture.color,
                              unitsPerPixel);
                } else {
                    list.DrawSpriteTurned(*picture.sprite, picture.centre, picture.degrees, picture.half,
                                          {.color = picture.color, .additive = additive}, unitsPerPixel);
                }
            }
            return Written(list);
        };
        const auto expected = draw(false);
        // Two empty lists would be equal as well.
        EXPECT_GT(expected.size(), 0u);
        EXPECT_EQ(draw(true), expected) << additive;
    }
}

TEST(DrawList, AMeshWritesExactlyWhatItsTrianglesDrawnAtOnceWould) {
    const Sprite& band = *Sprite::Find("fx/square");
    // The corners differ in depth, colour and alpha, so a mix-up of any of these shows under the
    // perspective view.
    const std::vector<MeshVertex> corners{{{0, 0, 1}, Color::kRed, {0, 0}},
                                          {{1, 0, 2}, Color::kWhite, {1, 0}},
                                          {{0, 1, 0}, Color::kClear, {0, 1}},
                                          {{1, 1, -1}, Color::kWhite.WithAlpha(0.5f), {1, 1}}};
    const std::vector<std::uint32_t> triangles{0, 1, 2, 2, 1, 3};
    // Null means triangles without a picture. The cast gives both entries of the list one type.
    for (const Sprite* sprite : {&band, static_cast<const Sprite*>(nullptr)}) {
        for (const bool additive : {false, true}) {
            for (const bool empty : {false, true}) {
                // The triangles drawn at once, a mesh of corners added one by one, and one of the four at once.
                enum class Way { Triangles, OneByOne, FourAtOnce };
                const auto draw = [&](Way way) {
                    DrawList list;
                    list.Begin(glm::perspective(1.0f, 1.0f, 0.1f, 10.0f), 100, 100);
                    list.SetTransform(glm::translate(Mat4(1), {0, 0, -3}));
                    // Comes first, so that the list already holds vertices. A mesh counts its own
                    // from 0, as the check on AddVertices shows, and its triangles must still
                    // point past the rectangle's.
                    list.FillRect({{0, 0}, {1, 1}}, {});
                    if (way == Way::Triangles) {
                        list.DrawTriangles(corners, empty ? std::span<const std::uint32_t>() : triangles, sprite,
                                           additive);
                        return Written(list);
                    }
                    {
                        // Its triangles join the list as it ends; an empty one adds no draw call.
                        DrawList::Mesh mesh(list, sprite, additive);
                        if (way == Way::FourAtOnce && !empty) {
                            std::array<Vec3, 4> positions;
                            std::array<Pixel, 4> colors;
                            std::array<Vec2, 4> uvs;
                            for (std::size_t i = 0; i < 4; ++i) {
                                positions[i] = corners[i].position, colors[i] = mesh.ColorOf(corners[i].color);
                                uvs[i] = corners[i].uv;
                            }
                            EXPECT_EQ(mesh.AddVertices(positions, colors, uvs), 0u);
                        }
                        // Adds nothing for an empty mesh, nor where the four corners are already
                        // in.
                        for (const MeshVertex& corner :
                             empty || way == Way::FourAtOnce ? std::span<const MeshVertex>() : corners) {
                            mesh.AddVertex(corner.position, mesh.ColorOf(corner.color), corner.uv);
                        }
                        // Steps by three indices to a triangle. The two triangles share the edge
                        // between corners 1 and 2.
                        for (std::size_t i = 0; !empty && i < triangles.size(); i += 3) {
                            mesh.AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
                        }
                    }
                    // Reached only after the mesh's block has closed, so its triangles are in the
                    // list by now.
                    return Written(list);
                };
                const auto expected = draw(Way::Triangles);
                EXPECT_EQ(draw(Way::OneByOne), expected) << additive << empty;
                EXPECT_EQ(draw(Way::FourAtOnce), expected) << additive << empty;
            }
        }
    }
}

TEST_F(DrawnScreen, ClipsHolesAndRadialFillsCoverWhatTheyShould) {
    Graphics::SetOverlay([](DrawList& list) {
        // Blue starts at y = 1000. The point at 2050 is 50 from the hole's centre and stays black,
        // while 2150 is 150 away, outside the radius of 100.
        list.FillRectWithHole({{0, 1000}, Screen::Size()}, {540, 2000}, 100, Color::kBlue);
        // A quarter turn clockwise from the top, about the centre (800, 200), fills just the upper
        // right part: (970, 370) is green, (900, 100) and (700, 300) are not.
        list.DrawSpriteFilled(*Sprite::Find("fx/square"), {{600, 0}, {1000, 400}}, FillFrom::Clockwise, 0.25f,
                              {Color::kGreen});
        list.PushClip({{0, 0}, {300, 300}});
        // Clips narrow each other, leaving 100 to 300 both ways. The point (50, 50) is only in the
        // first and (400, 400) only in the second, so both stay black.
        list.PushClip({{100, 100}, {500, 500}});
        list.FillRect(Screen::Bounds(), {Color::kRed});
    });
    const Bitmap picture = Graphics::Capture();
    const std::pair<Vec2, Pixel> cases[] = {
        {{540, 2050}, kBlack}, {{540, 2150}, kBlue}, {{5, 1005}, kBlue}, {{5, 950}, kBlack}, {{970, 370}, kGreen},
        {{900, 100}, kBlack},  {{700, 300}, kBlack}, {{200, 200}, kRed}, {{50, 50}, kBlack}, {{400, 400}, kBlack},
    };
    for (const auto& [point, color] : cases) EXPECT_EQ(At(picture, point), color) << point.x << ", " << point.y;
}

TEST_F(DrawnScreen, MeshesHideEachOtherByDepthInATargetThatIsShownUpright) {
    const auto camera = AddCamera();
    camera->orthographicSize = 2;
    // The camera shows 2 units up and down, so the square target covers -2 to 2 both ways and is
    // later shown at 100 screen units to a unit.
    const auto target = camera->targetTexture = std::make_shared<RenderTexture>(64, 64);
    // The long box's middle is farther, so it is drawn first, but its front is nearer.
    for (const auto& [z, size, color] :
         {std::tuple(1.0f, Vec3(1, 1, 6), Color::kRed), {0, Vec3(4, 1, 1), Color::kBlue}}) {
        const auto mesh = Node::Create("Mesh")->AddComponent<MeshRenderer>();
        mesh->GetNode()->SetPosition({0, 1, z});
        mesh->size = size;
        mesh->color = color;
        mesh->lit = false;
    }
    Graphics::SetOverlay([&](DrawList& list) { list.DrawTexture(*target, {{0, 0}, {400, 400}}); });
    const Bitmap picture = Graphics::Capture();
    // The boxes are at y = 1, which is 300 on the screen. Were the target shown upside down, they
    // would appear at 100, which has to be black.
    EXPECT_EQ(At(picture, {200, 300}), kRed);
    EXPECT_EQ(At(picture, {50, 300}), kBlue);
    EXPECT_EQ(At(picture, {200, 100}), kBlack);
}

TEST_F(DrawnScreen, ThePictureSurvivesTheAtlasStartingAfresh) {
    Graphics::SetOverlay([](DrawList& list) {
        list.DrawSprite(*Sprite::Find("emoji:💎"), {{0, 0}, {500, 500}});
        TextLayout("城墙", {.size = 300}, {1000, 400}).Draw(list, {0, 600}, {});
    });
    const Bitmap before = Graphics::Capture();
    Graphics::Atlas().Clear();
    // Another picture is rastered first after the clearing, so that the emoji and the glyphs
    // cannot simply fall back into their old places.
    Sprite::Find("fx/ring")->RasterFor(1);
    // Compared inside EXPECT_TRUE, so that a failure does not print the pixels of both pictures.
    EXPECT_TRUE(Graphics::Capture().pixels == before.pixels);
}

TEST_F(DrawnScreen, SmallGlyphsKeepEvenSpacingBetweenPixels) {
    // Upright strokes 9.5 pixels apart: rounding each to a whole pixel would space them by 9 and 10 in turn.
    constexpr int kStrokes = 8;
    constexpr float kPitch = 9.5f;
    std::string strokes;
    for (int i = 0; i < kStrokes; ++i) strokes += "丨";
    Graphics::SetOverlay([&strokes](DrawList& list) {
        // The size is given in screen units, ten to a pixel, so that one full-width character
        // takes 9.5 pixels.
        TextLayout(strokes, {.size = 10 * kPitch}, {1000, 200}).Draw(list, {3, 1000}, {});
    });
    const Bitmap picture = Graphics::Capture();
    // The brightness of each column, added up over the whole height: upright strokes show as
    // separate peaks.
    std::vector<float> ink(picture.width);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) ink[x] += picture.At(x, y).r;
    }
    // The centre of one stroke, as the mean of the columns weighted by their ink, which is finer
    // than a pixel. A stretch without ink gives 0 / 0, and the comparison with that fails.
    const auto middle = [&](float from) {
        float sum = 0, moment = 0;
        for (int x = RoundToInt(from); x < RoundToInt(from + kPitch); ++x) sum += ink[x], moment += ink[x] * x;
        return moment / sum;
    };
    const auto first = std::ranges::find_if(ink, [](float value) { return value > 0; }) - ink.begin();
    // Starts two columns before the first ink, so that each stretch of one pitch holds a whole
    // stroke.
    const float start = static_cast<float>(first) - 2;
    for (int i = 1; i < kStrokes; ++i) {
        // With strokes at whole pixels the distances would be 9 or 10, half a pixel off and well
        // beyond the 0.2 allowed.
        EXPECT_NEAR(middle(start + i * kPitch) - middle(start + (i - 1) * kPitch), kPitch, 0.2f) << i;
    }
}

TEST_F(DrawnScreen, APaintThatFailsIsTriedAgainAtTheNextAsking) {
    Picture picture = Picture::FromShape({.kind = ShapeKind::Circle});
    bool fails = false;
    // Keeps the picture's own paint in the new one, which passes the call on unless told to fail.
    // The flag is held by reference, so it can be changed after the sprite has taken the picture
    // over.
    picture.paint = [paint = picture.paint, &fails](int width, int height) {
        if (fails) throw Error("the paint failed");
        return paint(width, height);
    };
    const Sprite sprite("flaky", std::move(picture));
    const int small = sprite.RasterFor(1).level;
    fails = true;
    // Asked twice, since a failed attempt must be neither taken as done nor answered with the
    // small raster.
    for (int asking = 0; asking < 2; ++asking) EXPECT_THROW(sprite.RasterFor(4), Error) << asking;
    fails = false;
    // Once painting works again, the same request gives the larger raster.
    EXPECT_GT(sprite.RasterFor(4).level, small);
}

TEST(Sprite, AGrowingPictureGetsTheResolutionThatAFreshAskingWould) {
    const auto asked = Sprite::FromShape({.kind = ShapeKind::Circle, .size = {40, 40}});
    // About 1600 small steps from 0.05 to 6, so that each change of level is passed closely and a
    // switch that comes a little late is seen.
    for (float scale = 0.05f; scale < 6; scale *= 1.003f) {
        // Has no earlier rasters, so its level depends on the scale alone. The long-used sprite
        // must not let what it already holds change the answer.
        const Sprite fresh("fresh", asked->Source());
        ASSERT_EQ(asked->RasterFor(scale).level, fresh.RasterFor(scale).level) << scale;
    }
}

TEST(Sprite, PicturesOfMixedSizesGetTheResolutionsThatAFreshAskingWould) {
    const auto asked = Sprite::FromShape({.kind = ShapeKind::Circle, .size = {30, 30}});
    for (float scale = 0.05f; scale < 6; scale *= 1.01f) {
        // As the particles of one burst ask, each a size of its own.
        for (const float size : {scale, scale * 2.5f, scale / 3, scale}) {
            // The sizes jump up by 2.5, down to a third and back to the first, so a level
            // remembered from the last request would often be wrong for the next.
            const Sprite fresh("fresh", asked->Source());
            ASSERT_EQ(asked->RasterFor(size).level, fresh.RasterFor(size).level) << size;
        }
    }
}

TEST(Window, SaysSoWhenThereIsNoDisplay) {
    // SDL can find a display through any of these, or be told to use a driver without one. The
    // runtime directory goes as well, because a Wayland socket can be found there by its default
    // name.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"}) unsetenv(name);
    EXPECT_THAT([] { const Window window({}); }, testing::ThrowsMessage<Error>(testing::HasSubstr("no display")));
}

}  // namespace
}  // namespace wk
