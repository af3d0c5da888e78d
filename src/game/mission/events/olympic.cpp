/*
 * Drives the rounds of a skeet level through events and timed routines. A "showSkeet" event shows
 * the next station and is answered with "throwSkeet". `RoundEnded` blocks zoom and starts a
 * routine that blocks shooting, reloads and then shows the timer object. Showing it starts
 * `CountDown`, which steps the start lights and finishes with "StartDelay".
 */
#include "game/mission/events/olympic.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/type.h"
#include "game/mission/events/start_lights.h"
#include "game/mission/level_controller.h"
#include "game/shooter/character_shooter.h"

namespace quorrel {
namespace {

const engine::Registered<OlympicEventManager, OlympicTimer> registered;

constexpr float StepSeconds = 1;

}  // namespace

void OlympicEventManager::Describe(engine::Type<OlympicEventManager>& type) {
    type.Field("timer", &OlympicEventManager::timer).Required();
    type.Field("toEnableStations", &OlympicEventManager::_toEnableStations);
    type.Field("hand", &OlympicEventManager::_hand);
    type.Method("RoundEnded", &OlympicEventManager::RoundEnded);
}

void OlympicEventManager::OnStart() {
    if (const engine::Ref<EventManager> events = EventManager::Instance()) {
        events->NotifEvent.Add(this, &OlympicEventManager::HandleNotifEvent);
    }
}

void OlympicEventManager::OnDestroy() {
    if (const engine::Ref<EventManager> events = EventManager::Instance()) {
        events->NotifEvent.RemoveAll(this);
    }
}

void OlympicEventManager::HandleNotifEvent(const EventManager::Event& event) {
    // The check for empty parameters must come before `front()`. The check of the count guards the
    // index below: with three stations, counts 0, 1 and 2 pass, and a fourth request throws no
    // "throwSkeet".
    if (event.eventType != EventManager::EventType::Custom || event.parameters.empty() ||
        event.parameters.front() != "showSkeet" || roundCount >= std::ssize(_toEnableStations)) {
        return;
    }
    for (const engine::Ref<engine::SceneObject>& station : _toEnableStations) {
        station->SetActive(false);
    }
    // The old count is the index and the new one the number of rounds begun: the first request
    // shows station 0 and leaves `RoundCount()` at 1.
    _toEnableStations[roundCount++]->SetActive(true);
    EventManager::ThrowEvent(EventManager::EventType::Custom, &Owner(), {"throwSkeet"});
}

void OlympicEventManager::RoundEnded() {
    // Zoom is blocked at once, shooting only a second later, in the routine.
    LevelController::Instance()->BlockZoom(true);
    Start(PrepareNextRound());
}

engine::Routine OlympicEventManager::PrepareNextRound() {
    co_await engine::Seconds(StepSeconds);
    const engine::Ref<LevelController> level = LevelController::Instance();
    level->BlockShoot(true);
    // A reload already under way is left to run.
    if (!level->Player()->IsReloading()) {
        level->Player()->ReloadFromButton();
    }
    co_await engine::Seconds(StepSeconds);
    timer->SetActive(true);
}

void OlympicTimer::Describe(engine::Type<OlympicTimer>& type) {
    type.Field("sound1", &OlympicTimer::sound1);
    type.Field("sound2", &OlympicTimer::sound2);
    type.Field("sound3", &OlympicTimer::sound3);
}

void OlympicTimer::Play(const Framework::AudioClipInfo& sound) const {
    // Without an audio source on this object the countdown runs silently.
    if (const engine::Ref<engine::AudioSource> source = Get<engine::AudioSource>()) {
        Framework::AudioSourceExtensions::PlayOneShot(*source, sound);
    }
}

engine::Routine OlympicTimer::CountDown() {
    const engine::Ref<OlympicLights> lights = LevelController::Instance()->OlympicLights();
    lights->Owner().SetActive(true);
    // Clears what the previous countdown left. Counted from here, the first red comes at 1 second,
    // the second at 2, green at 3, and the row hides at 4.
    lights->SetOff();
    co_await engine::Seconds(StepSeconds);
    lights->SetFirstRed();
    Play(sound1);
    co_await engine::Seconds(StepSeconds);
    lights->SetSecondRed();
    Play(sound2);
    co_await engine::Seconds(StepSeconds);
    lights->SetAllGreen();
    Play(sound3);
    co_await engine::Seconds(StepSeconds);
    lights->Owner().SetActive(false);
    EventManager::ThrowEvent(EventManager::EventType::Custom, &Owner(), {"StartDelay"});
    // Hiding comes last and is needed for the next round: only an object that is off can be
    // enabled again, and enabling is what starts a countdown.
    Owner().SetActive(false);
}

}  // namespace quorrel
