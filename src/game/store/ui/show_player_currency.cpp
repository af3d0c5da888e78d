/*
 * Keeps a counter at the wallet's balance of one currency. OnStart sets the first value without
 * animation and subscribes to balance changes, which then count up or down through UpdateUI.
 * Changes that arrive while the top bar is locked are skipped, and the unlock handler catches up
 * on them.
 */
#include "game/store/ui/show_player_currency.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "game/ui/widgets/counters.h"

namespace quorrel {

constexpr float CountSeconds = 3;

const engine::Registered<ShowPlayerCurrency> registered;

void ShowPlayerCurrency::Describe(engine::Type<ShowPlayerCurrency>& type) {
    type.Field("currencyType", &ShowPlayerCurrency::_currencyType);
    type.Field("currencyContainer", &ShowPlayerCurrency::_currencyContainer).Required();
}

void ShowPlayerCurrency::UpdateUI() {
    if (!TopBarUI::Locked()) {
        Get<AnimatedNumericalText>()->SetValue(Wallet::Balance(ToStoreCurrency(_currencyType)), CountSeconds);
    }
}

void ShowPlayerCurrency::OnCreate() {
    TopBarUI::Unlocked().Add(this, &ShowPlayerCurrency::UpdateUI);
}

void ShowPlayerCurrency::OnEnable() {
    // Checked at each enabling, so a switch that changes while the object is enabled takes effect
    // the next time.
    if (_currencyType == CurrencyType::PVPCurrency) {
        _currencyContainer->SetActive(App::BattleTokensInteractor().ShouldShow());
    }
}

void ShowPlayerCurrency::OnStart() {
    // A counter ignores the value that it has or runs to already.
    const auto refresh = [this](auto /*before*/, auto /*after*/) { UpdateUI(); };
    // Listens to all three balances whatever _currencyType is; UpdateUI reads just its own.
    App::User()->SoftCurrencyChanged.Add(this, refresh);
    App::User()->HardCurrencyChanged.Add(this, refresh);
    App::User()->PVPCurrencyChanged.Add(this, refresh);
    Get<AnimatedNumericalText>()->SetNonAnimatedValue(Wallet::Balance(ToStoreCurrency(_currencyType)));
}

}  // namespace quorrel
