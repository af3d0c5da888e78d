/*
 * Shifts its owner sideways at every update, in proportion to the camera's x angle.
 */
#include "game/shooter/aiming/character_movement.h"

#include "engine/scene/type.h"
#include "game/shooter/camera_movement.h"

namespace quorrel::Player {
namespace {

const engine::Registered<CharacterMovement> registered;

}  // namespace

void CharacterMovement::Describe(engine::Type<CharacterMovement>& type) {
    type.Field("movementAmplitude", &CharacterMovement::_movementAmplitude);
    type.Field("cameraMovement", &CharacterMovement::_cameraMovement).Required();
    type.Method("Reset", &CharacterMovement::Reset);
}

void CharacterMovement::OnUpdate() {
    // The position is worked out from _startPosition each time, so shifts do not add up. An angle
    // of 30 with an amplitude of 0.01 gives 0.3 along the camera's right.
    const float lean = _cameraMovement->Angle().x * _movementAmplitude;
    Owner().SetPosition(_startPosition + _cameraMovement->Owner().Right() * lean);
}

}  // namespace quorrel::Player
