#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "game/core/tasks/task.h"

namespace quorrel {

namespace NetworkUtils {

enum class ClientConnectOptions { Linear = 0, Exponential = 1 };

/// Makes one attempt, and sooner or later completes the task with whether it succeeded.
using ConnectAction = std::function<void(const std::shared_ptr<Framework::ActionTaskOf<bool>>&)>;

/// Attempts until one succeeds or `maxRetries` further ones have failed, waiting a randomised delay of game time
/// between them. `baseDelay` counts as at least 2 seconds. An attempt that faults ends it with that error.
engine::Routine TryConnectTask(float baseDelay, int maxRetries, ClientConnectOptions retriesOptions,
                               ConnectAction connectAction, std::function<void()> onGiveUp = {});

/// Runs that loop as a task on `owner` and waits for it. Stopping this routine ends the loop too.
engine::Routine TryConnectWithRetries(engine::Ref<engine::Component> owner, float baseDelay, int maxRetries,
                                      ClientConnectOptions retriesOptions, ConnectAction connectAction,
                                      std::function<void()> onGiveUp = {});

}  // namespace NetworkUtils

/// The client that interface tests replace with a mock. The real one has no server.
class NetworkClient {
public:
    virtual ~NetworkClient() = default;

    /// Throws "Server unavailable".
    virtual std::string SendServerRequest(const std::string& request);
};

}  // namespace quorrel
