/*
 * Compares the touches of this step with those of the last, and tells the components on both sides
 * what began, lasts or ended. Report swaps the two lists, has Gather fill the current one with a
 * single contact to a key, sorted by key, and passes the differences to Send. Send finds the
 * listeners of each side and hands them to Tell. Handlers may destroy what a contact refers to, so
 * its references are checked again once some have run.
 */
#include "engine/physics/contact_reporter.h"

#include <algorithm>

#include "engine/physics/fixture.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

/// The components on a collider's object, and on its body's, that may have a handler for the step.
std::vector<Ref<Component>> ListenersOf(const Collider& collider, ContactPhase phase, bool sensed) {
    std::vector<Ref<Component>> listeners;
    Component::AddContactListeners(collider.Owner(), phase, sensed, listeners);
    const SceneObject& bodyObject = collider.BodyObject();
    if (&bodyObject != &collider.Owner()) {
        Component::AddContactListeners(bodyObject, phase, sensed, listeners);
    }
    return listeners;
}

void Tell(std::span<const Ref<Component>> listeners, ContactPhase phase, bool sensed, const Collision& other) {
    for (const Ref<Component>& listener : listeners) {
        // An earlier handler may have destroyed or deactivated this listener, or destroyed the
        // other collider.
        if (!listener || !listener->Owner().IsActive() || !other.collider) {
            continue;
        }
        if (sensed) {
            listener->ReportTrigger(phase, *other.collider);
        } else {
            listener->ReportCollision(phase, other);
        }
    }
}

Collision Describe(Collider& other, const Vector3& point, const Vector3& normal) {
    return {&other, other.AttachedBody(), &other.BodyObject(), point, normal};
}

}  // namespace

void ContactReporter::Report(std::span<const FixturePair> touches) {
    std::swap(_previous, _current);
    Gather(touches);
    // The binary search relies on the order that Gather leaves. The key includes the trigger flag,
    // so a pair that turns from solid to sensed gives an exit of the one kind and an entry of the
    // other.
    const auto holds = [](const std::vector<Contact>& contacts, const Contact& contact) {
        return std::ranges::binary_search(contacts, contact.key, {}, &Contact::key);
    };
    for (const Contact& contact : _previous) {
        if (!holds(_current, contact)) {
            Send(contact, ContactPhase::Exit);
        }
    }
    for (const Contact& contact : _current) {
        if (!holds(_previous, contact)) {
            Send(contact, ContactPhase::Enter);
        }
        Send(contact, ContactPhase::Stay);
    }
}

void ContactReporter::Gather(std::span<const FixturePair> touches) {
    // The keys are sorted with their places, as a stable sort would, and only the first touch of each pair is kept.
    _order.clear();
    for (size_t place = 0; place < touches.size(); ++place) {
        const int first = touches[place].first->collider.InstanceId();
        const int second = touches[place].second->collider.InstanceId();
        _order.emplace_back(Key{std::min(first, second), std::max(first, second), touches[place].sensed}, place);
    }
    std::ranges::sort(_order);
    _current.clear();
    for (const auto& [key, place] : _order) {
        if (!_current.empty() && _current.back().key == key) {
            continue;
        }
        // For ids 7 and 3 with a normal of (0, 1, 0), the contact holds 3 first and the normal (0,
        // -1, 0), which still points from its second towards its first.
        FixturePair touch = touches[place];
        if (touch.first->collider.InstanceId() > touch.second->collider.InstanceId()) {
            std::swap(touch.first, touch.second);
            touch.normal = -touch.normal;
        }
        _current.push_back({key, &touch.first->collider, &touch.second->collider, touch.point, touch.normal});
    }
}

void ContactReporter::Send(const Contact& contact, ContactPhase phase) {
    if (!contact.first || !contact.second) {
        return;
    }
    Collider& first = *contact.first;
    Collider& second = *contact.second;
    const bool sensed = contact.Sensed();
    // Most contacts are between things that have no handler for them, such as people in a crowd.
    const std::vector<Ref<Component>> firstListeners = ListenersOf(first, phase, sensed);
    if (firstListeners.empty() && ListenersOf(second, phase, sensed).empty()) {
        return;
    }
    // Described before any handler runs, since one on the first side may destroy the first
    // collider. The normal is turned so that each side gets one that points towards itself.
    const Collision withFirst = Describe(first, contact.point, -contact.normal);
    Tell(firstListeners, phase, sensed, Describe(second, contact.point, contact.normal));
    if (contact.second) {
        // The listeners are gathered anew, as the handlers of the first side may have changed
        // them.
        Tell(ListenersOf(second, phase, sensed), phase, sensed, withFirst);
    }
}

}  // namespace engine
