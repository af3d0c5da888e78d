#pragma once

#include "engine/scene/component.h"

namespace engine {
class Texture;
}

namespace quorrel {

/// Lifts and lowers a boat on waves that run in rings around the world's origin. Their height is the alpha of a map,
/// whose edge holds for all that lies beyond it.
class BoatBehaviour : public engine::Component {
public:
    static void Describe(engine::Type<BoatBehaviour>& type);

private:
    void OnStart() override { OnUpdate(); }
    void OnUpdate() override { Owner().SetPosition(CalculateNewPos()); }

    engine::Vector3 CalculateNewPos() const;
    float WaveHeight(const engine::Vector3& point) const;

    engine::Ref<engine::Texture> _heightMap;
    float _vehicleLength = 1;     // from the middle to the bow
    float _seaRadius = 2217.86f;  // the side of the square that the map covers
};

/// Swims a shark slowly ahead, unless one of the keys I to P steers it. Its object needs an `Animation`.
class SharkMovement : public engine::Component {
public:
    static void Describe(engine::Type<SharkMovement>& type);

private:
    void OnUpdate() override;

    /// Makes this frame's move, and names its clip.
    std::string_view Swim(float delta);

    float m_moveSpeed = 5;    // metres a second, and degrees a second of pitch
    float n_moveSpeed = 30;   // degrees a second
    float _moveSpeed = 0.5f;  // metres a second
};

/// Spins a rotor or a propeller.
class TurnHelices : public engine::Component {
public:
    static void Describe(engine::Type<TurnHelices>& type);

private:
    void OnStart() override { _angles = Owner().LocalEulerAngles(); }
    void OnUpdate() override;

    // Degrees a second.
    float _xRotation = 0;
    float _yRotation = 0;
    float _zRotation = 0;

    // Kept here because angles read back from a rotation fold over at a pitch of 90 degrees, where it would stick.
    engine::Vector3 _angles{0.0f};
};

}  // namespace quorrel
