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

/// Slows the walker or the killer on its object for a player who keeps failing although their weapon is good enough.
/// It works only with the edition's dynamic difficulty, and only in the first and the fourth city.
class DecelerateOnRetry final : public engine::Component {
public:
    static void Describe(engine::Type<DecelerateOnRetry>& type);

private:
    void OnCreate() override;

    /// Both for each recent failure.
    float _factor = 1;
    float _additiveTimeToKillPlayer = 2.5f;  // seconds
    int _maxRetries = 5;
};

}  // namespace quorrel
