/*
 * Checks the order in which components and systems are called, from creation to quitting. Probes
 * note each step under their object's name, and TakeSteps returns the notes gathered since it was
 * last called, so an expected string also proves that nothing else was noted. During hooks code
 * into a named step, which lets objects be created, enabled or destroyed in the middle of a frame.
 * Other tests cover events, messages, poses and scene loads that run over several frames.
 */
#include <string>
#include <vector>

#include "engine/scene/system.h"
#include "probe.h"
#include "support/errors.h"
#include "support/same_bits.h"

namespace probes {
namespace {

using namespace engine;
using Lifecycle = ProbeTest;

// Marks where the phases of a system fall between the steps of the components. Its notes begin
// once the test has asked for it through System::Get.
struct PhaseNotes : System {
    void OnInput() override { Note("input"); }
    void OnPhysicsStep() override { Note("simulate"); }
    void OnAnimate() override { Note("animate"); }
    void OnDraw() override { Note("draw"); }
};

TEST_F(Lifecycle, AFrameRunsItsPhasesInOrder) {
    const Ref<Idle> idle = SceneObject::Create("Idle")->Add<Idle>();
    RunFrames();
    System::Get<PhaseNotes>();
    const Ref<Probe> probe = SceneObject::Create("A")->Add<Probe>();
    // The waits are started in the order end, frame, step but resume by phase: step after the
    // physics, frame after the updates and end after the drawing. Name and wait are captured by
    // value because the routines resume after this loop is over.
    for (auto [name, wait] : {std::pair{"end", &EndOfFrame}, {"frame", &NextFrame}, {"step", &PhysicsStep}}) {
        idle->Start([=]() -> Routine {
            co_await wait();
            Note(name);
        });
    }
    // Destroy is put off to the end of the frame, so the probe still gets its Late, and its
    // Disable and Destroy follow even the end-of-frame routine.
    During("A.Update", [&] { Destroy(&probe->Owner()); });
    RunFrames();
    EXPECT_EQ(TakeSteps(),
              "A.Create A.Enable input A.Start A.Physics simulate step A.Update frame animate A.Late draw end "
              "A.Disable A.Destroy");
    EXPECT_FALSE(probe);
    EXPECT_ERROR(probe->number, "destroyed");
}

TEST_F(Lifecycle, ASceneIsCreatedWholeBeforeAnythingStarts) {
    // With game time stopped no physics step falls into the expected strings.
    Time::SetScale(0);
    Scenes::Loaded().Add([](Scene&, LoadMode) { Note("loaded"); });
    // B is created before A, yet A's number has been read from the file by then: fields are filled
    // for the whole scene before the first Create.
    During("B.Create", [] { EXPECT_EQ(Named("A")->number, 1); });
    LoadScene(R"([{"name": "A", "components": {"Probe": {"number": 1}}},
                  {"name": "B", "components": {"EarlyProbe": {"home": "A"}}},
                  {"name": "C", "components": {"Probe": {"enabled": false}}},
                  {"name": "D", "active": false, "components": {"Probe": {}}}])");
    // C is disabled, so it gets its Create but no Enable or Start. D is inactive and gets nothing
    // until it is activated below.
    EXPECT_EQ(TakeSteps(),
              "B.Create B.Enable A.Create A.Enable C.Create loaded B.Start A.Start B.Update A.Update B.Late A.Late");

