#pragma once

#include "engine/scene/component.h"

namespace quorrel {

/// For an interface root that hangs below the aiming camera. It keeps the root upright however the camera turns, and
/// scales the lens, laid out for the design's height, to the screen's.
class SightFrame : public engine::Component {
public:
    static void Describe(engine::Type<SightFrame>& type);

private:
    void OnCreate() override;
    void Fit();

    engine::Ref<engine::SceneObject> _lens;
};

}  // namespace quorrel
