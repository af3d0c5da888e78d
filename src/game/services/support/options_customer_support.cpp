/*
 * Shows or hides the customer support group on the options screen. Refresh combines two answers:
 * whether the library is ready, and whether remote configuration and the player's status allow
 * support. It runs when the component is enabled, and again after a change of A/B tests, a
 * purchase or the library becoming ready.
 */
#include "game/services/support/options_customer_support.h"

#include "game/core/app.h"
#include "game/liveops/ads/ads_control.h"
#include "game/services/config/remote_config.h"
#include "game/services/support/customer_support.h"
#include "game/store/store.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"

namespace quorrel {

const engine::Registered<OptionsCustomerSupport> registered;

void OptionsCustomerSupport::Config::Describe(engine::Type<Config>& type) {
    type.Field("Enabled", &Config::enabled);
    type.Field("EnabledForSubscribers", &Config::enabledForSubscribers);
}

void OptionsCustomerSupport::Describe(engine::Type<OptionsCustomerSupport>& type) {
    type.Field("customerSupportGroup", &OptionsCustomerSupport::_customerSupportGroup).Required();
}

bool OptionsCustomerSupport::ShouldShowCustomerSupport() {
    const auto config = Ovix::Modules::RemoteConfig::Get<Config>("CustomerSupport");
    if (!config->enabled) {
        return false;
    }
    const engine::Ref<Ads::Control> ads = App::Ads();
    // Either condition is enough without the subscriber setting. A missing ads object only skips
    // the paying test.
    if ((ads && ads->PayingUser()) || App::ShowCustomerSupport()) {
        return true;
    }
    // With enabled true and enabledForSubscribers false, a subscriber who met neither condition
    // above gets false.
    return config->enabledForSubscribers && SinglePlayerSubscriptionInteractor::IsEnabled();
}

void OptionsCustomerSupport::OnCreate() {
    App::OnABTestsChanged.Add(this, &OptionsCustomerSupport::Refresh);
    if (const engine::Ref<Store> store = App::Store()) {
        store->ItemBought.Add(this, [this](IBuyable&, int, Store::Currency) { Refresh(); });
    }
    // Support may become ready after this component was created, and the group has to appear then
    // too.
    App::CustomerSupport().OnReady.Add(this, &OptionsCustomerSupport::Refresh);
}

void OptionsCustomerSupport::Refresh() {
    _customerSupportGroup->SetActive(App::CustomerSupport().Ready() && ShouldShowCustomerSupport());
}

}  // namespace quorrel
