#pragma once

#include "game/ui/windows/control.h"

namespace quorrel::Menu::Mods {

/// Holds the menu control's back guard for a mod popup while it is open, and gives back the one it replaced. Holding
/// twice keeps the first; letting go of what is not held does nothing.
class BackBlock {
public:
    void Hold(Control::Guard guard);
    void Release();
    bool IsHeld() const { return _held; }

private:
    bool _held = false;
    Control::Guard _previous;
};

}  // namespace quorrel::Menu::Mods
