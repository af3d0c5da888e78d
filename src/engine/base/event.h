#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

/// Names one subscription, so that a function can be removed again.
enum class ListenerId : uint64_t { None };

/// The part of `Event` that does not depend on the arguments.
class EventBase {
public:
    void Remove(ListenerId id);
    /// Removes every subscription of `listener`.
    void RemoveAll(const Tracked* listener);
    void Clear() { _listeners.reset(); }
    bool HasListeners() const;

protected:
    using MethodKey = std::array<uintptr_t, 2>;
    using Call = std::function<void(void* arguments)>;

    ListenerId Subscribe(const Tracked* listener, MethodKey method, Call call);
    void Unsubscribe(const Tracked* listener, MethodKey method);
    void Raise(void* arguments) const;

private:
    struct Listener;
    using Listeners = std::vector<std::shared_ptr<const Listener>>;

    void RemoveIf(const std::function<bool(const Listener&)>& matches);

    /// Never changed in place, so that a raise under way keeps its snapshot.
    std::shared_ptr<const Listeners> _listeners;
};

/// A list of listeners, called in order and at once: `Died.Add(this, &Hud::OnDied)`, then `Died(person)`.
/// A raise calls those that listened when it began, except any destroyed since. Duplicates are kept.
/// What a listener throws reaches whoever raised the event.
template <class... Arguments>
class Event : public EventBase {
public:
    template <std::derived_from<Tracked> Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    ListenerId Add(Owner* listener, Method method) {
        return Subscribe(listener, std::bit_cast<MethodKey>(method), [listener, method](void* packed) {
            std::apply([&](auto&... arguments) { (listener->*method)(arguments...); }, *static_cast<Packed*>(packed));
        });
    }

    /// Calls `function` for as long as `listener` lives.
    template <std::invocable<Arguments&...> Function>
    ListenerId Add(const Tracked* listener, Function function) {
        return Subscribe(listener, {}, [function = std::move(function)](void* packed) mutable {
            std::apply(function, *static_cast<Packed*>(packed));
        });
    }

    /// Calls `function` until it is removed.
    template <std::invocable<Arguments&...> Function>
    ListenerId Add(Function function) {
        return Add(static_cast<const Tracked*>(nullptr), std::move(function));
    }

    /// Removes the latest subscription of that object and method, if there is one.
    template <class Method>
    void Remove(const Tracked* listener, Method method) {
        Unsubscribe(listener, std::bit_cast<MethodKey>(method));
    }
    using EventBase::Remove;

    void operator()(Arguments... arguments) const {
        Packed packed(arguments...);
        Raise(&packed);
    }

private:
    using Packed = std::tuple<Arguments&...>;
};

}  // namespace engine
