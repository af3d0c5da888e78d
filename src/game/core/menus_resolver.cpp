/*
 * Hands services and the startup screen to the menu objects listed in its described fields. The
 * callers supply the services; this component only passes their addresses on to each enabler.
 */
#include "game/core/menus_resolver.h"

#include "engine/scene/type.h"
#include "game/ar/ar_entry.h"
#include "game/services/config/apple_test.h"
#include "game/ui/windows/control.h"

namespace quorrel::ModulesVantor::DependencyInjection {

const engine::Registered<MenusResolver> registered;

void MenusResolver::Describe(engine::Type<MenusResolver>& type) {
    type.Field("appleTestEnablers", &MenusResolver::_appleTestEnablers);
    type.Field("arObjectEnablers", &MenusResolver::_arObjectEnablers);
    type.Field("menusControl", &MenusResolver::_menusControl).Required();
    type.Field("menuControlInitializationEvent", &MenusResolver::_menuControlInitializationEvent);
}

void MenusResolver::SetAppleTest(AppleTest& appleTest) const {
    // Each enabler gets the address of the caller's object, not a copy, and an empty list makes
    // the call do nothing.
    for (AppleTestEnabler* enabler : _appleTestEnablers) {
        enabler->SetAppleTest(&appleTest);
    }
}

void MenusResolver::SetArInteractor(const ARInteractor& interactor) const {
    for (ARObjectEnabler* enabler : _arObjectEnablers) {
        enabler->SetArInteractor(&interactor);
    }
}

void MenusResolver::SetupMenusControl(MenusScreen screen, const engine::Argument& parameter) {
    // The screen and its parameter are both set before the event is raised, so its listeners find
    // the control fully prepared.
    _menusControl->SetStartupScreen(screen);
    _menusControl->SetStartupScreenParameter(parameter);
    _menuControlInitializationEvent(&_menusControl->Owner());
}

}  // namespace quorrel::ModulesVantor::DependencyInjection
