#pragma once

#include "engine/scene/component.h"

namespace quorrel {

/// Keeps, of the alternatives placed directly below it, only the one nearest to the player, or with `_inverse` the
/// farthest, and destroys the others when the level starts. A child that stands exactly where the player does is
/// never chosen; if all do, none is kept.
class ClosestChooser final : public engine::Component {
public:
    static void Describe(engine::Type<ClosestChooser>& type);

private:
    void OnStart() override;

    bool _inverse = false;
};

}  // namespace quorrel
