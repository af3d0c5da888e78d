/*
 * Borrows the control's one guard slot: Hold keeps the guard it finds in _previous and Release
 * moves it back, so overlapping holders must let go in reverse order.
 */
#include "game/gear/mods/ui/back_block.h"

namespace quorrel::Menu::Mods {

void BackBlock::Hold(Control::Guard guard) {
    const engine::Ref<Control> control = Control::Find();
    if (!control || _held) {
        return;
    }
    _previous = control->CanGoBackOverride();
    control->SetCanGoBackOverride(std::move(guard));
    _held = true;
}

void BackBlock::Release() {
    if (!_held) {
        return;
    }
    _held = false;
    if (const engine::Ref<Control> control = Control::Find()) {
        control->SetCanGoBackOverride(std::move(_previous));
    }
    _previous = nullptr;
}

}  // namespace quorrel::Menu::Mods
