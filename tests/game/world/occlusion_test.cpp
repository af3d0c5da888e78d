#include <fmt/format.h>

#include "engine/assets/content_files.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type.h"
#include "game/world/occlusion/occ.h"
#include "support/engine_test.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::Vector3;

class OcclusionTest : public support::EngineTest {
protected:
    /// Three cells in a row, over the renderers A and B and the group of C.
    Ref<engine::SceneObject> SpawnCells(const std::string& cells) {
        return Spawn(R"({"components": {"Occ": {"grid": {"Width": 3, "Length": 1, "Height": 1},
            "renderers": ["A", "B"], "rendererGroups": ["C"], "cells": )" +
                     cells + R"(}}, "children": [
            {"name": "A", "components": {"MeshRenderer": {}}}, {"name": "B", "components": {"MeshRenderer": {}}},
            {"name": "C", "components": {"MeshRenderer": {}, "RendererGroup": {"renderers": ["."]}}}]})");
    }
};

TEST_F(OcclusionTest, ShowsWhatTheNearestCellSeesThroughItsReferences) {
    const Ref<engine::SceneObject> object = SpawnCells(R"([{"VisibleList": [1]}, {"HasRef": true, "VisibleList": [2]},
        {"HasRef": true, "RefCell": 1, "VisibleList": [0], "InvisibleList": [1]}])");
    for (const auto& [x, expected] :
         {std::pair{-99.0f, "B"}, {5.0f, "B"}, {6.0f, "BC"}, {15.0f, "AC"}, {1e20f, "AC"}}) {
        object->Get<Occ>()->EvaluatePosition({x, 50, -50});
        std::string shown;
        for (const engine::Renderer* renderer : object->GetAllInChildren<engine::Renderer>()) {
            shown += renderer->Enabled() ? renderer->Name() : "";
        }
        EXPECT_EQ(shown, expected) << x;
    }
}

TEST_F(OcclusionTest, RefusesABakeThatDoesNotFit) {
    EXPECT_NO_THROW(SpawnCells("[{}, {}, {}]"));
    for (const char* cells : {"[{}, {}]", R"([{"VisibleList": [3]}, {}, {}])", R"([{"VisibleList": [1, 0]}, {}, {}])",
                              R"([{"HasRef": true}, {}, {}])", R"([{"HasRef": true, "RefCell": 3}, {}, {}])"}) {
        EXPECT_THROW(SpawnCells(cells), engine::Error) << cells;
    }
}

TEST_F(OcclusionTest, NoVantageSeesAVertexThatTheBakeHides) {
    for (const std::string city : {"Harbour", "Downtown", "Desert"}) {
        LoadScene(fmt::format(R"([{{"template": "cities/{}Occluded"}}])", city));
        const auto data = engine::JsonReader::Parse(engine::ContentFiles::Read("cities/" + city + ".json"), city);
        size_t hidden = 0;
        for (const engine::JsonReader& vantage : data["vantages"].Members()) {
            const Vector3 eye = engine::ReadAs<Vector3>(vantage["position"]) + Vector3(0, 1.7f, 0);
            engine::Scenes::Find<Occ>()->EvaluatePosition(eye);
            for (const auto& chunk : engine::Scenes::Find("Scenery")->GetAllInChildren<engine::MeshRenderer>()) {
                if (chunk->Enabled()) {
                    continue;
                }
                ++hidden;
                const auto inSight = [&](const engine::Vertex& vertex) {
                    const Vector3 way = chunk->Owner().TransformPoint(vertex.position) - eye;
                    return !engine::Physics::Raycast({eye, engine::Normalized(way)}, engine::Magnitude(way));
                };
                EXPECT_EQ(std::ranges::count_if(chunk->SharedMesh()->Data().vertices, inSight), 0)
                    << city << " " << vantage.Name() << " " << chunk->Name();
            }
        }
        EXPECT_GT(hidden, 0u) << city;
    }
}

}  // namespace
}  // namespace quorrel
