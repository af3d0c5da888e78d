/*
 * Tests the baked visibility that switches renderers off according to where the viewer stands.
 * Small hand-written grids cover the lookup and the refusal of bad data. The real cities are then
 * checked in two independent ways: by rays from each vantage to the vertices of hidden meshes, and
 * by comparing pictures drawn with and without the bake. Both city tests take their vantages from
 * the city's JSON file and raise the eye by 1.7 above the stored position.
 */
#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/assets/content_files.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rendering.h"
#include "engine/scene/type.h"
#include "game/world/occlusion/occ.h"
#include "support/picture_test.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::Vector3;

class OcclusionTest : public support::EngineTest {
protected:
    /// Three cells in a row, over the renderers A and B and the group of C.
    Ref<engine::SceneObject> SpawnCells(const std::string& cells) {
        // Visibility lists use one numbering over renderers and groups: A is 0, B is 1 and the
        // group of C follows as 2.
        return Spawn(R"({"components": {"Occ": {"grid": {"Width": 3, "Length": 1, "Height": 1},
            "renderers": ["A", "B"], "rendererGroups": ["C"], "cells": )" +
                     cells + R"(}}, "children": [
            {"name": "A", "components": {"MeshRenderer": {}}}, {"name": "B", "components": {"MeshRenderer": {}}},
            {"name": "C", "components": {"MeshRenderer": {}, "RendererGroup": {"renderers": ["."]}}}]})");
    }
};

TEST_F(OcclusionTest, ShowsWhatTheNearestCellSeesThroughItsReferences) {
    // A cell with a reference starts from the other cell's result, then adds its visible entries
    // and takes away its invisible ones. Cell 0 shows B. Cell 1 refers to cell 0 by default and
    // adds C, giving BC. Cell 2 starts from BC, adds A and removes B, leaving AC.
    const Ref<engine::SceneObject> object = SpawnCells(R"([{"VisibleList": [1]}, {"HasRef": true, "VisibleList": [2]},
        {"HasRef": true, "RefCell": 1, "VisibleList": [0], "InvisibleList": [1]}])");
    // Positions outside the grid fall to the nearest cell, along y and z too, as 50 and -50 show.
    // At 1e20 the clamping has to come before any conversion to an integer, since the value fits
    // none.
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
    // In turn: two cells for a grid of three, an index past the last entry (2), a list out of
    // ascending order, a cell that refers to itself because RefCell defaults to 0, and a reference
    // past the last cell.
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
                // A vertex is in sight if nothing is hit on the way to it. The ray is only as long
                // as the distance to the vertex, so what lies behind it does not count as cover.
                // Mesh vertices are local and have to be brought into the world first.
                const auto inSight = [&](const engine::Vertex& vertex) {
                    const Vector3 way = chunk->Owner().TransformPoint(vertex.position) - eye;
                    return !engine::Physics::Raycast({eye, engine::Normalized(way)}, engine::Magnitude(way));
                };
                EXPECT_EQ(std::ranges::count_if(chunk->SharedMesh()->Data().vertices, inSight), 0)
                    << city << " " << vantage.Name() << " " << chunk->Name();
            }
        }
        // Without a hidden chunk the loop above would pass having checked nothing.
        EXPECT_GT(hidden, 0u) << city;
    }
}

/// Pictures from every vantage of every city, with the bake and without it. The bake saves what it saves only where it
/// changes no pixel.
class OcclusionPictureTest : public support::PictureTest {
protected:
    static constexpr int Wide = 640;
    static constexpr int High = 360;

    OcclusionPictureTest() {
        // The old window is released before the new one is made. Assigning directly would create
        // the second while the first still existed.
        window.reset();
        window =
            std::make_unique<engine::Window>(engine::WindowOptions{.width = Wide, .height = High, .offscreen = true});
    }
};

TEST_F(OcclusionPictureTest, HidesNothingThatAVantageSees) {
    for (const std::string city : {"Harbour", "Downtown", "Desert"}) {
        LoadScene(fmt::format(R"([{{"template": "cities/{}Occluded"}}, {{"template": "cities/{}Day"}},
            {{"name": "Eye", "components": {{"Camera": {{"fieldOfView": 40, "nearClip": 0.5}}}}}}])",
                              city, city));
        const Ref<Occ> occ = engine::Scenes::Find<Occ>();
        const Ref<engine::SceneObject> eye = engine::Scenes::Find("Eye");
        occ->SetTargetCamera(eye);
        // The sky's clouds drift from one picture to the next.
        engine::Assets::Load<engine::Material>("cities/" + city + "/skyDay")->SetFloat("_Clouds", 0);
        Picture();
        const auto data = engine::JsonReader::Parse(engine::ContentFiles::Read("cities/" + city + ".json"), city);
        int seen = 0;
        int saved = 0;
        for (const engine::JsonReader& vantage : data["vantages"].Members()) {
            eye->SetPosition(engine::ReadAs<Vector3>(vantage["position"]) + Vector3(0, 1.7f, 0));
            eye->SetEulerAngles({vantage["pitch"].Float(), vantage["yaw"].Float(), 0});
            occ->SetOccEnabled(true);
            // The triangle count belongs to the latest picture, so it has to be read before the
            // whole scene is drawn.
            const engine::Image culled = Picture();
            const int drawn = engine::Rendering::Get().LastDrawCount().triangles;
            // Switching the culling off comes first and showing everything again second, so that
            // the comparison picture is not missing what the last evaluation hid.
            occ->SetOccEnabled(false);
            occ->ResetVisibility();
            const engine::Image whole = Picture();
            seen += engine::Rendering::Get().LastDrawCount().triangles;
            saved += engine::Rendering::Get().LastDrawCount().triangles - drawn;
            int changed = 0;
            for (int y = 0; y < High; ++y) {
                for (int x = 0; x < Wide; ++x) {
                    const engine::Color a = culled.Pixel(x, y);
                    const engine::Color b = whole.Pixel(x, y);
                    // A pixel counts as changed when its most different colour channel is off by
                    // more than 0.02, which lets tiny rendering differences through. Alpha is not
                    // compared.
                    changed += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 0.02f;
                }
            }
            EXPECT_EQ(changed, 0) << city << " " << vantage.Name();
        }
        // The share goes into the test report and is not checked: 500 saved of 2000 seen is
        // recorded as 25. The lower bound of 1 avoids dividing by zero if nothing was drawn.
        RecordProperty(city + "_triangles_saved_percent", 100 * saved / std::max(seen, 1));
        EXPECT_GT(saved, 0) << city;
    }
}

}  // namespace
}  // namespace quorrel
