#pragma once

#include "game/ui/windows/window.h"

namespace quorrel {
class RifleView;
}

namespace quorrel::Menu {

/// A window that switches the viewer of weapons on and off with itself.
class RifleViewWindow : public Window {
public:
    static void Describe(engine::Type<RifleViewWindow>& type);

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<RifleView> _rifleView;
};

}  // namespace quorrel::Menu
