/*
 * Keeps the listener's object across scene changes and gives debug button registration an empty
 * body, so sections offered to it are simply dropped.
 */
#include "game/qa/automation.h"

#include "engine/scene/scenes.h"
#include "engine/scene/type.h"

namespace quorrel {

const engine::Registered<ModulesVantor::Automation::AutomationListener> registered;

void ModulesVantor::Automation::AutomationListener::OnCreate() {
    engine::Scenes::Keep(Owner());
}

void Ovix::DebugMenu::RegisterDebugButton(const std::string&,
                                          const engine::OrderedMap<std::string, std::function<void()>>&, int) {}

}  // namespace quorrel
