#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/core/utils/ranges.h"

namespace quorrel {

/// Makes the kill cam's bullet a cloud of pellets, which spreads once the kill cam has enabled it.
class Pellets : public engine::Component {
public:
    static void Describe(engine::Type<Pellets>& type);

    void Enable() { _running = true; }

private:
    void OnStart() override;
    void OnUpdate() override;

    engine::Ref<engine::SceneObject> _pellet;
    float _quantity = 0;              // beside the first
    VantorUtils::Range _expandSpeed;  // metres a second
    float _startRadius = 0;
    float _startDelay = 0;  // seconds

    std::vector<engine::Ref<engine::SceneObject>> _pellets;
    float _timer = 0;
    bool _running = false;
};

}  // namespace quorrel
