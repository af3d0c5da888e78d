#include "game/ui/top_bar/top_bar_injector.h"

#include "engine/scene/type.h"
#include "game/core/edition.h"
#include "game/store/energy/buy_energy.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/ui/level/paused.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "widgets/controls/button.h"

namespace quorrel {

using UI::Scripts::TopBar::TopBarInjector;

const engine::Registered<TopBarInjector, TopBarGameInitializer, TopBarMenusInitializer> registered;

void TopBarInjector::Describe(engine::Type<TopBarInjector>& type) {
    type.Field("topBar", &TopBarInjector::_topBar).Required();
    type.Field("backButton", &TopBarInjector::_backButton).Required();
    type.Field("optionsButton", &TopBarInjector::_optionsButton).Required();
    type.Field("moreCurrencyButton", &TopBarInjector::_moreCurrencyButton).Required();
    type.Field("energyButton", &TopBarInjector::_energyButton).Required();
    type.Field("tournamentEnergyBuyButton", &TopBarInjector::_tournamentEnergyBuyButton);
    type.Field("softCurrencyButton", &TopBarInjector::_softCurrencyButton).Required();
    type.Field("defaultEnergySubscriptionButton", &TopBarInjector::_defaultEnergySubscriptionButton);
    type.Field("tournamentEnergySubscriptionButton", &TopBarInjector::_tournamentEnergySubscriptionButton);
}

void TopBarInjector::InitializeGame(engine::Ref<GameScreen::Paused> pausedScreen) {
    _pausedScreen = std::move(pausedScreen);
}

void TopBarInjector::InitializeMenu(engine::Ref<Menu::Control> control,
                                    engine::Ref<Menu::Screen> currencyChooserScreen) {
    _menusUiControl = std::move(control);
    _currencyChooserScreen = std::move(currencyChooserScreen);
}

void TopBarInjector::InitializePopups(engine::Ref<Menu::BuyEnergy> buyEnergy,
                                      engine::Ref<Menu::BuyEnergy> tournamentBuyEnergy,
                                      engine::Ref<Menu::Window> coinsExplanation) const {
    if (buyEnergy) {
        _energyButton->Clicked.Add(buyEnergy.Pointer(), &Menu::BuyEnergy::ShowBuyEnergy);
    }
    if (_tournamentEnergyBuyButton) {
        // A level's screens have no refill for the tournament's energy: there the bar only shows it, without its plus.
        if (const engine::Ref<engine::SceneObject> plus = _tournamentEnergyBuyButton->Owner().FindChild("Plus")) {
            plus->SetActive(tournamentBuyEnergy != nullptr);
        }
        if (tournamentBuyEnergy) {
            _tournamentEnergyBuyButton->Clicked.Add(tournamentBuyEnergy.Pointer(), &Menu::BuyEnergy::ShowBuyEnergy);
        }
    }
    if (coinsExplanation && !Utilities::ChinaRuntime::IsChina()) {
        _softCurrencyButton->Clicked.Add(coinsExplanation.Pointer(), &Menu::Window::Show);
    }
}

void TopBarInjector::InitializeSubscriptions(engine::Ref<Menu::Window> subscription,
                                             engine::Ref<Menu::Window> multiplayerSubscription) const {
    const auto wire = [](const engine::Ref<widgets::Button>& button, const engine::Ref<Menu::Window>& popup,
                         bool sold) {
        if (!button) {
            return;
        }
        button->Owner().SetActive(popup && sold);
        if (popup && sold) {
            button->Clicked.Add(popup.Pointer(), &Menu::Window::Show);
        }
    };
    wire(_defaultEnergySubscriptionButton, subscription, SinglePlayerSubscriptionInteractor::IsEnabled());
    wire(_tournamentEnergySubscriptionButton, multiplayerSubscription,
         Game::Subscription::MultiplayerSubscriptionInteractor::IsEnabled());
}

void TopBarInjector::InitializeDependencyContainer() {
    _moreCurrencyButton->Owner().SetActive(_currencyChooserScreen != nullptr);
    if (_menusUiControl) {
        _topBar->SetMenus(_menusUiControl);
        _backButton->Clicked.Add(_menusUiControl.Pointer(), &Menu::Control::GoBack);
        _moreCurrencyButton->Clicked.Add(this, [this] { _menusUiControl->ShowScreen(_currencyChooserScreen); });
    }
    if (_pausedScreen) {
        _optionsButton->Clicked.Add(_pausedScreen.Pointer(), &GameScreen::Paused::OnShowOptions);
        _backButton->Clicked.Add(_pausedScreen.Pointer(), &GameScreen::Paused::OnBack);
        _pausedScreen->OptionsButton = &_optionsButton->Owner();
        _pausedScreen->BackButton = &_backButton->Owner();
    }
}

void TopBarCommonInitializer::Describe(engine::Type<TopBarCommonInitializer>& type) {
    type.Field("topbar", &TopBarCommonInitializer::_topbar).Required();
    type.Field("buyEnergyPopup", &TopBarCommonInitializer::_buyEnergyPopup);
    type.Field("tournamentBuyEnergy", &TopBarCommonInitializer::_tournamentBuyEnergy);
    type.Field("coinsExplanationPopUp", &TopBarCommonInitializer::_coinsExplanationPopUp);
    type.Field("subscriptionPopup", &TopBarCommonInitializer::_subscriptionPopup);
    type.Field("multiplayerSubscriptionPopup", &TopBarCommonInitializer::_multiplayerSubscriptionPopup);
}

void TopBarCommonInitializer::OnCreate() {
    Initialize();
    _topbar->InitializePopups(_buyEnergyPopup, _tournamentBuyEnergy, _coinsExplanationPopUp);
    _topbar->InitializeSubscriptions(_subscriptionPopup, _multiplayerSubscriptionPopup);
    _topbar->InitializeDependencyContainer();
}

void TopBarGameInitializer::Describe(engine::Type<TopBarGameInitializer>& type) {
    type.Base<TopBarCommonInitializer>();
    type.Field("pausedScreen", &TopBarGameInitializer::_pausedScreen).Required();
}

void TopBarMenusInitializer::Describe(engine::Type<TopBarMenusInitializer>& type) {
    type.Base<TopBarCommonInitializer>();
    type.Field("menusUiControl", &TopBarMenusInitializer::_menusUiControl).Required();
    type.Field("currencyChooserScreen", &TopBarMenusInitializer::_currencyChooserScreen);
}

}  // namespace quorrel
