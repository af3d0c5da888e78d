#pragma once

#include "engine/scene/component.h"

namespace quorrel::Person {

/// Alarms a target when a shot that missed lands near their head.
class Hearing : public engine::Component {
public:
    static void Describe(engine::Type<Hearing>& type);

private:
    void OnStart() override;
    void HandleShotHit(const engine::Vector3& hitPoint);

    float _soundRadius = 4;  // metres
};

}  // namespace quorrel::Person
