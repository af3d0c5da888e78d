#pragma once

#include "engine/scene/component.h"

namespace quorrel {

/// Shows on the label of its object the energy that playing the current level again takes, as each time it is shown.
/// Without a current level the label is left empty.
class LevelEnergyCost : public engine::Component {
public:
    static void Describe(engine::Type<LevelEnergyCost>& type);

private:
    void OnEnable() override;
};

}  // namespace quorrel
