/*
 * Encodes models with the writer and reads them back with the engine's own reader, so the two are
 * tested as a pair. The first test compares node poses bit for bit, which catches lost digits and
 * lost signs of zero. The second looks inside the file to count its buffer views and accessors,
 * then checks the geometry and the clip that were read.
 */
#include "art/kit/gltf_writer.h"

#include <cstring>

#include <gtest/gtest.h>

#include "engine/base/json.h"
#include "engine/render/model/model_data.h"
#include "support/same_bits.h"

namespace art {
namespace {

using support::SameBits;

TEST(GltfWriterTest, TheReaderTakesEveryPoseForTheSameFloatsWhetherItIsWrittenShortOrLeftOut) {
    const Quaternion turned = glm::normalize(Quaternion(0.9f, 0.1f, -0.3f, 0.2f));
    // The first pose is all defaults. The second has negative zeros, which compare equal to the
    // defaults but have other bits. The others hold values that are hard to write briefly: 3.4e38
    // is near the largest float, 1e-45 becomes the smallest one above zero, and 16777217 is
    // rounded to 16777216 because a float has no room for it. `-turned` is the same rotation as
    // `turned` with every sign reversed.
    const std::tuple<Vector3, Quaternion, Vector3> poses[] = {
        {Vector3(0.0f), engine::NoRotation, Vector3(1.0f)},
        {Vector3(-0.0f, 0.0f, -0.0f), Quaternion(1.0f, -0.0f, 0.0f, -0.0f), Vector3(1.0f, -1.0f, 1.0f)},
        {Vector3(0.1f, 39.55f, -167.3f), turned, Vector3(1e-7f, 3.4e38f, 0.3333333f)},
        {Vector3(16777217.0f, 1.0f / 3.0f, 1e-45f), -turned, Vector3(2.0f / 3.0f)},
    };
    Model model;
    for (const auto& [position, rotation, scale] : poses) {
        Node& node = model.root.Add("Node" + std::to_string(model.root.children.size()), position);
        node.rotation = rotation;
        node.scale = scale;
    }
    const engine::ModelData read = engine::ReadGltf(EncodeGlb(model), "test.glb");
    ASSERT_EQ(read.nodes.size(), std::size(poses));
    for (size_t i = 0; i < read.nodes.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& [position, rotation, scale] = poses[i];
        EXPECT_TRUE(SameBits(read.nodes[i].position, position));
        // Normalising can alter the last bit even of a unit quaternion, so the expected value is
        // the normalised one and not the one in the table.
        EXPECT_TRUE(SameBits(glm::normalize(rotation), read.nodes[i].rotation));
        EXPECT_TRUE(SameBits(read.nodes[i].scale, scale));
    }
}

TEST(GltfWriterTest, AccessorsOfOneKindShareABufferViewAndReadBackAsWritten) {
    constexpr int Meshes = 40;
    Model model;
    for (int i = 0; i < Meshes; ++i) {
        Mesh mesh;
        for (int corner = 0; corner < 3; ++corner) {
            mesh.vertices.push_back({.position = Vector3(i, corner, 0.5f * corner),
                                     .normal = Vector3(0.0f, 0.0f, 1.0f),
                                     .uv = Vector2(0.25f * corner, i % 2)});
            mesh.indices.push_back(corner);
        }
        // Two material names alternate over the meshes, so sharing has to work across materials
        // too.
        model.root.Add("Node" + std::to_string(i), std::move(mesh), {.name = i % 2 == 0 ? "Even" : "Odd"});
    }
    model.clips.push_back(
        {.name = "Slide",
         .tracks = {
             {.node = "Node3", .times = {0.0f, 1.0f}, .positions = {Vector3(0.0f), Vector3(1.0f, 2.0f, 3.0f)}}}});
    const std::string file = EncodeGlb(model);

    uint32_t length = 0;
    // A GLB file opens with a 12-byte header. The JSON chunk follows with 4 bytes of length and 4
    // of type, so its text begins at byte 20. The length is little-endian and is copied as it
    // stands, which suits a little-endian machine.
    std::memcpy(&length, file.data() + 12, sizeof length);
    const engine::Json json = engine::Json::Parse(std::string_view(file).substr(20, length));
    // The indices, the positions with the normals, the colours, the texture's places, and the clip's numbers.
    EXPECT_EQ(json["bufferViews"].AsArray().size(), 5u);
    // Each mesh has five accessors: indices, positions, normals, colours and texture places. The
    // clip adds its times and its positions, so 40 meshes give 202 accessors in only five views.
    EXPECT_EQ(json["accessors"].AsArray().size(), Meshes * 5u + 2u);

    const engine::ModelData read = engine::ReadGltf(file, "test.glb");
    ASSERT_EQ(read.shapes.size(), static_cast<size_t>(Meshes));
    for (int i = 0; i < Meshes; ++i) {
        SCOPED_TRACE(i);
        const engine::MeshData& mesh = read.shapes[i].data;
        ASSERT_EQ(mesh.indices.size(), 3u);
        for (int corner = 0; corner < 3; ++corner) {
            // Goes through the indices, so the check does not depend on the order in which the
            // reader keeps the vertices.
            const engine::Vertex& vertex = mesh.vertices[mesh.indices[corner]];
            EXPECT_EQ(vertex.position, Vector3(i, corner, 0.5f * corner));
            EXPECT_EQ(vertex.normal, Vector3(0.0f, 0.0f, 1.0f));
            // The second texture coordinate comes back flipped: 0 is read as 1, and 1 as 0.
            EXPECT_EQ(vertex.uv, Vector2(0.25f * corner, 1.0f - static_cast<float>(i % 2)));
        }
    }
    ASSERT_EQ(read.animations.size(), 1u);
    EXPECT_EQ(read.animations[0].channels[0].times, (std::vector{0.0f, 1.0f}));
    // Positions are read into four-component values, with 0 in the last.
    EXPECT_EQ(read.animations[0].channels[0].values[1], engine::Vector4(1.0f, 2.0f, 3.0f, 0.0f));
}

}  // namespace
}  // namespace art
