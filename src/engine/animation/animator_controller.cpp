/*
 * Loads a controller's state graph from JSON, either in full or as a base controller with some
 * states' events and scripts replaced. Both ways build a private graph, check that its scripts can
 * be made, and publish it as immutable at the end, so animators can share it.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

#include "engine/animation/animation_clip.h"
#include "engine/animation/state_graph.h"
#include "engine/animation/state_script.h"
#include "engine/scene/type.h"

namespace engine {

namespace {

const Registered<AnimatorController> registered;

}  // namespace

void AnimatorController::Describe(Type<AnimatorController>& type) {
    type.Files("animators", {".json"});
}

void AnimatorController::Read(const AssetFile& file) {
    const JsonReader json = JsonReader::Parse(file.bytes, file.path);
    // A file that names a base takes nothing else but state changes, so the full reading is
    // skipped.
    if (const std::optional<JsonReader> base = json.Find("base")) {
        ReadDerived(json, *base);
        return;
    }
    const std::optional<JsonReader> model = json.Find("model");
    std::map<std::string, std::shared_ptr<const ClipData>> clips;
    StateGraph graph = StateGraph::Read(json, [&](const JsonReader& name) {
        // Looking up a new name inserts an empty pointer, which is filled through the reference.
        // States that name the same clip therefore share one copy of its data.
        std::shared_ptr<const ClipData>& clip = clips[name.String()];
        if (!clip) {
            // With a model, clip names mean animations inside it; without one, they mean clip
            // assets.
            clip = model ? std::make_shared<const ClipData>(AnimationClip::ReadFromModel(*model, name))
                         : ReadAs<Ref<AnimationClip>>(name)->Data();
        }
        return clip;
    });
    for (const StateGraph::State& state : graph.states) {
        for (const std::string& script : state.scripts) {
            // The script made here is thrown away. It is a trial, so that a bad name fails at
            // loading, tied to its place in the file, and not when an animator first runs.
            json["states"][state.name]["scripts"].Attribute([&] { StateScript::Make(script); });
        }
    }
    _graph = std::make_shared<const StateGraph>(std::move(graph));
}

void AnimatorController::ReadDerived(const JsonReader& json, const JsonReader& base) {
    json.AllowOnly({"base", "states"});
    // A copy, so the changes below don't reach the base or others derived from it. The base may
    // itself be derived, since its graph is already complete.
    StateGraph graph = *ReadAs<Ref<AnimatorController>>(base)->Graph();
    for (const JsonReader& change : json["states"].Members()) {
        change.AllowOnly({"events", "scripts"});
        const std::optional<size_t> index = graph.FindState(change.Name());
        if (!index) {
            change.Fail("the base has no such state");
        }
        StateGraph::State& state = graph.states[*index];
        // A list replaces the inherited one entirely: an empty list removes the events, and
        // leaving it out keeps them. Scripts work the same way.
        if (const std::optional<JsonReader> events = change.Find("events")) {
            state.events.clear();
            for (const JsonReader& event : events->Elements()) {
                state.events.push_back(AnimationEvent::Read(event, "at"));
            }
            // Files may list events in any order; those at equal times keep theirs.
            std::ranges::stable_sort(state.events, {}, &AnimationEvent::time);
        }
        if (const std::optional<JsonReader> scripts = change.Find("scripts")) {
            state.scripts.clear();
            for (const JsonReader& script : scripts->Elements()) {
                script.Attribute([&] { StateScript::Make(script.String()); });
                state.scripts.push_back(script.String());
            }
        }
    }
    _graph = std::make_shared<const StateGraph>(std::move(graph));
}

}  // namespace engine
