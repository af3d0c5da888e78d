/*
 * Turns the clock's ticks into the times of a frame, which the `Time` functions read from the
 * current runtime.
 */
#include "engine/scene/time.h"

#include "engine/scene/clock.h"
#include "engine/scene/runtime.h"
#include "engine/scene/runtime_state.h"

namespace engine {
namespace {

/// What a frame counts as when no frame came just before it.
constexpr double NominalFrameSeconds = 1.0 / 60;

FrameTime& Now() {
    return RuntimeState::Get().time;
}

}  // namespace

void FrameTime::Advance(double tick) {
    const double elapsed = lastTick ? tick - *lastTick : NominalFrameSeconds;
    // Only game time is capped: 0.5 seconds at scale 2 give a real delta of 0.5 and a game delta
    // of 0.667.
    const double scaled = std::min<double>(elapsed, Time::MaxFrameSeconds) * scale;
    lastTick = tick;
    firstTick = firstTick.value_or(tick - elapsed);

    ++frame;
    realDelta = static_cast<float>(elapsed);
    // Taken from the ticks, not summed, so it includes a gap that `realDelta` counts as one
    // nominal frame.
    real = tick - *firstTick;
    delta = static_cast<float>(scaled);
    game += scaled;
    unsimulated += scaled;
}

namespace Time {

float Delta() {
    return Now().delta;
}

float RealDelta() {
    return Now().realDelta;
}

double Game() {
    return Now().game;
}

double SinceSceneLoad() {
    return Now().game - Now().sceneLoaded;
}

double Real() {
    return Now().real;
}

int64_t FrameCount() {
    return Now().frame;
}

float Scale() {
    return Now().scale;
}

void SetScale(float scale) {
    // The comparison also turns NaN into 0.
    Now().scale = scale > 0 ? scale : 0;
}

DateTime UtcNow() {
    return Runtime::Current().Options().clock->UtcNow();
}

DateTime LocalNow() {
    return UtcNow().ToLocalTime();
}

}  // namespace Time
}  // namespace engine
