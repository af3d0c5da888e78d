/*
 * Plays keyframe clips on a spawned object and checks the pose, flags, component fields and method
 * calls that result. The fixture writes two clips, TestRise and TestSink, and then spawns an
 * object that carries both and has everything their tracks name. The tests steer the shared state
 * of TestRise through its time, speed and wrap, run frames, and read the object back.
 */
#include "engine/animation/animation.h"

#include "engine/scene/type.h"
#include "support/engine_test.h"
#include "support/errors.h"

namespace engine {
namespace animation_test {

class Glow : public Component {
public:
    static void Describe(Type<Glow>& type) {
        type.Field("alpha", &Glow::alpha);
        type.Field("tint", &Glow::tint);
        type.Method("Count", &Glow::Count);
    }

    // TestRise drives alpha up to 2, so this clamp shows whether the animation tells the component
    // about fields it has written.
    void OnFieldsChanged() override { alpha = Clamp01(alpha); }
    void Count(int amount) { count += amount; }

    float alpha = 1;
    Color tint;
    int count = 0;
};

// Registers the type under the name animation_test.Glow, by which the spawned JSON and the tracks
// refer to it.
const Registered<Glow> registered;

class AnimationTest : public support::EngineTest {
protected:
    // The clips must be written before Spawn, which loads them and checks their tracks against the
    // object. TestSink has a single key, so it holds the height at -10 throughout.
    AnimationTest() {
        WriteContent("clips/TestRise.json", R"({"tracks": [
            {"property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 10, 0]]]},
            {"property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 360, 0]]]},
            {"property": "Glow.alpha", "keys": [[0, 0], [1, 2]]},
            {"property": "Glow.tint", "keys": [[0, "#000000"], [1, "#FF0000"]]},
            {"path": "Flash", "property": "active", "keys": [[0, true], [0.5, false]]}],
            "events": [{"time": 1, "method": "Count", "argument": 1}]})");
        WriteContent(
            "clips/TestSink.json",
            R"({"wrap": "Loop", "length": 1, "tracks": [{"property": "position", "keys": [[0, [0, -10, 0]]]}]})");
        object = Spawn(R"({"components": {"animation_test.Glow": {}, "Animation": {"clips": ["TestRise", "TestSink"]}},
                           "children": [{"name": "Flash", "active": false}]})");
        animation = object->Get<Animation>();
        glow = object->Get<Glow>();
        rise = animation->State("TestRise");
    }

    Ref<SceneObject> object;
    Ref<Animation> animation;
    Ref<Glow> glow;
    AnimationState* rise = nullptr;
};

TEST_F(AnimationTest, AClipSampledByHandMovesPosesFlagsAndFields) {
    animation->Play();
    // At speed 0 the clip stays where its time is set by hand. At 0.25 alpha is a quarter of the
    // way from 0 to 2, which is 0.5; at 0.75 it would be 1.5 and is clamped to 1, and the turn is
    // 0.75 * 360 = 270 degrees.
    rise->speed = 0;
    rise->time = 0.25f;
    animation->Sample();
    EXPECT_FLOAT_EQ(glow->alpha, 0.5f);
    EXPECT_FLOAT_EQ(glow->tint.r, 0.25f);
    EXPECT_TRUE(object->FindChild("Flash")->ActiveSelf());

    rise->time = 0.75f;
    RunFrames(3);
    EXPECT_NEAR(object->EulerAngles().y, 270, 0.01f);
    EXPECT_EQ(glow->alpha, 1) << "the component is told, and clamps it";
    EXPECT_FALSE(object->FindChild("Flash")->ActiveSelf());
}

TEST_F(AnimationTest, WrapModesDecideWhatFollowsTheEnd) {
    struct Case {
        WrapMode wrap;
        float speed;
        float height;
        bool playing;
        int events;
    };
    // The 72 frames last 1.2 seconds. Looping at speed 2 reaches 2.4, so it stands at 0.4, height
    // 4, and has passed the event twice; PingPong is on its way back at 0.8, height 8. At speed -1
    // the clip starts from its end, passes the event there and stops at 0.
    const Case cases[] = {{WrapMode::Default, 1, 10, false, 1},
                          {WrapMode::Once, -1, 0, false, 1},
                          {WrapMode::Loop, 2, 4, true, 2},
                          {WrapMode::PingPong, 1, 8, true, 1},
                          {WrapMode::ClampForever, 1, 10, true, 1}};
    for (const Case& expected : cases) {
        SCOPED_TRACE(EnumName(expected.wrap));
        animation->Stop();
        glow->count = 0;
        rise->wrap = expected.wrap;
        rise->speed = expected.speed;
        animation->Play();
        RunFrames(72);
        EXPECT_NEAR(object->Position().y, expected.height, 0.01f);
        EXPECT_EQ(animation->IsPlaying(), expected.playing);
        EXPECT_EQ(glow->count, expected.events);
    }
}

TEST_F(AnimationTest, ACrossFadeAskedForEveryFrameBlendsOnce) {
    animation->Play("TestSink");
    rise->speed = 0;
    for (int frame = 0; frame < 30; ++frame) {
        animation->CrossFade("TestRise", 1);
        RunFrames();
    }
    // After 30 frames a fade of one second is half done: half of 0 and half of -10 give -5. If
    // every call began the fade anew, the height would stay near -10.
    EXPECT_NEAR(object->Position().y, -5, 0.01f);
    RunSeconds(0.6);
    EXPECT_EQ(object->Position().y, 0);
    EXPECT_FALSE(animation->IsPlaying("TestSink"));
}

TEST_F(AnimationTest, AClipThatDoesNotFitItsObjectIsRefusedAtLoad) {
    EXPECT_ERROR(Spawn(R"({"components": {"Animation": {"clips": ["TestRise"]}}})"), "Glow.alpha");
    EXPECT_ERROR(Spawn(R"({"components": {"animation_test.Glow": {}, "Animation": {"clips": ["TestRise"]}}})"),
                 "Flash");
}

}  // namespace animation_test
}  // namespace engine
