#pragma once

#include <functional>

namespace engine {

/// Calls `step` once a frame, before the updates and beginning with the next frame, until it returns true or throws.
/// This is how the outcome of work on other threads reaches the main thread.
void PollEachFrame(std::function<bool()> step);

/// Whether any request, look-up or exchange is still under way.
bool IsNetworkBusy();

}  // namespace engine
