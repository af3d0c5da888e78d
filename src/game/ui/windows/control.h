#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/app_state.h"

namespace quorrel {
class WeaponData;
}

namespace quorrel::Menu {

class Arsenal;
class PopupWindow;
class QuitConfirm;
class Screen;
class Upgrades;
class Window;
class WindowManager;

/// The one navigator of the menus scene: every change of screen goes through it. It keeps the stack of screens to
/// return to, answers the back key, and opens the screen that was asked for when the menus were loaded
/// ("control_start.cpp").
class Control : public engine::Component {
public:
    using Screens = std::vector<engine::Ref<Screen>>;
    using Guard = std::function<bool()>;

    static void Describe(engine::Type<Control>& type);

    /// The one of the open scenes; none outside the menus.
    static engine::Ref<Control> Find();

    /// After each navigation, with the screen that now shows.
    engine::Event<Screen&> ScreenChanged;

    /// Going to a screen that is on the stack returns to it. The hub empties the stack. None does nothing.
    void ShowScreen(engine::Ref<Screen> screen);
    /// The same, in the current screen's place: the back action never returns to the screen it replaces, as a row of
    /// tabs wants.
    void SwitchScreen(engine::Ref<Screen> screen);
    /// A child of "Screens"; any other name does nothing.
    void ShowScreenByName(const std::string& name);
    engine::Ref<Screen> FindScreen(const std::string& name) const;
    void GoBack();
    /// What the back key does.
    void BackAction();
    /// Takes it off the stack. None if there is none.
    engine::Ref<Screen> GetPreviousScreen();
    /// Goes back until the current screen is none of these.
    void ClosePlayerProfile(const Screens& screens);
    /// Returns to the map or the hub, whichever the arsenal was entered from.
    void GoBackToLastScreenFromEquip(bool fromTutorial);

    /// None while the initial screen shows.
    engine::Ref<Screen> CurrentScreen() const { return _currentScreen; }
    /// The stack from its top, and then the current screen.
    Screens AllOpenScreens() const;
    bool IsScreenOnStack(const Screen* screen) const;
    bool IsWindowOnStack(const Window* window) const;

    engine::Ref<Menu::WindowManager> Popups() const { return _popupsWindowManager; }
    engine::Ref<Menu::WindowManager> WindowManager() const { return _windowManager; }

    /// While a drop-down list is open, the back key does not ask to exit.
    bool IsDropDownActive() const { return _isDropDownActive; }
    void SetIsDropDownActive(bool active) { _isDropDownActive = active; }
    /// Asked before going back, if set. The override comes first.
    const Guard& CanGoBack() const { return _canGoBackOverride ? _canGoBackOverride : _canGoBack; }
    void SetCanGoBack(Guard guard) { _canGoBack = std::move(guard); }
    const Guard& CanGoBackOverride() const { return _canGoBackOverride; }
    void SetCanGoBackOverride(Guard guard) { _canGoBackOverride = std::move(guard); }

    /// Where the menus open. They must be set before the control starts.
    MenusScreen StartupScreen() const { return _startupScreen; }
    void SetStartupScreen(MenusScreen screen) { _startupScreen = screen; }
    const engine::Argument& StartupScreenParameter() const { return _startupScreenParameter; }
    void SetStartupScreenParameter(engine::Argument parameter) { _startupScreenParameter = std::move(parameter); }
    /// The weapon at which the arsenal opens, if it is the start screen.
    const engine::Ref<WeaponData>& OverrideArsenalOffer() const { return _overrideArsenalOffer; }
    void SetOverrideArsenalOffer(const engine::Ref<WeaponData>& weapon) { _overrideArsenalOffer = weapon; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void Show(engine::Ref<Screen> screen, bool returnToCurrent);

    bool MayGoBack() const;
    void ShowCurrent();
    void AskToExit();
    void SetAnalyticsCurrentScreen() const;

    engine::Routine RunStart();
    engine::Routine OpenStartupScreen();
    /// With a frame before and after, in which other windows get ready.
    engine::Routine OpenHubSlowly();
    /// The weapon that the arsenal opens on: one asked for, else one that an offer holds.
    void ChooseArsenalWeapon();
    void ReopenScreenAfterLevel();

    engine::Ref<Screen> _initialScreen;
    engine::Ref<Screen> _hubScreen;
    engine::Ref<Screen> _mapScreen;
    engine::Ref<Screen> _gearScreen;
    engine::Ref<Screen> _upgradesScreen;
    engine::Ref<Screen> _arsenalScreen;
    engine::Ref<Screen> _arsenalCategoriesScreen;
    engine::Ref<Screen> _packsStoreScreen;
    engine::Ref<Arsenal> _arsenal;
    engine::Ref<Upgrades> _upgrades;
    /// The back key goes back only while this is active.
    engine::Ref<engine::SceneObject> _backButton;
    engine::Ref<QuitConfirm> _quitConfirm;
    engine::Ref<Menu::WindowManager> _windowManager;
    engine::Ref<Menu::WindowManager> _popupsWindowManager;
    /// Screens that are never returned to.
    Screens _ignoreOnGoBackArray;

    /// Oldest first. An ignored screen leaves none in its place.
    Screens _screenStack;
    engine::Ref<Screen> _currentScreen;
    bool _isDropDownActive = false;
    Guard _canGoBack;
    Guard _canGoBackOverride;
    MenusScreen _startupScreen = MenusScreen::Default;
    engine::Argument _startupScreenParameter;
    engine::Ref<WeaponData> _overrideArsenalOffer;
};

}  // namespace quorrel::Menu
