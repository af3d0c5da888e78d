/*
 * Hooks the button of its own object at creation, and at each click looks up the navigator and the
 * named screen, then shows it.
 */
#include "game/ui/windows/screen_link.h"

#include "engine/scene/type.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "widgets/controls/button.h"

namespace quorrel::Menu {

const engine::Registered<ScreenLink> registered;

void ScreenLink::Describe(engine::Type<ScreenLink>& type) {
    type.Field("screen", &ScreenLink::_screen).Required();
}

void ScreenLink::OnCreate() {
    Get<widgets::Button>()->Clicked.Add(this, &ScreenLink::Follow);
}

void ScreenLink::Follow() {
    // Looked up at the click, not kept. A link belongs in the menus, where there is a control to
    // find.
    const engine::Ref<Control> control = Control::Find();
    const engine::Ref<Screen> screen = control->FindScreen(_screen);
    if (!screen) {
        throw engine::Error("The menus have no screen \"{}\"", _screen);
    }
    control->ShowScreen(screen);
}

}  // namespace quorrel::Menu
