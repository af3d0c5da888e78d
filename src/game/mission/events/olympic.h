#pragma once

#include <vector>

#include "game/core/audio/audio_clip_info.h"
#include "game/mission/event_manager.h"

namespace quorrel {

/// Runs the rounds of a skeet level. The level's scripting throws "showSkeet" to start a round: the next station
/// shows, and the manager throws "throwSkeet" for the clays to fly. After the round the scripting calls `RoundEnded`,
/// which blocks the player's input, reloads and starts the countdown on `timer`. Further rounds than stations are
/// ignored.
class OlympicEventManager : public engine::Component {
public:
    static void Describe(engine::Type<OlympicEventManager>& type);

    void RoundEnded();
    int RoundCount() const { return roundCount; }

private:
    void OnStart() override;
    void OnDestroy() override;
    void HandleNotifEvent(const EventManager::Event& event);
    engine::Routine PrepareNextRound();

    engine::Ref<engine::SceneObject> timer;
    std::vector<engine::Ref<engine::SceneObject>> _toEnableStations;
    engine::Ref<engine::SceneObject> _hand;
    int roundCount = 0;
};

/// The start countdown of a skeet round, run each time its object is shown: three steps of a second on the heads-up
/// start lights, each with its sound, and a last second on green. Then it hides and throws "StartDelay".
class OlympicTimer : public engine::Component {
public:
    static void Describe(engine::Type<OlympicTimer>& type);

private:
    void OnEnable() override { Start(CountDown()); }
    engine::Routine CountDown();
    void Play(const Framework::AudioClipInfo& sound) const;

    Framework::AudioClipInfo sound1;
    Framework::AudioClipInfo sound2;
    Framework::AudioClipInfo sound3;
};

}  // namespace quorrel
