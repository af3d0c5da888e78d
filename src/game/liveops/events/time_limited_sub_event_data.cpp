#include "game/liveops/events/time_limited_sub_event_data.h"

#include <optional>

#include "engine/scene/type.h"
#include "game/campaign/repetition_level_data.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/services/time/trusted_clock.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
void TimeLimitedSubEventData::Describe(engine::Type<TimeLimitedSubEventData>& type) {
    type.Field("levelData", &TimeLimitedSubEventData::_levelData).Required();
    type.Field("prizeWeapon", &TimeLimitedSubEventData::_prizeWeapon);
}

engine::DateTime TimeLimitedSubEventData::ParseExpiry(std::string_view text) {
    if (const std::optional<engine::DateTime> date = engine::TryParseDateTime(text)) {
        // The parser gives a zoned text as its instant in local time, and an unzoned one without a kind.
        return date->Kind() == engine::DateTimeKind::Local ? date->ToUniversalTime()
                                                           : date->WithKind(engine::DateTimeKind::Utc);
    }
    // Reports the text, and gives a date long past, so that the sub-event ends at once.
    return VantorUtils::DateTimeParse(text);
}

void TimeLimitedSubEventData::SetExpiresAtOverride(std::string_view text) {
    _dateExpiresAt = ParseExpiry(text);
}

bool TimeLimitedSubEventData::IsExpired() const {
    const IAppDateTimeVantor& clock = App::DateTime();
    return !clock.Validated() || _dateExpiresAt < clock.UtcNow();
}

int TimeLimitedSubEventData::LastUnlockedMission() const {
    return (_levelData ? _levelData->NumberOfWins() : 0) + 1;
}

}  // namespace quorrel
