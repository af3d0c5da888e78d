/*
 * Swings a stand back to its starting angle by a routine that Rest starts and that gives way as
 * soon as the stand has focus.
 */
#include "game/ui/widgets/character_turn_table.h"

#include "engine/scene/type.h"

namespace quorrel {

const engine::Registered<CharacterTurnTable> registered;

void CharacterTurnTable::Describe(engine::Type<CharacterTurnTable>& type) {
    type.Base<TurnTable>();
    type.Field("snapTime", &CharacterTurnTable::_snapTime);
    type.Field("snapSpeedThreshold", &CharacterTurnTable::_snapSpeedThreshold);
}

void CharacterTurnTable::Rest() {
    constexpr float Tolerance = 0.0001f;  // degrees
    // A swing under way is not started over, and the tolerance keeps a rounding error from
    // starting one.
    if (!_snap.IsRunning() && std::abs(engine::DeltaAngle(CurrentAngle(), StartingAngle())) > Tolerance) {
        _snap = Start(SnapBack());
    }
}

engine::Routine CharacterTurnTable::SnapBack() {
    StopTurning();
    const engine::Quaternion from = Owner().Rotation();
    const engine::Quaternion to = engine::FromEuler(0, StartingAngle(), 0);
    // With a snap time of 0 the loop is skipped, and with it the division.
    for (float elapsed = 0.0f; elapsed < _snapTime; elapsed += engine::Time::Delta()) {
        Owner().SetRotation(engine::Slerp(from, to, elapsed / _snapTime));
        co_await engine::NextFrame();
        if (HasFocus()) {
            co_return;
        }
    }
    // The loop ends before its fraction reaches 1, so this covers the last bit.
    ResetRotation();
}

}  // namespace quorrel