    // D is the last root of the file. Activating it calls Create and Enable at once, without a
    // frame; its Start is still to come.
    Scenes::Find<Probe>()->Owner().GetScene()->Roots().back()->SetActive(true);
    EXPECT_EQ(TakeSteps(), "D.Create D.Enable");
}

TEST_F(Lifecycle, ASceneStepsItsPhysicsAlikeHoweverManyFramesCameBefore) {
    // At 60 frames a second five physics steps fall in six frames; where they fall in a scene must not hang on the
    // frames of the scenes before it.
    std::vector<std::vector<size_t>> stepsAFrame;
    for (int before = 0; before < 6; ++before) {
        // These frames and those of the earlier rounds add up, so the loads fall at different
        // places in the pattern of six frames unless a load restarts it.
        RunFrames(before);
        // The first notes taken after the load may still hold steps of the scene before; a name of
        // its own for each round keeps them out of the count.
        const std::string name = fmt::format("A{}", before);
        LoadScene(fmt::format(R"([{{"name": "{}", "components": {{"Probe": {{}}}}}}])", name));
        std::vector<size_t>& counts = stepsAFrame.emplace_back();
        for (int frame = 0; frame < 12; ++frame) {
            // Taken before the frame is run, so the first count is that of the steps LoadScene
            // itself ran.
            const std::string steps = TakeSteps();
            size_t count = 0;
            for (size_t at = steps.find(name + ".Physics"); at != steps.npos;
                 at = steps.find(name + ".Physics", at + 1)) {
                ++count;
            }
            counts.push_back(count);
            RunFrames();
        }
    }
    for (const std::vector<size_t>& counts : stepsAFrame) {
        // Compares frame by frame, since equal totals could hide steps that moved to another
        // frame.
        EXPECT_EQ(counts, stepsAFrame.front());
    }
}

TEST_F(Lifecycle, WhatIsEnabledDuringUpdatesUpdatesNextFrame) {
    const Ref<Probe> a = Started("A");
    const Ref<Probe> b = Started("B");
    b->SetEnabled(false);
    During("A.Update", [&] {
        b->SetEnabled(true);
        SceneObject::Create("C")->Add<Probe>();
    });
    RunFrames();
    // B and C miss the updates of the frame in which they are enabled, but not its Late. C is also
    // started within that frame.
    EXPECT_EQ(TakeSteps(), "B.Disable A.Update B.Enable C.Create C.Enable C.Start A.Late B.Late C.Late");
    RunFrames();
    EXPECT_THAT(TakeSteps(), testing::StartsWith("A.Update B.Update C.Update"));
}

TEST_F(Lifecycle, WhatIsDestroyedOrDeactivatedInItsCreateNeverStarts) {
    Time::SetScale(0);
    During("A.Create", [] { Destroy(Scenes::Find("A")); });
    During("B.Create", [] { Scenes::Find("B")->SetActive(false); });
    During("C.Create", [] { DestroyImmediate(Scenes::Find("C")); });
    LoadScene(R"([{"name": "A", "components": {"Probe": {}}}, {"name": "B", "components": {"Probe": {}}},
                  {"name": "C", "components": {"Probe": {}, "Probe#2": {}}}])");
    // A's Destroy is put off, so it is still enabled and then taken down, without a Start. B was
    // never enabled and so has no Disable. C goes at once, before its second probe is created,
    // which is why C has a single Create and a single Destroy.
    EXPECT_EQ(TakeSteps(), "A.Create A.Enable B.Create C.Create C.Destroy A.Disable A.Destroy");
}

TEST_F(Lifecycle, AStepMayDestroyItselfItsParentAndThoseWhoseTurnIsNext) {
    const Ref<Probe> parent = Started("Parent");
    const Ref<Probe> child = Started("Child", &parent->Owner());
    const Ref<Probe> other = Started("Other");
    During("Child.Update", [&] { DestroyImmediate(&child->Owner()); });
    During("Child.Destroy", [&] { DestroyImmediate(&parent->Owner()); });
    // Three destructions are now nested: Child's Destroy removes Parent, whose Disable removes
    // Other before its update comes. Parent.Destroy is therefore noted last. This one takes the
    // component alone, so the object Other stays as the one root counted at the end.
    During("Parent.Disable", [&] { DestroyImmediate(other); });
    RunFrames();
    EXPECT_EQ(TakeSteps(),
              "Parent.Update Child.Update Child.Disable Child.Destroy Parent.Disable Other.Disable Other.Destroy "
              "Parent.Destroy");
    EXPECT_FALSE(parent || child || other);
    EXPECT_EQ(Scenes::AllRoots().size(), 1u);
}

TEST_F(Lifecycle, AnErrorEndsOnlyItsOwnStep) {
    Started("A");
    Started("B");
    During("A.Update", [] { throw Error("boom"); });
    RunFrames();
    // A still gets its Late: the error cuts short the update that threw, not the component's
    // frame.
    EXPECT_EQ(TakeSteps(), "A.Update B.Update A.Late B.Late");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("boom (in OnUpdate of Probe on \"A\")"));
}

