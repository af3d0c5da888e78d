#pragma once

#include <vector>

#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"

namespace quorrel::Menu {

class Window;

/// The windows that are shown together as one screen of the menus. It is known by its object's name, and that object
/// is never switched on or off.
class Screen : public engine::Component {
public:
    static void Describe(engine::Type<Screen>& type);

    /// These three run before the windows are shown; the last two with true and with false.
    engine::Callbacks OnWillShow;
    engine::Callbacks EnableOnShow;
    engine::Callbacks DisableOnShow;

    const std::vector<engine::Ref<Window>>& Windows() const { return _windows; }

private:
    std::vector<engine::Ref<Window>> _windows;
};

}  // namespace quorrel::Menu
