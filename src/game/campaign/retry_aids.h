#pragma once

#include "engine/scene/component.h"

namespace quorrel {

/// Removes its object from a mission that the player keeps failing although their weapon is good enough.
class HideOnRetry final : public engine::Component {
public:
    static void Describe(engine::Type<HideOnRetry>& type);

private:
    void OnStart() override;

    int _retriesToHide = 0;
};

}  // namespace quorrel
