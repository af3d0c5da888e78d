#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace quorrel::Chat {

/// An event that a network thread raises. Listeners are keyed by their owner, which removes them before it goes; a
/// raise calls a snapshot of them outside the lock, so a listener must hold, by a shared pointer, all it touches.
template <class... Arguments>
class ThreadEvent {
public:
    using Listener = std::function<void(Arguments...)>;

    void Add(const void* owner, Listener listener) {
        const std::scoped_lock held(_lock);
        _listeners.emplace_back(owner, std::move(listener));
    }

    void Remove(const void* owner) {
        const std::scoped_lock held(_lock);
        std::erase_if(_listeners, [owner](const auto& entry) { return entry.first == owner; });
    }

    void Raise(Arguments... arguments) const {
        std::vector<std::pair<const void*, Listener>> snapshot;
        {
            const std::scoped_lock held(_lock);
            snapshot = _listeners;
        }
        for (const auto& [owner, listener] : snapshot) {
            listener(arguments...);
        }
    }

private:
    mutable std::mutex _lock;
    std::vector<std::pair<const void*, Listener>> _listeners;
};

}  // namespace quorrel::Chat
