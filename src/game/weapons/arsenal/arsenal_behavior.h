#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quorrel {

class WeaponData;

namespace Menu {
class Arsenal;
class Screen;
}  // namespace Menu

/// A component of the menus that can open the arsenal at a weapon. The injector tells it where that is.
class IGoToArsenalBehavior {
public:
    virtual ~IGoToArsenalBehavior() = default;

    virtual void OpenArsenal(WeaponData& weapon, std::vector<engine::Ref<WeaponData>> weapons) = 0;

    engine::Ref<Menu::Arsenal> ArsenalWindow;
    engine::Ref<Menu::Screen> ArsenalScreen;
};

class ArsenalBehaviorInjector : public engine::Component {
public:
    static void Describe(engine::Type<ArsenalBehaviorInjector>& type);

    /// Serves every `IGoToArsenalBehavior` below the menus' control, active or not.
    void MenuControlInit(engine::Ref<engine::SceneObject> control);

private:
    engine::Ref<Menu::Arsenal> _arsenal;
    engine::Ref<Menu::Screen> _arsenalScreen;
};

}  // namespace quorrel
