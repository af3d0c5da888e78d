/*
 * Builds simple solids whose volume is known and measures the signed volume of the resulting
 * triangles. A hole, a face turned inside out or a wrong mirror changes that number, so one
 * measurement covers them all. Each solid is built off centre and turned, together with its mirror
 * image, and the whole mesh is then mirrored once more.
 */
#include "art/kit/mesh_builder.h"

#include <gtest/gtest.h>

namespace art {
namespace {

/// Positive only if the faces look outwards, and right only if they close the shape.
float Volume(const Mesh& mesh) {
    float volume = 0.0f;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        // The cross product follows the winding of the corners, and its length is twice the
        // triangle's area.
        const Vector3 area = engine::Cross(mesh.vertices[mesh.indices[i + 1]].position - a.position,
                                           mesh.vertices[mesh.indices[i + 2]].position - a.position);
        EXPECT_GT(engine::Dot(area, a.normal), 0.0f) << "a normal disagrees with its triangle's winding";
        // Adds the signed volume of the tetrahedron between the origin and this triangle. For a
        // closed mesh the parts outside the shape cancel, wherever the origin lies.
        volume += engine::Dot(a.position, area) / 6.0f;
    }
    return volume;
}

TEST(MeshBuilderTest, SolidsAreClosedAndFaceOutwardsHoweverTheyAreWrittenOrMirrored) {
    // An L shape of area 3 × 1 + 1 × 2 = 5, so a slab 2 thick has volume 10. The reversed copy
    // must give the same.
    const Outline hook{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {0, 1}};
    const Outline backwards(hook.rbegin(), hook.rend());
    // With four sides and radius 1, the round shapes have a square base of area 2. The cylinder of
    // height 3 therefore holds 6, and the pyramid 2 × 3 / 3 = 2.
    const struct {
        const char* name;
        std::function<void(MeshBuilder&)> build;
        float volume;
    } solids[] = {
        {"box", [](MeshBuilder& builder) { builder.Box({1, 1, 1}, {1, 2, 3}); }, 6.0f},
        {"concave slab", [&](MeshBuilder& builder) { builder.Slab(hook, 2.0f); }, 10.0f},
        {"slab drawn backwards", [&](MeshBuilder& builder) { builder.Slab(backwards, 2.0f); }, 10.0f},
        {"upright cylinder", [](MeshBuilder& builder) { builder.Cylinder({0, 3, 0}, {0, 0, 0}, 1.0f, 4); }, 6.0f},
        {"pyramid", [](MeshBuilder& builder) { builder.Lathe({{0, 3}, {1, 0}}, 4); }, 2.0f},
    };
    for (const auto& solid : solids) {
        SCOPED_TRACE(solid.name);
        MeshBuilder builder;
        builder.Mirrored([&] {
            // Held in a named variable so that the placement lasts until the solid is built.
            const MeshBuilder::Scope placed = builder.Push({5, 1, 2}, {20, 30, 40});
            solid.build(builder);
        });
        // Twice the volume, because Mirrored leaves both the shape and its reflection in the mesh.
        EXPECT_NEAR(Volume(builder.Built()), 2.0f * solid.volume, 0.001f);
        Mesh mirrored;
        // A scale with one negative axis reverses the winding. Append has to turn the triangles
        // back, or the volume comes out negative.
        mirrored.Append(builder.Built(), engine::ComposeMatrix({}, engine::NoRotation, {1, -1, 1}));
        EXPECT_NEAR(Volume(mirrored), 2.0f * solid.volume, 0.001f);
    }
}

}  // namespace
}  // namespace art
