// What the target counter and the headshot challenge share: a number to bring down and a time to do it in.
#pragma once

#include <string>

#include "game/mission/scripting/action.h"

namespace quorrel {

/// A count and a clock drawn when the mission starts and shown on the HUD's two information panels from its start. The
/// clock runs while the mission does, and once it is out the time's action runs on every frame until the mission stops
/// it. A subclass draws the count, says what lowers it, and calls `CountOne` for each.
class CountedChallenge : public engine::Component {
public:
    static void Describe(engine::Type<CountedChallenge>& type);

    /// Still to make.
    int TotalTargets() const { return _count; }
    /// Seconds left.
    float TotalTime() const { return _timer; }

protected:
    /// Sets the count, and the time that it gives, which the level also takes as its own.
    void Draw(int count);
    void Listen() { EventManager::Instance()->NotifEvent.Add(this, &CountedChallenge::HandleEvent); }
    /// Called once, at the first start of the mission.
    virtual void Subscribe() = 0;
    /// One less; at none, runs `done`, after the authored delay.
    void CountOne(Mission::Action& done);

    Mission::Action _onTargetCounterEnded;

private:
    void OnUpdate() override;
    void HandleEvent(const EventManager::Event& event);

    float _secondsPerTarget = 0;
    float _extraSeconds = 0;
    bool _showCountOnHUD = true;
    std::string _hudCounterKey;
    std::string _hudTimerKey;
    float _targetCounterEndedDelay = 0;  // game seconds
    Mission::Action _onTimerEnded;

    int _count = 0;
    float _timer = 0;  // seconds
    bool _running = false;
    bool _subscribed = false;
};

}  // namespace quorrel
