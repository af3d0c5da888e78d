#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quorrel {

/// One start light, off, red or green: exactly one of its three objects shows.
class LightControl : public engine::Component {
public:
    static void Describe(engine::Type<LightControl>& type);

    void SetRed() { Show(_red); }
    void SetGreen() { Show(_green); }
    void SetOff() { Show(_off); }

private:
    /// It starts off.
    void OnStart() override { SetOff(); }
    void Show(const engine::Ref<engine::SceneObject>& lit) const;

    engine::Ref<engine::SceneObject> _green;
    engine::Ref<engine::SceneObject> _red;
    engine::Ref<engine::SceneObject> _off;
};

/// The row of start lights on the heads-up display of a skeet round, left to right.
class OlympicLights : public engine::Component {
public:
    static void Describe(engine::Type<OlympicLights>& type);

    void SetOff();
    void SetFirstRed() { SetRed(0); }
    void SetSecondRed() { SetRed(1); }
    void SetAllGreen();

private:
    /// A row too short for it changes nothing.
    void SetRed(size_t light) const;

    std::vector<engine::Ref<LightControl>> _lights;
};

}  // namespace quorrel
