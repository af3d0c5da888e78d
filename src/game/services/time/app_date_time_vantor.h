#pragma once

#include "engine/scene/object.h"
#include "game/services/time/remote_clock.h"
#include "game/services/time/trusted_clock.h"

namespace quorrel::ModulesVantor {

/// The game's view of `Ovix::AppDateTime`, which it makes. It reports each network answer to the analytics.
class AppDateTimeVantor final : public IAppDateTimeVantor {
public:
    /// The remote configuration's section "AppDateTime". It changes only what `IsEnabled` reads.
    struct Config {
        static void Describe(engine::Type<Config>& type);

        bool enabled = true;
    };

    AppDateTimeVantor();

    engine::Event<bool>& OnValidationChanged() override;
    engine::DateTime UtcNow() const override;
    bool Validated() const override;
    bool IsEnabled() const override;
    void SetIsEnabled(bool enabled) override;

private:
    SafeNtpClock _ntpClock;
    HttpClock _httpClock;
};

}  // namespace quorrel::ModulesVantor
