/*
 * Parses an animator controller from JSON into a graph whose parts refer to each other by index.
 * Read works in a fixed order: parameters, the names of all states, transitions from any state,
 * then the body of each state. The names come first so that a transition can lead to a state
 * further down in the text. Unknown names and misplaced values are reported through Fail on the
 * JSON element that holds them, and the code after such a call relies on it not returning.
 */
#include "engine/animation/state_graph.h"

#include <algorithm>
#include <sstream>

#include "engine/base/json_reader.h"

namespace engine {

namespace {

using Kind = AnimatorParameter::Kind;
using Test = StateGraph::Condition::Test;

constexpr std::pair<std::string_view, Kind> KindNames[] = {
    {"float", Kind::Float}, {"int", Kind::Int}, {"bool", Kind::Bool}, {"trigger", Kind::Trigger}};
constexpr std::pair<std::string_view, Test> TestNames[] = {
    {"==", Test::Equal}, {"!=", Test::NotEqual}, {"<", Test::Less}, {">", Test::Greater}};

template <class Value, size_t Count>
Value Choose(const std::pair<std::string_view, Value> (&choices)[Count], std::string_view name,
             const JsonReader& place) {
    for (const auto& [choice, value] : choices) {
        if (choice == name) {
            return value;
        }
    }
    place.Fail("\"" + std::string(name) + "\" means nothing here");
}

template <class Items>
std::optional<size_t> IndexOf(const Items& items, std::string_view name) {
    // The position in the list is the index used all over the graph; of two items with the same
    // name, the first is found.
    const auto found = std::ranges::find(items, name, &Items::value_type::name);
    return found == items.end() ? std::nullopt : std::optional<size_t>(found - items.begin());
}

bool FlagOf(const JsonReader& json, std::string_view name) {
    const std::optional<JsonReader> flag = json.Find(name);
    return flag && flag->Bool();
}

AnimatorParameter ReadParameter(const JsonReader& json) {
    AnimatorParameter parameter{std::string(json.Name())};
    // The short form gives just the kind, as in "Speed": "float", and leaves the default value as
    // it is. The long form is an object with a type and a default.
    if (json.Value().IsString()) {
        parameter.kind = Choose(KindNames, json.String(), json);
        return parameter;
    }
    json.AllowOnly({"type", "default"});
    parameter.kind = Choose(KindNames, json["type"].String(), json);
    const JsonReader value = json["default"];
    // Values of all kinds are kept as floats, so a bool default of true becomes 1.
    parameter.defaultValue = parameter.kind == Kind::Bool ? static_cast<float>(value.Bool()) : value.Float();
    return parameter;
}

/// Fills in the states of a graph that already has its parameters and the names of its states.
class StateReader {
public:
    StateReader(StateGraph& graph, const StateGraph::ClipFinder& findClip) : _graph(graph), _findClip(findClip) {}

    size_t StateNamed(const JsonReader& name) const {
        const std::optional<size_t> state = _graph.FindState(name.String());
        if (!state) {
            name.Fail("there is no state \"" + name.String() + "\"");
        }
        return *state;
    }

    void ReadAnyStateTransition(const JsonReader& json) {
        json.AllowOnly({"to", "when", "exitTime", "duration", "except"});
        const StateGraph::Transition transition = ReadTransition(json);
        std::vector<bool> excepted(_graph.states.size());
        // Without a trigger among its conditions, the transition is kept out of its own target,
        // which would otherwise enter itself again for as long as the conditions hold. A trigger
        // is used up when the transition is taken, so there it may restart the state.
        excepted[transition.to] = std::ranges::none_of(transition.conditions, [&](const auto& condition) {
            return _graph.parameters[condition.parameter].kind == Kind::Trigger;
        });
        for (const JsonReader& name : ElementsOf(json, "except")) {
            excepted[StateNamed(name)] = true;
        }
        for (size_t i = 0; i < excepted.size(); ++i) {
            if (!excepted[i]) {
                // Each state gets its own copy. These are added before ReadState appends the
                // state's own transitions, which gives them precedence when two are due at the
                // same time.
                _graph.states[i].transitions.push_back(transition);
            }
        }
    }

    void ReadState(const JsonReader& json, StateGraph::State& state) const {
        json.AllowOnly(
            {"clip", "blend", "clips", "stretch", "loop", "speed", "offset", "events", "scripts", "transitions"});
        // Comes before the state's own events are read, so that the clip's events stand first in
        // the list.
        ReadMotions(json, state);
        state.stretch = FlagOf(json, "stretch");
        state.loop = FlagOf(json, "loop");
        if (const auto speed = json.Find("speed")) {
            state.speed = speed->Float();
            // The state machine divides a state's length by its speed, so 0 has no meaning and a
            // negative speed would give a negative length.
            if (state.speed <= 0.0f) {
                speed->Fail("the speed must be above 0");
            }
        }
        if (const auto offset = json.Find("offset")) {
            state.offset = ParameterNamed(offset->String(), *offset);
        }
        for (const JsonReader& event : ElementsOf(json, "events")) {
            state.events.push_back(AnimationEvent::Read(event, "at"));
        }
        // Stable, so that events at the same time keep their order: those of the clip, then those
        // of the state as written.
        std::ranges::stable_sort(state.events, {}, &AnimationEvent::time);
        for (const JsonReader& script : ElementsOf(json, "scripts")) {
            state.scripts.push_back(script.String());
        }
        for (const JsonReader& transition : ElementsOf(json, "transitions")) {
            transition.AllowOnly({"to", "when", "exitTime", "duration"});
            state.transitions.push_back(ReadTransition(transition));
        }
    }

private:
    size_t ParameterNamed(const std::string& name, const JsonReader& place) const {
        const std::optional<size_t> parameter = _graph.FindParameter(name);
        if (!parameter) {
            place.Fail("there is no parameter \"" + name + "\"");
        }
        return *parameter;
    }

