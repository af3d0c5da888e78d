// What drawing costs: a made-up town and 40 walking figures, 60,000 triangles in all, every one of them in view.

#include "benchmark/bench.h"
#include "engine/assets/assets.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rendering.h"

namespace benchmark {
namespace {

using namespace engine;

constexpr int HousesAcross = 10;
/// With its walls, 30 boxes of 12 triangles to a house: 36,000 in the town.
constexpr int BalconiesToAHouse = 29;
constexpr int FigureCount = 40;
/// 50 boxes to a figure: 24,000 triangles in the crowd.
constexpr int LimbsToAFigure = 5;
constexpr int BoxesToALimb = 10;
constexpr int Frames = 200;

// Returns the renderer, so that the caller can go on to set what only its kind has, such as the
// joints of a skinned one.
template <class Kind = MeshRenderer>
Ref<Kind> Place(const Ref<Mesh>& mesh, const Ref<Material>& material, const Vector3& position) {
    const Ref<SceneObject> object = SceneObject::Create("Thing");
    object->SetPosition(position);
    Ref<Kind> renderer = object->Add<Kind>();
    renderer->SetSharedMesh(mesh);
    renderer->SetSharedMaterial(material);
    return renderer;
}

Ref<Material> MakeMasonry() {
    constexpr int Size = 256;
    Image bricks(Size, Size);
    for (int pixel = 0; pixel < Size * Size; ++pixel) {
        // Mortar fills 4 of every 32 columns and 2 of every 16 rows, which leaves bricks of 28 by
        // 14 pixels. Both periods divide 256, so the pattern meets itself without a seam where the
        // texture repeats.
        const bool mortar = pixel % 32 < 4 || pixel / Size % 16 < 2;
        bricks.SetPixel(pixel % Size, pixel / Size, mortar ? Colors::Grey : Color{0.8f, 0.5f, 0.4f});
    }
    Ref<Material> masonry = Assets::Create<Material>();
    masonry->SetMainTexture(Assets::Create<Texture>(bricks, Sampling{.repeat = true, .mipmaps = true}));
    return masonry;
}

void BuildTown() {
    const Ref<Material> masonry = MakeMasonry();
    MeshData ground;
    ground.AddFace({0, 0, 200}, Axis::Right * 300.0f, Axis::Forward * 300.0f);
    Place(Assets::Create<Mesh>(ground), masonry, Vector3(0));

    MeshData house;
    house.AddBox({{0, 8, 0}, {5, 8, 5}});
    for (int i = 0; i < BalconiesToAHouse; ++i) {
        // Five to a row and 2 apart, on the side towards the camera. The division is of integers,
        // so it gives the row: the last, 28, is the fourth in row 5, at x 2 and height 15.
        house.AddBox({Vector3(i % 5 * 2 - 4, 2.5f * static_cast<float>(1 + i / 5), -5.4f), Vector3(0.4f)});
    }
    const Ref<Mesh> mesh = Assets::Create<Mesh>(house);
    for (int i = 0; i < HousesAcross * HousesAcross; ++i) {
        // The houses share one mesh and one material. They stand 16 apart across, from x -72 to
        // 72, and 20 apart in depth, from z 80 to 260: house 37 is at x 40, z 140.
        Place(mesh, masonry, Vector3(i % HousesAcross * 16 - 72, 0, 80 + i / HousesAcross * 20))->SetCastsShadow(true);
    }
}

/// Gives the joints of all figures.
std::vector<Ref<SceneObject>> BuildCrowd() {
    MeshData figure;
    for (uint16_t limb = 0; limb < LimbsToAFigure; ++limb) {
        for (int box = 0; box < BoxesToALimb; ++box) {
            // `limb - 2` is worked out as an `int`, so it may go below zero: the limbs hang side
            // by side from x -0.36 to 0.36. The lowest box is centred 1.62 below the figure's
            // origin, which `place` puts 1.8 above the ground.
            figure.AddBox({Vector3(limb - 2, -box, 0) * 0.18f, Vector3(0.09f)});
        }
        // `resize` fills in only the vertices that this limb has just added and leaves those of
        // earlier limbs alone. It therefore has to run once for each limb, after its boxes.
        figure.skin.resize(figure.vertices.size(), {{limb, 0}, 0.8f});
        // One identity pose for each limb, to match the joints that each figure gets below.
        figure.bindPoses.emplace_back(1.0f);
    }
    const Ref<Mesh> mesh = Assets::Create<Mesh>(figure);
    std::vector<Ref<SceneObject>> joints;
    for (int i = 0; i < FigureCount; ++i) {
        const Vector3 place(i % 10 * 4 - 18, 1.8f, 35 + i / 10 * 8);
        // Unlike the houses, each figure has a material of its own, though the mesh is shared.
        const auto renderer = Place<SkinnedMeshRenderer>(mesh, Assets::Create<Material>(), place);
        for (int limb = 0; limb < LimbsToAFigure; ++limb) {
            joints.push_back(SceneObject::Create("Limb", &renderer->Owner()));
        }
        // The five joints just added, in the order of the limbs, since the skin refers to them by
        // index.
        renderer->SetJoints({joints.end() - LimbsToAFigure, joints.end()});
    }
    return joints;
}

void AddLightAndCamera() {
    RenderSettings::Current() = {.skybox = Assets::Load<Material>("sky/clear"), .fog = true};
    SceneObject::Create("Sun")->Add<Sun>()->Owner().SetEulerAngles({45, 40, 0});
    const Ref<Camera> camera = SceneObject::Create("Camera")->Add<Camera>();
    camera->Owner().SetPosition({0, 25, 0});
    camera->Owner().SetEulerAngles({12, 0, 0});
}

const Case drawing("drawing", [](Bench& bench) {
    BuildTown();
    AddLightAndCamera();
    const std::vector<Ref<SceneObject>> joints = BuildCrowd();
    const auto walk = [&] {
        // Each joint is one radian further on than the one before it, so neighbouring limbs swing
        // out of step, up to 30 degrees either way. `TimeFrames` times this along with the frame,
        // so moving all 200 joints is part of every figure.
        auto phase = static_cast<float>(Time::Game() * 6);
        for (const Ref<SceneObject>& joint : joints) {
            joint->SetLocalEulerAngles({30 * std::sin(phase++), 0, 0});
        }
    };

    Rendering& rendering = Rendering::Get();
    for (int level = 0; level < Rendering::QualityLevelCount; ++level) {
        rendering.SetQualityLevel(level);
        Bench::Report(fmt::format("drawing_quality{}_ms", level),
                      bench.TimeFrames(Frames, true, walk).meanMilliseconds);
    }
    // Back to the lowest level, so that the unbatched figure compares with `drawing_quality0_ms`
    // and differs from it in batching alone.
    rendering.SetQualityLevel(0);
    rendering.SetBatches(false);
    Bench::Report("drawing_unbatched_ms", bench.TimeFrames(Frames, true, walk).meanMilliseconds);
    // Counts the last frame drawn, which is one at quality 0 without batches.
    Bench::Report("drawing_thousand_triangles", rendering.LastDrawCount().triangles / 1000.0);
});

}  // namespace
}  // namespace benchmark
