/*
 * Plays any number of weighted clips at once and mixes them into one pose. Each animation step
 * advances the playing states, applies the pose, retires the states that ended or faded out, and
 * sends the events passed on the way last. `_states` runs parallel to `_clips` by index and is
 * filled in lazily by `States`, which `State` and so `CrossFade` go through. Both ways of starting
 * a clip by name end in `CrossFade`, with 0 seconds for an instant switch.
 */
#include "engine/animation/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/pose_mixer.h"
#include "engine/scene/type.h"

namespace engine {

namespace {

const Registered<Animation> registered;

// How far a fresh clip's first step is widened backwards, so that an event right at its start lies
// inside it.
constexpr double Instant = 1e-6;  // seconds

}  // namespace

// Falls back from the state to the clip and then to `Once`, so callers never see `Default`.
WrapMode AnimationState::Wrap() const {
    const WrapMode mode = wrap == WrapMode::Default ? _clip->Wrap() : wrap;
    return mode == WrapMode::Default ? WrapMode::Once : mode;
}

// Only `Once` has an end. Playing backwards it lies at 0, otherwise at the length; a speed of 0
// counts as forwards.
bool AnimationState::AtEnd() const {
    return Wrap() == WrapMode::Once && (speed < 0.0f ? time <= 0.0f : time >= Length());
}

// `time` itself is never folded, because event detection needs the running value. A `Once` clip of
// 1 s that overshoots to 1.02 is sampled at 1.0.
float AnimationState::TimeInClip() const {
    if (Wrap() == WrapMode::Loop) {
        return Repeat(time, Length());
    }
    return Wrap() == WrapMode::PingPong ? PingPong(time, Length()) : Clamp(time, 0.0f, Length());
}

void Animation::Describe(Type<Animation>& type) {
    type.Field("clips", &Animation::_clips);
    type.Field("playOnEnable", &Animation::_playOnEnable);
    type.Method("Play", static_cast<void (Animation::*)()>(&Animation::Play));
    type.Method("Play", static_cast<void (Animation::*)(std::string_view)>(&Animation::Play));
    type.Method("Stop", &Animation::Stop);
    type.Method("Rewind", &Animation::Rewind);
}

Animation::Animation() : _mixer(std::make_unique<PoseMixer>(PoseMixer::Remainder::Nothing)) {}
Animation::~Animation() = default;

Ref<AnimationClip> Animation::DefaultClip() const {
    return _clips.empty() ? nullptr : _clips.front();
}

void Animation::AddClip(Ref<AnimationClip> clip) {
    // Clips are told apart by name, so a different clip under a name already present is also
    // ignored. The clip must not be null.
    if (!State(clip->Name())) {
        _clips.push_back(std::move(clip));
    }
}

AnimationState* Animation::State(std::string_view clipName) {
    const auto found = std::ranges::find(States(), clipName, &AnimationState::Name);
    return found == _states.end() ? nullptr : &*found;
}

// Growing a deque at its end leaves references to its elements valid, which keeps pointers handed
// out by `State` usable. Matching by index requires that `_clips` is only appended to.
std::deque<AnimationState>& Animation::States() {
    while (_states.size() < _clips.size()) {
        _states.emplace_back(_clips[_states.size()]);
    }
    return _states;
}

void Animation::Play() {
    if (const Ref<AnimationClip> clip = DefaultClip()) {
        Play(clip->Name());
    }
}

void Animation::Play(std::string_view clipName) {
    CrossFade(clipName, 0.0f);
}

void Animation::CrossFade(std::string_view clipName, float seconds) {
    AnimationState* chosen = State(clipName);
    if (!chosen) {
        Log::Warning("{} has no clip \"{}\"", Owner().Path(), clipName);
        return;
    }
    // A clip that is already playing keeps its time and weight, so repeated requests just set the
    // fade rate again. One that ran out restarts from the end its speed begins at: the length when
    // playing backwards, else 0.
    if (!chosen->_playing) {
        if (chosen->AtEnd()) {
            chosen->time = chosen->speed < 0.0f ? chosen->Length() : 0.0f;
        }
        chosen->_playing = true;
        chosen->_justBegun = true;
        chosen->_weight = 0.0f;
    }
    for (AnimationState& state : _states) {
        const bool fadingIn = &state == chosen;
        if (seconds > 0.0f) {
            // The rate is for a full fade. With 0.25 s it is 4 a second, so a clip already at
            // weight 0.5 is fully in after 0.125 s.
            state._fadeRate = (fadingIn ? 1.0f : -1.0f) / seconds;
        } else if (fadingIn) {
            state._weight = 1.0f;
            // The exchange limits the rewind to clips that were playing; a stopped clip keeps the
            // time it was given.
            state._fadeRate = 0.0f;
        } else if (std::exchange(state._playing, false)) {
            state.time = 0.0f;
        }
    }
}

void Animation::Stop() {
    for (AnimationState& state : _states) {
        state._playing = false;
    }
    Rewind();
}

void Animation::Rewind() {
    for (AnimationState& state : _states) {
        state.time = 0.0f;
    }
}

bool Animation::IsPlaying() const {
    return std::ranges::any_of(_states, &AnimationState::_playing);
}

bool Animation::IsPlaying(std::string_view clipName) const {
    return std::ranges::any_of(_states, [&](const auto& state) { return state._playing && state.Name() == clipName; });
}

void Animation::Sample() {
    std::vector<ClipSample> samples;
    for (const AnimationState& state : _states) {
        // The weights are passed on as they are and need not add up to 1 here.
        if (state._playing && state._weight > 0.0f) {
            samples.push_back({state._clip->Data().get(), state.TimeInClip(), state._weight});
        }
    }
    _mixer->Apply(Owner(), samples);
}

void Animation::Validate() const {
    for (const Ref<AnimationClip>& clip : _clips) {
        for (const Track& track : clip->Data()->tracks) {
            // A missing object is reported here, while a missing component or field already throws
            // inside `Find`.
            if (!AnimatedProperty::Find(Owner(), track)) {
                throw Error("the clip {} animates \"{}\", which is not there", clip->Name(), track.path);
            }
        }
    }
}

void Animation::OnEnable() {
    SetAnimated(true);
    // A clip started before the component was enabled is not replaced by the default one.
    if (_playOnEnable && !IsPlaying()) {
        Play();
    }
}

void Animation::OnDisable() {
    SetAnimated(false);
    Stop();
}

void Animation::OnAnimate() {
    if (!IsPlaying()) {
        return;
    }
    // Events are gathered now and sent at the end, since a handler may start or stop clips, which
    // would disturb the loops over the states.
    std::vector<const AnimationEvent*> reached;
    for (AnimationState& state : _states) {
        if (state._playing) {
            Advance(state, reached);
        }
    }
    // Must run before the states are retired, or a clip that ends in this step would never show
    // its last pose.
    Sample();
    for (AnimationState& state : _states) {
        // The exact comparison works because `Clamp01` brings the weight to exactly 0.
        if (state._playing && state._fadeRate < 0.0f && state._weight == 0.0f) {
            state._playing = false;
            state.time = 0.0f;
        }
        state._playing = state._playing && !state.AtEnd();
    }
    for (const AnimationEvent* event : reached) {
        event->SendTo(Owner());
    }
}

void Animation::Advance(AnimationState& state, std::vector<const AnimationEvent*>& reached) {
    // On the first step the span starts slightly before the current time, against the direction of
    // play: from -0.000001 for a clip starting at 0.
    const double from = state.time - (std::exchange(state._justBegun, false) ? Instant * Sign(state.speed) : 0.0);
    state.time += state.speed * Time::Delta();
    state._weight = Clamp01(state._weight + state._fadeRate * Time::Delta());

    const bool bounces = state.Wrap() == WrapMode::PingPong;
    // A clip 2 s long repeats every 2 s as a loop and every 4 s as a ping-pong. The mirrored time
    // covers the way back: an event at 0.5 is passed again at 3.5, which is -0.5 plus the period.
    const double period = bounces ? 2.0 * state.Length() : state.Wrap() == WrapMode::Loop ? state.Length() : 0.0;
    for (const AnimationEvent& event : state._clip->Data()->events) {
        // Stops repetition from reaching back before the start. In a 2 s loop an event at 2.0
        // coincides with 0, and would otherwise fire on the first step instead of at the end.
        const bool beforeFirstPass = state.speed >= 0.0f && from >= -Instant && state.time < event.time;
        if (!beforeFirstPass && (AnimationEvent::Reached(event.time, from, state.time, period) ||
                                 (bounces && AnimationEvent::Reached(-event.time, from, state.time, period)))) {
            reached.push_back(&event);
        }
    }
}

}  // namespace engine
