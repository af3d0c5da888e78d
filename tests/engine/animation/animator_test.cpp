/*
 * Runs a small state machine over a figure of three bones and checks blending, transitions,
 * triggers, events, state scripts and the refusal of faulty controllers. The fixture writes clips
 * and a controller named Test, spawns the figure and adds a component that records what it is
 * told. Events and scripts both write into that one list, so its order shows the order in which
 * things happened. Tests set parameters, advance time by Update or by whole frames, and read bone
 * heights, the current state and the notes.
 */
#include "engine/animation/animator.h"

#include "engine/assets/assets.h"
#include "engine/scene/type.h"
#include "support/engine_test.h"
#include "support/errors.h"

namespace engine {
namespace animator_test {

using testing::ElementsAre;

class Heard : public Component {
public:
    static void Describe(Type<Heard>& type) { type.Method("Note", &Heard::Note); }

    void Note(std::string text) { notes.push_back(std::move(text)); }

    std::vector<std::string> notes;
};

// Needs a Heard on the animator's object, as every callback writes to it.
class Announce : public StateScript {
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override {
        animator.Get<Heard>()->Note("enter " + state.name);
    }
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) override {
        // normalizedTime keeps growing past 1 while the state stays, so the flag makes sure that
        // the end is noted only once. Nothing sets it back.
        if (state.normalizedTime >= 1 && !std::exchange(_ended, true)) {
            animator.Get<Heard>()->Note("ended");
        }
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo&) override { animator.Get<Heard>()->Note("exit"); }

    bool _ended = false;
};

const Registered<Heard, Announce> registered;

class AnimatorTest : public support::EngineTest {
protected:
    AnimatorTest() {
        const auto clip = [&](const std::string& name, const std::string& path, const std::string& keys) {
            WriteContent("clips/" + name + ".json",
                         R"({"tracks": [{"path": ")" + path + R"(", "property": "position", "keys": )" + keys + "}]}");
        };
        // TestIdle lasts 2 seconds at height 0, TestWalk rises from 0 to 10 within 1 second, and
        // TestWave holds 5 for 2 seconds. The figure has no bone Other; its Arm lies under Hips
        // and is moved all the same, so the bone is found without the rest of the path.
        clip("TestIdle", "Hips/Leg", "[[0, 0], [2, 0]]");
        clip("TestWalk", "Hips/Leg", "[[0, 0], [1, 10]]");
        clip("TestWave", "Other/Arm", "[[0, 5], [2, 5]]");
        WriteContent("animators/Test.json", R"({
            "parameters": {"Speed": "float", "Phase": "float", "Aim": "bool", "Reload": "trigger", "Kill": "trigger",
                           "Lives": {"type": "int", "default": 3}},
            "start": "Move",
            "states": {
                "Move": {"blend": "Speed", "clips": [{"at": 0, "clip": "TestIdle"}, {"at": 2, "clip": "TestWalk"}],
                         "stretch": true, "loop": true, "offset": "Phase",
                         "transitions": [{"to": "Aim", "when": ["Aim", "Speed < 0.1"], "duration": 1},
                                         {"to": "Reload", "when": ["Reload"]}]},
                "Aim": {"clip": "TestWave", "loop": true, "transitions": [{"to": "Move", "when": ["!Aim"]}],
                        "events": [{"at": 1, "method": "Note", "argument": "lap"}]},
                "Reload": {"clip": "TestWave", "transitions": [{"to": "Move", "exitTime": 1}],
                           "events": [{"at": 1, "method": "Note", "argument": "in"},
                                      {"at": 0, "method": "Note", "argument": "out"}]},
                "Fall": {"clip": "TestWalk", "scripts": ["animator_test.Announce"]}},
            "anyState": [{"to": "Fall", "when": ["Kill"], "duration": 0}]})");
        // Arm rests at height 1, unlike any clip, so a test can tell a bone that returned to rest
        // from one that a clip still holds.
        figure = Spawn(R"({"components": {"Animator": {"controller": "Test"}}, "children": [
            {"name": "Hips", "children": [{"name": "Leg"}, {"name": "Arm", "position": 1}]}]})");
        animator = figure->Get<Animator>();
        heard = figure->Add<Heard>();
    }

    float Height(std::string_view bone) const { return figure->FindDescendant(bone)->LocalPosition().y; }

    Ref<SceneObject> figure;
    Ref<Animator> animator;
    Ref<Heard> heard;
};

