#include "game/pvp/match/arena_player.h"

#include <cmath>

namespace quorrel {

namespace {

/// The signed shortest way from `from` to `to`, in degrees.
float DeltaAngle(float from, float to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    return delta;
}

}  // namespace

float AimValueOf(const engine::Quaternion& rotation) {
    const float pitch = engine::ToEuler(rotation).x;
    return DeltaAngle(std::fmod(pitch, 360.0f) - 360.0f, 0.0f);
}

engine::Quaternion YawOf(const engine::Quaternion& rotation) {
    return engine::FromEuler(0.0f, engine::ToEuler(rotation).y, 0.0f);
}

}  // namespace quorrel
