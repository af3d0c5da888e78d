#include "game/services/support/options_customer_support.h"

#include "game/core/app.h"
#include "game/services/config/remote_config.h"
#include "game/services/support/customer_support.h"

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
    return Ovix::Modules::RemoteConfig::Get<Config>("CustomerSupport")->enabled && App::ShowCustomerSupport();
}

void OptionsCustomerSupport::OnCreate() {
    App::OnABTestsChanged.Add(this, &OptionsCustomerSupport::Refresh);
    App::CustomerSupport().OnReady.Add(this, &OptionsCustomerSupport::Refresh);
}

void OptionsCustomerSupport::Refresh() {
    _customerSupportGroup->SetActive(App::CustomerSupport().Ready() && ShouldShowCustomerSupport());
}

}  // namespace quorrel