TEST_F(AnimatorTest, ABlendMixesItsClipsInStepAndStretchesBeyondTheLast) {
    animator->SetFloat("Phase", 0.25f);
    animator->SetFloat("Speed", 1);
    animator->Update(0.75f);
    // Speed 1 lies midway between the clips at 0 and 2, so the length is the mean of 2 and 1
    // seconds. The time is 0.75 / 1.5 plus the offset of 0.25, so 0.75; the walk is at 7.5 there
    // and counts half, which gives 3.75.
    EXPECT_FLOAT_EQ(animator->CurrentState().length, 1.5f);
    EXPECT_FLOAT_EQ(Height("Leg"), 3.75f);

    animator->SetFloat("Speed", 4);
    animator->Update(0.25f);
    // Speed 4 is twice the last clip's 2, so the walk alone plays in half its second. Another 0.25
    // seconds add 0.5 to the 0.75 from before, and at a quarter of the second lap the leg is at
    // 2.5.
    EXPECT_FLOAT_EQ(animator->CurrentState().normalizedTime, 1.25f);
    EXPECT_FLOAT_EQ(Height("Leg"), 2.5f);
}

TEST_F(AnimatorTest, ATransitionFadesAndBonesThatAreLetGoReturnToRest) {
    // Speed is still 0, so the second condition, Speed < 0.1, holds as well.
    animator->SetBool("Aim", true);
    animator->Update(0.5f);
    EXPECT_EQ(animator->CurrentState().name, "Aim");
    EXPECT_TRUE(animator->IsInTransition());
    // Half of the one-second fade has passed, so the arm is midway between its rest at 1 and the
    // clip's 5. The state faded to already counts as the current one.
    EXPECT_FLOAT_EQ(Height("Arm"), 3);
    RunSeconds(4);
    EXPECT_FLOAT_EQ(Height("Arm"), 5);
    // Aim has run for 4.5 seconds by now and its clip lasts 2, so it has completed two laps.
    EXPECT_THAT(heard->notes, ElementsAre("lap", "lap"));

    animator->SetBool("Aim", false);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(Height("Arm"), 1);
}

TEST_F(AnimatorTest, ATriggerWaitsUntilItIsUsedAndGreatSpeedRunsThroughTheExit) {
    animator->SetBool("Aim", true);
    RunFrames();
    animator->SetTrigger("Reload");
    RunFrames(10);
    // Aim has no transition that asks for Reload, so the trigger stays set; GetBool reads triggers
    // too.
    EXPECT_TRUE(animator->GetBool("Reload"));
    animator->SetBool("Aim", false);
    RunFrames();

    // One frame now covers about 16 seconds, far more than the 2 of Reload. Entry, both events and
    // the exit must all happen within it, in the order of their times and not in the order in
    // which the controller lists them.
    animator->SetSpeed(1000);
    RunFrames();
    EXPECT_THAT(heard->notes, ElementsAre("out", "in"));
    EXPECT_EQ(animator->CurrentState().name, "Move");
    EXPECT_FALSE(animator->GetBool("Reload"));
}

TEST_F(AnimatorTest, ScriptsHearTheirStateAndRealTimeIgnoresTheTimeScale) {
    Time::SetScale(0);
    animator->SetTrigger("Kill");
    RunFrames(90);
    // With time standing still the state is entered but never comes to its end, however many
    // frames run.
    EXPECT_THAT(heard->notes, ElementsAre("enter Fall"));

    animator->SetRealTime(true);
    RunFrames(90);
    // Playing the state that is already current changes nothing: the time stays at 1.5 after 90
    // frames of a one-second clip, and no second "enter" is noted. Fall does not loop, so the leg
    // keeps the last key's 10.
    animator->Play("Fall");
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 1.5f, 0.03f);
    EXPECT_FLOAT_EQ(Height("Leg"), 10);
    animator->Play("Move");
    RunFrames();
    EXPECT_THAT(heard->notes, ElementsAre("enter Fall", "ended", "exit"));
}

