#pragma once

/// A pause layered over the engine's time scale, so that slow motion and the pause screen need not know of each other.
namespace quorrel::GameTime {

/// The scale last asked for, which is 1 at first. The engine runs at it whenever the game is not paused.
float TimeScale();
void SetTimeScale(float scale);

/// Pauses do not nest: one `Resume` ends them all.
void Pause();
void Resume();
bool Paused();

}  // namespace quorrel::GameTime
