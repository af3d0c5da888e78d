/*
 * Connects the buttons of the top bar to the screens and popups of the scene it is in.
 * InitializeGame and InitializeMenu only store references, which InitializeDependencyContainer
 * later turns into click handlers, so they have to come before it. InitializePopups and
 * InitializeSubscriptions wire their arguments directly and store nothing. The initializer
 * components hold the scene's references, and their common OnCreate drives the sequence.
 */
#include "game/ui/top_bar/top_bar_injector.h"

#include "engine/scene/type.h"
#include "game/core/edition.h"
#include "game/store/energy/buy_energy.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/ui/level/paused.h"
#include "game/ui/profile/player_name_popup.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "widgets/controls/button.h"

namespace quorrel {

using UI::Scripts::TopBar::TopBarInjector;

// TopBarCommonInitializer is not registered here: it serves as the base of the two initializers,
// which take over its fields through Base.
const engine::Registered<TopBarInjector, TopBarGameInitializer, TopBarMenusInitializer> registered;

void TopBarInjector::Describe(engine::Type<TopBarInjector>& type) {
    type.Field("topBar", &TopBarInjector::_topBar).Required();
    type.Field("backButton", &TopBarInjector::_backButton).Required();
    type.Field("optionsButton", &TopBarInjector::_optionsButton).Required();
    type.Field("moreCurrencyButton", &TopBarInjector::_moreCurrencyButton).Required();
    type.Field("playerNameButton", &TopBarInjector::_playerNameButton).Required();
    type.Field("defaultEnergyBuyButton", &TopBarInjector::_defaultEnergyBuyButton).Required();
    // The fields without Required may stay empty in a scene, so the wiring below checks these
    // buttons for null before it touches them.
    type.Field("tournamentEnergyBuyButton", &TopBarInjector::_tournamentEnergyBuyButton);
    type.Field("multiplayerEnergyBuyButton", &TopBarInjector::_multiplayerEnergyBuyButton);
    type.Field("softCurrencyButton", &TopBarInjector::_softCurrencyButton).Required();
    type.Field("defaultEnergySubscriptionButton", &TopBarInjector::_defaultEnergySubscriptionButton);
    type.Field("tournamentEnergySubscriptionButton", &TopBarInjector::_tournamentEnergySubscriptionButton);
    type.Field("multiplayerEnergySubscriptionButton", &TopBarInjector::_multiplayerEnergySubscriptionButton);
}

void TopBarInjector::InitializeGame(engine::Ref<GameScreen::Paused> pausedScreen) {
    _pausedScreen = std::move(pausedScreen);
}

// The chooser and the popup may be null; InitializeDependencyContainer then hides the button that
// would open them.
void TopBarInjector::InitializeMenu(engine::Ref<Menu::Control> control, engine::Ref<Menu::Screen> currencyChooserScreen,
                                    engine::Ref<Menu::PlayerNamePopup> namePopup) {
    _menusUiControl = std::move(control);
    _currencyChooserScreen = std::move(currencyChooserScreen);
    _namePopup = std::move(namePopup);
}

void TopBarInjector::InitializePopups(engine::Ref<Menu::BuyEnergy> buyEnergy,
                                      engine::Ref<Menu::BuyEnergy> tournamentBuyEnergy,
                                      engine::Ref<Menu::BuyEnergy> multiplayerBuyEnergy,
                                      engine::Ref<Menu::Window> coinsExplanation) const {
    // This button is required, so only the popup is checked. Without one the button stays as it is
    // and gets no handler here.
    if (buyEnergy) {
        _defaultEnergyBuyButton->Clicked.Add(buyEnergy.Pointer(), &Menu::BuyEnergy::ShowBuyEnergy);
    }
    // A level's screens have no refill for the tournament's or the arena's energy: there the bar only shows it,
    // without its plus.
    const auto wire = [](const engine::Ref<widgets::Button>& button, const engine::Ref<Menu::BuyEnergy>& refill) {
        if (!button) {
            return;
        }
        // The plus is switched both ways, so one that was saved hidden in the scene shows again
        // when there is a refill. A button without such a child is still wired.
        if (const engine::Ref<engine::SceneObject> plus = button->Owner().FindChild("Plus")) {
            plus->SetActive(refill != nullptr);
        }
        if (refill) {
            button->Clicked.Add(refill.Pointer(), &Menu::BuyEnergy::ShowBuyEnergy);
        }
    };
    wire(_tournamentEnergyBuyButton, tournamentBuyEnergy);
    wire(_multiplayerEnergyBuyButton, multiplayerBuyEnergy);
    // The button stays visible in either case; without the popup, or where the runtime reports
    // China, it gets no handler here.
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
        // An offer needs both a popup and a subscription on sale. With the popup present but the
        // sale off, the button is hidden and gets no handler, and a button saved hidden is shown
        // when both hold.
        button->Owner().SetActive(popup && sold);
        if (popup && sold) {
            button->Clicked.Add(popup.Pointer(), &Menu::Window::Show);
        }
    };
    // Whether the subscription is enabled is read once, at wiring time; a later change does not
    // show or hide the button from here.
    wire(_defaultEnergySubscriptionButton, subscription, SinglePlayerSubscriptionInteractor::IsEnabled());
    // The tournament and the arena share one subscription, so both buttons open the same popup
    // under the same condition.
    for (const engine::Ref<widgets::Button>& button :
         {_tournamentEnergySubscriptionButton, _multiplayerEnergySubscriptionButton}) {
        wire(button, multiplayerSubscription, Game::Subscription::MultiplayerSubscriptionInteractor::IsEnabled());
    }
}

