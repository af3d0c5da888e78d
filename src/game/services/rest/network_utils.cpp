/*
 * Repeats a connection attempt with randomised pauses until it succeeds, fails with an exception
 * or runs out of retries. TryConnectWithRetries runs that loop as a task of the owner and disposes
 * of it at the end.
 */
#include "game/services/rest/network_utils.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "game/core/tasks/routine_task.h"
#include "game/core/tasks/task_updater.h"

namespace quorrel {
namespace NetworkUtils {
namespace {

constexpr float MinBaseDelaySeconds = 2;

// With a base of 2, Linear waits 1.6 to 2.4 seconds each time. Otherwise the randomised base is
// raised to the retry's number: the third wait lasts 8 to 27 seconds. The minimum base of 2 makes
// sure that the powers grow.
float RetryDelay(float baseDelay, int retries, ClientConnectOptions options) {
    if (options == ClientConnectOptions::Linear) {
        return baseDelay * engine::Random::Range(0.8f, 1.2f);
    }
    return std::pow(baseDelay * engine::Random::Range(1.0f, 1.5f), static_cast<float>(retries));
}

}  // namespace

engine::Routine TryConnectTask(float baseDelay, int maxRetries, ClientConnectOptions retriesOptions,
                               ConnectAction connectAction, std::function<void()> onGiveUp) {
    int retries = 0;
    while (true) {
        // A new task for each attempt. The action must complete it, or the loop waits on.
        const auto attempt = std::make_shared<Framework::ActionTaskOf<bool>>();
        connectAction(attempt);
        co_await *attempt;
        // An exception ends the loop at once, without further retries and without onGiveUp.
        if (const std::exception_ptr fault = attempt->Exception()) {
            std::rethrow_exception(fault);
        }
        if (attempt->Result()) {
            engine::Log::Info("Connection succesfull with {} retries", retries);
            co_return;
        }
        // The first attempt is not a retry: a maximum of 3 allows four attempts, and 0 allows one.
        if (retries >= maxRetries) {
            break;
        }
        co_await engine::Seconds(RetryDelay(std::max(baseDelay, MinBaseDelaySeconds), ++retries, retriesOptions));
    }
    engine::Log::Warning("Connect gave up with {} retries", retries);
    if (onGiveUp) {
        onGiveUp();
    }
}

engine::Routine TryConnectWithRetries(engine::Ref<engine::Component> owner, float baseDelay, int maxRetries,
                                      ClientConnectOptions retriesOptions, ConnectAction connectAction,
                                      std::function<void()> onGiveUp) {
    const auto task = Framework::RoutineTasksExtensions::StartTask(
        *owner, TryConnectTask(baseDelay, maxRetries, retriesOptions, std::move(connectAction), std::move(onGiveUp)));
    // Also runs when the awaited task throws. The guard is there because an exception must not
    // leave a destructor.
    const engine::Finally dispose([&task] { engine::Log::Guard([&task] { task->Dispose(); }); });
    co_await *task;
}

}  // namespace NetworkUtils

std::string NetworkClient::SendServerRequest(const std::string&) {
    throw engine::Error("Server unavailable");
}

}  // namespace quorrel
