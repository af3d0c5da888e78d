#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "widgets/tween/tweeners.h"

namespace quorrel {

/// Flashes highlights one at a time at random, never next to one that is flashing. While none is free, it waits.
class RandomShineTween : public engine::Component {
public:
    static void Describe(engine::Type<RandomShineTween>& type);

private:
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }
    engine::Routine Shine();
    bool IsFree(int index) const;

    float _shineInterval = 0.5f;  // seconds
    /// How many flash at once.
    int _shineNumber = 1;
    /// How many places on either side of a flash stay dark.
    int _shineSpacer = 0;
    std::vector<engine::Ref<widgets::AlphaTweener>> _shineList;
};

}  // namespace quorrel
