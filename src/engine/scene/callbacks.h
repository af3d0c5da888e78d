#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/scene/argument.h"

namespace engine {

class Object;
struct MethodInfo;
template <class T>
struct Codec;

/// An event that a file can subscribe to. The authored calls run first, then the listeners that code has added; only
/// the authored ones pass to a clone. In a file it is one call or a list of them:
///
///     "onClick": ["Popup:Dismiss", {"call": "Counter:Score.Add", "with": 5}]
///
/// Before the colon stands a reference to an object, after it a declared method, with its class where that is needed.
/// Every object also has `SetActive`, and every component `Class.SetEnabled`.
class Callbacks : public Event<> {
public:
    Callbacks() = default;
    Callbacks(const Callbacks& other) : Event(), _calls(other._calls) {}
    Callbacks& operator=(const Callbacks& other);

    /// An argument replaces the authored one in the calls that take its kind.
    void operator()(const Argument& argument = {}) const;
    bool HasListeners() const;
    /// Drops the authored calls too.
    void Clear();

private:
    friend struct Codec<Callbacks>;

    struct AuthoredCall {
        Ref<Object> target;
        const MethodInfo* method = nullptr;
        Argument value;
        Ref<Object> object;  // The argument, where the method takes an object.
    };

    std::vector<AuthoredCall> _calls;
};

}  // namespace engine
