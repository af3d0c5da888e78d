#include "game/mission/scripting/target_counter.h"

#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/type.h"
#include "game/core/utils/dates.h"
#include "game/mission/level_controller.h"
#include "game/shooter/hud/hud.h"
#include "game/world/people/person.h"

namespace quorrel {
namespace {

const engine::Registered<TargetCounter, KillerOfPerson, KillRandomTarget, KillRandomTargetFromList,
                         ActivateRandomTargetFromList>
    registered;

}  // namespace

void TargetCounter::Describe(engine::Type<TargetCounter>& type) {
    type.Field("targetsToKill", &TargetCounter::_targetsToKill);
    type.Field("secondsPerTarget", &TargetCounter::_secondsPerTarget);
    type.Field("extraSeconds", &TargetCounter::_extraSeconds);
    type.Field("showCountOnHUD", &TargetCounter::_showCountOnHUD);
    type.Field("hudCounterKey", &TargetCounter::_hudCounterKey);
    type.Field("hudTimerKey", &TargetCounter::_hudTimerKey);
    type.Field("targetCounterEndedDelay", &TargetCounter::_targetCounterEndedDelay);
    type.Field("onTargetCounterEnded", &TargetCounter::_onTargetCounterEnded);
    type.Field("onTimerEnded", &TargetCounter::_onTimerEnded);
    type.Method("TargetEndedFeedback", &TargetCounter::TargetEndedFeedback);
}

void TargetCounter::OnStart() {
    _totalTargets = _targetsToKill.RandomInt();
    _timer = static_cast<float>(_totalTargets) * _secondsPerTarget + _extraSeconds;
    LevelController::Instance()->SetTargetTime(_timer);
    EventManager::Instance()->NotifEvent.Add(this, &TargetCounter::HandleEvent);
}

void TargetCounter::HandleEvent(const EventManager::Event& event) {
    using enum EventManager::EventType;
    LevelController& level = *LevelController::Instance();
    if (event.eventType == MissionStart) {
        _running = true;
        if (_showCountOnHUD && level.HUD()) {
            GameScreen::HUD& hud = *level.HUD();
            hud.SetShowOnScreenInfo1(true);
            hud.SetOnScreenInfoCaption(_hudCounterKey);
            hud.SetOnScreenInfoContent(std::to_string(_totalTargets));
            hud.SetShowOnScreenInfo2(true);
            hud.SetOnScreenInfo2Caption(_hudTimerKey);
            hud.SetOnScreenInfo2Content(fmt::format("{}", _timer));
        }
        if (!_subscribed) {
            level.TargetEliminated.Add(this, &TargetCounter::OnTargetEliminated);
            _subscribed = true;
        }
    } else if (event.eventType == WinMission || event.eventType == FailMission) {
        _running = false;
    }
}

void TargetCounter::OnTargetEliminated(engine::SceneObject& /*target*/, int /*targetsLeft*/) {
    _totalTargets = std::max(0, _totalTargets - 1);
    const engine::Ref<LevelController> level = LevelController::Instance();
    if (_showCountOnHUD && level && level->HUD()) {
        level->HUD()->SetOnScreenInfoContent(std::to_string(_totalTargets));
    }
    if (_totalTargets >= 1) {
        return;
    }
    if (_targetCounterEndedDelay > 0) {
        CallAfter(_targetCounterEndedDelay, [this] { TargetEndedFeedback(); });
    } else {
        TargetEndedFeedback();
    }
}

void TargetCounter::OnUpdate() {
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

void KillerOfPerson::KillTarget(engine::SceneObject& target) const {
    const engine::Ref<Person::Person> person = target.Get<Person::Person>();
    if (!person) {
        return;
    }
    person->Kill(false);
    const engine::Ref<engine::Collider> body = person->BodyHitCollider();
    person->DoFeedBack(body->WorldBounds().center, person->Owner().Position() - Owner().Position(), &body->Owner());
}

void TimedPick::Describe(engine::Type<TimedPick>& type) {
    type.Field("interval", &TimedPick::_interval);
    type.Field("startDelay", &TimedPick::_startDelay);
}

void TimedPick::OnStart() {
    _currentCount = _startDelay.RandomValue();
}

void TimedPick::OnUpdate() {
    const engine::Ref<LevelController> level = LevelController::Instance();
    if (!level || level->State() != LevelController::LevelState::Sniping) {
        return;
    }
    _currentCount -= engine::Time::Delta();
    if (_currentCount <= 0) {
        Pick();
        _currentCount = _interval.RandomValue();
    }
}

engine::Ref<engine::SceneObject> TimedPick::DrawFromList() {
    if (_killList.empty()) {
        return nullptr;
    }
    const auto drawn = _killList.begin() + engine::Random::Range(0, static_cast<int>(_killList.size()));
    const engine::Ref<engine::SceneObject> entry = *drawn;
    _killList.erase(drawn);
    return entry;
}

void KillRandomTarget::Describe(engine::Type<KillRandomTarget>& type) {
    type.Base<TimedPick>();
}

void KillRandomTarget::OnStart() {
    TimedPick::OnStart();
    _killer = Get<KillerOfPerson>();
}

void KillRandomTarget::Pick() {
    const LevelController::List<engine::SceneObject> targets = LevelController::Instance()->TargetList();
    if (!targets.empty()) {
        _killer->KillTarget(*targets.at(engine::Random::Range(0, static_cast<int>(targets.size()))));
    }
}

void KillRandomTargetFromList::Describe(engine::Type<KillRandomTargetFromList>& type) {
    type.Base<TimedPick>();
    type.Field("killList", &KillRandomTargetFromList::_killList);
}

void KillRandomTargetFromList::OnStart() {
    TimedPick::OnStart();
    _killer = Get<KillerOfPerson>();
}

void KillRandomTargetFromList::Pick() {
    if (const engine::Ref<engine::SceneObject> entry = DrawFromList()) {
        _killer->KillTarget(*entry);
    }
}

void ActivateRandomTargetFromList::Describe(engine::Type<ActivateRandomTargetFromList>& type) {
    type.Base<TimedPick>();
    type.Field("killList", &ActivateRandomTargetFromList::_killList);
}

void ActivateRandomTargetFromList::Pick() {
    if (const engine::Ref<engine::SceneObject> entry = DrawFromList()) {
        entry->SetActive(true);
    }
}

}  // namespace quorrel
