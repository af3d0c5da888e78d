/*
 * Casts rays and spheres at colliders spawned from JSON and compares the hits with distances
 * worked out by hand. Rays go along z, so a hit distance is the object's z less the depth of its
 * surface and the z of the ray's origin. Many tests move, rescale or relayer objects between casts
 * with no frame run in between, so a cast has to take in such changes itself.
 */
#include "engine/physics/physics.h"

#include "engine/assets/assets.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using RaycastTest = support::EngineTest;

const Ray Ahead({0, 0, 0}, Axis::Forward);

TEST_F(RaycastTest, EveryShapeIsHitExactlyFromAfarAndIgnoredFromInside) {
    // Here depth is how far the front surface stands before the object's centre, and halfWidth how
    // far the shape reaches along x, both after rotation and scale. The box of size 1, 1, 2 turned
    // by 90 degrees shows its long side, hence 0.5 and 1. The sphere takes the largest scale, so
    // 0.06 times 2 is 0.12. The cube scaled by -2 and 3 gives 1.5 and 1, and the last collider,
    // naming no mesh, uses its renderer's.
    struct Case {
        std::string object;
        float depth;
        float halfWidth;
    };
    const Case cases[] = {
        {R"("components": {"BoxCollider": {"size": [1, 1, 2]}}, "rotation": [0, 90, 0])", 0.5f, 1.0f},
        {R"("components": {"SphereCollider": {"radius": 0.06, "isTrigger": true}}, "scale": [1, 2, 1])", 0.12f, 0.12f},
        {R"("components": {"CapsuleCollider": {"radius": 0.25, "axis": "X", "queryOnly": true}})", 0.25f, 1.0f},
        {R"("components": {"MeshCollider": {"mesh": "cube"}}, "scale": [-2, 1, 3])", 1.5f, 1.0f},
        {R"("components": {"MeshRenderer": {"mesh": "cube"}, "MeshCollider": {"convex": true}})", 0.5f, 0.5f},
    };
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.object);
        const auto object = Spawn(R"({"position": [0, 0, 400], )" + shape.object + "}");
        const auto hit = Physics::Raycast(Ahead);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object, object);
        EXPECT_NEAR(hit->distance, 400 - shape.depth, 0.001f);
        EXPECT_LT(Distance(hit->normal, Axis::Back), 0.01f);
        EXPECT_TRUE(Physics::Raycast({{shape.halfWidth - 0.002f, 0, 0}, Axis::Forward}));
        EXPECT_FALSE(Physics::Raycast({{shape.halfWidth + 0.002f, 0, 0}, Axis::Forward}));
        EXPECT_FALSE(Physics::Raycast(Ahead, 399.9f - shape.depth));

        const Ray fromInside({0, 0, 400}, Axis::Forward);
        // The far side of a shape does not count for a ray that starts within it.
        EXPECT_FALSE(Physics::Raycast(fromInside));
        // The distance is that travelled by the sphere's centre, which stops its radius of 0.5
        // short of the surface.
        EXPECT_NEAR(Physics::SphereCast(Ahead, 0.5f).value().distance, 399.5f - shape.depth, 0.03f);
        EXPECT_TRUE(Physics::SphereCast({{shape.halfWidth + 0.4f, 0, 0}, Axis::Forward}, 0.5f));
        EXPECT_FALSE(Physics::SphereCast({{shape.halfWidth + 0.6f, 0, 0}, Axis::Forward}, 0.5f));
        DestroyImmediate(object);
    }
}

TEST_F(RaycastTest, SeesEveryChangeAtOnce) {
    const auto parent = Spawn(R"({"position": [0, 0, 10], "children": [{"components": {"BoxCollider": {}}}]})");
    const auto box = parent->GetInChildren<BoxCollider>();
    // No real hit has a negative distance, so -1 marks a miss.
    const auto distance = [] { return Physics::Raycast(Ahead).value_or(RaycastHit{.distance = -1}).distance; };
    EXPECT_FLOAT_EQ(distance(), 9.5f);
    parent->SetPosition({0, 0, 20});
    EXPECT_FLOAT_EQ(distance(), 19.5f);
    // A half size of 0.5 times 4 puts the face 2 before the centre, at 18. Doubling the box's own
    // size then makes that 4, and the distance 16.
    parent->SetLocalScale(Vector3(4));
    EXPECT_FLOAT_EQ(distance(), 18);
    box->SetSize(Vector3(2));
    EXPECT_FLOAT_EQ(distance(), 16);
    // Bounds takes half sizes: 2 times 4 is 8 across, so 4.
    EXPECT_EQ(box->WorldBounds(), Bounds({0, 0, 20}, Vector3(4)));
    box->Owner().SetLayer(Layers::Named("IgnoreRaycast"));
    EXPECT_EQ(distance(), -1);
    // Asked of one collider alone, a ray does not go by the layer, but it still misses an inactive
    // one.
    EXPECT_TRUE(Physics::Raycast(*box, Ahead));
    parent->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(*box, Ahead));
}

