/*
 * Drives a state machine from game time and turns its output into poses, events and script calls.
 * What belongs to one controller's graph lives in a `Run`, built on first use by `Running` and
 * dropped when the controller changes. A step advances the machine, writes the pose unless it is
 * culled, and then delivers the machine's notices. Handlers may call back into the animator, even
 * to replace its controller, so a step holds its own share of the `Run`.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/pose_mixer.h"
#include "engine/animation/state_machine.h"
#include "engine/render/renderer.h"
#include "engine/scene/type.h"

namespace engine {

namespace {

const Registered<Animator> registered;

}  // namespace

// The working state for one graph. `graph` is declared before `machine` so that the reference is
// bound before the pointer is moved into the machine.
struct Animator::Run {
    explicit Run(std::shared_ptr<const StateGraph> states) : graph(*states), machine(std::move(states)) {
        // Each entry gets its own script object, so scripts with the same name in two states, or
        // on two animators, share no members.
        for (size_t state = 0; state < graph.states.size(); ++state) {
            for (const std::string& script : graph.states[state].scripts) {
                scripts.emplace_back(state, StateScript::Make(script));
            }
        }
    }

    AnimatorStateInfo InfoOf(size_t state, double time) const {
        return {graph.states[state].name, machine.Length(state), static_cast<float>(time)};
    }

    const StateGraph& graph;
    StateMachine machine;
    PoseMixer mixer{PoseMixer::Remainder::RestPose};
    std::vector<ClipSample> samples;
    /// Each with the index of its state.
    std::vector<std::pair<size_t, std::unique_ptr<StateScript>>> scripts;
    std::vector<Ref<Renderer>> renderers;
    /// The renderer that was last found seen, which is asked first.
    size_t seenLast = 0;
};

void Animator::Describe(Type<Animator>& type) {
    type.Field("controller", &Animator::_controller);
    type.Field("speed", &Animator::_speed);
    type.Field("realTime", &Animator::_realTime);
    type.Field("culling", &Animator::_culling);
    type.Method("Play", &Animator::Play);
    type.Method("SetTrigger", &Animator::SetTrigger);
    type.Method("ResetTrigger", &Animator::ResetTrigger);
    type.Method("SetSpeed", &Animator::SetSpeed);
}

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::SetController(Ref<AnimatorController> controller) {
    _controller = std::move(controller);
    // With `_run` emptied, the first `SetFloat` below builds the new controller's `Run`. If
    // nothing ran before, there are no values to carry over and no pose to undo.
    const std::shared_ptr<Run> old = std::exchange(_run, nullptr);
    if (!old) {
        return;
    }
    // Values are matched by name, not index, and names unknown to the new controller are dropped
    // by `SetFloat`. Set triggers carry over as well, since they are stored as values too.
    for (size_t i = 0; i < old->graph.parameters.size(); ++i) {
        SetFloat(old->graph.parameters[i].name, old->machine.Value(i));
    }
    // Otherwise the next controller would take the present pose for the rest pose.
    old->mixer.Apply(Owner(), {});
}

std::span<const AnimatorParameter> Animator::Parameters() const {
    return Running() ? std::span(_run->graph.parameters) : std::span<const AnimatorParameter>();
}

float Animator::GetFloat(std::string_view name) const {
    const std::optional<size_t> parameter = Running() ? _run->graph.FindParameter(name) : std::nullopt;
    return parameter ? _run->machine.Value(*parameter) : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    const std::optional<size_t> parameter = Running() ? _run->graph.FindParameter(name) : std::nullopt;
    // NaN and infinities are dropped and the old value stays, which keeps them out of the
    // machine's parameters.
    if (parameter && std::isfinite(value)) {
        _run->machine.SetValue(*parameter, value);
    }
}

void Animator::SetTrigger(std::string_view name) {
    // The check sits here and not in `SetFloat`, so other parameters can still be set while the
    // object is inactive.
    if (Owner().IsActive()) {
        SetBool(name, true);
    }
}

bool Animator::HasState(std::string_view name) const {
    return Running() && _run->graph.FindState(name);
}

void Animator::Play(std::string_view state) {
    // During a fade the current state is the incoming one, so asking for the state that is fading
    // out jumps back to it.
    if (CurrentState().name != state) {
        PlayFrom(state, 0.0f);
    }
}

void Animator::PlayFrom(std::string_view state, float normalizedTime) {
    if (HasState(state)) {
        // `HasState` has already made the `Run` and found the name, so both dereferences hold.
        _run->machine.Jump(*_run->graph.FindState(state), normalizedTime);
    }
}

AnimatorStateInfo Animator::CurrentState() const {
    return Running() ? _run->InfoOf(_run->machine.CurrentState(), _run->machine.NormalizedTime()) : AnimatorStateInfo();
}

bool Animator::IsInTransition() const {
    return Running() && _run->machine.Fading();
}

void Animator::Update(float seconds) {
    // A manual update writes the pose whatever the culling says.
    Advance(seconds, true);
}

void Animator::OnEnable() {
    SetAnimated(true);
}

void Animator::OnDisable() {
    SetAnimated(false);
    // Disabling just the component leaves the object active, so the machine keeps its place.
    // Testing `_run` directly avoids building one merely to restart it.
    if (_run && !Owner().IsActive()) {
        _run->machine.Restart();
    }
}

void Animator::OnAnimate() {
    // Culling decides only about the pose; the machine advances either way.
    Advance(_realTime ? Time::RealDelta() : Time::Delta(), !_culling || (Running() && IsSeen(*_run)));
}

// Const queries come through here too, which is why `_run` is mutable.
Animator::Run* Animator::Running() const {
    if (!_run && _controller) {
        _run = std::make_shared<Run>(_controller->Graph());
    }
    return _run.get();
}

void Animator::Advance(float seconds, bool writePose) {
    if (!Running()) {
        return;
    }
    // A handler in `Notify` may call `SetController`, which lets go of `_run`. This copy keeps the
    // machine and scripts alive until the step is over.
    const std::shared_ptr<Run> run = _run;
    const float scaled = seconds * _speed;
    // Time never runs backwards here: a speed of -1 over 0.016 s gives -0.016, which becomes 0.
    // The step still goes on, so scripts get their update.
    run->machine.Advance(std::isfinite(scaled) ? std::max(scaled, 0.0f) : 0.0f);
    // The pose is written before `Notify`, so handlers find the objects already in this step's
    // pose.
    if (writePose) {
        run->machine.CollectSamples(run->samples);
        run->mixer.Apply(Owner(), run->samples);
    }
    Notify(*run);
}

void Animator::Notify(Run& run) {
    using Kind = StateMachine::Notice::Kind;
    const auto callScripts = [&](size_t state, double time, auto step) {
        for (const auto& [scriptState, script] : run.scripts) {
            // Checked before each call, because an earlier script or event may have deactivated
            // the object. Each script is guarded separately.
            if (scriptState == state && Owner().IsActive()) {
                Log::Guard([&] { (script.get()->*step)(*this, run.InfoOf(state, time)); });
            }
        }
    };
    for (const StateMachine::Notice& notice : run.machine.TakeNotices()) {
        if (notice.kind == Kind::Event) {
            notice.event->SendTo(Owner());
        } else if (notice.kind == Kind::Entered) {
            callScripts(notice.state, notice.time, &StateScript::OnStateEnter);
        } else {
            callScripts(notice.state, notice.time, &StateScript::OnStateExit);
        }
    }
    // Comes after the notices, so a state entered in this step gets its enter call before its
    // first update.
    callScripts(run.machine.CurrentState(), run.machine.NormalizedTime(), &StateScript::OnStateUpdate);
}

bool Animator::IsSeen(Run& run) const {
    // The first query just collects the renderers and counts as seen. With none below the object,
    // this repeats each step and the pose is always written.
    if (run.renderers.empty()) {
        run.renderers = Owner().GetAllInChildren<Renderer>();
        return true;
    }
    // Of a figure's detail levels at most one is chosen for a view, and it is mostly the one that was seen last.
    const auto seen = [&](size_t index) {
        const Ref<Renderer>& renderer = run.renderers[index];
        // A collected renderer may have been destroyed since, so the reference is tested first.
        return renderer && renderer->IsVisible();
    };
    if (run.seenLast < run.renderers.size() && seen(run.seenLast)) {
        return true;
    }
    for (size_t index = 0; index < run.renderers.size(); ++index) {
        // The remembered renderer was already asked above and is skipped.
        if (index != run.seenLast && seen(index)) {
            run.seenLast = index;
            return true;
        }
    }
    return false;
}

}  // namespace engine
