/*
 * Plays a state graph: Advance cuts its seconds at each transition that falls due, Run moves the
 * current state up to the cut and notes the events passed, and Take enters the next state. Time in
 * a state is normalised, 1 being one pass, and Length turns it into seconds with the present
 * parameters. A state that is left joins the fading ones, and the weights of all that play add up
 * to about 1. Notices pile up until TakeNotices.
 */
#include "engine/animation/state_machine.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Bounds the loop in Advance when exits follow each other in no time. Seconds still left after
// that many transitions are dropped.
constexpr int MaxTransitionsInAnAdvance = 8;
constexpr float EmptyStateLength = 1.0f;  // seconds
constexpr float MinStateLength = 0.001f;  // seconds
constexpr float MinWeight = 0.001f;
constexpr double Instant = 1e-9;  // normalised time

}  // namespace

StateMachine::StateMachine(std::shared_ptr<const StateGraph> graph) : _graph(std::move(graph)) {
    for (const AnimatorParameter& parameter : _graph->parameters) {
        _values.push_back(parameter.defaultValue);
    }
    Restart();
}

float StateMachine::Length(size_t stateIndex) const {
    const StateGraph::State& state = _graph->states[stateIndex];
    if (state.motions.empty()) {
        return EmptyStateLength / state.speed;
    }
    const auto [lower, share] = Blend(state);
    float length = state.motions[lower].clip->length;
    if (share > 0.0f) {
        // Clips of 1 s and 2 s at a share of 0.25 give a pass of 1.25 s.
        length = Lerp(length, state.motions[lower + 1].clip->length, share);
    }
    const float top = state.motions.back().at;
    // Past the last clip's value the pass gets shorter in proportion: with a top of 4 and a value
    // of 6, 0.9 s becomes 0.6 s. A single clip sits at 0, so the test of top also keeps a missing
    // blend parameter from being read.
    if (state.stretch && top > 0.0f && _values[*state.blend] > top) {
        length *= top / _values[*state.blend];
    }
    // Advance and Fade divide by the result, so it must not be 0.
    return std::max(length / state.speed, MinStateLength);
}

void StateMachine::Restart() {
    _begun = false;
    _current = {_graph->start};
    _fading.clear();
    // Notices not yet taken are lost, and the state that was playing gives no Left notice.
    _notices.clear();
    for (size_t i = 0; i < _values.size(); ++i) {
        if (_graph->parameters[i].kind == AnimatorParameter::Kind::Trigger) {
            _values[i] = 0.0f;
        }
    }
}

void StateMachine::Jump(size_t state, double normalizedTime) {
    Enter(state, normalizedTime, 0.0f);
}

void StateMachine::Advance(float seconds) {
    if (!_begun) {
        Jump(_graph->start, StartTime(_graph->start));
    }
    // A long advance may pass several exit times. Only its start can take a transition that has none, so that two
    // states that lead to each other cannot chase round.
    for (int taken = 0; taken < MaxTransitionsInAnAdvance; ++taken) {
        const float length = Length(_current.state);
        const double until = _current.time + seconds / length;
        const std::optional<Exit> exit = FindExit(until, taken > 0);
        if (!exit) {
            Run(until, seconds);
            return;
        }
        // FindExit accepts a time slightly past the end, so the cap keeps the remaining seconds
        // from going below 0.
        const float spent = std::min(static_cast<float>(exit->time - _current.time) * length, seconds);
        // Must come before Take, so that events up to the exit are noted while their state is
        // still the current one.
        Run(exit->time, spent);
        seconds -= spent;
        Take(*exit->transition);
    }
}

void StateMachine::CollectSamples(std::vector<ClipSample>& samples) const {
    samples.clear();
    AddSamples(_current, samples);
    for (const Playing& playing : _fading) {
        AddSamples(playing, samples);
    }
}

std::vector<StateMachine::Notice> StateMachine::TakeNotices() {
    return std::exchange(_notices, {});
}

// Needs at least one motion, which both callers check. With clips at 0, 2 and 6, a value of 3
// gives index 1 and share 0.25; from the last clip's value on, the share is 0.
std::pair<size_t, float> StateMachine::Blend(const StateGraph::State& state) const {
    const float value = state.blend ? _values[*state.blend] : 0.0f;
    size_t lower = 0;
    while (lower + 1 < state.motions.size() && state.motions[lower + 1].at <= value) {
        ++lower;
    }
    const bool last = lower + 1 == state.motions.size();
    return {lower, last ? 0.0f : InverseLerp(state.motions[lower].at, state.motions[lower + 1].at, value)};
}

double StateMachine::StartTime(size_t stateIndex) const {
    const StateGraph::State& state = _graph->states[stateIndex];
    return state.loop && state.offset ? Repeat(_values[*state.offset], 1.0f) : 0.0;
}

bool StateMachine::Holds(const StateGraph::Condition& condition) const {
    using Test = StateGraph::Condition::Test;
    const float value = _values[condition.parameter];
    switch (condition.test) {
        case Test::Equal:
            return value == condition.value;
        case Test::NotEqual:
            return value != condition.value;
        case Test::Less:
            return value < condition.value;
        case Test::Greater:
            return value > condition.value;
    }
    return false;
}

