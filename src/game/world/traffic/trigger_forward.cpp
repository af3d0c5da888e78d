/*
 * Sorts the listed objects once, in `OnStart`, into those that have an `ITriggerForward` and the
 * rest. The three contact callbacks then differ only in the handler and the message name they give
 * to `Forward`, which serves both groups. Until `OnStart` has run both groups are empty, so a
 * contact goes nowhere.
 */
#include "game/world/traffic/trigger_forward.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/type.h"

namespace quorrel {

const engine::Registered<TriggerForward> registered;

void TriggerForward::Describe(engine::Type<TriggerForward>& type) {
    type.Field("forwards", &TriggerForward::_forwards).Required();
    type.Field("enterMessage", &TriggerForward::_enterMessage);
    type.Field("stayMessage", &TriggerForward::_stayMessage);
    type.Field("exitMessage", &TriggerForward::_exitMessage);
}

void TriggerForward::OnStart() {
    for (engine::SceneObject* object : _forwards) {
        if (const engine::Ref<ITriggerForward> receiver = object ? object->Get<ITriggerForward>() : nullptr) {
            _iForwards.push_back(receiver);
        } else {
            // An empty entry of the list lands here too, and `Forward` skips it.
            _mForwards.emplace_back(object);
        }
    }
}

void TriggerForward::OnTriggerEnter(engine::Collider& other) {
    Forward(&ITriggerForward::OnForwardTriggerEnter, _enterMessage, other);
}

void TriggerForward::OnTriggerStay(engine::Collider& other) {
    Forward(&ITriggerForward::OnForwardTriggerStay, _stayMessage, other);
}

void TriggerForward::OnTriggerExit(engine::Collider& other) {
    Forward(&ITriggerForward::OnForwardTriggerExit, _exitMessage, other);
}

void TriggerForward::Forward(void (ITriggerForward::*handler)(engine::Collider&), const std::string& message,
                             engine::Collider& other) const {
    for (ITriggerForward* receiver : _iForwards) {
        if (receiver) {
            (receiver->*handler)(other);
        }
    }
    // The name alone picks the phase, by its place in `ContactNames`, so that order has to match
    // `ContactPhase`. An `_enterMessage` of "OnTriggerExit" is found at 2 and reported as that
    // phase.
    const auto contact = std::ranges::find(ContactNames, message);
    for (engine::SceneObject* receiver : _mForwards) {
        // These checks hold for messages alone: a typed receiver is called even with an empty
        // name.
        if (!receiver || !receiver->IsActive() || message.empty()) {
            continue;
        }
        if (contact == ContactNames.end()) {
            receiver->SendMessage(message, &other);
            continue;
        }
        for (engine::Component* component : receiver->GetAll()) {
            component->ReportTrigger(static_cast<engine::ContactPhase>(contact - ContactNames.begin()), other);
        }
    }
}

}  // namespace quorrel
