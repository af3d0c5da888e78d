/*
 * Each frame goes through a list of watched objects, tests range and cone and then casts a ray,
 * and runs the sighting action for those that pass. A dead person among them also raises a warning
 * and a second action. The list and the flags beside it are parallel vectors: OnStart gives each
 * entry its flag, and the pass reads both by the same index.
 */
#include "game/world/people/senses/view.h"

#include "engine/physics/physics.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/world/people/person.h"
#include "game/world/people/senses/sight_lines.h"
#include "game/world/targets/person_target.h"

namespace quorrel::Person {

const engine::Registered<View> registered;

void View::Describe(engine::Type<View>& type) {
    type.Field("viewList", &View::_viewList);
    type.Field("fieldOfView", &View::_fieldOfView);
    type.Field("headHeight", &View::_headHeight);
    type.Field("viewMaxDistance", &View::_viewMaxDistance);
    type.Field("onEnteredInSight", &View::_onEnteredInSight);
    type.Field("onSawMorvaneation", &View::_onSawMorvaneation);
    type.Field("increaseAwarenessLevel", &View::_increaseAwarenessLevel);
    type.Field("viewRayMask", &View::_viewRayMask);
    type.Field("executeOnlyWhenVisibleByPlayer", &View::_executeOnlyWhenVisibleByPlayer);
    type.Field("visibilityMask", &View::_visibilityMask);
    type.Method("ReduceSightBy", &View::ReduceSightBy);
    type.Method("RemoveFromViewList", &View::RemoveFromViewList);
}

void View::OnStart() {
    // A list filled from the scene data is kept as it is. The search happens only here, so a
    // target that appears later is not added by it.
    if (_viewList.empty()) {
        for (const PersonTarget* target : engine::Scenes::FindAll<PersonTarget>()) {
            if (&target->Owner() != &Owner()) {
                _viewList.emplace_back(&target->Owner());
            }
        }
    }
    _viewDone.assign(_viewList.size(), false);
}

// Removes duplicates of the object too. Going from the back, an erase shifts only entries that
// were already checked.
void View::RemoveFromViewList(engine::SceneObject* object) {
    // The flags go with their entries. The pass reads by index, so an action of the pass may call this.
    for (size_t i = _viewList.size(); i-- > 0;) {
        if (_viewList[i] == object) {
            _viewList.erase(_viewList.begin() + static_cast<std::ptrdiff_t>(i));
            _viewDone.erase(_viewDone.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void View::OnUpdate() {
    for (size_t i = 0; i < _viewList.size(); ++i) {
        // A copy, because the action below may erase the entry. The copy is compared with the slot
        // afterwards.
        const engine::Ref<engine::SceneObject> watched = _viewList[i];
        if (_viewDone[i] || !watched || !watched->IsActive() || !VerifySight(*watched)) {
            continue;
        }
        // The answer concerns this person and not the watched one, so a no ends the whole pass.
        if (!IsVisible()) {
            return;
        }
        const engine::Ref<Person> person = watched->Get<Person>();
        _onEnteredInSight.PerformAction(&Owner());
        // After a removal the index may lie past the end or hold the next entry, which must not be
        // marked in its place.
        if (person && !person->IsAlive() && i < _viewDone.size() && _viewList[i] == watched) {
            // Set before the report, whose action may shift the entries. The loop then skips this
            // one, so the sighting action stops for it as well.
            _viewDone[i] = true;
            ReportDeath(*person);
        }
    }
}

void View::ReportDeath(const Person& dead) {
    if (PersonTarget* self = Get<PersonTarget>(); self && _increaseAwarenessLevel) {
        using Warning = PersonTarget::WarningType;
        self->IncreaseAwaraness(dead.Dying() ? Warning::CautionKill : Warning::CautionBody);
    }
    _onSawMorvaneation.PerformAction(&Owner());
}

bool View::VerifySight(const engine::SceneObject& target) const {
    const engine::Vector3 offset = target.Position() - Owner().Position();
    const float distance = engine::Magnitude(offset);
    // The field of view is the full angle: 90 lets through what lies up to 45 degrees from
    // forward.
    if (distance > _viewMaxDistance || engine::Angle(offset, Owner().Forward()) > _fieldOfView / 2) {
        return false;
    }
    if (_viewRayMask.bits == 0) {
        return true;
    }
    // Only the start is raised. The direction still joins the two positions, so on level ground a
    // ray from 1.6 metres arrives 1.6 metres above the target's position.
    const engine::Vector3 eye = Owner().Position() + engine::Axis::Up * _headHeight;
    const auto hit = engine::Physics::Raycast({eye, engine::Normalized(offset)}, distance, _viewRayMask);
    return hit && hit->object == &target;
}

bool View::IsVisible() const {
    return !_executeOnlyWhenVisibleByPlayer || IsSeenByPlayer(*Get<Person>(), _visibilityMask);
}

}  // namespace quorrel::Person
