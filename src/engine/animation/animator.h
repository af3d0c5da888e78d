#pragma once

#include <span>

#include "engine/animation/animated.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_parameter.h"
#include "engine/animation/state_script.h"
#include "engine/scene/component.h"

namespace engine {

/// Poses its object and those below by a controller's state machine.
///
/// Unknown parameters and states are ignored without a word, and read as 0. Disabling it freezes it. Deactivating its
/// object sends it back to the start state and clears its triggers, and while inactive it takes no new ones.
class Animator : public Component, private Animated {
public:
    static void Describe(Type<Animator>& type);

    Animator();
    ~Animator() override;

    const Ref<AnimatorController>& Controller() const { return _controller; }
    /// Starts over. Parameters that the new controller also has keep their values.
    void SetController(Ref<AnimatorController> controller);

    std::span<const AnimatorParameter> Parameters() const;
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInteger(std::string_view name) const { return RoundToInt(GetFloat(name)); }
    void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0.0f; }
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
    /// It stays set until a transition uses it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name) { SetBool(name, false); }

    bool HasState(std::string_view name) const;
    /// Goes to a state with no fade. If it is the current one already, it plays on.
    void Play(std::string_view state);
    void PlayFrom(std::string_view state, float normalizedTime);
    /// During a fade, the state that is fading in. Empty without a controller.
    AnimatorStateInfo CurrentState() const;
    bool IsInTransition() const;

    float Speed() const { return _speed; }
    /// Below 0 counts as 0.
    void SetSpeed(float speed) { _speed = speed; }
    /// Whether it ignores the time scale.
    void SetRealTime(bool realTime) { _realTime = realTime; }
    /// While culled, the pose is not written as long as no camera sees a renderer below it. States and events go on.
    void SetCulling(bool culling) { _culling = culling; }

    /// Advances by hand, at its speed, and writes the pose now.
    void Update(float seconds);

private:
    struct Run;

    void OnEnable() override;
    void OnDisable() override;
    void OnAnimate() override;

    /// Made on first use. None without a controller.
    Run* Running() const;
    void Advance(float seconds, bool writePose);
    void Notify(Run& run);
    bool IsSeen(Run& run) const;

    Ref<AnimatorController> _controller;
    float _speed = 1.0f;
    bool _realTime = false;
    bool _culling = false;

    mutable std::shared_ptr<Run> _run;  // Shared with the step, in which a handler may change the controller.
};

}  // namespace engine
