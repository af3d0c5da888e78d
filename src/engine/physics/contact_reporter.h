#pragma once

#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/fixture_pair.h"

namespace engine {

/// Turns the touches of each step into the components' contact steps, in order of the colliders' age: all exits, then
/// for each pair its entry, if it is new, and its stay. Handlers may change or destroy anything.
class ContactReporter {
public:
    void Report(std::span<const FixturePair> touches);

private:
    /// The instance ids of the two, the lower first, and whether one is a trigger.
    using Key = std::tuple<int, int, bool>;

    struct Contact {
        Key key;
        Ref<Collider> first;
        Ref<Collider> second;
        Vector3 point{0.0f};
        Vector3 normal{0.0f};

        bool Sensed() const { return std::get<bool>(key); }
    };

    void Gather(std::span<const FixturePair> touches);
    static void Send(const Contact& contact, ContactPhase phase);

    std::vector<Contact> _previous;
    std::vector<Contact> _current;
    std::vector<std::pair<Key, size_t>> _order;  // a touch's key and its place among the touches
};

}  // namespace engine
