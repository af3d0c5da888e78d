/*
 * Exercises the object pool that reuses copies of templates, and the simpler one that caps how
 * many objects live. The pool does its delayed work in Process, which the tests call by hand after
 * each run of frames. They follow copies through being handed out, returned, handed out again and
 * destroyed with the pool, including copies with many colliders and copies that spawn pooled
 * children.
 */
#include "engine/assets/assets.h"
#include "engine/physics/collider.h"
#include "game/core/pools/scene_object_pool.h"
#include "game/core/pools/simple_scene_object_pool.h"
#include "support/engine_test.h"
#include "support/errors.h"

namespace quorrel::Framework {
namespace {

using engine::Ref;
using engine::SceneObject;

class Pools : public support::EngineTest {
protected:
    Ref<SceneObject> Template(const std::string& name, const std::string& json) {
        WriteContent("templates/" + name + ".json", json);
        return engine::Assets::LoadTemplate(name);
    }

    void Step(SceneObjectPool& pool) {
        RunFrames();
        pool.Process();
    }
};

TEST_F(Pools, HandsOutTheLastReturnedCopyAtTheTemplatesPose) {
    const Ref<SceneObject> crate = Template("TestCrate", R"({"position": [1, 2, 3]})");
    SceneObjectPool pool;
    const Ref<SceneObject> first = pool.Instantiate(*crate);
    const Ref<SceneObject> second = pool.Instantiate(*crate, {9, 9, 9}, engine::NoRotation);
    // This leaves a five-second countdown pending on a copy that is returned at once below. The
    // countdown must end with that life of the copy, or it would take the copy from its next user.
    pool.Destroy(second, 5.0f);
    pool.DestroyImmediate(first);
    pool.DestroyImmediate(second);
    EXPECT_FALSE(second->IsActive());
    // The second copy was returned after the first, so it comes out first, and its pose is the
    // template's again, not the {9, 9, 9} it was first given.
    EXPECT_EQ(pool.Instantiate(*crate), second);
    EXPECT_EQ(second->Position(), engine::Vector3(1, 2, 3));
    // At sixty frames a second, 400 frames are about 6.7 seconds, well past the countdown.
    for (int frame = 0; frame < 400; ++frame) {
        Step(pool);
    }
    EXPECT_TRUE(second->IsActive()) << "the countdown of its earlier life took it back";

    EXPECT_ERROR(SceneObjectPool().DestroyImmediate(second), " wasn't created with the pool");
    // Disposing destroys the idle first copy. The second is still in use; returned afterwards, it
    // is destroyed too instead of being kept.
    pool.Dispose();
    EXPECT_FALSE(first);
    EXPECT_ERROR(pool.Instantiate(*crate), "disposed");
    pool.DestroyImmediate(second);
    EXPECT_FALSE(second);
}

TEST_F(Pools, SwitchesTwoCollidersAFrame) {
    const Ref<SceneObject> wall = Template("TestWall", R"({"components": {
        "BoxCollider": {}, "BoxCollider#2": {}, "BoxCollider#3": {}, "BoxCollider#4": {}, "BoxCollider#5": {}}})");
    SceneObjectPool pool(nullptr, true);
    pool.PreparePool(*wall, 1);
    const Ref<SceneObject> copy = pool.Instantiate(*wall);
    const auto enabled = [&] {
        return std::ranges::count_if(copy->GetAll(), [](const auto& part) { return part->Enabled(); });
    };
    // Five colliders at two a step: 2, then 4, then the last one.
    for (const int expected : {2, 4, 5}) {
        Step(pool);
        EXPECT_EQ(enabled(), expected);
    }
    pool.Destroy(copy, 0.0f);
    // Switching off takes the same three steps, and the copy counts as returned only after the
    // last.
    for (const bool returned : {false, false, true}) {
        Step(pool);
        EXPECT_EQ(pool.Contains(*wall), returned);
    }
}

TEST_F(Pools, ASpawnerInAPooledCopyReleasesAndSpawnsAgain) {
    const Ref<SceneObject> hat = Template("TestHat", "{}");
    const Ref<SceneObject> man =
        Template("TestMan", R"({"components": {"Framework.TemplateSpawner": {"template": "@TestHat"}}})");
    SceneObjectPool pool;
    const Ref<SceneObject> copy = pool.Instantiate(*man);
    Step(pool);
    EXPECT_TRUE(copy->FindChild("TestHat"));
    pool.DestroyImmediate(copy);
    // Returning the man makes its spawner give the hat back to the same pool, so both now lie idle
    // there.
    Step(pool);
    EXPECT_EQ(copy->ChildCount(), 0);
    EXPECT_TRUE(pool.Contains(*hat));
    EXPECT_EQ(pool.Instantiate(*man), copy);
    Step(pool);
    // One child, not two or none: the reused spawner started afresh.
    EXPECT_EQ(copy->ChildCount(), 1);
}

TEST_F(Pools, TheCapDestroysTheOldest) {
    SimpleSceneObjectPool& cap = SceneObject::Create("Cap")->Add<SimpleSceneObjectPool>()->WithMaxObjects(2);
    std::vector<Ref<SceneObject>> holes;
    for (int count = 0; count < 3; ++count) {
        cap.AddObject(holes.emplace_back(SceneObject::Create("Hole")));
    }
    RunFrames();
    EXPECT_TRUE(!holes[0] && holes[1] && holes[2]);
    // Lowering the cap trims the objects already held, with no further AddObject needed.
    cap.SetMaxObjects(1);
    RunFrames();
    EXPECT_TRUE(!holes[1] && holes[2]);
}

}  // namespace
}  // namespace quorrel::Framework
