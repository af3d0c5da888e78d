/*
 * Turns the motions recipe into animation clips on a bare skeleton. Choreographer first reads the
 * named poses, then makes each clip in three steps: ReadKeys lays poses out over the clip's
 * length, Sample runs a curve through every channel, and Pose::Solve turns the channels at each
 * sample time into joint rotations. Curves run through channels rather than joint rotations, so
 * hands and feet follow their places and the limbs are solved afterwards.
 */
#include "art/people/motions.h"

#include <algorithm>
#include <map>

#include "art/driver/recipe_values.h"
#include "art/people/pose.h"
#include "art/shapes/curve.h"

namespace art {
namespace {

using engine::JsonReader;

/// Short clips are quick ones, and are sampled more finely.
constexpr float FewestSamplesASecond = 10.0f;
// Lasts 3.2 seconds or more: 10 samples a second. Below that the rate is 32 / seconds, so a clip
// of 1 second gets 32 and one of half a second gets 64.
constexpr float FewestSamples = 32.0f;

/// Poses by their share of the clip's length.
using Keys = std::map<float, Pose>;

class Choreographer {
public:
    explicit Choreographer(const JsonReader& recipe) : _clips(recipe["clips"]) {
        // Poses are read in recipe order into the map that ReadPose searches, so a pose can build
        // only on those above it.
        for (const JsonReader& named : recipe["poses"].Members()) {
            _poses[std::string(named.Name())] = ReadPose(named, {});
        }
    }

    Clip Make(const JsonReader& recipe) const {
        recipe.AllowOnly({"seconds", "loop", "mirror", "shift", "keys", "like", "with"});
        const auto like = recipe.Find("like");
        // With `like`, the keys, length, shift, mirror and loop all come from the other clip; this
        // recipe adds only its name and `with`. The other clip's own `like` and `with` are not
        // followed.
        const JsonReader base = like ? _clips[like->String()] : recipe;
        Keys keys = ReadKeys(base);
        if (const auto with = recipe.Find("with")) {
            // This comes after mirroring and looping, so the channels in `with` are the same in
            // every key and are not exchanged between left and right.
            for (auto& [at, pose] : keys) {
                pose.Read(*with);
            }
        }
        Clip clip = Sample(keys, ReadFloat(base["seconds"], 0.05f, 30.0f), FloatOr(base, "shift", 0.0f));
        clip.name = recipe.Name();
        return clip;
    }

private:
    JsonReader _clips;
    std::map<std::string, Pose> _poses;
    Skeleton _skeleton;

    /// A key changes the pose that it names, or else the one before it.
    Pose ReadPose(const JsonReader& key, Pose pose) const {
        if (const auto name = key.Find("pose")) {
            const auto found = _poses.find(name->String());
            if (found == _poses.end()) {
                name->Fail("there is no such pose above");
            }
            pose = found->second;
        }
        pose.Read(key);
        return pose;
    }

    Keys ReadKeys(const JsonReader& recipe) const {
        Keys keys;
        Pose pose;
        for (const JsonReader& key : recipe["keys"].Elements()) {
            // The pose carries over from key to key, so a key needs to name only what changes. Two
            // keys at the same time leave the later one.
            pose = ReadPose(key, pose);
            keys[ReadFloat(key["at"], 0.0f, 1.0f)] = pose;
        }
        if (keys.empty()) {
            recipe["keys"].Fail("a clip needs a key");
        }
        if (BoolOr(recipe, "mirror", false)) {
            // Adds the second half of a symmetrical clip: a key at 0.1 returns mirrored at 0.6.
            // The loop walks a copy, because it would otherwise visit the keys it inserts and
            // never end.
            for (const auto& [at, half] : Keys(keys)) {
                keys[at + 0.5f] = half.Mirrored();
            }
        }
        if (BoolOr(recipe, "loop", false)) {
            // Repeats the keys one length earlier and later, so that the curves run smoothly over
            // the seam: a key at 0.25 also stands at -0.75 and 1.25. Mirroring must come first, or
            // its half would not be repeated.
            for (const auto& [at, round] : Keys(keys)) {
                keys[at - 1.0f] = round;
                keys[at + 1.0f] = round;
            }
        }
        return keys;
    }

    /// `shift` delays a looping clip by that share of its length.
    Clip Sample(const Keys& keys, float seconds, float shift) const {
        std::array<KeyCurve, ChannelCount> curves;
        for (const auto& [at, pose] : keys) {
            for (int channel = 0; channel < ChannelCount; ++channel) {
                curves[channel].Add(at, pose.channels[channel]);
            }
        }
        const std::vector<float> times = SampleTimes(seconds, std::max(FewestSamplesASecond, FewestSamples / seconds));
        Clip clip;
        clip.tracks.resize(JointCount);
        for (const float time : times) {
            Pose pose;
            for (int channel = 0; channel < ChannelCount; ++channel) {
                // With a shift of 0.25 the clip starts at -0.25, where a looping clip has its copy
                // of the key at 0.75.
                pose.channels[channel] = curves[channel].At(time / seconds - shift);
            }
            const auto turns = pose.Solve(_skeleton);
            for (int joint = 0; joint < JointCount; ++joint) {
                clip.tracks[joint].node = Skeleton::Name(joint);
                clip.tracks[joint].times.push_back(time);
                clip.tracks[joint].rotations.push_back(turns[joint]);
            }
            // Only the hips move; the other joints keep their offsets from the skeleton and just
            // turn.
            clip.tracks[Hips].positions.push_back(pose.channels[HipsPlace]);
        }
        return clip;
    }
};

}  // namespace

Model BuildMotions(const JsonReader& recipe) {
    recipe.AllowOnly({"poses", "clips"});
    Model model;
    Skeleton().AddTo(model, 1.0f);
    // Empties the list of joints that AddTo filled, but leaves the nodes, whose names the tracks
    // use.
    model.joints.clear();
    const Choreographer choreographer(recipe);
    for (const JsonReader& clip : recipe["clips"].Members()) {
        model.clips.push_back(choreographer.Make(clip));
    }
    return model;
}

}  // namespace art
