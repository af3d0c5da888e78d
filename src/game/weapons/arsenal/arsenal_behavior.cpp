/*
 * Gives the menu components that can open the arsenal their references to its window and screen,
 * so that they need not be wired one by one.
 */
#include "game/weapons/arsenal/arsenal_behavior.h"

#include "engine/scene/type.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/arsenal/arsenal.h"

namespace quorrel {

const engine::Registered<ArsenalBehaviorInjector> registered;

void ArsenalBehaviorInjector::Describe(engine::Type<ArsenalBehaviorInjector>& type) {
    type.Field("arsenal", &ArsenalBehaviorInjector::_arsenal).Required();
    type.Field("arsenalScreen", &ArsenalBehaviorInjector::_arsenalScreen).Required();
    type.Method("MenuControlInit", &ArsenalBehaviorInjector::MenuControlInit);
}

void ArsenalBehaviorInjector::MenuControlInit(engine::Ref<engine::SceneObject> control) {
    engine::Log::Info("[ArsenalBehaviorInjector]MenuControlInit:");
    // Inactive ones are included because a menu that is closed now may open later. An opener added
    // after this call is not reached by it.
    for (IGoToArsenalBehavior* opener : control->GetAllInChildren<IGoToArsenalBehavior>(engine::Inactive::Include)) {
        opener->ArsenalWindow = _arsenal;
        opener->ArsenalScreen = _arsenalScreen;
    }
}

}  // namespace quorrel
