/*
 * Measures how much of a set span has passed, in time played or in time since the profile was
 * created, and drives a countdown from it. The figures are worked out afresh on every update.
 */
#include "game/ui/menu_flow/markers.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/services/time/app_date_time_vantor.h"
#include "widgets/label.h"

namespace quorrel::Menu {

const engine::Registered<HintDisplay, TimeGateDisplay> registered;

void TimeGateDisplay::Describe(engine::Type<TimeGateDisplay>& type) {
    type.Field("timeSpan", &TimeGateDisplay::_timeSpan);
    type.Field("usePlayingTime", &TimeGateDisplay::_usePlayingTime);
    type.Field("remainingTimeObject", &TimeGateDisplay::_remainingTimeObject);
    type.Field("remainingTimeLabel", &TimeGateDisplay::_remainingTimeLabel);
}

engine::TimeSpan TimeGateDisplay::PassedTime() const {
    const engine::Ref<User::Profile> user = App::User();
    return _usePlayingTime ? user->TotalPlayingTime() : App::DateTime().UtcNow() - user->CreationDateTime();
}

void TimeGateDisplay::OnUpdate() {
    if (_remainingTimeObject) {
        // The comparison behind this is strict: with a span of 24 hours, the object goes inactive
        // at exactly 24 hours passed.
        _remainingTimeObject->SetActive(IsValid());
    }
    if (_remainingTimeLabel) {
        _remainingTimeLabel->SetText(VantorUtils::FormatTimeSpanShorter(TimeSpan() - PassedTime()));
    }
}

}  // namespace quorrel::Menu
