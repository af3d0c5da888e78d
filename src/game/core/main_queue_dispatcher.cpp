/*
 * Collects actions in a queue that a lock guards, and runs them from the component's update.
 * Creating the component opens the queue, and destroying it closes the queue once no valid
 * instance remains, so whatever is dispatched outside that span is dropped.
 */
#include "game/core/main_queue_dispatcher.h"

#include <mutex>
#include <thread>

#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/core/utils/waits.h"

namespace quorrel::Ovix::Core {
namespace {

const engine::Registered<MainQueueDispatcher> registered;
const engine::AfterFirstScene initialize(&MainQueueDispatcher::Initialize, -100);

// Other threads may not touch the component, so the queue lies beside it.
const std::thread::id mainThread = std::this_thread::get_id();
std::mutex queueLock;
std::vector<MainQueueDispatcher::Action> queue;
bool queueOpen = false;

}  // namespace

void MainQueueDispatcher::Initialize() {
    Create();
}

void MainQueueDispatcher::Dispatch(Action action) {
    // Only the main thread may create the component; an action from another thread relies on the
    // queue being open already.
    if (std::this_thread::get_id() == mainThread) {
        Create();
    }
    const std::scoped_lock lock(queueLock);
    if (queueOpen) {
        queue.push_back(std::move(action));
    }
}

void MainQueueDispatcher::DispatchAfter(float delay, Action action) {
    if (const engine::Ref<MainQueueDispatcher> dispatcher = Instance()) {
        dispatcher->Start(VantorUtils::WaitAndExecuteAction(delay, std::move(action)));
    }
}

void MainQueueDispatcher::OnCreate() {
    Managed::OnCreate();
    SetInstance(this);
    const std::scoped_lock lock(queueLock);
    queueOpen = true;
}

void MainQueueDispatcher::OnUpdate() {
    {
        const std::scoped_lock lock(queueLock);
        // The swap keeps the lock short. Actions run without it, so they may call `Dispatch`
        // themselves; what they add lands in the emptied queue and waits for the next update.
        _actionsCopy.swap(queue);
    }
    for (const Action& action : _actionsCopy) {
        // Caught for each action, so that one failure doesn't cost the rest of the batch.
        try {
            action();
        } catch (const std::exception& error) {
            engine::Log::Error("Exception ocurred on dispatcher list: {}", error.what());
        }
    }
    _actionsCopy.clear();
}

void MainQueueDispatcher::OnDestroy() {
    Managed::OnDestroy();
    // Declared outside the locked block, so the dropped actions are destroyed after the lock is
    // released and their captures may run code that dispatches.
    std::vector<Action> dropped;
    if (!IsValid()) {
        const std::scoped_lock lock(queueLock);
        queueOpen = false;
        dropped.swap(queue);
    }
}

}  // namespace quorrel::Ovix::Core
