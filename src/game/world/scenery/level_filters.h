#pragma once

#include <string>
#include <vector>

#include "game/world/scenery/daytime.h"

namespace engine {
class Renderer;
}

namespace quorrel {

/// Keeps its object at some times of day; or, with `scopeCamOnly`, draws it only while the player is zoomed in.
class FilterByGameState : public DaytimeFollower {
public:
    static void Describe(engine::Type<FilterByGameState>& type);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void Follow(std::optional<DayTime> time) override;

    bool _scopeCamOnly = false;
    std::vector<DayTime> _dayTime;
    bool _oldUsingScope = true;
    std::vector<engine::Ref<engine::Renderer>> _renderers;
};

/// Hides its object in the levels whose scene's name contains one of these.
class FilterByLevel : public engine::Component {
public:
    static void Describe(engine::Type<FilterByLevel>& type);

private:
    void OnCreate() override;

    std::vector<std::string> _levelNames;
};

/// Now and then, by chance, makes the renderers at and below its object flicker. Each flicker puts off those of all
/// other lights. None flickers in a level with "LightsOut" in its scene's name.
class BlinkingLights : public engine::Component {
public:
    static void Describe(engine::Type<BlinkingLights>& type);

private:
    void OnStart() override;
    void IncreaseNextBlink();
    engine::Routine Blink();
    engine::Routine SingleBlink();

    float _chanceToBlink = 0.2f;
    float _timeToBlink = 30.0f;  // seconds
    double _nextBlink = 0.0;     // game time
    std::vector<engine::Ref<engine::Renderer>> _renderers;
};

/// Attaches its object to another on creation, but only where reloads are shown in full.
class ConstraintTo : public engine::Component {
public:
    static void Describe(engine::Type<ConstraintTo>& type);

private:
    void OnCreate() override;

    engine::Ref<engine::SceneObject> _target;
    engine::Vector3 _deltaPosition{0.0f};
    engine::Vector3 _deltaRotation{0.0f};
};

}  // namespace quorrel
