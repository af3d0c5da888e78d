/*
 * Times how long this person's head stays out of the player's sight, and runs an action when the
 * limit is reached. Events prepare the ground: the mission's start switches the timing on, and
 * each event strikes the patterns it fits off the required list. The timer advances only once that
 * list is empty.
 */
#include "game/world/people/senses/visibility.h"

#include "engine/scene/type.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/world/level_facts.h"
#include "game/world/people/person.h"
#include "game/world/people/senses/sight_lines.h"

namespace quorrel::Person {

const engine::Registered<Visibility> registered;

void Visibility::Describe(engine::Type<Visibility>& type) {
    type.Field("visibilityRayMask", &Visibility::_visibilityRayMask);
    type.Field("lostSightTime", &Visibility::_lostSightTime);
    type.Field("onLostSight", &Visibility::_onLostSight);
    type.Field("requiredEvents", &Visibility::_requiredEvents);
}

void Visibility::OnStart() {
    // Without a shooter there is no subscription, so the component never runs and OnUpdate never
    // reaches the unset camera.
    if (const Player::CharacterShooter* shooter = LevelFacts::Shooter()) {
        _player = &shooter->CameraMovement()->Owner();
        EventManager::Instance()->NotifEvent.Add(this, &Visibility::HandleNotifEvent);
    }
}

void Visibility::HandleNotifEvent(const EventManager::Event& event) {
    if (event.eventType == EventManager::EventType::MissionStart) {
        _running = true;
    }
    // This also happens before the mission starts, and one event can strike off several patterns.
    std::erase_if(_requiredEvents, [&](const auto& pattern) { return pattern.VerifyTo(event); });
}

void Visibility::OnUpdate() {
    if (!_running) {
        return;
    }
    if (IsHeadSeenFrom(*Get<Person>(), _player->Position(), _visibilityRayMask)) {
        _timerLostSight = 0.0f;
    } else if (_timerLostSight && AllRequirementsFired()) {
        *_timerLostSight += engine::Time::Delta();
    }
    // With a limit of 2 seconds and frames of 0.5, the fourth unseen frame in a row runs the
    // action.
    if (_timerLostSight && *_timerLostSight >= _lostSightTime) {
        _timerLostSight.reset();
        _onLostSight.PerformAction(&Owner());
    }
}

}  // namespace quorrel::Person
