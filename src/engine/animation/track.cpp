/*
 * Builds tracks from model channels or JSON and samples them. Times and values are parallel lists,
 * with times that never fall. Sample finds the key after the time, blends it with the one before
 * according to the ease, and turns Euler angles into a quaternion last. The key index that a
 * caller keeps between samples affects the speed of the search, not its result.
 */
#include "engine/animation/track.h"

#include <algorithm>

#include "engine/base/color.h"
#include "engine/base/json_reader.h"
#include "engine/base/rotation.h"
#include "engine/render/model_animation.h"

namespace engine {

namespace {

void ReadProperty(const JsonReader& json, Track& track) {
    const std::string& name = json.String();
    // The last dot splits the name, so "A.B.c" is field "c" of component "A.B".
    const size_t dot = name.rfind('.');
    if (name == "position") {
        track.property = Track::Property::Position;
    } else if (name == "rotation") {
        track.property = Track::Property::Rotation;
        // Rotations in JSON are angles, kept as such until sampled; those of models are
        // quaternions already.
        track.euler = true;
    } else if (name == "scale") {
        track.property = Track::Property::Scale;
    } else if (name == "active") {
        track.property = Track::Property::Active;
    } else if (dot != std::string::npos) {
        track.property = Track::Property::Field;
        track.component = name.substr(0, dot);
        track.field = name.substr(dot + 1);
    } else {
        json.Fail("expected position, rotation, scale, active or Component.field");
    }
}

Track::Ease ReadEase(const JsonReader& json) {
    if (json.String() == "smooth") {
        return Track::Ease::Smooth;
    }
    if (json.String() == "step") {
        return Track::Ease::Step;
    }
    if (json.String() != "linear") {
        json.Fail("expected linear, smooth or step");
    }
    return Track::Ease::Linear;
}

Vector4 ReadValue(const JsonReader& json) {
    if (json.Value().IsBool()) {
        return Vector4(json.Bool() ? 1.0f : 0.0f);
    }
    if (json.Value().IsNumber()) {
        return Vector4(json.Float());
    }
    if (json.Value().IsString()) {
        const std::optional<Color> color = TryParseColor(json.String());
        if (!color) {
            json.Fail("expected a colour");
        }
        return color->ToVector();
    }
    // Numbers left out keep these values, so [1, 2] becomes (1, 2, 0, 1). The count asked for
    // stays within 2 to 4, which is the room there is.
    Vector4 value{0.0f, 0.0f, 0.0f, 1.0f};
    std::ranges::copy(json.Floats(Clamp<size_t>(json.Elements().size(), 2, 4)), &value.x);
    return value;
}

void ReadKey(const JsonReader& json, Track& track) {
    const std::vector<JsonReader> pair = json.Elements();
    if (pair.size() != 2) {
        json.Fail("expected a time and a value");
    }
    // Equal times are allowed and make a jump: at that very time the later key counts.
    if (!track.times.empty() && pair[0].Float() < track.times.back()) {
        json.Fail("keys must be in order of time");
    }
    track.times.push_back(pair[0].Float());
    track.values.push_back(ReadValue(pair[1]));
    if (pair[1].Value().IsBool()) {
        // One such key makes the whole track step, since there is nothing between true and false.
        track.ease = Track::Ease::Step;
    }
}

/// The first key after `time`, as `std::upper_bound` finds it, looked for from `hint` on: a clip that plays moves on
/// by a key or none from one sample to the next, and a search among some forty keys costs more than the sample.
size_t NextKey(const std::vector<float>& times, float time, size_t hint) {
    constexpr int MostSteps = 2;
    size_t next = std::min(hint, times.size());
    for (int step = 0; step < MostSteps && next < times.size() && !(time < times[next]); ++step) {
        ++next;
    }
    // Accepts the guess only if the time lies between this key and the one before. With times 0,
    // 1, 2, 3 and hint 1, time 1.5 is found after one step; time 0.5 with hint 3 is not, and goes
    // to the full search.
    const bool found = (next == times.size() || time < times[next]) && (next == 0 || !(time < times[next - 1]));
    return found ? next : std::ranges::upper_bound(times, time) - times.begin();
}

Vector4 Interpolate(const Track& track, float time, size_t next) {
    if (next == 0) {
        return track.values.front();
    }
    // After the last key its value is held, as the first is before the first key.
    if (next == track.times.size() || track.ease == Track::Ease::Step) {
        return track.values[next - 1];
    }
    // Cannot divide by 0: NextKey ensures that the time is at or after the earlier key and before
    // the later one.
    const float fraction = (time - track.times[next - 1]) / (track.times[next] - track.times[next - 1]);
    return LerpUnclamped(track.values[next - 1], track.values[next],
                         track.ease == Track::Ease::Smooth ? SmoothStep(0.0f, 1.0f, fraction) : fraction);
}

}  // namespace

Track Track::From(const ModelChannel& channel) {
    Track track{.path = channel.path,
                .ease = channel.stepped ? Ease::Step : Ease::Linear,
                .times = channel.times,
                .values = channel.values};
    if (channel.property == ModelChannel::Property::Scale) {
        track.property = Property::Scale;
    } else if (channel.property == ModelChannel::Property::Rotation) {
        track.property = Property::Rotation;
        // Of the two signs that a rotation has, take the one that makes a plain blend go the short way.
        for (size_t i = 1; i < track.values.size(); ++i) {
            // Goes in order, so that each value is compared with its predecessor's final sign.
            track.values[i] *= Sign(Dot(track.values[i - 1], track.values[i]));
        }
    }
    return track;
}

Track Track::Read(const JsonReader& json) {
    json.AllowOnly({"path", "property", "keys", "ease"});
    Track track;
    if (const auto path = json.Find("path")) {
        track.path = path->String();
    }
    ReadProperty(json["property"], track);
    // Read before the keys, because a bool key replaces the ease given here.
    if (const auto ease = json.Find("ease")) {
        track.ease = ReadEase(*ease);
    }
    for (const JsonReader& key : json["keys"].Elements()) {
        ReadKey(key, track);
    }
    // Sampling reads the first or last value without checking that there is one.
    if (track.times.empty()) {
        json.Fail("a track needs a key");
    }
    return track;
}

Vector4 Track::Sample(float time) const {
    size_t key = 0;
    return Sample(time, key);
}

Vector4 Track::Sample(float time, size_t& key) const {
    // The track itself stays unchanged, so several players can share it, each with its own key.
    key = NextKey(times, time, key);
    const Vector4 value = Interpolate(*this, time, key);
    if (!euler) {
        return value;
    }
    // The blend was made on the angles, so keys at 0 and 360 degrees give a full turn, which a
    // blend of quaternions would lose.
    const Quaternion rotation = FromEuler(Vector3(value));
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

}  // namespace engine
