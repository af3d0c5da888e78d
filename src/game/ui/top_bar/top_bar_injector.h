#pragma once

#include "engine/scene/component.h"

namespace widgets {
class Button;
}

namespace quorrel {

class TopBarUI;

namespace GameScreen {
class Paused;
}

namespace Menu {
class BuyEnergy;
class Control;
class Screen;
class Window;
}  // namespace Menu

namespace UI::Scripts::TopBar {

/// On a top bar: leads its own buttons to the screens that an initializer hands it, and hides those that lead nowhere.
/// The counters on it find the shop by themselves.
class TopBarInjector : public engine::Component {
public:
    static void Describe(engine::Type<TopBarInjector>& type);

    void InitializeGame(engine::Ref<GameScreen::Paused> pausedScreen);
    /// The chooser may be none.
    void InitializeMenu(engine::Ref<Menu::Control> control, engine::Ref<Menu::Screen> currencyChooserScreen);
    /// Any may be none. Coins are explained only outside China.
    void InitializePopups(engine::Ref<Menu::BuyEnergy> buyEnergy, engine::Ref<Menu::BuyEnergy> tournamentBuyEnergy,
                          engine::Ref<Menu::Window> coinsExplanation) const;
    /// The energy bars' subscription buttons open these; a button without its popup, or whose subscription the
    /// edition does not sell, is hidden.
    void InitializeSubscriptions(engine::Ref<Menu::Window> subscription,
                                 engine::Ref<Menu::Window> multiplayerSubscription) const;
    /// Does the wiring, once the targets are known.
    void InitializeDependencyContainer();

private:
    engine::Ref<TopBarUI> _topBar;
    engine::Ref<widgets::Button> _backButton;
    engine::Ref<widgets::Button> _optionsButton;
    engine::Ref<widgets::Button> _moreCurrencyButton;
    engine::Ref<widgets::Button> _energyButton;
    engine::Ref<widgets::Button> _tournamentEnergyBuyButton;
    engine::Ref<widgets::Button> _softCurrencyButton;
    engine::Ref<widgets::Button> _defaultEnergySubscriptionButton;
    engine::Ref<widgets::Button> _tournamentEnergySubscriptionButton;

    engine::Ref<Menu::Control> _menusUiControl;
    engine::Ref<Menu::Screen> _currencyChooserScreen;
    engine::Ref<GameScreen::Paused> _pausedScreen;
};

}  // namespace UI::Scripts::TopBar

/// Hands a top bar its targets when it is created, so it belongs on an object that is active from the start.
class TopBarCommonInitializer : public engine::Component {
public:
    static void Describe(engine::Type<TopBarCommonInitializer>& type);

protected:
    virtual void Initialize() = 0;

    engine::Ref<UI::Scripts::TopBar::TopBarInjector> _topbar;

private:
    void OnCreate() override;

    engine::Ref<Menu::BuyEnergy> _buyEnergyPopup;
    engine::Ref<Menu::BuyEnergy> _tournamentBuyEnergy;
    engine::Ref<Menu::Window> _subscriptionPopup;
    engine::Ref<Menu::Window> _multiplayerSubscriptionPopup;
    engine::Ref<Menu::Window> _coinsExplanationPopUp;
};

/// For a level's bar, whose buttons open and close the options of the pause screen.
class TopBarGameInitializer : public TopBarCommonInitializer {
public:
    static void Describe(engine::Type<TopBarGameInitializer>& type);

private:
    void Initialize() override { _topbar->InitializeGame(_pausedScreen); }

    engine::Ref<GameScreen::Paused> _pausedScreen;
};

class TopBarMenusInitializer : public TopBarCommonInitializer {
public:
    static void Describe(engine::Type<TopBarMenusInitializer>& type);

private:
    void Initialize() override { _topbar->InitializeMenu(_menusUiControl, _currencyChooserScreen); }

    engine::Ref<Menu::Control> _menusUiControl;
    engine::Ref<Menu::Screen> _currencyChooserScreen;
};

}  // namespace quorrel
