#include "engine/animation/animator_controller.h"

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
    const std::optional<JsonReader> model = json.Find("model");
    std::map<std::string, std::shared_ptr<const ClipData>> clips;
    StateGraph graph = StateGraph::Read(json, [&](const JsonReader& name) {
        std::shared_ptr<const ClipData>& clip = clips[name.String()];
        if (!clip) {
            clip = model ? std::make_shared<const ClipData>(AnimationClip::ReadFromModel(*model, name))
                         : ReadAs<Ref<AnimationClip>>(name)->Data();
        }
        return clip;
    });
    for (const StateGraph::State& state : graph.states) {
        for (const std::string& script : state.scripts) {
            json["states"][state.name]["scripts"].Attribute([&] { StateScript::Make(script); });
        }
    }
    _graph = std::make_shared<const StateGraph>(std::move(graph));
}

}  // namespace engine