TEST_F(Lifecycle, ADelayedDestructionWaitsForGameTime) {
    const Ref<SceneObject> object = SceneObject::Create("A");
    Destroy(object, 0.5f);
    // The checks come at 0.4 and 0.6 seconds, far enough from 0.5 that the rounding to whole
    // frames does not matter.
    RunSeconds(0.4);
    EXPECT_TRUE(object);
    RunSeconds(0.2);
    EXPECT_FALSE(object);
}

TEST_F(Lifecycle, EventsCallASnapshotButNeverTheDestroyed) {
    const Ref<Probe> a = Started("A");
    const Ref<Probe> b = Started("B");
    const Ref<Probe> c = Started("C");
    auto event = std::make_unique<Event<std::string>>();
    for (Probe* probe : {a, b, c, c, c}) {
        event->Add(probe, &Probe::Step);
    }
    // Takes away one of the three entries of c and leaves a, b, c, c. Removing OnQuit, which was
    // not added, changes nothing.
    event->Remove(c, &Probe::Step);
    event->Remove(c, &Probe::OnQuit);
    During("A.x", [&] {
        DestroyImmediate(b);
        event->Remove(c, &Probe::Step);
        (*event)("y");
        // The event is gone while its outer call is still running. That call goes on with its own
        // snapshot a, b, c, c: it skips the destroyed b and reaches c twice, although one of those
        // entries was removed meanwhile. The inner call with "y" started later and found c once.
        event.reset();
    });
    (*event)("x");
    EXPECT_EQ(TakeSteps(), "A.x B.Disable B.Destroy A.y C.y C.x C.x");
}

TEST_F(Lifecycle, MessagesReachDisabledComponentsButNotInactiveObjects) {
    const Ref<Probe> top = Started("Top");
    const Ref<Probe> middle = Started("Middle", &top->Owner());
    Started("Hidden", &middle->Owner())->Owner().SetActive(false);
    middle->SetEnabled(false);
    TakeSteps();
    top->Owner().BroadcastMessage("Ping", 3);
    middle->Owner().SendMessageUpwards("SetNumber", 5);
    // A message that no component understands passes without an error.
    top->Owner().SendMessage("Nobody");
    top->Owner().SendMessage("Create");
    top->Owner().SendMessage("Start");
    // An object is sent, and its Probe is what arrives as the partner.
    top->Owner().SendMessage("SetPartner", &middle->Owner());
    EXPECT_EQ(TakeSteps(), "Top.Ping Middle.Ping Top.Create Top.Start");
    EXPECT_EQ(top->number, 5);
    EXPECT_EQ(top->partner, middle);
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPoseAndFollowsTheNewParentsActivity) {
    const Ref<SceneObject> parent =
        Spawn(R"({"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2, "active": false})");
    SceneObject& child = Started("A")->Owner();
    child.SetPosition({1, 2, 1});
    child.SetParent(parent);
    EXPECT_EQ(TakeSteps(), "A.Disable");
    // The child stands at (0, 0, -2) from its parent. Divided by the scale of 2 and turned back by
    // 90 degrees, that is (1, 0, 0) locally.
    EXPECT_LT(Distance(child.LocalPosition(), Vector3(1, 0, 0)), 1e-5f);
    EXPECT_LT(Distance(child.WorldScale(), Vector3(1)), 1e-5f);
    EXPECT_LT(Distance(child.Forward(), Axis::Forward), 1e-5f);
    EXPECT_LT(Distance(MultiplyPoint(child.WorldToLocal(), {1, 2, 4}), Vector3(0, 0, 3)), 1e-5f);

    parent->SetPosition({0, 0, 0});
    // The local pose is kept when the parent moves: (1, 0, 0) doubled and turned by 90 degrees is
    // (0, 0, -2).
    EXPECT_LT(Distance(child.Position(), Vector3(0, 0, -2)), 1e-5f);
    EXPECT_ERROR(parent->SetParent(&child), "its own descendant");
}

