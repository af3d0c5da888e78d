#pragma once

#include "engine/animation/state_graph.h"

namespace engine {

/// One run through a state graph: its parameters, its current state and the states still fading out. It touches no
/// scene and calls nobody; what happened waits in its notices.
class StateMachine {
public:
    struct Notice {
        enum class Kind { Entered, Event, Left };

        Kind kind = Kind::Entered;
        size_t state = 0;
        double time = 0.0;  ///< Normalised.
        const AnimationEvent* event = nullptr;
    };

    explicit StateMachine(std::shared_ptr<const StateGraph> graph);

    float Value(size_t parameter) const { return _values[parameter]; }
    void SetValue(size_t parameter, float value) { _values[parameter] = value; }

    size_t CurrentState() const { return _current.state; }
    double NormalizedTime() const { return _current.time; }
    bool Fading() const { return !_fading.empty(); }
    /// Seconds that one pass through the state takes with the present parameters.
    float Length(size_t state) const;

    /// Back to the start state, which begins at the next advance. Triggers are cleared; other parameters stay.
    void Restart();
    /// Goes to a state at once, with no fade.
    void Jump(size_t state, double normalizedTime);
    void Advance(float seconds);

    /// Replaces the list with the clips of the present pose.
    void CollectSamples(std::vector<ClipSample>& samples) const;
    /// What has happened since the last call, in order.
    std::vector<Notice> TakeNotices();

private:
    struct Playing {
        size_t state = 0;
        double time = 0.0;  ///< Normalised.
        float weight = 1.0f;
    };

    struct Exit {
        const StateGraph::Transition* transition = nullptr;
        double time = 0.0;  ///< Normalised.
    };

    /// Of a state's motions: the lower of the two that play, and the share of the one after it.
    std::pair<size_t, float> Blend(const StateGraph::State& state) const;
    double StartTime(size_t state) const;
    bool Holds(const StateGraph::Condition& condition) const;
    std::optional<Exit> FindExit(double until, bool timedOnly) const;
    void Take(const StateGraph::Transition& transition);
    void Enter(size_t state, double time, float fadeSeconds);
    void Run(double until, float seconds);
    void Fade(float seconds);
    void AddSamples(const Playing& playing, std::vector<ClipSample>& samples) const;

    std::shared_ptr<const StateGraph> _graph;
    std::vector<float> _values;
    bool _begun = false;
    Playing _current;
    double _eventsSentUpTo = 0.0;
    std::vector<Playing> _fading;
    float _fadeSeconds = 0.0f;
    std::vector<Notice> _notices;
};

}  // namespace engine