    void ReadMotions(const JsonReader& json, StateGraph::State& state) const {
        // A state with neither a clip nor a blend is allowed. Its motions stay empty and it adds
        // nothing to the pose.
        if (const auto clip = json.Find("clip")) {
            if (json.Find("blend") || json.Find("clips")) {
                json.Fail("a state has either a clip or a blend");
            }
            state.motions.push_back({0.0f, _findClip(*clip)});
            // The clip's own events become those of the state.
            const ClipData& data = *state.motions.front().clip;
            // Copies each event, since the clip is shared and its times must stay in seconds. An
            // event at 0.5 s in a clip of 2 s gets the time 0.25.
            for (AnimationEvent event : data.events) {
                event.time = InverseLerp(0.0f, data.length, event.time);
                state.events.push_back(std::move(event));
            }
        } else if (json.Find("blend") || json.Find("clips")) {
            state.blend = ParameterNamed(json["blend"].String(), json["blend"]);
            for (const JsonReader& motion : json["clips"].Elements()) {
                motion.AllowOnly({"at", "clip"});
                // The state machine looks for the blend value by walking upward and then divides
                // up the gap between two neighbours, so equal or falling values would break it.
                if (!state.motions.empty() && motion["at"].Float() <= state.motions.back().at) {
                    motion.Fail("the clips of a blend must be at rising values");
                }
                state.motions.push_back({motion["at"].Float(), _findClip(motion["clip"])});
            }
        }
    }

    StateGraph::Condition ReadCondition(const JsonReader& json) const {
        std::istringstream words(json.String());
        std::string name;
        std::string test;
        words >> name;
        // A lone name tests for being set: "Grounded" becomes Grounded != 0 and "!Grounded"
        // becomes Grounded == 0. This also serves triggers, which are 0 until set.
        if (!(words >> test)) {
            const bool negated = name.starts_with('!');
            return {ParameterNamed(name.substr(negated ? 1 : 0), json), negated ? Test::Equal : Test::NotEqual, 0.0f};
        }
        float value = 0.0f;
        // The number must end the text. In "Speed > 0.1 x", reading stops at the space before the
        // end, so the condition is refused.
        if (!(words >> value) || !words.eof()) {
            json.Fail("expected a condition such as \"Speed > 0.1\"");
        }
        return {ParameterNamed(name, json), Choose(TestNames, test, json), value};
    }

    StateGraph::Transition ReadTransition(const JsonReader& json) const {
        StateGraph::Transition transition{StateNamed(json["to"])};
        for (const JsonReader& condition : ElementsOf(json, "when")) {
            transition.conditions.push_back(ReadCondition(condition));
        }
        if (const auto exitTime = json.Find("exitTime")) {
            // With conditions as well, both must be met: the time has come and the conditions
            // hold.
            transition.exitTime = exitTime->Float();
        } else if (transition.conditions.empty()) {
            // Such a transition would be due at once, whenever its state is looked at.
            json.Fail("a transition needs a condition or an exit time");
        }
        if (const auto duration = json.Find("duration")) {
            transition.duration = duration->Float();
        }
        return transition;
    }

    // Both are references, so a reader must not outlive the graph it fills or the finder it was
    // given.
    StateGraph& _graph;
    const StateGraph::ClipFinder& _findClip;
};

}  // namespace

StateGraph StateGraph::Read(const JsonReader& json, const ClipFinder& findClip) {
    json.AllowOnly({"model", "parameters", "start", "states", "anyState"});
    StateGraph graph;
    if (const auto parameters = json.Find("parameters")) {
        for (const JsonReader& parameter : parameters->Members()) {
            graph.parameters.push_back(ReadParameter(parameter));
        }
    }
    const std::vector<JsonReader> states = json["states"].Members();
    for (const JsonReader& state : states) {
        // All states are added here and the list does not grow afterwards, so indices handed out
        // by the reader stay right.
        graph.states.push_back({std::string(state.Name())});
    }

    StateReader reader(graph, findClip);
    graph.start = reader.StateNamed(json["start"]);
    for (const JsonReader& transition : ElementsOf(json, "anyState")) {
        reader.ReadAnyStateTransition(transition);
    }
    // Both lists have the same order, so one index pairs the JSON of a state with its entry in the
    // graph.
    for (size_t i = 0; i < states.size(); ++i) {
        reader.ReadState(states[i], graph.states[i]);
    }
    return graph;
}

std::optional<size_t> StateGraph::FindParameter(std::string_view name) const {
    return IndexOf(parameters, name);
}

std::optional<size_t> StateGraph::FindState(std::string_view name) const {
    return IndexOf(states, name);
}

}  // namespace engine