TEST_F(RaycastTest, AMeshColliderChangedBeforeItIsFirstNeededIsHitAsItNowIs) {
    // Its shape is begun when it is enabled, and serves it, or another collider of its mesh, only if nothing that it
    // depends on has changed since.
    const auto distance = [](float x) {
        return Physics::Raycast({{x, 0, 0}, Axis::Forward}).value_or(RaycastHit{.distance = -1}).distance;
    };
    const auto scaled = Spawn(R"({"position": [0, 0, 10], "components": {"MeshCollider": {"mesh": "cube"}}})");
    scaled->SetLocalScale(Vector3(4));
    // Only the enlarged cube, which reaches x = 2, can be hit here at all.
    EXPECT_NEAR(distance(1.9f), 8, 0.001f);
    DestroyImmediate(scaled);

    const auto remeshed = Spawn(R"({"position": [0, 0, 10], "components": {"MeshCollider": {"mesh": "cube"}}})");
    remeshed->Get<MeshCollider>()->SetMesh(Assets::Load<Mesh>("sphere"));
    EXPECT_NEAR(distance(0), 9.5f, 0.01f);
    // At 0.4 from the axis a sphere of radius 0.5 is 0.3 deep, so its surface is at 9.7.
    EXPECT_NEAR(distance(0.4f), 9.7f, 0.03f);  // the cube's face would be at 9.5
    DestroyImmediate(remeshed);

    // The cube's shape begun for the first, at a scale of one, was never taken; the cube's data changes after it.
    Assets::Load<Mesh>("cube")->SetData(Assets::Load<Mesh>("sphere")->Data());
    Spawn(R"({"position": [0, 0, 10], "components": {"MeshCollider": {"mesh": "cube"}}})");
    EXPECT_NEAR(distance(0.4f), 9.7f, 0.03f);
}

TEST_F(RaycastTest, AShapeThatNoColliderTakesDoesNotKeepItsMeshLoaded) {
    struct Watched : Mesh {
        using Mesh::Mesh;
        ~Watched() override { *gone = true; }
        bool* gone = nullptr;
    };
    bool gone = false;
    auto watched = std::make_unique<Watched>(Assets::Load<Mesh>("cube")->Data());
    watched->gone = &gone;
    // Taken while the pointer still owns the mesh, since the move below leaves that pointer empty.
    Mesh& mesh = *watched;
    Assets::Adopt(std::move(watched));

    // Its shape is begun as the collider is enabled, and the collider is gone before it needs it.
    const auto object = Spawn(R"({"position": [0, 0, 10], "active": false, "components": {"MeshCollider": {}}})");
    // The object was spawned inactive so that the collider has this mesh when it is first enabled.
    object->Get<MeshCollider>()->SetMesh(&mesh);
    object->SetActive(true);
    Destroy(object);
    RunFrames();
    Spawn(R"({"position": [0, 0, 20], "components": {"MeshCollider": {"mesh": "sphere"}}})");
    Assets::UnloadUnused();
    EXPECT_TRUE(gone);
}

