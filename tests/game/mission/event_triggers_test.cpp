/*
 * Loads small scenes holding one trigger component, throws events at them or moves an object, and
 * looks at what the trigger's action did. A lamp or flag that turns on or off serves as the
 * visible sign. Events are checked straight after the throw with no frame in between, while the
 * distance trigger needs frames to run.
 */
#include "game/mission/scripting/event_triggers.h"

#include "game_support/game_test.h"

namespace quorrel {
namespace {

using EventTriggersTest = support::GameTest;

TEST_F(EventTriggersTest, EachRunsWhenItsConditionIsMet) {
    struct Case {
        const char* component;
        const char* fields;
        /// Custom events, one letter each, and a mark under those that run the action.
        std::string events;
        // As long as events: an x where the lamp came on, a dot where it stayed off.
        std::string runs;
    };
    // Traces of the less obvious rows: count 2 runs on the second a and on each a after it.
    // Listing a twice needs two of them besides the b, so "aba" completes the set, and the
    // following "ab" does not run it again. A cancel event between a and b discards the a. A
    // trigger before its prerequisite does nothing.
    const Case cases[] = {
        {"EventToAction", R"("triggerEvent": "Custom a")", "aba", "x.x"},
        {"CancelableEventToAction", R"("triggerEvent": "Custom a", "cancelEvent": "Custom c")", "aca", "x.."},
        {"EventCountToAction", R"("triggerEvent": "Custom a", "count": 2)", "abaa", "..xx"},
        {"MultipleEventToAction", R"("triggerEvents": ["Custom a", "Custom a", "Custom b"])", "abaab", "..x.."},
        {"MultipleEventToAction", R"("triggerEvents": ["Custom a", "Custom b"], "cancelEvents": ["Custom c"])", "acb",
         "..."},
        {"EventsWithPrerequisites", R"("triggerEvents": ["Custom a"], "prerequisiteEvents": ["Custom b"])", "abaa",
         "..xx"},
    };
    for (const Case& test : cases) {
        LoadScene(fmt::format(R"([
            {{"components": {{"{}": {{{}, "action": [{{"Type": "Activate", "Target": "Lamp"}}]}}}}}},
            {{"name": "Lamp"}}, {{"components": {{"EventManager": {{}}}}}}])",
                              test.component, test.fields));
        const engine::Ref<engine::SceneObject> lamp = engine::Scenes::Find("Lamp");
        std::string runs;
        for (const char letter : test.events) {
            // Switched off before every letter, so that a lit lamp can only be the work of the
            // event just thrown.
            lamp->SetActive(false);
            EventManager::ThrowEvent(EventManager::EventType::Custom, nullptr, {std::string(1, letter)});
            runs += lamp->IsActive() ? 'x' : '.';
        }
        EXPECT_EQ(runs, test.runs) << test.component << " " << test.fields;
    }
}

TEST_F(EventTriggersTest, StepsChangeTheirTargetOrElseThePerformer) {
    LoadScene(
        R"([{"name": "Shelf"}, {"name": "Lamp"}, {"name": "Script", "components": {"EventManager": {}, "EventToAction": {
        "triggerEvent": "MissionStart",
        "action": [{"Type": "Reparent", "Target": "Lamp", "genericObjectParam": "Shelf"},
                   {"Type": "AddComponent", "Target": "Lamp", "componentName": "AudioSource"},
                   {"Type": "DeactivateComponent", "componentName": "EventToAction"}]}}}])");
    EventManager::ThrowEvent(EventManager::EventType::MissionStart);
    // The last step names no target and so disables the trigger on Script itself. This second
    // throw must therefore do nothing, or the lamp would end up with two components.
    EventManager::ThrowEvent(EventManager::EventType::MissionStart);
    EXPECT_EQ(engine::Scenes::Find("Shelf/Lamp")->GetAll().size(), 1u);
    EXPECT_FALSE(engine::Scenes::Find<EventToAction>()->Enabled());
}

TEST_F(EventTriggersTest, ADistanceFiresOnceAndMayIgnoreHeight) {
    LoadScene(R"([{"name": "Lamp", "position": [12, 50, 0]}, {"name": "Flag"}, {"components": {"DistanceAction": {
        "target": "Lamp", "distance": [10, 10], "planar": true, "executeWhen": "Less",
        "action": [{"Type": "Deactivate", "Target": "Flag"}]}}}])");
    // Held by reference because Find passes over inactive objects, and the flag is about to become
    // one.
    const engine::Ref<engine::SceneObject> flag = engine::Scenes::Find("Flag");
    ASSERT_TRUE(flag);
    // Height is left out: the lamp goes from 12 to 9 units away, under the limit of 10, though
    // with its height of 50 it would be about 51 away.
    engine::Scenes::Find("Lamp")->SetPosition({9, 50, 0});
    RunFrames();
    EXPECT_FALSE(flag->IsActive());
    // The lamp is still in range, so a flag that stays up shows the action is not run again.
    flag->SetActive(true);
    RunFrames();
    EXPECT_TRUE(flag->IsActive());
}

TEST_F(EventTriggersTest, AStepThatCannotBeDoneIsLoggedAndTheRestRun) {
    LoadScene(R"([{"name": "Lamp"}, {"components": {"EventManager": {}, "EventToAction": {
        "triggerEvent": "MissionStart",
        "action": [{"Type": "CallMethod", "componentName": "EventManager", "messageName": "Dance"},
                   {"Type": "Deactivate", "Target": "Lamp"}]}}}])");
    EventManager::ThrowEvent(EventManager::EventType::MissionStart);
    // The unknown method leaves exactly one error, and the step after it still hides the lamp.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Dance")));
    EXPECT_FALSE(engine::Scenes::Find("Lamp"));
}

}  // namespace
}  // namespace quorrel
