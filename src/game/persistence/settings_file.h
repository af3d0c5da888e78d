#pragma once

namespace quorrel {

/// Writes the device's stored settings now, if anything in them has changed. A failure, such as a full disk, never
/// reaches the caller: it is logged, the changes stay pending for the next write, and the player is told once in a
/// run which file could not be written and why, as for the save. Main thread only.
bool SaveStoredSettings();

}  // namespace quorrel
