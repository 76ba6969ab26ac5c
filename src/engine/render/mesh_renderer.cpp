/*
 * Paints a solid by scaling and shading a ready-made unit mesh on the CPU at each draw. The four
 * meshes are built once, at the first draw: the box face by face, the round ones by turning a half
 * outline about the vertical axis. Their positions and normals stay unscaled and shared, so size,
 * colour and light are applied to a scratch list of vertices.
 */
#include "engine/render/mesh_renderer.h"

#include <array>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace wk {
namespace {

constexpr std::uint32_t kSegments = 20;
constexpr int kSphereRings = 12;
constexpr float kAmbient = 0.62f;
const Vec3 kTowardsLight = glm::normalize(Vec3(-0.4f, 0.8f, -0.5f));

struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> indices;

    // `a`-`b` and `c`-`d` are opposite edges, not a walk around the quad; both triangles share the
    // diagonal `b`-`c` and wind the same way.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        indices.insert(indices.end(), {a, b, c, c, b, d});
    }
};

/// A point of a half outline (distance from the axis, height) and the way it faces.
struct Ring {
    Vec2 point;
    Vec2 normal;
};

// Each ring adds 21 vertices for 20 segments: the last repeats the first one's place, which closes
// the seam.
Mesh Lathe(const std::vector<Ring>& rings) {
    Mesh mesh;
    for (const Ring& ring : rings) {
        for (std::uint32_t segment = 0; segment <= kSegments; ++segment) {
            const Quat turn = AngleAxis(360.0f * static_cast<float>(segment) / kSegments, kUp);
            const auto here = static_cast<std::uint32_t>(mesh.positions.size());
            mesh.positions.push_back(turn * Vec3(ring.point, 0));
            mesh.normals.push_back(turn * Vec3(ring.normal, 0));
            // The first ring has none before it to join. In the second, vertex 22 makes the quad
            // 22, 21, 1, 0.
            if (segment > 0 && here > kSegments)
                mesh.AddQuad(here, here - 1, here - kSegments - 1, here - kSegments - 2);
        }
    }
    return mesh;
}

// Corners are not shared between faces, since each face needs its own flat normal: 24 vertices,
// four to a face.
Mesh Box() {
    Mesh mesh;
    const std::array<Vec3, 3> axes{kRight, kUp, kForward};
    for (std::uint32_t face = 0; face < 6; ++face) {
        const Vec3 normal = axes[face % 3] * (face < 3 ? 1.0f : -1.0f);
        for (const Vec2& corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
            mesh.positions.push_back((normal + axes[(face + 1) % 3] * corner.x + axes[(face + 2) % 3] * corner.y) /
                                     2.0f);
            mesh.normals.push_back(normal);
        }
        mesh.AddQuad(face * 4, face * 4 + 1, face * 4 + 2, face * 4 + 3);
    }
    return mesh;
}

Mesh Sphere() {
    std::vector<Ring> rings;
    for (int i = 0; i <= kSphereRings; ++i) {
        // Thirteen rings, 15 degrees apart, run from the bottom pole to the top.
        const Vec2 outwards = Rotate({0, -1}, 180.0f * static_cast<float>(i) / kSphereRings);
        rings.push_back({outwards / 2.0f, outwards});
    }
    return Lathe(rings);
}

Mesh Tapered(float topRadius) {
    // `side` is square to the slope: for a cone the side runs along (-0.5, 1) and its normal is
    // (1, 0.5). It is not of unit length; `Draw` normalizes it. Rim points are listed twice, with
    // the cap's normal and the side's, to keep the edge sharp.
    const Vec2 down{0, -1}, side{1, 0.5f - topRadius}, foot{0.5f, -0.5f}, top{topRadius, 0.5f};
    return Lathe({{{0, -0.5f}, down}, {foot, down}, {foot, side}, {top, side}, {top, -down}, {{0, 0.5f}, -down}});
}

}  // namespace

void MeshRenderer::Draw(DrawList& list) {
    // The order must follow `MeshShape`, whose value is the index.
    static const std::array<Mesh, 4> kMeshes{Box(), Sphere(), Tapered(0.5f), Tapered(0)};
    static std::vector<MeshVertex> vertices;
    const Mesh& mesh = kMeshes.at(static_cast<std::size_t>(shape));
    // Turning the light into the node's space once spares turning every normal out of it.
    const Vec3 light = glm::conjugate(GetNode()->Rotation()) * kTowardsLight;
    vertices.clear();
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        // Normals are divided by the size, not multiplied, to stay square to a stretched surface.
        const float facing = glm::dot(Normalized(mesh.normals[i] / size), light);
        // Shade runs from 0.47 facing away, through 0.62 edge-on, to 1.12 facing the light.
        const float shade = lit ? kAmbient + facing * (facing > 0 ? 0.5f : 0.15f) : 1;
        vertices.push_back({mesh.positions[i] * size, color * Color{shade, shade, shade, 1}});
    }
    list.DrawTriangles(vertices, mesh.indices, nullptr, false, true);
}

}  // namespace wk
