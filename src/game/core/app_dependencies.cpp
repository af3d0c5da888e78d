/*
 * Sets up services for the application root and, separately, the menus control for a given screen
 * and parameter.
 */
#include "game/core/app.h"
#include "game/core/menus_navigation_info.h"
#include "game/core/menus_resolver.h"
#include "game/qa/automation.h"

namespace quorrel {

// The order matters: later services are built on earlier ones.
void App::ConfigureDependencies() {
    CreateUnique<ModulesVantor::Automation::AutomationListener>();

    // One set earlier is kept. `Exists()` does not ask for the root, as calling the accessor
    // would.
    if (!MenusNavigationInfo.Exists()) {
        MenusNavigationInfo.Set(std::make_shared<AppMenusNavigationInfo>());
    }
}

void App::ConfigureMenusDependencies(MenusScreen screen, const engine::Argument& parameter) {
    const auto resolver = ModulesVantor::DependencyInjection::MenusResolver::Find();
    resolver->SetupMenusControl(screen, parameter);
    // Comes last, so that whatever it sets off finds the menus control ready.
    OnDependenciesConfigured();
}

}  // namespace quorrel
