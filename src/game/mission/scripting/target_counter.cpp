/*
 * Counts eliminations for the timed challenge and, separately, kills or activates objects at
 * random moments. TimedPick runs a countdown and calls the virtual Pick, whose overrides draw from
 * the level's targets or from their own list. The two that kill hand the drawn object to the
 * KillerOfPerson that they looked up on their own object at start.
 */
#include "game/mission/scripting/target_counter.h"

#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/tournament/tournament_content.h"
#include "game/world/people/person.h"

namespace quorrel {
namespace {

const engine::Registered<TargetCounter, KillerOfPerson, KillRandomTarget, KillRandomTargetFromList,
                         ActivateRandomTargetFromList>
    registered;

/// A death that the player did not cause scores nothing in a tournament level.
void KillUnscored(const KillerOfPerson& killer, engine::SceneObject& target) {
    // The reward is told before the kill, so that it already ignores points when the death is
    // handled. A target without one is killed all the same.
    if (const engine::Ref<TournamentTargetReward> reward = target.Get<TournamentTargetReward>()) {
        reward->IgnorePoints();
    }
    killer.KillTarget(target);
}

}  // namespace

void TargetCounter::Describe(engine::Type<TargetCounter>& type) {
    type.Base<CountedChallenge>();
    type.Field("targetsToKill", &TargetCounter::_targetsToKill);
    type.Method("TargetEndedFeedback", &TargetCounter::TargetEndedFeedback);
}

void TargetCounter::OnStart() {
    // Drawn before listening, so the mission start event finds the count and the clock ready to
    // show.
    Draw(_targetsToKill.RandomInt());
    Listen();
}

void TargetCounter::Subscribe() {
    LevelController::Instance()->TargetEliminated.Add(this, &TargetCounter::OnTargetEliminated);
}

void KillerOfPerson::KillTarget(engine::SceneObject& target) const {
    const engine::Ref<Person::Person> person = target.Get<Person::Person>();
    if (!person) {
        return;
    }
    person->Kill(false);
    const engine::Ref<engine::Collider> body = person->BodyHitCollider();
    // The direction runs from this object to the person and is not normalised: from (0, 0, 0) to a
    // person at (2, 0, 5) it is (2, 0, 5). Moving this object changes it.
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
    // At most one pick falls in a frame, and the overshoot is dropped: with 0.1 seconds left and a
    // frame of 0.25, the next wait is still a full drawn interval.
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
    // Copied out before the erase, which invalidates the iterator. Taking the entry off keeps it
    // from being drawn again.
    const engine::Ref<engine::SceneObject> entry = *drawn;
    _killList.erase(drawn);
    return entry;
}

// The base holds _killList, but only the pickers that draw from it register it as a field.
void KillRandomTarget::Describe(engine::Type<KillRandomTarget>& type) {
    type.Base<TimedPick>();
}

void KillRandomTarget::OnStart() {
    // This override replaces the base's, so it must call it; otherwise the countdown would begin
    // at 0 and the start delay would be lost.
    TimedPick::OnStart();
    _killer = Get<KillerOfPerson>();
}

void KillRandomTarget::Pick() {
    const LevelController::List<engine::SceneObject> targets = LevelController::Instance()->TargetList();
    if (!targets.empty()) {
        KillUnscored(*_killer, *targets.at(engine::Random::Range(0, static_cast<int>(targets.size()))));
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
    // Finding no entry uses up the turn, and the next try comes after another interval.
    if (const engine::Ref<engine::SceneObject> entry = DrawFromList()) {
        KillUnscored(*_killer, *entry);
    }
}

void ActivateRandomTargetFromList::Describe(engine::Type<ActivateRandomTargetFromList>& type) {
    type.Base<TimedPick>();
    type.Field("killList", &ActivateRandomTargetFromList::_killList);
}

// Needs no KillerOfPerson, so this class keeps the base's OnStart.
void ActivateRandomTargetFromList::Pick() {
    if (const engine::Ref<engine::SceneObject> entry = DrawFromList()) {
        entry->SetActive(true);
    }
}

}  // namespace quorrel
