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
class PlayerNamePopup;
class Screen;
class Window;
}  // namespace Menu

namespace UI::Scripts::TopBar {

/// On a top bar: leads its own buttons to the screens that an initializer hands it, and hides those that lead nowhere.
///
/// The currency counters are the one departure from wiring every button here: each counter opens the shop at its own
/// currency through its own button (`Menu.PacksCategory`, with the shop's analytics), the same tab and screen that the
/// bar would lead it to. A counter is one template wherever it stands, in the menus' bar and in the shop's own screens,
/// and so it leads the player to the same place from everywhere without the bar handing it the shop.
class TopBarInjector : public engine::Component {
public:
    static void Describe(engine::Type<TopBarInjector>& type);

    void InitializeGame(engine::Ref<GameScreen::Paused> pausedScreen);
    /// The chooser and the name popup may be none.
    void InitializeMenu(engine::Ref<Menu::Control> control, engine::Ref<Menu::Screen> currencyChooserScreen,
                        engine::Ref<Menu::PlayerNamePopup> namePopup);
    /// Any may be none; an energy bar whose refill is none shows without its plus. Coins are explained only outside
    /// China.
    void InitializePopups(engine::Ref<Menu::BuyEnergy> buyEnergy, engine::Ref<Menu::BuyEnergy> tournamentBuyEnergy,
                          engine::Ref<Menu::BuyEnergy> multiplayerBuyEnergy,
                          engine::Ref<Menu::Window> coinsExplanation) const;
    /// The energy bars' subscription buttons open these, the tournament's and the arena's the multiplayer pass; a
    /// button without its popup, or whose subscription the edition does not sell, is hidden.
    void InitializeSubscriptions(engine::Ref<Menu::Window> subscription,
                                 engine::Ref<Menu::Window> multiplayerSubscription) const;
    /// Does the wiring, once the targets are known.
    void InitializeDependencyContainer();

private:
    engine::Ref<TopBarUI> _topBar;
    engine::Ref<widgets::Button> _backButton;
    engine::Ref<widgets::Button> _optionsButton;
    engine::Ref<widgets::Button> _moreCurrencyButton;
    engine::Ref<widgets::Button> _playerNameButton;
    engine::Ref<widgets::Button> _defaultEnergyBuyButton;
    engine::Ref<widgets::Button> _tournamentEnergyBuyButton;
    engine::Ref<widgets::Button> _multiplayerEnergyBuyButton;
    engine::Ref<widgets::Button> _softCurrencyButton;
    engine::Ref<widgets::Button> _defaultEnergySubscriptionButton;
    engine::Ref<widgets::Button> _tournamentEnergySubscriptionButton;
    engine::Ref<widgets::Button> _multiplayerEnergySubscriptionButton;

    engine::Ref<Menu::Control> _menusUiControl;
    engine::Ref<Menu::Screen> _currencyChooserScreen;
    engine::Ref<Menu::PlayerNamePopup> _namePopup;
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
    engine::Ref<Menu::BuyEnergy> _multiplayerBuyEnergy;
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
    void Initialize() override { _topbar->InitializeMenu(_menusUiControl, _currencyChooserScreen, _namePopup); }

    engine::Ref<Menu::Control> _menusUiControl;
    engine::Ref<Menu::Screen> _currencyChooserScreen;
    engine::Ref<Menu::PlayerNamePopup> _namePopup;
};

}  // namespace quorrel
