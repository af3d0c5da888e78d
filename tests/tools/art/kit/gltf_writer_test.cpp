#include "art/kit/gltf_writer.h"

#include <cstring>

#include <gtest/gtest.h>

#include "engine/render/model/model_data.h"

namespace art {
namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST(GltfWriterTest, TheReaderTakesEveryPoseForTheSameFloatsWhetherItIsWrittenShortOrLeftOut) {
    const Quaternion turned = glm::normalize(Quaternion(0.9f, 0.1f, -0.3f, 0.2f));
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
        EXPECT_TRUE(SameBits(glm::normalize(rotation), read.nodes[i].rotation));
        EXPECT_TRUE(SameBits(read.nodes[i].scale, scale));
    }
}

}  // namespace
}  // namespace art
