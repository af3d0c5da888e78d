/*
 * Ties the active state of the viewer's object to this window: enabling the window activates the
 * object, and disabling it deactivates the object first and then runs the base window's handling.
 */
#include "game/weapons/view/rifle_view_window.h"

#include "engine/scene/type.h"
#include "game/weapons/view/rifle_view.h"

namespace quorrel::Menu {

const engine::Registered<RifleViewWindow> registered;

void RifleViewWindow::Describe(engine::Type<RifleViewWindow>& type) {
    type.Base<Window>();
    type.Field("rifleView", &RifleViewWindow::_rifleView).Required();
}

void RifleViewWindow::OnEnable() {
    _rifleView->Owner().SetActive(true);
}

void RifleViewWindow::OnDisable() {
    if (_rifleView) {
        _rifleView->Owner().SetActive(false);
    }
    Window::OnDisable();
}

}  // namespace quorrel::Menu
