#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class MeshRenderer;
}

namespace quorrel {

/// Dresses the player's first-person arms in one of several looks: each call of `ChangeArms` puts the next look's
/// material, and its mesh if it has one, on the arms, and after the last look comes the first again.
///
/// The arms are the renderers of the objects named "RightArm" and "LeftArm" below `armsNull`, the hand: those of the
/// rifle that it holds, which shapes them to its grip, so that a look without a mesh keeps that shape. A look is the
/// first renderer below its object, active or not. A look without a renderer, or a hand without arms, changes nothing
/// but the look's index.
class PVPCustom : public engine::Component {
public:
    static void Describe(engine::Type<PVPCustom>& type);

    void ChangeArms();
    int ArmItemIndex() const { return _armItemIndex; }
    /// As they are now, active or not.
    std::vector<engine::Ref<engine::MeshRenderer>> ArmRenderers() const;

private:
    engine::Ref<engine::SceneObject> _armsNull;
    std::vector<engine::Ref<engine::SceneObject>> _arms;
    int _armItemIndex = 0;
};

}  // namespace quorrel
