#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quorrel {

/// Dresses a first-person arm model in one of several looks: each press of `ChangeArms` puts the next look's mesh and
/// material on the arms, and after the last comes the first again. Its arms and looks are editor data; a look without
/// a skinned mesh, or arms without one, change nothing.
class PVPCustom : public engine::Component {
public:
    static void Describe(engine::Type<PVPCustom>& type);

    void ChangeArms();
    int ArmItemIndex() const { return _armItemIndex; }

private:
    engine::Ref<engine::SceneObject> _armsNull;
    std::vector<engine::Ref<engine::SceneObject>> _arms;
    int _armItemIndex = 0;
};

}  // namespace quorrel
