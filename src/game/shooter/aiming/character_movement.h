#pragma once

#include "engine/scene/component.h"

namespace quorrel::Player {

class CameraMovement;

/// Leans the camera's rig to the side that the player turns to.
class CharacterMovement : public engine::Component {
public:
    static void Describe(engine::Type<CharacterMovement>& type);

    /// Takes the present position as the one to lean from. Call it after moving the player.
    void Reset() { _startPosition = Owner().Position(); }

private:
    void OnStart() override { Reset(); }
    void OnUpdate() override;

    float _movementAmplitude = 0;  // metres a degree
    engine::Ref<CameraMovement> _cameraMovement;
    engine::Vector3 _startPosition{0.0f};
};

}  // namespace quorrel::Player
