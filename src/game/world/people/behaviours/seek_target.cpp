/*
 * Picks an object to run to and hands its position to the path running of the base. GetTarget()
 * settles the choice and stores it, SetOff() reads the position once at the start, and Run()
 * carries on for as long as the stored reference holds.
 */
#include "game/world/people/behaviours/seek_target.h"

#include "engine/base/random.h"
#include "engine/scene/type.h"
#include "game/mission/level_controller.h"
#include "game/world/people/person.h"
#include "game/world/targets/hitable.h"

namespace quorrel::Person {

const engine::Registered<SeekTarget> registered;

void SeekTarget::Describe(engine::Type<SeekTarget>& type) {
    type.Base<PathRunner>();
    type.Field("targetForSeeking", &SeekTarget::_targetForSeeking);
    type.Field("tagForSeeking", &SeekTarget::_tagForSeeking);
    type.Field("seeksPerson", &SeekTarget::_seeksPerson);
    type.Field("seeksHitable", &SeekTarget::_seeksHitable);
    type.Field("onArrived", &SeekTarget::_onArrived);
    type.Field("deactivateOnArrival", &SeekTarget::_deactivateOnArrival);
    type.Field("destroyOnArrival", &SeekTarget::_destroyOnArrival);
}

engine::Ref<engine::SceneObject> SeekTarget::GetTarget() {
    LevelController* level = LevelController::Instance();
    // A target that was given or drawn earlier is kept, so a restart heads for the same object.
    // Without a level there are no lists to draw from, and the result may be null.
    if (_targetForSeeking || !level) {
        return _targetForSeeking;
    }
    std::vector<engine::SceneObject*> candidates;
    const auto addTagged = [&](const auto& components) {
        for (const auto& component : components) {
            if (component && component->Owner().Tag() == _tagForSeeking) {
                // An object found through both lists is entered twice, and is then twice as likely
                // to be drawn.
                candidates.push_back(&component->Owner());
            }
        }
    };
    if (_seeksPerson) {
        addTagged(level->PersonList());
    }
    if (_seeksHitable) {
        addTagged(level->HitableList());
    }
    if (!candidates.empty()) {
        // The index relies on Range() leaving out its upper bound: three candidates need 0 to 2.
        _targetForSeeking = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    }
    return _targetForSeeking;
}

bool SeekTarget::SetOff() {
    const engine::SceneObject* target = GetTarget();
    if (target) {
        HeadFor(target->Position());
    }
    return target != nullptr;
}

void SeekTarget::Run() {
    // Once the reference is empty the run ends here, and the next SetOff() draws afresh.
    if (_targetForSeeking) {
        PathRunner::Run();
    } else {
        Disable();
    }
}

}  // namespace quorrel::Person
