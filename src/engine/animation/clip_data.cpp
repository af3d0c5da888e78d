/*
 * Turns JSON events and model animations into what clips and states play, and tests whether
 * playback passes a moment. From copies the tracks before it asks LastMoment for the length, which
 * is then the time of their last key. Reached keeps no state, so a caller must remember how far it
 * got.
 */
#include "engine/animation/clip_data.h"

#include <algorithm>
#include <cmath>

#include "engine/base/json_reader.h"
#include "engine/render/model_animation.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

Argument ReadArgument(const JsonReader& json) {
    if (json.Value().IsBool()) {
        return json.Bool();
    }
    if (json.Value().IsInteger()) {
        return json.Int();
    }
    return json.Value().IsFloat() ? Argument(json.Float()) : Argument(json.String());
}

}  // namespace

AnimationEvent AnimationEvent::Read(const JsonReader& json, std::string_view timeName) {
    json.AllowOnly({timeName, "method", "argument"});
    const std::optional<JsonReader> argument = json.Find("argument");
    return {json[timeName].Float(), json["method"].String(), argument ? ReadArgument(*argument) : Argument()};
}

void AnimationEvent::SendTo(SceneObject& object) const {
    object.SendMessage(method, argument);
}

bool AnimationEvent::Reached(double moment, double from, double to, double period) {
    // Backward play is negated and tested as forward play, so the start still stays out and the
    // end still counts.
    if (to < from) {
        return Reached(-moment, -from, -to, period);
    }
    if (period > 0.0) {
        // Each side counts the repetitions up to it. Moment 0.25, period 1, from 0.9 to 1.3:
        // floor(1.05) = 1 beats floor(0.65) = 0, so it is reached.
        return std::floor((to - moment) / period) > std::floor((from - moment) / period);
    }
    return from < moment && moment <= to;
}

ClipData ClipData::From(const ModelAnimation& animation) {
    ClipData clip;
    for (const ModelChannel& channel : animation.channels) {
        clip.tracks.push_back(Track::From(channel));
    }
    clip.length = clip.LastMoment();
    return clip;
}

float ClipData::LastMoment() const {
    float last = 0.0f;
    for (const Track& track : tracks) {
        // Needs at least one key in the track.
        last = std::max(last, track.times.back());
    }
    for (const AnimationEvent& event : events) {
        last = std::max(last, event.time);
    }
    return last;
}

std::vector<JsonReader> ElementsOf(const JsonReader& json, std::string_view name) {
    const std::optional<JsonReader> list = json.Find(name);
    return list ? list->Elements() : std::vector<JsonReader>();
}

}  // namespace engine
