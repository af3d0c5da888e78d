/*
 * Checks two path components that do their work and then remove themselves, leaving a mesh or
 * child nodes on the object.
 */
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/world/paths/model_spline.h"
#include "game/world/paths/spline.h"
#include "support/engine_test.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::SceneObject;

using PathToolsTest = support::EngineTest;

TEST_F(PathToolsTest, ASplineLeavesItsRibbonBehind) {
    const Ref<SceneObject> strip =
        Spawn(R"({"components": {"Spline": {"controlPoints": [[0, 0, 0], [8, 0, 0]], "step": 2, "width": 3}}})");
    const Ref<SceneObject> dot = Spawn(R"({"components": {"Spline": {"controlPoints": [[0, 0, 0]]}}})");
    RunFrames(2);
    EXPECT_FALSE(strip->Get<Spline>());
    const engine::MeshData& ribbon = strip->Get<engine::MeshRenderer>()->SharedMesh()->Data();
    // Sampling 8 units in steps of 2 gives cross-sections at 0, 2, 4 and 6, hence three pieces of
    // two triangles: 3 * 6 = 18 indices. The ribbon stops at 6, and half its width of 3 puts the
    // last vertex at 1.5.
    ASSERT_EQ(ribbon.indices.size(), 18u);
    EXPECT_EQ(ribbon.vertices.back().position, engine::Vector3(6, 1.5f, 0));
    EXPECT_TRUE(dot->Get<engine::MeshRenderer>()->SharedMesh()->Data().vertices.empty());
}

TEST_F(PathToolsTest, AModelSplineKeepsItsNodesNumbered) {
    const Ref<SceneObject> object = Spawn(R"({"components": {"ModelSpline": {}}})");
    ModelSpline& spline = *object->Get<ModelSpline>();
    EXPECT_NEAR(spline.CalculateTotalDistance(), 5, 1e-3);
    // The nodes go from 0 and 5 to 0, 5, 10, then to 0, 2.5, 5, 10 with one inserted halfway.
    // Removing index 2 takes out the 5, and the node at 10 is renumbered from 4 to 3.
    spline.AddNode();
    spline.AddNodeAfter(*spline.ControlPoints()[0]);
    spline.RemoveNode(*spline.ControlPoints()[2]);
    EXPECT_EQ(object->FindChild("Node2")->Position().z, 2.5f);
    EXPECT_EQ(object->FindChild("Node3")->Position().z, 10);

    // Nodes are found again by name, so a renamed one is reported as missing at its number.
    object->FindChild("Node2")->SetName("Stray");
    spline.ReloadNodes();
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Null child at count: 2"});
    EXPECT_EQ(spline.ControlPoints().size(), 3u);

    RunFrames(2);
    EXPECT_FALSE(object->Get<ModelSpline>());
    EXPECT_EQ(object->ChildCount(), 3);
}

}  // namespace
}  // namespace quorrel
