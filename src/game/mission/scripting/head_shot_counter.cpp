#include "game/mission/scripting/head_shot_counter.h"

#include "engine/scene/type.h"
#include "game/core/utils/dates.h"
#include "game/mission/level_controller.h"
#include "game/shooter/hud/hud.h"

namespace quorrel {
namespace {

const engine::Registered<HeadShotCounter> registered;

}  // namespace

void HeadShotCounter::Describe(engine::Type<HeadShotCounter>& type) {
    type.Field("targetHeadshots", &HeadShotCounter::_targetHeadshots);
    type.Field("secondsPerTarget", &HeadShotCounter::_secondsPerTarget);
    type.Field("extraSeconds", &HeadShotCounter::_extraSeconds);
    type.Field("showCountOnHUD", &HeadShotCounter::_showCountOnHUD);
    type.Field("hudCounterKey", &HeadShotCounter::_hudCounterKey);
    type.Field("hudTimerKey", &HeadShotCounter::_hudTimerKey);
    type.Field("targetCounterEndedDelay", &HeadShotCounter::_targetCounterEndedDelay);
    type.Field("onHeadShotCounterEnded", &HeadShotCounter::_onHeadShotCounterEnded);
    type.Field("onTargetCounterEnded", &HeadShotCounter::_onTargetCounterEnded);
    type.Field("onTimerEnded", &HeadShotCounter::_onTimerEnded);
}

engine::Routine HeadShotCounter::Init() {
    EventManager::Instance()->NotifEvent.Add(this, &HeadShotCounter::HandleEvent);
    // The level's targets register when they start, which may be later in this same frame.
    co_await engine::EndOfFrame();
    LevelController& level = *LevelController::Instance();
    _totalHeadShots = std::min(_targetHeadshots.RandomInt(), level.TargetCount());
    _timer = _secondsPerTarget * static_cast<float>(_totalHeadShots) + _extraSeconds;
    level.SetTargetTime(_timer);
}

void HeadShotCounter::HandleEvent(const EventManager::Event& event) {
    using enum EventManager::EventType;
    LevelController& level = *LevelController::Instance();
    if (event.eventType == MissionStart) {
        _running = true;
        if (_showCountOnHUD && level.HUD()) {
            GameScreen::HUD& hud = *level.HUD();
            hud.SetShowOnScreenInfo1(true);
            hud.SetOnScreenInfoCaption(_hudCounterKey);
            hud.SetOnScreenInfoContent(std::to_string(_totalHeadShots));
            hud.SetShowOnScreenInfo2(true);
            hud.SetOnScreenInfo2Caption(_hudTimerKey);
            hud.SetOnScreenInfo2Content(fmt::format("{}", _timer));
        }
        if (!_subscribed) {
            level.TargetEliminated.Add(this, &HeadShotCounter::OnTargetEliminated);
            level.HeadshotScored.Add(this, &HeadShotCounter::OnHeadshot);
            _subscribed = true;
        }
    } else if (event.eventType == WinMission || event.eventType == FailMission) {
        _running = false;
    }
}

void HeadShotCounter::OnUpdate() {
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

void HeadShotCounter::OnHeadshot() {
    --_totalHeadShots;
    const engine::Ref<LevelController> level = LevelController::Instance();
    if (_showCountOnHUD && level && level->HUD()) {
        level->HUD()->SetOnScreenInfoContent(std::to_string(std::max(_totalHeadShots, 0)));
    }
    if (_totalHeadShots > 0) {
        return;
    }
    if (_targetCounterEndedDelay > 0) {
        CallAfter(_targetCounterEndedDelay, [this] { _onHeadShotCounterEnded.PerformAction(&Owner()); });
    } else {
        _onHeadShotCounterEnded.PerformAction(&Owner());
    }
}

void HeadShotCounter::OnTargetEliminated(engine::SceneObject& /*target*/, int targetsLeft) {
    // A shot reports the death before its headshot, so the comparison waits for the shot to be counted in full.
    const bool judging = _targetsLeft.has_value();
    _targetsLeft = targetsLeft;
    if (!judging) {
        Start(CompareAfterTheShot());
    }
}

engine::Routine HeadShotCounter::CompareAfterTheShot() {
    co_await engine::EndOfFrame();
    const int targetsLeft = *_targetsLeft;
    _targetsLeft.reset();
    if (targetsLeft < _totalHeadShots) {
        _onTargetCounterEnded.PerformAction(&Owner());
    }
}

}  // namespace quorrel
