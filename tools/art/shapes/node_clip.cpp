/*
 * Turns the keyed tracks of a recipe into a clip of evenly sampled positions and rotations. Each
 * track fills two curves, one for places and one for Euler angles, over key times from 0 to 1. The
 * curves are then sampled across the clip's real length and combined with the rest pose.
 */
#include "art/shapes/node_clip.h"

#include "art/driver/recipe_values.h"
#include "art/shapes/curve.h"
#include "art/shapes/workshop.h"

namespace art {
namespace {

using engine::JsonReader;

constexpr float SamplesASecond = 40.0f;

const Node& NodeNamed(const Node& root, std::string_view name, const JsonReader& place) {
    const Node* node = root.Find(name);
    if (node == nullptr) {
        place.Fail("the model has no node \"" + std::string(name) + "\"");
    }
    return *node;
}

/// Each key moves and turns the node from its rest, or from the place of the node that the key is "near".
Track ReadTrack(const JsonReader& keys, const Node& root, float seconds) {
    const Node& node = NodeNamed(root, keys.Name(), keys);
    KeyCurve places;
    KeyCurve turns;
    float earliest = 0.0f;
    for (const JsonReader& key : keys.Elements()) {
        key.AllowOnly({"at", "near", "move", "turn"});
        // "at" is a share of the clip. After a key at 0.5 the next must be at 0.501 or later,
        // which keeps the gaps that `KeyCurve` divides by above zero.
        const float at = ReadFloat(key["at"], earliest, 1.0f);
        const auto near = key.Find("near");
        places.Add(at, (near ? NodeNamed(root, near->String(), *near) : node).position + Vector3Or(key, "move"));
        turns.Add(at, Vector3Or(key, "turn"));
        earliest = at + 0.001f;
    }
    // `KeyCurve::At` needs a key, so this must come before the sampling.
    if (keys.Elements().empty()) {
        keys.Fail("a track needs a key");
    }
    Track track;
    track.node = node.name;
    track.times = SampleTimes(seconds, SamplesASecond);
    for (const float time : track.times) {
        track.positions.push_back(places.At(time / seconds));
        // The angles are interpolated axis by axis, so keys of 0 and 360 make a full turn. The
        // turn is applied after the rest rotation, and thus about the parent's axes.
        track.rotations.push_back(engine::FromEuler(turns.At(time / seconds)) * node.rotation);
    }
    return track;
}

}  // namespace

Clip ReadNodeClip(std::string_view name, const JsonReader& recipe, const Node& root) {
    recipe.AllowOnly({"seconds", "tracks"});
    Clip clip;
    clip.name = name;
    for (const JsonReader& keys : recipe["tracks"].Members()) {
        // The lower limit also keeps `ReadTrack` from dividing by zero.
        clip.tracks.push_back(ReadTrack(keys, root, ReadFloat(recipe["seconds"], 0.02f, 30.0f)));
    }
    return clip;
}

}  // namespace art
