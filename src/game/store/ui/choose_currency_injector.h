#pragma once

#include "engine/scene/component.h"
#include "game/store/currency.h"

namespace quorrel {
class CurrencyChooserSelectorEnabler;
}

namespace quorrel::Menu {

class MultiplayerSubscriptionPopup;
class MultiplayerSubscriptionPresenter;

/// Passes on what the shop's chooser of categories needs: the arena pass's offer to the button that opens it, and the
/// switch of the arena's currency to the cards. The menus' resolver hands it the switch and their popup injector the
/// offer. Either target may be absent.
class ChooseCurrencyInjector : public engine::Component, public IBattleTokenInteractorDependent {
public:
    static void Describe(engine::Type<ChooseCurrencyInjector>& type);

    void SetMultiplayerSubscriptionPopup(MultiplayerSubscriptionPopup& popup);
    void SetBattleTokensInteractor(const BattleTokensInteractor& interactor) override;

private:
    engine::Ref<MultiplayerSubscriptionPresenter> _multiplayerSubscriptionPresenter;
    engine::Ref<CurrencyChooserSelectorEnabler> _currencyChooserSelectorEnabler;
};

}  // namespace quorrel::Menu