std::optional<StateMachine::Exit> StateMachine::FindExit(double until, bool timedOnly) const {
    const StateGraph::State& state = _graph->states[_current.state];
    std::optional<Exit> earliest;
    for (const StateGraph::Transition& transition : state.transitions) {
        if ((timedOnly && !transition.exitTime) ||
            !std::ranges::all_of(transition.conditions, [&](const auto& condition) { return Holds(condition); })) {
            continue;
        }
        // A transition without an exit time is due right away.
        double time = _current.time;
        if (transition.exitTime) {
            const double overdue = std::max(_current.time - *transition.exitTime, 0.0);
            // An exit time comes round in each pass of a loop: for 0.8 at time 1.3, the overdue
            // 0.5 rounds up to 1 and the exit is at 1.8. Without a loop, a missed exit is due now.
            time = *transition.exitTime + (state.loop ? std::ceil(overdue) : overdue);
        }
        // A later transition must be earlier by more than rounding to win, so on a tie the first
        // in the list is taken.
        if (time <= until + Instant && (!earliest || time < earliest->time - Instant)) {
            earliest = Exit{&transition, time};
        }
    }
    return earliest;
}

void StateMachine::Take(const StateGraph::Transition& transition) {
    for (const StateGraph::Condition& condition : transition.conditions) {
        if (_graph->parameters[condition.parameter].kind == AnimatorParameter::Kind::Trigger) {
            // Only the triggers that this transition tested are used up; others stay set.
            _values[condition.parameter] = 0.0f;
        }
    }
    Enter(transition.to, StartTime(transition.to), transition.duration);
}

void StateMachine::Enter(size_t state, double time, float fadeSeconds) {
    if (_begun) {
        _notices.push_back({Notice::Kind::Left, _current.state, _current.time});
    }
    _begun = true;
    // On the first entry this is a state that never ran. That entry comes through Jump, with no
    // fade, so Fade drops it below.
    _fading.push_back(_current);
    _current = {state, time, 0.0f};
    // Reached leaves out its start, so the mark is set just before it; an event at exactly the
    // entry time is then still sent.
    _eventsSentUpTo = time - Instant;
    _fadeSeconds = fadeSeconds;
    Fade(0.0f);
    _notices.push_back({Notice::Kind::Entered, state, time});
}

void StateMachine::Run(double until, float seconds) {
    const StateGraph::State& state = _graph->states[_current.state];
    // An event at the very end of a loop belongs to the pass before, so it must not open the first one.
    const auto due = [&](const AnimationEvent& event) {
        return until >= event.time &&
               AnimationEvent::Reached(event.time, _eventsSentUpTo, until, state.loop ? 1.0 : 0.0);
    };
    for (const AnimationEvent& event : state.events) {
        if (due(event)) {
            // Noted once per run, even if the run covers several passes. The notice points into
            // the graph and must not outlive it.
            _notices.push_back({Notice::Kind::Event, _current.state, event.time, &event});
        }
    }
    _current.time = until;
    _eventsSentUpTo = until;
    Fade(seconds);
}

void StateMachine::Fade(float seconds) {
    if (_fading.empty()) {
        return;
    }
    const float weight = _fadeSeconds > 0.0f ? std::min(_current.weight + seconds / _fadeSeconds, 1.0f) : 1.0f;
    for (Playing& playing : _fading) {
        playing.time += seconds / Length(playing.state);
        // Scales the fading weights to fill what the current state leaves: as it goes from 0.25 to
        // 0.5, they shrink by 0.5 / 0.75. The divisor is not 0, since at a weight of 1 the fading
        // states have all been removed.
        playing.weight *= (1.0f - weight) / (1.0f - _current.weight);
    }
    std::erase_if(_fading, [](const Playing& playing) { return playing.weight < MinWeight; });
    _current.weight = _fading.empty() ? 1.0f : weight;
}

void StateMachine::AddSamples(const Playing& playing, std::vector<ClipSample>& samples) const {
    const StateGraph::State& state = _graph->states[playing.state];
    if (state.motions.empty()) {
        return;
    }
    const auto phase = static_cast<float>(state.loop ? playing.time - std::floor(playing.time) : playing.time);
    const auto add = [&](size_t motion, float weight) {
        if (weight >= MinWeight) {
            const ClipData* clip = state.motions[motion].clip.get();
            // Both clips of a blend are read at the same phase, so they keep in step: phase 0.5 is
            // 0.5 s in a clip of 1 s and 1 s in one of 2 s. Past the end, a state that does not
            // loop holds its last pose.
            samples.push_back({clip, Clamp01(phase) * clip->length, weight});
        }
    };
    const auto [lower, share] = Blend(state);
    add(lower, playing.weight * (1.0f - share));
    // There may be no such motion, but then the share is 0 and add returns before it uses the
    // index.
    add(lower + 1, playing.weight * share);
}

}  // namespace engine
