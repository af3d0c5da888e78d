#pragma once

#include <memory>
#include <typeinfo>

#include "engine/base/ref.h"

namespace engine {

/// A part of the engine that works on every frame, such as physics or sound. The runtime owns one of each class, made
/// on first use, and destroys them in reverse order after all objects and assets are gone. Within a phase they are
/// called in the order in which they were made. An error in a phase is logged.
class System : public Tracked {
public:
    template <std::derived_from<System> T>
    static T& Get() {
        static Ref<T> instance;
        if (!instance) {
            auto made = std::make_unique<T>();
            instance = made.get();
            Install(std::move(made));
        }
        return *instance;
    }

    /// Take in what has happened outside: events, finished requests.
    virtual void OnFrameBegin() {}
    /// Act on this frame's input, before any component's step.
    virtual void OnInput() {}
    /// Before the components' physics steps.
    virtual void OnBeforePhysicsStep() {}
    /// After the components' physics steps, and before the routines that wait for one.
    virtual void OnPhysicsStep() {}
    /// After the frame's physics steps, if any; `leftover` is the fraction of a step that is not simulated yet.
    virtual void OnPhysicsDone(float /*leftover*/) {}
    /// After updates and routines.
    virtual void OnAnimate() {}
    /// After the components' late updates.
    virtual void OnLateUpdate() {}
    /// Every frame, whether or not `Runtime::Rasterises()`.
    virtual void OnDraw() {}
    /// After the frame's destruction.
    virtual void OnFrameEnd() {}
    virtual void OnPause(bool /*paused*/) {}

private:
    static void Install(std::unique_ptr<System> system);
};

}  // namespace engine
