#pragma once

#include <vector>

#include "engine/base/random.h"
#include "engine/scene/component.h"
#include "widgets/tween/tweeners.h"

namespace quorrel {

/// Flashes highlights one at a time at random, never next to one that is flashing. While none is free, it waits.
/// Its draws are its own, so that a glint on a screen never changes what the seeded game does next.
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
    static constexpr uint64_t ShineSeed = 0x5417;
    engine::RandomSource _random{ShineSeed};
};

}  // namespace quorrel