// Uses whatever InitializeGame and InitializeMenu have stored; a reference stored afterwards would
// not get its buttons shown or wired. Each call adds handlers and removes none, so a second call
// would add them again.
void TopBarInjector::InitializeDependencyContainer() {
    _moreCurrencyButton->Owner().SetActive(_currencyChooserScreen != nullptr);
    if (_menusUiControl) {
        _topBar->SetMenus(_menusUiControl);
        // In the menus the back button steps back through the control; in a level the paused
        // screen below handles it instead. If both references were set, both handlers would be
        // added.
        _backButton->Clicked.Add(_menusUiControl.Pointer(), &Menu::Control::GoBack);
        // The lambda reads the members when the button is pressed, so this component must still
        // exist then.
        _moreCurrencyButton->Clicked.Add(this, [this] { _menusUiControl->ShowScreen(_currencyChooserScreen); });
    }
    // It opens with the present name, to be changed.
    _playerNameButton->Owner().SetActive(_namePopup != nullptr);
    if (_namePopup) {
        _playerNameButton->Clicked.Add(this, [this] { _namePopup->Show(); });
    }
    if (_pausedScreen) {
        _optionsButton->Clicked.Add(_pausedScreen.Pointer(), &GameScreen::Paused::OnShowOptions);
        _backButton->Clicked.Add(_pausedScreen.Pointer(), &GameScreen::Paused::OnBack);
        // The paused screen is given the scene objects that carry the buttons, not the button
        // components themselves.
        _pausedScreen->OptionsButton = &_optionsButton->Owner();
        _pausedScreen->BackButton = &_backButton->Owner();
    }
}

void TopBarCommonInitializer::Describe(engine::Type<TopBarCommonInitializer>& type) {
    type.Field("topbar", &TopBarCommonInitializer::_topbar).Required();
    type.Field("buyEnergyPopup", &TopBarCommonInitializer::_buyEnergyPopup);
    type.Field("tournamentBuyEnergy", &TopBarCommonInitializer::_tournamentBuyEnergy);
    type.Field("multiplayerBuyEnergy", &TopBarCommonInitializer::_multiplayerBuyEnergy);
    type.Field("coinsExplanationPopUp", &TopBarCommonInitializer::_coinsExplanationPopUp);
    type.Field("subscriptionPopup", &TopBarCommonInitializer::_subscriptionPopup);
    type.Field("multiplayerSubscriptionPopup", &TopBarCommonInitializer::_multiplayerSubscriptionPopup);
}

// Initialize comes first so that the references can be stored before InitializeDependencyContainer
// reads them. The two calls between work only on their arguments and the bar's own buttons, so
// they do not depend on what was stored.
void TopBarCommonInitializer::OnCreate() {
    Initialize();
    _topbar->InitializePopups(_buyEnergyPopup, _tournamentBuyEnergy, _multiplayerBuyEnergy, _coinsExplanationPopUp);
    _topbar->InitializeSubscriptions(_subscriptionPopup, _multiplayerSubscriptionPopup);
    _topbar->InitializeDependencyContainer();
}

void TopBarGameInitializer::Describe(engine::Type<TopBarGameInitializer>& type) {
    type.Base<TopBarCommonInitializer>();
    // Base brings in the popup fields shared with the menus; a level adds its paused screen,
    // without which the options button would get no handler.
    type.Field("pausedScreen", &TopBarGameInitializer::_pausedScreen).Required();
}

void TopBarMenusInitializer::Describe(engine::Type<TopBarMenusInitializer>& type) {
    type.Base<TopBarCommonInitializer>();
    type.Field("menusUiControl", &TopBarMenusInitializer::_menusUiControl).Required();
    // Optional, unlike the control: a menu scene without a chooser or a name popup still works,
    // with the matching button hidden.
    type.Field("currencyChooserScreen", &TopBarMenusInitializer::_currencyChooserScreen);
    type.Field("namePopup", &TopBarMenusInitializer::_namePopup);
}

}  // namespace quorrel
