#pragma once

#include "engine/base/curve.h"
#include "engine/scene/component.h"

namespace quorrel {

/// Varies the level's wind between two strengths, by a curve, while the player snipes.
class VariableWindController : public engine::Component {
public:
    static void Describe(engine::Type<VariableWindController>& type);

private:
    void OnUpdate() override;

    float _minWind = 0;
    float _maxWind = 0;
    /// Take the others' place with the new weapon evolution, if both are above 0.
    float _abMinWind = 0;
    float _abMaxWind = 0;
    float _varianceTime = 0;  // of the curve, in a second
    engine::Curve _curve;
    float _currentVariance = 0;
};

}  // namespace quorrel
