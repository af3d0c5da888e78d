#pragma once

#include <cstdint>

namespace engine {

class DateTime;

/// The time of the running frame, from the clock that the runtime was given. All in seconds.
namespace Time {

constexpr float PhysicsStepSeconds = 0.02f;
/// A longer frame counts as this long, so that a hitch does not throw the simulation forward.
constexpr float MaxFrameSeconds = 1.0f / 3.0f;

/// The frame's length in game time; inside a physics step, the step's.
float Delta();
/// The frame's length whatever the time scale.
float RealDelta();
/// Game time since the start, as of this frame.
double Game();
/// Game time since the last scene load that was not additive.
double SinceSceneLoad();
/// Real time since the start, as of this frame. It counts on in the background.
double Real();
int64_t FrameCount();

float Scale();
/// Takes effect with the next frame. A negative scale counts as 0.
void SetScale(float scale);

DateTime UtcNow();
DateTime LocalNow();

}  // namespace Time
}  // namespace engine
