#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/animation/animator_parameter.h"
#include "engine/animation/clip_data.h"

namespace engine {

/// The states of an animator controller and the ways between them (docs/formats/animators.md). States and parameters
/// are referred to by index.
struct StateGraph {
    struct Condition {
        enum class Test { Equal, NotEqual, Less, Greater };

        size_t parameter = 0;
        Test test = Test::Equal;
        float value = 0.0f;
    };

    struct Transition {
        size_t to = 0;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        float duration = 0.15f;  ///< Seconds.
    };

    struct Motion {
        /// The value of the blend parameter at which this clip plays alone.
        float at = 0.0f;
        std::shared_ptr<const ClipData> clip;
    };

    struct State {
        std::string name;
        std::vector<Motion> motions;
        std::optional<size_t> blend;
        std::optional<size_t> offset;
        bool stretch = false;
        bool loop = false;
        float speed = 1.0f;
        std::vector<AnimationEvent> events;
        std::vector<std::string> scripts;
        /// Those that apply in any state come first.
        std::vector<Transition> transitions;
    };

    /// Gives the clip that a text names, or fails at that text.
    using ClipFinder = std::function<std::shared_ptr<const ClipData>(const JsonReader& name)>;

    std::vector<AnimatorParameter> parameters;
    std::vector<State> states;
    size_t start = 0;

    static StateGraph Read(const JsonReader& json, const ClipFinder& findClip);

    std::optional<size_t> FindParameter(std::string_view name) const;
    std::optional<size_t> FindState(std::string_view name) const;
};

}  // namespace engine
