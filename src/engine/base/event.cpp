/*
 * Keeps the subscriptions of an event and calls them in the order they were added. Each change
 * builds a new list and swaps it in, while a raise holds on to the list it started with. Listeners
 * may therefore subscribe, unsubscribe or be destroyed during a raise. Entries whose owner is gone
 * are skipped, and dropped at the next subscription.
 */
#include "engine/base/event.h"

#include <algorithm>
#include <ranges>

namespace engine {

struct EventBase::Listener {
    ListenerId id;
    bool hasOwner;
    Ref<const Tracked> owner;
    MethodKey method;
    Call call;

    // An empty `owner` alone is ambiguous: either there never was one, or it has been destroyed.
    // `hasOwner` tells the two apart.
    bool IsAlive() const { return !hasOwner || owner; }
};

ListenerId EventBase::Subscribe(const Tracked* listener, MethodKey method, Call call) {
    // Shared by all events and counted from 1, so no subscription gets the value of
    // `ListenerId::None`.
    static uint64_t lastId = 0;
    const ListenerId id{++lastId};
    Listeners listeners = _listeners ? *_listeners : Listeners();
    std::erase_if(listeners, [](const auto& entry) { return !entry->IsAlive(); });
    listeners.push_back(std::make_shared<Listener>(id, listener != nullptr, listener, method, std::move(call)));
    _listeners = std::make_shared<Listeners>(std::move(listeners));
    return id;
}

void EventBase::Unsubscribe(const Tracked* listener, MethodKey method) {
    if (!_listeners) {
        return;
    }
    for (const auto& entry : *_listeners | std::views::reverse) {
        if (entry->owner == listener && entry->method == method) {
            // The return must follow at once, since the removal swaps in a new list and may free
            // the one this loop walks.
            Remove(entry->id);
            return;
        }
    }
}

void EventBase::Remove(ListenerId id) {
    RemoveIf([id](const Listener& entry) { return entry.id == id; });
}

void EventBase::RemoveAll(const Tracked* listener) {
    // Without the test of `hasOwner`, a null `listener` would also match the functions that have
    // no owner.
    RemoveIf([listener](const Listener& entry) { return entry.hasOwner && entry.owner == listener; });
}

void EventBase::RemoveIf(const std::function<bool(const Listener&)>& matches) {
    if (_listeners) {
        Listeners listeners = *_listeners;
        std::erase_if(listeners, [&](const auto& entry) { return matches(*entry); });
        _listeners = std::make_shared<Listeners>(std::move(listeners));
    }
}

bool EventBase::HasListeners() const {
    return _listeners && std::ranges::any_of(*_listeners, &Listener::IsAlive);
}

void EventBase::Raise(void* arguments) const {
    const std::shared_ptr<const Listeners> snapshot = _listeners;
    if (!snapshot) {
        return;
    }
    for (const auto& entry : *snapshot) {
        // Checked just before each call, because an earlier listener may have destroyed this one's
        // owner.
        if (entry->IsAlive()) {
            entry->call(arguments);
        }
    }
}

}  // namespace engine
