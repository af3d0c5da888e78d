#pragma once

#include "game/ui/dialogs/dialogs.h"

namespace quorrel {

/// The remote configuration's section "ForceUpdate".
struct ForceUpdate {
    static void Describe(engine::Type<ForceUpdate>& type);

    static ForceUpdate GetConfig();

    /// The menus ask for an update when they are entered.
    bool updateEnabled = false;
    /// The arena refuses to start a match.
    bool forceArenaUpdate = false;
};

namespace Menu {

/// A message whose button leads to the game's page in the app store.
class ForceUpdatePopup : public DialogPopup {
public:
    static void Describe(engine::Type<ForceUpdatePopup>& type);

    void ShowUpdate();
};

}  // namespace Menu
}  // namespace quorrel
