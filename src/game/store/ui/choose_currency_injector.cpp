/*
 * Hands each of two late-arriving dependencies straight to the component that uses it, and keeps
 * no copy, so a call made while its target is unassigned is simply lost.
 */
#include "game/store/ui/choose_currency_injector.h"

#include "engine/scene/type.h"
#include "game/store/subscriptions/multiplayer_subscription_popup.h"
#include "game/store/ui/packs_store.h"

namespace quorrel::Menu {

namespace {

const engine::Registered<ChooseCurrencyInjector> registered;

}  // namespace

void ChooseCurrencyInjector::Describe(engine::Type<ChooseCurrencyInjector>& type) {
    type.Field("multiplayerSubscriptionPresenter", &ChooseCurrencyInjector::_multiplayerSubscriptionPresenter);
    type.Field("currencyChooserSelectorEnabler", &ChooseCurrencyInjector::_currencyChooserSelectorEnabler);
}

void ChooseCurrencyInjector::SetMultiplayerSubscriptionPopup(MultiplayerSubscriptionPopup& popup) {
    if (_multiplayerSubscriptionPresenter) {
        _multiplayerSubscriptionPresenter->SetPopup(&popup);
    }
}

// CurrencyChooserSelectorEnabler consults this switch for the PvP card as it is enabled, and uses
// the application's own while it has none.
void ChooseCurrencyInjector::SetBattleTokensInteractor(const BattleTokensInteractor& interactor) {
    if (_currencyChooserSelectorEnabler) {
        _currencyChooserSelectorEnabler->SetBattleTokensInteractor(interactor);
    }
}

}  // namespace quorrel::Menu
