#pragma once

#include <functional>

namespace engine {

/// Calls `step` once a frame, before the updates and beginning with the next frame, until it returns true or throws.
/// This is how the outcome of work on other threads reaches the main thread.
void PollEachFrame(std::function<bool()> step);

/// Like `PollEachFrame`, for an answer that the game awaits from a peer against a deadline on its own clock: `answered`
/// returns true once the answer has come or the wait is over. The peer answers in real time, so a clock that does not
/// keep to it, as a test's stepped one, must while any is awaited (`IsAnswerAwaited`), or the deadline means less.
void AwaitEachFrame(std::function<bool()> answered);

/// Whether any request, look-up, exchange or awaited answer is still under way.
bool IsNetworkBusy();

/// Whether an answer given to `AwaitEachFrame` is still awaited.
bool IsAnswerAwaited();

}  // namespace engine
