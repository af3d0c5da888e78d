/*
 * Loads a clip from JSON into immutable data that players share. A model's animation, if one is
 * named, supplies the starting content, and the file's own tracks and events are added to it.
 * Sorting and the length come after that merge, because both depend on the complete content.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "engine/animation/clip_data.h"
#include "engine/base/error.h"
#include "engine/render/model.h"
#include "engine/scene/type.h"

namespace engine {

namespace {

const Registered<AnimationClip> registered;

}  // namespace

void AnimationClip::Describe(Type<AnimationClip>& type) {
    type.Files("clips", {".json"});
}

ClipData AnimationClip::ReadFromModel(const JsonReader& modelName, const JsonReader& animationName) {
    const Ref<Model> model = ReadAs<Ref<Model>>(modelName);
    const auto animation = std::ranges::find(model->Animations(), animationName.String(), &ModelAnimation::name);
    if (animation == model->Animations().end()) {
        // Failing through the name's reader ties the error to that entry in the file.
        animationName.Fail(fmt::format("{} has no animation \"{}\"", model->FilePath(), animationName.String()));
    }
    return ClipData::From(*animation);
}

float AnimationClip::Length() const {
    return _data->length;
}

void AnimationClip::Read(const AssetFile& file) {
    const JsonReader json = JsonReader::Parse(file.bytes, file.path);
    json.AllowOnly({"model", "animation", "wrap", "length", "tracks", "events"});
    ClipData clip = json.Find("model") ? ReadFromModel(json["model"], json["animation"]) : ClipData();
    for (const JsonReader& track : ElementsOf(json, "tracks")) {
        clip.tracks.push_back(Track::Read(track));
    }
    for (const JsonReader& event : ElementsOf(json, "events")) {
        clip.events.push_back(AnimationEvent::Read(event, "time"));
    }
    // Stable, so events at the same time keep their order, the model's before the file's.
    std::ranges::stable_sort(clip.events, {}, &AnimationEvent::time);
    // A negative length becomes 0. Without one, the last moment of the merged content counts, so
    // this must follow both loops.
    clip.length = json.Find("length") ? std::max(json["length"].Float(), 0.0f) : clip.LastMoment();
    _data = std::make_shared<const ClipData>(std::move(clip));
    // Without this entry the mode stays `Once`.
    if (const auto wrap = json.Find("wrap")) {
        _wrap = ReadAs<WrapMode>(*wrap);
    }
}

}  // namespace engine
