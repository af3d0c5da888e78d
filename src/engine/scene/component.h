#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/event.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace engine {

class Collider;
struct Collision;

enum class ContactPhase { Enter, Stay, Exit };

/// Behaviour on a scene object, which owns it. Override the steps you need; a step that is not overridden costs
/// nothing. An error in a step is logged and ends only that step.
///
/// A class that appears in files or is cloned declares its fields and methods in `static void Describe(Type<T>&)` and
/// is named in an `engine::Registered<T>` in its source file: see "engine/scene/type.h".
class Component : public Object {
public:
    Component();
    ~Component() override;

    /// Not for use in a constructor.
    SceneObject& Owner() const { return *_owner; }
    const std::string& Name() const final { return _owner->Name(); }

    bool Enabled() const { return _enabled; }
    /// Disabling stops the frame and physics steps only: routines, delayed calls, contacts and messages go on.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _enabled && _owner->IsActive(); }
    bool HasStarted() const { return _started; }

    /// The first component of a class or interface on the same object, or none.
    template <class T>
    Ref<T> Get() const {
        return _owner->Get<T>();
    }

    /// Runs `routine` to its first wait. It ends when it is stopped or the object is deactivated or destroyed.
    /// On an inactive object, logs an error and does not run it.
    RoutineHandle Start(Routine routine);
    /// The same for a coroutine lambda, which is kept alive, captures and all, for as long as it runs.
    RoutineHandle Start(std::function<Routine()> makeRoutine);
    void StopAllRoutines();

    /// Calls `action` after that much game time, and not before the next frame. A delayed call ends with the component,
    /// but outlasts deactivation.
    RoutineHandle CallAfter(float seconds, std::function<void()> action);
    RoutineHandle CallEvery(float firstDelay, float period, std::function<void()> action);
    void CancelDelayedCalls();

    /// How physics delivers contacts.
    void ReportTrigger(ContactPhase phase, Collider& other);
    void ReportCollision(ContactPhase phase, const Collision& collision);
    /// Adds to `listeners` the components of `object`, in order, that may handle that contact step: one drops out once
    /// the step has turned out to be left empty.
    static void AddContactListeners(const SceneObject& object, ContactPhase phase, bool sensed,
                                    std::vector<Ref<Component>>& listeners);

protected:
    /// Once, when the object is first active, even if the component is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, after the first enable and before the first update. To wait in it, start a routine.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only if the component was created.
    virtual void OnDestroy() {}

    // Each of these, left as it is, takes the component off its contact step for good, which is why an override must
    // not call them.
    virtual void OnTriggerEnter(Collider&);
    virtual void OnTriggerStay(Collider&);
    virtual void OnTriggerExit(Collider&);
    virtual void OnCollisionEnter(const Collision&);
    virtual void OnCollisionStay(const Collision&);
    virtual void OnCollisionExit(const Collision&);

    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

    /// The object or an ancestor got another parent, or the object another layer.
    virtual void OnHierarchyChanged() {}
    /// Once the file of the scene or the model that holds it has been read, before the scene is activated: work that
    /// takes long and that it, or a clone of it, will need may begin here.
    virtual void OnSceneRead() {}
    /// Asks for `OnPoseChanged`.
    void WatchPose() { _owner->_poseWatched = true; }
    /// The world pose has gone out of date; not called again until it has been read. Only take note here: the rest of
    /// the tree may not know yet.
    virtual void OnPoseChanged() {}

private:
    friend class Lifecycle;
    friend class ObjectReader;
    friend class SceneObject;
    friend class Scheduler;
    friend class StepList;

    enum Step { Physics, Update, LateUpdate, StepCount };
    static constexpr int NotListed = -1;
    static constexpr int NeverListed = -2;

    /// A bit for each contact step, the triggers' above the solid contacts', set until the step turns out to be empty.
    static constexpr int ContactStepCount = 6;
    static int ContactStep(ContactPhase phase, bool sensed) { return static_cast<int>(phase) + (sensed ? 3 : 0); }
    void LeaveOutContactStep(ContactPhase phase, bool sensed) {
        _contactSteps = static_cast<uint8_t>(_contactSteps & ~(1u << ContactStep(phase, sensed)));
    }

    // These three take the component off their list for good, which is why an override must not call them.
    virtual void OnPhysicsStep();
    virtual void OnUpdate();
    virtual void OnLateUpdate();

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _creating = false;
    bool _live = false;  // The enable step has run, and the disable step not since.
    bool _started = false;
    bool _doomed = false;  // To be destroyed at the frame's end.
    bool _dying = false;
    std::array<int, StepCount> _stepSlots{NotListed, NotListed, NotListed};
    uint8_t _contactSteps = (1u << ContactStepCount) - 1;
    std::vector<std::shared_ptr<RoutineState>> _routines;
};

}  // namespace engine
