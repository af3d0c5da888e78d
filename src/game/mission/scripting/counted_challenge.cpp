/*
 * Runs a count and a clock that a subclass fills through Draw and that mission events start and
 * stop. The start event opens both panels with the current numbers, so Draw has to come before it
 * for them to show the drawn ones. From then on CountOne lowers the count and OnUpdate the clock,
 * each with its own panel and its own action at the end.
 */
#include "game/mission/scripting/counted_challenge.h"

#include "engine/scene/type.h"
#include "game/core/utils/dates.h"
#include "game/mission/level_controller.h"
#include "game/shooter/hud/hud.h"

namespace quorrel {

void CountedChallenge::Describe(engine::Type<CountedChallenge>& type) {
    type.Field("secondsPerTarget", &CountedChallenge::_secondsPerTarget);
    type.Field("extraSeconds", &CountedChallenge::_extraSeconds);
    type.Field("showCountOnHUD", &CountedChallenge::_showCountOnHUD);
    type.Field("hudCounterKey", &CountedChallenge::_hudCounterKey);
    type.Field("hudTimerKey", &CountedChallenge::_hudTimerKey);
    type.Field("targetCounterEndedDelay", &CountedChallenge::_targetCounterEndedDelay);
    type.Field("onTargetCounterEnded", &CountedChallenge::_onTargetCounterEnded);
    type.Field("onTimerEnded", &CountedChallenge::_onTimerEnded);
}

void CountedChallenge::Draw(int count) {
    _count = count;
    // With 10 seconds per target, 3 targets and 15 extra seconds, the clock starts at 45.
    _timer = _secondsPerTarget * static_cast<float>(_count) + _extraSeconds;
    LevelController::Instance()->SetTargetTime(_timer);
}

void CountedChallenge::HandleEvent(const EventManager::Event& event) {
    using enum EventManager::EventType;
    LevelController& level = *LevelController::Instance();
    if (event.eventType == MissionStart) {
        _running = true;
        if (_showCountOnHUD && level.HUD()) {
            GameScreen::HUD& hud = *level.HUD();
            hud.SetShowOnScreenInfo1(true);
            hud.SetOnScreenInfoCaption(_hudCounterKey);
            hud.SetOnScreenInfoContent(std::to_string(_count));
            hud.SetShowOnScreenInfo2(true);
            hud.SetOnScreenInfo2Caption(_hudTimerKey);
            hud.SetOnScreenInfo2Content(fmt::format("{}", _timer));
        }
        // Keeps a second start event from adding the subclass's level handlers again.
        if (!_subscribed) {
            Subscribe();
            _subscribed = true;
        }
    } else if (event.eventType == WinMission || event.eventType == FailMission) {
        _running = false;
    }
}

void CountedChallenge::CountOne(Mission::Action& done) {
    // The floor keeps the panel from showing a negative number. A call that finds the count at 0
    // leaves it there and still goes on to the action below.
    _count = std::max(0, _count - 1);
    const engine::Ref<LevelController> level = LevelController::Instance();
    if (_showCountOnHUD && level && level->HUD()) {
        level->HUD()->SetOnScreenInfoContent(std::to_string(_count));
    }
    if (_count > 0) {
        return;
    }
    if (_targetCounterEndedDelay > 0) {
        // The delayed call holds a reference to the action, not a copy, so a caller must pass one
        // that outlives the delay, such as a member of the component.
        CallAfter(_targetCounterEndedDelay, [this, &done] { done.PerformAction(&Owner()); });
    } else {
        done.PerformAction(&Owner());
    }
}

void CountedChallenge::OnUpdate() {
    // Before the start and after a win or a failure the clock stands still, and TotalTime goes on
    // returning its last value.
    if (!_running) {
        return;
    }
    _timer -= engine::Time::Delta();
    const engine::Ref<LevelController> level = LevelController::Instance();
    if (_showCountOnHUD && level->HUD()) {
        level->HUD()->SetOnScreenInfo2Content(VantorUtils::ConvertToTimer(_timer));
    }
    if (_timer <= 0) {
        _onTimerEnded.PerformAction(&Owner());
    }
}

}  // namespace quorrel
