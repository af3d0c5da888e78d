/*
 * Gives a component its controls for routines, delayed calls and contacts, and leaves the work to
 * the scheduler and the lifecycle. Delayed calls are coroutines too, marked so that they can be
 * stopped apart from ordinary routines. The default contact and frame steps are how a step that is
 * not overridden is discovered: the first call lands in the base body, which takes the component
 * off that step.
 */
#include "engine/scene/component.h"

#include "engine/scene/runtime_state.h"

namespace engine {
namespace {

// Without a period the action runs once; with a first delay of 1 and a period of 0.5 it runs after
// about 1, 1.5 and 2 seconds, and so on until stopped. Arguments are taken by value because the
// coroutine outlives the call that made it.
Routine CallRepeatedly(float firstDelay, std::optional<float> period, std::function<void()> action) {
    co_await Seconds(firstDelay);
    action();
    while (period) {
        co_await Seconds(*period);
        action();
    }
}

RoutineHandle Launch(Component& owner, Routine routine, bool isDelayedCall) {
    auto state = std::make_shared<RoutineState>();
    state->routine = std::move(routine);
    state->isDelayedCall = isDelayedCall;
    return RuntimeState::Get().scheduler.Start(owner, std::move(state));
}

}  // namespace

Component::Component() = default;

Component::~Component() {
    // Only a template's component, which runs no last steps, can still have any.
    Scheduler::StopDelayedCalls(*this);
}

// Before creation the flag is merely stored, and the refresh that creates the component reads it
// then.
void Component::SetEnabled(bool enabled) {
    if (std::exchange(_enabled, enabled) != enabled && _created) {
        RuntimeState::Get().lifecycle.Refresh(*this);
    }
}

RoutineHandle Component::Start(Routine routine) {
    return Launch(*this, std::move(routine), false);
}

RoutineHandle Component::Start(std::function<Routine()> makeRoutine) {
    auto state = std::make_shared<RoutineState>();
    state->maker = std::move(makeRoutine);
    // The coroutine is made from the stored callable, not from the argument: a coroutine lambda
    // reaches its captures through the lambda object, which must stay alive while it runs.
    state->routine = state->maker();
    return RuntimeState::Get().scheduler.Start(*this, std::move(state));
}

void Component::StopAllRoutines() {
    Scheduler::StopRoutines(*this);
}

RoutineHandle Component::CallAfter(float seconds, std::function<void()> action) {
    return Launch(*this, CallRepeatedly(seconds, std::nullopt, std::move(action)), true);
}

RoutineHandle Component::CallEvery(float firstDelay, float period, std::function<void()> action) {
    return Launch(*this, CallRepeatedly(firstDelay, period, std::move(action)), true);
}

void Component::CancelDelayedCalls() {
    Scheduler::StopDelayedCalls(*this);
}

void Component::ReportTrigger(ContactPhase phase, Collider& other) {
    // Indexed by phase, so the order must match `ContactPhase`.
    constexpr void (Component::* Steps[])(Collider&) = {&Component::OnTriggerEnter, &Component::OnTriggerStay,
                                                        &Component::OnTriggerExit};
    if (_created && !_dying) {
        Guarded(*this, "a trigger step", [&] { (this->*Steps[static_cast<int>(phase)])(other); });
    }
}

void Component::ReportCollision(ContactPhase phase, const Collision& collision) {
    constexpr void (Component::* Steps[])(const Collision&) = {
        &Component::OnCollisionEnter, &Component::OnCollisionStay, &Component::OnCollisionExit};
    if (_created && !_dying) {
        Guarded(*this, "a collision step", [&] { (this->*Steps[static_cast<int>(phase)])(collision); });
    }
}

void Component::AddContactListeners(const SceneObject& object, ContactPhase phase, bool sensed,
                                    std::vector<Ref<Component>>& listeners) {
    // A sensed Exit is 2 + 3 = 5, mask 32; a solid Exit is 2, mask 4.
    const unsigned step = 1u << ContactStep(phase, sensed);
    for (const auto& component : object._components) {
        if ((component->_contactSteps & step) != 0) {
            listeners.emplace_back(component.get());
        }
    }
}

// Clears bit 3, so a fresh mask of 63 becomes 55 and `AddContactListeners` passes the component
// over from then on.
void Component::OnTriggerEnter(Collider&) {
    LeaveOutContactStep(ContactPhase::Enter, true);
}

void Component::OnTriggerStay(Collider&) {
    LeaveOutContactStep(ContactPhase::Stay, true);
}

void Component::OnTriggerExit(Collider&) {
    LeaveOutContactStep(ContactPhase::Exit, true);
}

void Component::OnCollisionEnter(const Collision&) {
    LeaveOutContactStep(ContactPhase::Enter, false);
}

void Component::OnCollisionStay(const Collision&) {
    LeaveOutContactStep(ContactPhase::Stay, false);
}

void Component::OnCollisionExit(const Collision&) {
    LeaveOutContactStep(ContactPhase::Exit, false);
}

void Component::OnPhysicsStep() {
    RuntimeState::Get().lifecycle.Exclude(*this, Physics);
}

void Component::OnUpdate() {
    RuntimeState::Get().lifecycle.Exclude(*this, Update);
}

void Component::OnLateUpdate() {
    RuntimeState::Get().lifecycle.Exclude(*this, LateUpdate);
}

}  // namespace engine
