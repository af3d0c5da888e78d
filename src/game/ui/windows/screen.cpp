/*
 * Registers the screen type with the engine and names the fields for its windows and for the
 * callbacks that its showing triggers.
 */
#include "game/ui/windows/screen.h"

#include "engine/scene/type.h"
#include "game/ui/windows/window.h"

namespace quorrel::Menu {

const engine::Registered<Screen> registered;

void Screen::Describe(engine::Type<Screen>& type) {
    type.Field("windows", &Screen::_windows);
    type.Field("OnWillShow", &Screen::OnWillShow);
    type.Field("EnableOnShow", &Screen::EnableOnShow);
    type.Field("DisableOnShow", &Screen::DisableOnShow);
}

}  // namespace quorrel::Menu
