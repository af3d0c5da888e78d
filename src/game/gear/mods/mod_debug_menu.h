#pragma once

namespace quorrel::Game::Mods {

/// What the developer menu's mods section asks of the mod screens. Main thread only.
struct ModDebugMenu {
    /// Set before the menu changes the owned mods, so that an open mod store shows the change at once; the mod
    /// manager clears it at the next change of the owned mods.
    static inline bool MustUpdateModStore = false;
};

}  // namespace quorrel::Game::Mods
