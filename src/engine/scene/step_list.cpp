/*
 * Keeps the components of one step in a list and stores each one's index in the component, so that
 * leaving needs no search. Leaving puts a null in the list instead of shifting it, which lets
 * components leave in the middle of `Run`; the next `Run` closes the gaps.
 */
#include "engine/scene/step_list.h"

#include <string_view>

#include "engine/scene/lifecycle.h"

namespace engine {

void StepList::Add(Component& component) {
    // One that is listed already or excluded for good is passed over, so there are no duplicates.
    if (int& slot = component._stepSlots[_step]; slot == Component::NotListed) {
        slot = static_cast<int>(_components.size());
        _components.push_back(&component);
    }
}

void StepList::Remove(Component& component) {
    if (int& slot = component._stepSlots[_step]; slot >= 0) {
        _components[slot] = nullptr;
        slot = Component::NotListed;
        _hasGaps = true;
    }
}

void StepList::Exclude(Component& component) {
    Remove(component);
    component._stepSlots[_step] = Component::NeverListed;
}

void StepList::Run() {
    // Indexed by `_step`, so both tables must keep the order of `Component::Step`.
    constexpr void (Component::* Steps[])() = {&Component::OnPhysicsStep, &Component::OnUpdate,
                                               &Component::OnLateUpdate};
    // Views, so that no call measures its name.
    constexpr std::string_view Names[] = {"OnPhysicsStep", "OnUpdate", "OnLateUpdate"};

    CloseGaps();
    // The count is fixed up front: one that joins during the run has its first turn in the next.
    for (size_t i = 0, count = _components.size(); i < count; ++i) {
        if (Component* component = _components[i]) {
            Guarded(*component, Names[_step], [&] { (component->*Steps[_step])(); });
        }
    }
}

void StepList::CloseGaps() {
    if (std::exchange(_hasGaps, false)) {
        std::erase(_components, nullptr);
        // After A, null, C, the slot of C goes from 2 to 1; the order stays.
        for (int slot = 0; Component * component : _components) {
            component->_stepSlots[_step] = slot++;
        }
    }
}

}  // namespace engine