TEST_F(AnimatorTest, UnknownNamesAreIgnoredAndDeactivationStartsOver) {
    animator->SetTrigger("Dance");
    animator->Play("Dance");
    EXPECT_FALSE(animator->HasState("Dance"));
    EXPECT_EQ(animator->GetInteger("Lives"), 3);

    animator->Play("Fall");
    figure->SetActive(false);
    animator->SetTrigger("Kill");
    animator->SetFloat("Phase", 0.5f);
    animator->SetController(animator->Controller());
    figure->SetActive(true);
    RunFrames();
    // Both Fall and the Kill set while inactive are forgotten. Phase, set in the same interval, is
    // kept and places the start of Move at 0.5, with a little room for the one frame that ran.
    EXPECT_EQ(animator->CurrentState().name, "Move");
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.5f, 0.02f);
}

TEST_F(AnimatorTest, AFaultyControllerIsRefusedWithItsPlace) {
    // Each row fills in the body of a state A, the only one there is, with P as the only
    // parameter, and names a part of the complaint. The operator >= is refused although P exists;
    // Animator is a registered type but not a state script; and two clips at the same place are
    // not rising.
    const std::pair<std::string, std::string> cases[] = {
        {R"("clip": "Nothing")", "Nothing"},
        {R"("transitions": [{"to": "B", "exitTime": 1}])", "no state \"B\""},
        {R"("transitions": [{"to": "A"}])", "a condition or an exit time"},
        {R"("transitions": [{"to": "A", "when": ["Q"]}])", "no parameter \"Q\""},
        {R"("transitions": [{"to": "A", "when": ["P >= 1"]}])", "states.A.transitions"},
        {R"("scripts": ["Animator"])", "states.A.scripts"},
        {R"("blend": "P", "clips": [{"at": 1, "clip": "TestIdle"}, {"at": 1, "clip": "TestWalk"}])", "rising"},
    };
    for (const auto& [state, complaint] : cases) {
        WriteContent("animators/Faulty.json",
                     R"({"parameters": {"P": "float"}, "start": "A", "states": {"A": {)" + state + "}}}");
        EXPECT_ERROR(Assets::Load<AnimatorController>("Faulty"), complaint);
    }
}

TEST_F(AnimatorTest, ADerivedControllerTellsOtherwiseInTheStatesItNames) {
    WriteContent("animators/Derived.json", R"({"base": "Test", "states": {
        "Reload": {"events": [{"at": 0.5, "method": "Note", "argument": "half"}], "scripts": ["animator_test.Announce"]}}})");
    animator->SetController(Assets::Load<AnimatorController>("Derived"));
    animator->SetTrigger("Reload");
    RunSeconds(2.5);
    // The derived events replace those of the base, so "out" and "in" are gone, while the clip and
    // the transition at exit time 1 still come from Test. The state is left at its end before an
    // update sees it there, so "ended" is not noted.
    EXPECT_THAT(heard->notes, ElementsAre("enter Reload", "half", "exit"));
    // The base keeps its own.
    heard->notes.clear();
    animator->SetController(Assets::Load<AnimatorController>("Test"));
    animator->SetTrigger("Reload");
    RunSeconds(2.5);
    EXPECT_THAT(heard->notes, ElementsAre("out", "in"));

    // A derived controller may neither add a state nor choose another start, and its scripts are
    // checked like those of a full one.
    for (const auto& [body, complaint] : std::initializer_list<std::pair<std::string, std::string>>{
             {R"("states": {"Dance": {"scripts": []}})", "no such state"},
             {R"("states": {"Reload": {"scripts": ["Animator"]}})", "Reload.scripts"},
             {R"("start": "Aim", "states": {})", "start"}}) {
        WriteContent("animators/Faulty.json", R"({"base": "Test", )" + body + "}");
        EXPECT_ERROR(Assets::Load<AnimatorController>("Faulty"), complaint);
    }
}

}  // namespace animator_test
}  // namespace engine
