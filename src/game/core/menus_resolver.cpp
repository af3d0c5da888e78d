#include "game/core/menus_resolver.h"

#include "engine/scene/type.h"

namespace quorrel::ModulesVantor::DependencyInjection {

const engine::Registered<MenusResolver> registered;

void MenusResolver::Describe(engine::Type<MenusResolver>& type) {
    type.Field("menuControlInitializationEvent", &MenusResolver::_menuControlInitializationEvent);
}

void MenusResolver::SetupMenusControl(MenusScreen /*screen*/, const engine::Argument& /*parameter*/) {
    _menuControlInitializationEvent();
}

}  // namespace quorrel::ModulesVantor::DependencyInjection