TEST_F(RaycastTest, AColliderMovedWhileCastsLookedElsewhereIsHitWhereItNowIs) {
    // A bone's, a person's body and a sensor all wait for a cast that may meet them.
    for (const std::string_view collider :
         {R"("SphereCollider": {"queryOnly": true})", R"("SphereCollider": {}, "Rigidbody": {"useGravity": false})",
          R"("SphereCollider": {"isTrigger": true})"}) {
        SCOPED_TRACE(collider);
        const auto spawn = [&](float z) {
            return Spawn(
                fmt::format(R"({{"position": [0, 0, {}], "layer": "PeopleHit", "components": {{{}}}}})", z, collider));
        };
        const auto distance = [](LayerMask layers) {
            return Physics::Raycast(Ahead, Infinity, layers).value_or(RaycastHit{.distance = -1}).distance;
        };
        const LayerMask ground = LayerMask::Of({"Ground"});
        const auto moved = spawn(10);
        const auto spare = spawn(-10);
        EXPECT_FLOAT_EQ(distance(LayerMask::All()), 9.5f);
        moved->SetPosition({0, 0, 20});
        // A cast that cannot meet the collider must not lose its move; the next one, over all
        // layers, finds it at 19.5.
        EXPECT_EQ(distance(ground), -1);
        EXPECT_FLOAT_EQ(distance(LayerMask::All()), 19.5f);

        moved->SetPosition({0, 0, 30});
        EXPECT_EQ(distance(ground), -1);
        // The layer changes while no cast has yet met the move to 30, and one cast has to show
        // both.
        moved->SetLayer(Layers::Named("Ground"));
        EXPECT_FLOAT_EQ(distance(ground), 29.5f);

        spare->SetPosition({0, 0, -20});
        EXPECT_FLOAT_EQ(distance(ground), 29.5f);
        spare->SetActive(false);
        moved->SetPosition({0, 0, 40});
        EXPECT_FLOAT_EQ(distance(ground), 39.5f);
        moved->SetPosition({0, 0, 50});
        EXPECT_EQ(distance(LayerMask::Of({"PeopleHit"})), -1);
        // Read without a cast that could meet the collider, the bounds still have to follow its
        // move.
        EXPECT_EQ(moved->Get<Collider>()->WorldBounds(), Bounds({0, 0, 50}, Vector3(0.5f)));

        // Built anew while casts look elsewhere, it is found at once as it now is.
        moved->SetLayer(Layers::Named("PeopleHit"));
        EXPECT_EQ(distance(ground), -1);
        moved->Get<SphereCollider>()->SetRadius(2);
        moved->SetPosition({0, 0, 60});
        EXPECT_EQ(distance(ground), -1);
        EXPECT_FLOAT_EQ(distance(LayerMask::All()), 58);
        DestroyImmediate(moved);
        DestroyImmediate(spare);
    }
}

TEST_F(RaycastTest, AllHitsGivesOneToAColliderAndHonoursTheMask) {
    const auto far =
        Spawn(R"({"position": [0, 0, 9], "layer": "City", "components": {"MeshCollider": {"mesh": "sphere"}}})");
    const auto near = Spawn(R"({"position": [0, 0, 5], "layer": "People", "components": {"SphereCollider": {}}})");
    const Ray ray({0.01f, 0.02f, 0}, Axis::Forward);
    // The ray crosses the sphere mesh on its near and its far side, yet that counts as one hit.
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 2u);
    EXPECT_EQ(Physics::Raycast(ray)->object, near);
    EXPECT_EQ(Physics::Raycast(ray, Infinity, LayerMask::Of({"City"}))->object, far);
    // A direction of zero length and an origin that is not a number are misses, not errors.
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, Vector3(0)}));
    EXPECT_FALSE(Physics::Raycast({Vector3(NAN), Axis::Forward}));
}

TEST_F(RaycastTest, CollidersOnAnimatedBonesFollowAWalkingBodyAndBelongToIt) {
    WriteContent("clips/TestBow.json", R"({"wrap": "ClampForever", "tracks": [
        {"path": "Spine", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.5, [0, 0, -90]]]}]})");
    const auto person = Spawn(R"({"position": [0, 0, 50], "components": {
        "Rigidbody": {"useGravity": false}, "Animation": {"clips": ["TestBow"], "playOnEnable": true}},
        "children": [{"name": "Spine", "position": [0, 1, 0], "children": [{"name": "Head", "position": [0, 0.7, 0],
            "components": {"SphereCollider": {"radius": 0.12, "queryOnly": true}}}]}]})");
    const auto shoot = [](float x, float y) { return Physics::Raycast({{x, y, 0}, Axis::Forward}); };
    EXPECT_TRUE(shoot(0, 1.7f));

    person->Get<Rigidbody>()->SetVelocity({2, 0, 0});
    RunSeconds(1);
    // The clip bends the spine by 90 degrees in half a second and holds it there, so the head goes
    // from 0.7 above the spine to 0.7 beside it. The body has meanwhile moved to x = 2, which puts
    // the head at x = 2.7 and y = 1. The two misses rule out a collider that stayed behind, or
    // that followed the body but not the bone.
    EXPECT_FALSE(shoot(0, 1.7f));
    EXPECT_FALSE(shoot(2, 1.7f));
    const auto hit = shoot(2.7f, 1);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Name(), "Head");
    // The collider is the bone's, but the object reported is the one that has the body.
    EXPECT_EQ(hit->object, person);
}

}  // namespace
}  // namespace engine
