#pragma once

#include "engine/scene/component.h"

namespace quorrel {

/// Keeps a mod box's card out of sight in an edition without mods: whenever its object is enabled then, it goes
/// inactive again.
class ModPackABTest : public engine::Component {
public:
    static void Describe(engine::Type<ModPackABTest>&) {}

private:
    void OnEnable() override;
};

}  // namespace quorrel
