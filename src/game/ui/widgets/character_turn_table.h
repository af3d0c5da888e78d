#pragma once

#include "game/weapons/view/turn_table.h"

namespace quorrel {

/// A stand for a character. It does not turn by itself: once a spin has slowed down, it swings back to where it began.
class CharacterTurnTable : public TurnTable {
public:
    static void Describe(engine::Type<CharacterTurnTable>& type);

private:
    float RestingSpeed() const override { return _snapSpeedThreshold; }
    void Rest() override;
    engine::Routine SnapBack();

    float _snapTime = 0.0f;            // seconds
    float _snapSpeedThreshold = 0.0f;  // degrees a second
    engine::RoutineHandle _snap;
};

}  // namespace quorrel
