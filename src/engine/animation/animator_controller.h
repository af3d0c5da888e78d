#pragma once

#include <memory>

#include "engine/assets/asset.h"

namespace engine {

class JsonReader;
struct StateGraph;

/// The state machine that an `Animator` runs, read from `animators/<name>.json`; see docs/formats/animators.md.
class AnimatorController : public Asset {
public:
    static void Describe(Type<AnimatorController>& type);

    const std::shared_ptr<const StateGraph>& Graph() const { return _graph; }

private:
    void Read(const AssetFile& file) override;
    /// The graph of `base`, with the events and scripts of the states that `json` names replaced.
    void ReadDerived(const JsonReader& json, const JsonReader& base);

    std::shared_ptr<const StateGraph> _graph;
};

}  // namespace engine
