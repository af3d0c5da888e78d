#pragma once

#include "engine/scene/component.h"

namespace quorrel {

/// On the options screen: shows the customer-support entry only when support is ready and meant for this player.
class OptionsCustomerSupport : public engine::Component {
public:
    /// The remote configuration's section "CustomerSupport".
    struct Config {
        static void Describe(engine::Type<Config>& type);

        bool enabled = false;
        bool enabledForSubscribers = false;
    };

    static void Describe(engine::Type<OptionsCustomerSupport>& type);
    static bool ShouldShowCustomerSupport();

private:
    void OnCreate() override;
    void OnEnable() override { Refresh(); }
    void Refresh();

    engine::Ref<engine::SceneObject> _customerSupportGroup;
};

}  // namespace quorrel
