#pragma once

#include <string>
#include <vector>

#include "engine/animation/track.h"
#include "engine/scene/argument.h"

namespace engine {

class SceneObject;
struct ModelAnimation;

/// A message that an animation sends to the object that plays it.
struct AnimationEvent {
    /// Seconds in a clip; normalised time in a state.
    float time = 0.0f;
    std::string method;
    Argument argument;

    /// `timeName` is the member that holds the time.
    static AnimationEvent Read(const JsonReader& json, std::string_view timeName);

    /// Whether going from `from` to `to` reaches `moment`, or any repetition of it if `period` is above 0. The start
    /// is left out and the end counts, so that consecutive stretches reach each moment once.
    static bool Reached(double moment, double from, double to, double period);

    void SendTo(SceneObject& object) const;
};

/// What a clip animates. Never changed once made, and shared by all that play it.
struct ClipData {
    /// Seconds.
    float length = 0.0f;
    std::vector<Track> tracks;
    std::vector<AnimationEvent> events;

    static ClipData From(const ModelAnimation& animation);

    /// The time of the last key or event.
    float LastMoment() const;
};

/// A clip, where it is, and how much it counts in a pose.
struct ClipSample {
    const ClipData* clip = nullptr;
    float time = 0.0f;  ///< Seconds.
    float weight = 0.0f;
};

/// The elements of a list that may be left out.
std::vector<JsonReader> ElementsOf(const JsonReader& json, std::string_view name);

}  // namespace engine
