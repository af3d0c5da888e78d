/*
 * Checks renderers by the pictures they give: shared and own assets, culling, batching, levels of
 * detail, skins and trails. The batching tests draw one scene twice, with SetBatches off and then
 * on, and take the direct picture as the reference for the batched one. They also check that
 * enough was drawn or saved, since two empty pictures would agree as well. LastDrawCount is read
 * after the picture it is meant for, as the next one replaces it.
 */
#include "drawing_test.h"
#include "engine/render/detail_levels.h"
#include "engine/render/lighting.h"
#include "engine/render/line_renderer.h"

namespace engine {
namespace {

using RendererTest = DrawingTest;

TEST_F(RendererTest, AnOwnMaterialOrMeshIsCopiedOnceAndTheSharedOneChangesForAll) {
    const Ref<MeshRenderer> left = AddShape("quad", {-5, 0, 10}, 4, Colors::White);
    const Ref<MeshRenderer> right = Instantiate(left, {.position = Vector3(5, 0, 10)});
    left->SharedMaterial()->SetName("Paint");
    left->SharedMaterial()->SetColor(Colors::Yellow);
    EXPECT_TRUE(Shows({5, 0, 10}, Colors::Yellow));

    const Ref<Material> own = left->OwnMaterial();
    const Ref<Mesh> ownMesh = left->OwnMesh();
    // The material's colour is multiplied by the mesh's: cyan (0, 1, 1) times magenta (1, 0, 1)
    // leaves blue. The right quad stays yellow because both changes went to copies.
    own->SetColor(Colors::Cyan);
    ownMesh->SetColor(Colors::Magenta);
    EXPECT_EQ(left->OwnMaterial(), own);
    EXPECT_EQ(left->OwnMesh(), ownMesh);
    EXPECT_NE(own->Name().find("Paint"), std::string::npos);
    EXPECT_TRUE(Shows({-5, 0, 10}, Colors::Blue));
    EXPECT_TRUE(Shows({5, 0, 10}, Colors::Yellow));

    MaterialProperties block;
    block.SetColor("_Color", Colors::Red);
    // The block overrides the colour for this renderer alone, over the yellow of the material it
    // shares.
    right->SetPropertyBlock(block);
    EXPECT_TRUE(Shows({5, 0, 10}, Colors::Red));
}

TEST_F(RendererTest, BacksAreHiddenAlsoUnderAMirroringScale) {
    const Ref<MeshRenderer> quad = AddShape("quad", {0, 0, 10}, 4, Colors::Red);
    // A single negative scale reverses the winding of the triangles on the screen, so the side
    // that counts as the front has to be swapped for such objects.
    quad->Owner().SetLocalScale({-4, 4, 4});
    EXPECT_TRUE(Shows({0, 0, 10}, Colors::Red));
    quad->Owner().SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(Shows({0, 0, 10}, Colors::Black));
}

TEST_F(RendererTest, BatchingSavesDrawsAndTrianglesAndLeavesThePictureAsItIs) {
    SceneObject::Create("Sun")->Add<Sun>();
    const Ref<MeshRenderer> ball = AddShape("sphere", {-1, 0, 0.5f}, 1.6f, Colors::Red, "Lit");
    const Ref<MeshRenderer> glass = AddShape("cube", {3, 0, 4}, 2, Colors::Green.WithAlpha(0.5f), "Lit");
    glass->SharedMaterial()->SetOptions({.blend = Blend::Alpha, .doubleSided = true});
    for (int i = 0; i < 40; ++i) {
        // Spreads the clones in front of the camera: pitch from -25 to 24 degrees, yaw from -60 to
        // 57, distance from 6 to 45. For i = 10 that is pitch 70 % 50 - 25 = -5, yaw -30 and
        // distance 16. One in eight is glass and one in three is mirrored, which mixes blending
        // and winding within the batches.
        const Placement place{.position = FromEuler(i * 7 % 50 - 25, i * 3 - 60, 0) * Vector3(0, 0, 6 + i),
                              .rotation = FromEuler(i * 11, i * 23, 0)};
        Instantiate(i % 8 == 0 ? glass : ball, place)->Owner().SetLocalScale({i % 3 == 0 ? -2 : 2, 1, 3});
    }
    Spawn(R"({"components": {"LineRenderer": {"materials": ["line"], "points": [[0, -2, 3], [4, 4, 9]]}}})");

    for (const int level : {1, 2}) {
        Rendering& rendering = Rendering::Get();
        rendering.SetQualityLevel(level);
        rendering.SetBatches(false);
        const Image direct = Picture();
        const DrawCount directCount = rendering.LastDrawCount();
        rendering.SetBatches(true);
        const Image batched = Picture();

        int differences = 0;
        for (size_t i = 0; i < direct.Bytes().size(); ++i) {
            // The bytes are widened to int before the subtraction, so a negative difference does
            // not wrap. Up to 2 steps out of 255 count as equal.
            differences += std::abs(direct.Bytes()[i] - batched.Bytes()[i]) > 2;
        }
        EXPECT_LT(differences, 20);
        EXPECT_LT(rendering.LastDrawCount().draws, directCount.draws / 2);
        EXPECT_LT(rendering.LastDrawCount().triangles, directCount.triangles / 2);
    }
}

TEST_F(RendererTest, WhatCrossesTheEdgesOfAViewportIsDrawnUpToThemAndNoFurther) {
    const Ref<MeshRenderer> wall = AddShape("quad", {0, 0, 10}, 1, Colors::Red);
    wall->SharedMaterial()->SetOptions({.doubleSided = true});
    // Clearing nothing, the camera has only its viewport to keep what it draws in.
    camera->SetClear(ClearMode::Nothing);
    // The last viewport is of an odd size. The smaller wall reaches beyond the view on every side, but not beyond
    // twice its size; the other, turned, reaches far beyond that.
    for (const Rect& viewport : {Rect{0.25f, 0.25f, 0.5f, 0.5f}, Rect{0.5f, -0.25f, 0.75f, 1.0f},
                                 Rect{0.0f, 0.0f, 81.0f / Width, 61.0f / Height}}) {
        camera->SetViewport(viewport);
        // The edges are rounded and the size is taken from them, since rounding the size by itself
        // could put the far edge a pixel off. The second viewport runs past the right and the
        // bottom of the picture, and the intersection cuts it there.
        const PixelRect area = PixelRect{RoundToInt(viewport.x * Width), RoundToInt(viewport.y * Height),
                                         RoundToInt(viewport.XMax() * Width) - RoundToInt(viewport.x * Width),
                                         RoundToInt(viewport.YMax() * Height) - RoundToInt(viewport.y * Height)}
                                   .Intersection({0, 0, Width, Height});
        for (const auto& [size, turn] : {std::pair(34.0f, 0.0f), std::pair(400.0f, 30.0f)}) {
            wall->Owner().SetLocalScale(Vector3(size));
            wall->Owner().SetEulerAngles({0, 0, turn});
            Rendering::Get().SetBatches(false);
            const Image direct = Picture();
            Rendering::Get().SetBatches(true);
            const Image batched = Picture();
            int wrong = 0;
            for (int y = 0; y < Height; ++y) {
                for (int x = 0; x < Width; ++x) {
                    const bool inside =
                        x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
                    const Color pixel = batched.Pixel(x, y);
                    // Inside, the wall must be red without gaps; outside, no red may appear. The
                    // pixel must also equal the direct picture's exactly, with no tolerance.
                    wrong += (inside ? pixel.r < 0.98f : pixel.r > 0.0f) || pixel != direct.Pixel(x, y);
                }
            }
            EXPECT_EQ(wrong, 0) << "viewport " << viewport.x << ", " << viewport.y << ", wall " << size;
        }
    }
}

TEST_F(RendererTest, AMeshWithinTheViewOrReachingBehindTheCameraDrawsAsItDoesUnbatched) {
    // A ball well within the view, one that reaches just past its edge, and a floor that runs from behind the camera
    // to far ahead of it, each alone.
    const Ref<MeshRenderer> ball = AddShape("sphere", {0, 0, 10}, 6, Colors::Red, "Lit");
    SceneObject::Create("Sun")->Add<Sun>();
    const Ref<MeshRenderer> floor = AddShape("quad", {0, -2, 0}, 100, Colors::Green);
    floor->Owner().SetEulerAngles({90, 0, 0});
    for (const auto& [shown, position] :
         {std::pair(ball.Pointer(), Vector3(0, 0, 10)), std::pair(ball.Pointer(), Vector3(12, 0, 10)),
          std::pair(floor.Pointer(), Vector3(0, -2, 0))}) {
        ball->SetEnabled(shown == ball.Pointer());
        floor->SetEnabled(shown == floor.Pointer());
        shown->Owner().SetPosition(position);
        Rendering::Get().SetBatches(false);
        const Image direct = Picture();
        Rendering::Get().SetBatches(true);
        const Image batched = Picture();
        int lit = 0;
        int differences = 0;
        for (size_t i = 0; i < direct.Bytes().size(); i += 4) {
            // Addition binds before the comparison, so this adds 1 for a pixel with any red or
            // green: the ball is red and the floor green.
            lit += direct.Bytes()[i] + direct.Bytes()[i + 1] > 0;
            // Compares red, green and blue and leaves out alpha, the fourth byte.
            differences += std::memcmp(&direct.Bytes()[i], &batched.Bytes()[i], 3) != 0;
        }
        EXPECT_GT(lit, 500) << position.x << ", " << position.y;
        EXPECT_EQ(differences, 0) << position.x << ", " << position.y;
    }
}

TEST_F(RendererTest, SpecksAndSliversThatCoverNoPixelCentreAreLeftOutAndAllOthersShow) {
    // At this depth a pixel is a sixth of a unit across: these run from a fifth of a pixel to three pixels long, and
    // are at most as wide as long.
    MeshData specks;
    uint32_t seed = 7;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, so the result runs from 0 up to but not including
        // 1.
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    for (uint32_t i = 0; i < 3000; ++i) {
        const Vector3 corner(next() * 24.0f - 12.0f, next() * 18.0f - 9.0f, 10.0f);
        const float angle = next() * 6.283f;
        const Vector3 along = Vector3(std::cos(angle), std::sin(angle), 0.0f) * (0.03f + next() * 0.47f);
        // Perpendicular to `along` and at most as long. The factor runs from -1 to 1, so the
        // triangles wind both ways, which is why the material below is double sided.
        const Vector3 across = Vector3(-along.y, along.x, 0.0f) * (next() * 2.0f - 1.0f);
        for (const Vector3& position : {corner, corner + along, corner + along * next() + across}) {
            specks.vertices.push_back({.position = position});
        }
        specks.indices.insert(specks.indices.end(), {3 * i, 3 * i + 1, 3 * i + 2});
    }
    const Ref<MeshRenderer> renderer = SceneObject::Create("Specks")->Add<MeshRenderer>();
    renderer->SetSharedMesh(Assets::Create<Mesh>(specks));
    renderer->SetSharedMaterial(Assets::Create<Material>("Unlit"));
    renderer->SharedMaterial()->SetOptions({.doubleSided = true});

    Rendering& rendering = Rendering::Get();
    rendering.SetBatches(false);
    const Image direct = Picture();
    rendering.SetBatches(true);
    const Image batched = Picture();
    // Judged by their bounds alone, 2261 of them would be kept.
    EXPECT_LT(rendering.LastDrawCount().triangles, 2000);

    int shown = 0;
    int differences = 0;
    for (size_t i = 0; i < direct.Bytes().size(); i += 4) {
        shown += direct.Bytes()[i] > 0;
        differences += direct.Bytes()[i] != batched.Bytes()[i];
    }
    // Guards against two nearly empty pictures passing as equal.
    EXPECT_GT(shown, 1000);
    EXPECT_LT(differences, 5);
}

TEST_F(RendererTest, DetailFollowsDistanceZoomAndQuality) {
    const Ref<SceneObject> tree = SceneObject::Create("Tree");
    // Both quads lie in the same place, so the colour at the middle tells which level is drawn.
    // The children stand for the levels in order, red up to 50 and green up to 100, with nothing
    // beyond.
    AddShape("quad", Vector3(0), 30, Colors::Red, "Unlit", tree);
    AddShape("quad", Vector3(0), 30, Colors::Green, "Unlit", tree);
    auto levels = std::make_unique<DetailLevels>();
    levels->SetDistances({50, 100});
    tree->Add(std::move(levels));

    struct Case {
        float distance;
        float fieldOfView;
        int quality;
        Color expected;
    };
    // A narrow view makes things look nearer: at 6 degrees, 300 away looks as large as 300 *
    // tan(3) / tan(30), about 27, at 60 degrees, so red shows. The last case has the distance of
    // the first, but the lowest quality moves on to green sooner.
    for (const Case& test :
         {Case{40, 60, 1, Colors::Red}, Case{60, 60, 1, Colors::Green}, Case{110, 60, 1, Colors::Black},
          Case{300, 6, 1, Colors::Red}, Case{40, 60, 0, Colors::Green}}) {
        tree->SetPosition({0, 0, test.distance});
        camera->SetFieldOfView(test.fieldOfView);
        Rendering::Get().SetQualityLevel(test.quality);
        EXPECT_TRUE(HasColor(Picture(), Middle, test.expected)) << test.distance;
        // The level that is not chosen must not be drawn at all, not just be covered by the other.
        EXPECT_LE(Rendering::Get().LastDrawCount().draws, 1);
    }
}

TEST_F(RendererTest, ASkinFollowsTheJointsOfItsOwnClone) {
    MeshData data;
    data.AddFace({0, 0, 0}, Axis::Right, Axis::Up);
    data.AddFace({0, 4, 0}, Axis::Right, Axis::Up);
    data.skin.assign(4, {});
    // The second face's four vertices hang half on joint 1 and half on joint 0, while the first
    // four keep the default influence. Both bind poses are the identity, so a joint's movement
    // reaches the vertices unchanged.
    data.skin.resize(8, {{1, 0}, 0.5f});
    data.bindPoses.assign(2, Matrix4(1.0f));
    const Ref<SceneObject> original = SceneObject::Create("Figure");
    const Ref<SkinnedMeshRenderer> skin = original->Add<SkinnedMeshRenderer>();
    skin->SetSharedMesh(Assets::Create<Mesh>(data));
    skin->SetSharedMaterial(Assets::Create<Material>("Unlit"));
    skin->SetJoints({original, SceneObject::Create("Head", original)});

    // Moving the clone's head by 8 at half weight moves the upper face by 4, from x = 0 to x = 4.
    // Had the clone kept the original's joints, the face would not follow this head.
    Instantiate(original, {.position = Vector3(0, 0, 10)})->FindChild("Head")->SetLocalPosition({8, 0, 0});
    EXPECT_TRUE(Shows({0, 0, 10}, Colors::White));
    EXPECT_TRUE(Shows({4, 4, 10}, Colors::White));
    EXPECT_TRUE(Shows({0, 4, 10}, Colors::Black));
}

TEST_F(RendererTest, ATrailLiesWhereItsObjectWasUntilItsTimeIsUp) {
    const Ref<SceneObject> bullet = Spawn(R"({"position": [-8, 0, 10], "components": {"TrailRenderer":
        {"materials": ["line"], "startWidth": 1, "endWidth": 1, "seconds": 0.5}}})");
    // This frame gives the trail its start at x = -8, so the jump to x = 8 lays it across the
    // middle.
    RunFrames();
    bullet->SetPosition({8, 0, 10});
    EXPECT_TRUE(Shows({0, 0, 10}, Colors::White));
    // A trail 1 wide reaches half a unit up from its line, so y = 1 is clear of it.
    EXPECT_TRUE(Shows({0, 1, 10}, Colors::Black));
    // Longer than the trail's 0.5 seconds, so the part laid across the middle has expired.
    RunSeconds(0.6);
    EXPECT_TRUE(Shows({0, 0, 10}, Colors::Black));
}

}  // namespace
}  // namespace engine
