/*
 * Wires popups together once, at creation: the required subscription popup receives the dialog,
 * and the optional multiplayer one receives it too and is then passed on to the currency chooser.
 * The two concrete injectors add no behaviour and only register types of their own over the shared
 * base.
 */
#include "game/ui/menu_flow/popups_injector.h"

#include "engine/scene/type.h"
#include "game/store/subscriptions/multiplayer_subscription_popup.h"
#include "game/store/ui/choose_currency_injector.h"
#include "game/ui/dialogs/dialogs.h"

namespace quorrel::Menu {

const engine::Registered<MenusPopupsInjector, GamePopupsInjector> registered;

void PopupsInjector::Describe(engine::Type<PopupsInjector>& type) {
    type.Field("noBossDialog", &PopupsInjector::_noBossDialog).Required();
    type.Field("subscription", &PopupsInjector::_subscription).Required();
    type.Field("subscriptionMultiplayer", &PopupsInjector::_subscriptionMultiplayer);
    type.Field("chooseCurrencyInjector", &PopupsInjector::_chooseCurrencyInjector);
}

void PopupsInjector::OnCreate() {
    _subscription->SetDialogPopup(_noBossDialog);
    if (_subscriptionMultiplayer) {
        _subscriptionMultiplayer->SetDialogPopup(_noBossDialog);
        // Nested because the chooser takes the popup by reference, so there must be one to hand
        // over.
        if (_chooseCurrencyInjector) {
            _chooseCurrencyInjector->SetMultiplayerSubscriptionPopup(*_subscriptionMultiplayer);
        }
    }
}

void MenusPopupsInjector::Describe(engine::Type<MenusPopupsInjector>& type) {
    type.Base<PopupsInjector>();
}

void GamePopupsInjector::Describe(engine::Type<GamePopupsInjector>& type) {
    type.Base<PopupsInjector>();
}

}  // namespace quorrel::Menu