// Colliders, shadows and the state that a run hashes read these matrices, so they are GLM's product to the bit.
TEST_F(Lifecycle, AWorldPoseIsTheProductOfTheLocalOnesToTheBit) {
    const Ref<SceneObject> top = SceneObject::Create("Top");
    const Ref<SceneObject> middle = SceneObject::Create("Middle");
    const Ref<SceneObject> bottom = SceneObject::Create("Bottom");
    middle->SetParent(top, false);
    bottom->SetParent(middle, false);
    // The poses mix negative zeros, very large and very small values, a mirrored axis and a
    // flattened one, where a shortcut in the arithmetic would show in the last bit or in the sign
    // of a zero.
    top->SetLocalPosition({-0.0f, 1e7f, -3.25f});
    top->SetLocalRotation(AngleAxis(-37, Normalized(Vector3(1, 2, -3))));
    top->SetLocalScale({2, 0.5f, -1});
    middle->SetLocalPosition({0.1f, -0.0f, 7});
    middle->SetLocalRotation(AngleAxis(180, Axis::Up));
    middle->SetLocalScale({1e-3f, 3, 0});
    bottom->SetLocalPosition({-1e-7f, 0, 12345.678f});
    bottom->SetLocalRotation(AngleAxis(91, Normalized(Vector3(-1, 0.25f, 1))));

    const auto local = [](const Ref<SceneObject>& object) {
        return ComposeMatrix(object->LocalPosition(), object->LocalRotation(), object->LocalScale());
    };
    Matrix4 expected = local(top);
    for (const Ref<SceneObject>& object : {top, middle, bottom}) {
        if (object != top) {
            // Multiplied from the root downwards. Float products depend on their grouping, so
            // another order could differ in the last bits.
            expected = expected * local(object);
        }
        // Compares bits because == takes 0 and -0 for equal.
        EXPECT_TRUE(support::SameBits(object->LocalToWorld(), expected)) << object->Name();
    }
}

TEST_F(Lifecycle, TheBackgroundIsNoLongFrameAndQuitComesFirst) {
    Started("A");
    Time::SetScale(1);
    // Already running, so this adds no Resume to the notes.
    runtime->SetPaused(false);
    runtime->SetPaused(true);
    clock.Skip(100);
    runtime->SetPaused(false);
    EXPECT_EQ(TakeSteps(), "A.Pause A.Resume");
    RunFrames();
    EXPECT_GT(Time::Real(), 100);
    // The 100 seconds skipped count in the real time but not in the length of the frame, which
    // stays near a sixtieth of a second.
    EXPECT_LT(Time::RealDelta(), 0.02f);

    TakeSteps();
    runtime.reset();
    EXPECT_EQ(TakeSteps(), "A.Quit A.Disable A.Destroy");
}

TEST_F(Lifecycle, AHeldLoadWaitsAndThenReplacesAllButTheKept) {
    WriteContent("scenes/city/Next.json", R"({"objects": [{"name": "New"}]})");
    WriteContent("scenes/Extra.json", R"({"objects": [{"name": "More"}]})");
    const Ref<Probe> old = Started("Old");
    const Ref<Probe> kept = Started("Kept");
    Scenes::Keep(kept->Owner());

    const auto load = Scenes::LoadAsync("Next");
    const auto extra = Scenes::LoadAsync("Extra", LoadMode::Additive);
    load->SetAllowActivation(false);
    RunFrames(10);
    EXPECT_GE(load->Progress(), 0.9f);
    // The held load stays loaded but unfinished, the old scene lives on, and the additive load
    // queued behind it waits too.
    EXPECT_TRUE(old && !load->IsDone() && !extra->IsDone());

    load->SetAllowActivation(true);
    ASSERT_TRUE(RunUntil([&] { return extra->IsDone(); }));
    EXPECT_TRUE(!old && kept && Scenes::Find("New") && Scenes::Find("/More"));
    EXPECT_EQ(Scenes::Active()->Name(), "Next");

    const auto missing = Scenes::LoadAsync("Nowhere");
    RunFrames(2);
    // A load that fails still counts as done, tells why in Failure and leaves the current scene in
    // place.
    EXPECT_TRUE(missing->IsDone() && !missing->Failure().empty() && Scenes::Find("New"));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace probes
