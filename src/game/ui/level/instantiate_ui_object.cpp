/*
 * Registers the component and describes its fields, then links an event to a piece of interface.
 * OnCreate listens for events, and the first one that passes the checks leads to Instantiate,
 * which can also be called by name without using up that single firing.
 */
#include "game/ui/level/instantiate_ui_object.h"

#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/ui/widgets/screen_adaptation.h"
#include "widgets/root.h"
#include "widgets/widget.h"

namespace quorrel {

const engine::Registered<InstantiateUIObject> registered;

void InstantiateUIObject::Describe(engine::Type<InstantiateUIObject>& type) {
    type.Field("triggerEvent", &InstantiateUIObject::_triggerEvent);
    type.Field("template", &InstantiateUIObject::_template).Required();
    type.Method("Instantiate", &InstantiateUIObject::Instantiate);
}

void InstantiateUIObject::OnCreate() {
    EventManager::Listen(this, [this](const EventManager::Event& event) {
        if (!_fired && Enabled() && Owner().IsActive() && _triggerEvent.VerifyTo(event)) {
            // Set before the copy is made, so an event thrown meanwhile cannot add a second one.
            // It stays set even if no root is found.
            _fired = true;
            Instantiate();
        }
    });
}

void InstantiateUIObject::Instantiate() {
    const engine::Ref<widgets::Root> root = FindInterfaceRoot();
    if (!root) {
        engine::Log::Warning("{}: no interface to add {} to", Owner().Path(), _template->Name());
        return;
    }
    widgets::AddChild(root->Owner(), *_template);
}

}  // namespace quorrel
