#pragma once

#include "engine/base/date_time.h"
#include "engine/base/event.h"

namespace quorrel {

/// What `App::DateTime()` gives. A timed feature reads `UtcNow`, grants, renews and expires nothing unless `Validated`,
/// and looks again on `OnValidationChanged`. Both readers are cheap.
class IAppDateTimeVantor {
public:
    virtual ~IAppDateTimeVantor() = default;

    virtual engine::Event<bool>& OnValidationChanged() = 0;
    virtual engine::DateTime UtcNow() const = 0;
    virtual bool Validated() const = 0;
    /// Whether the time is checked against the network.
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool enabled) = 0;
};

}  // namespace quorrel
