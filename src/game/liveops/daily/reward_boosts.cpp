/*
 * Decides whether rewards are raised at this moment and until when, from two sources: a bar filled
 * by headshots and a daily window. Completed levels reach the headshot bar through the region
 * list's event; filling it records a start time, and the boost then follows from that time and a
 * fixed length. The daily window is computed from the clock at each call. The interactor finds
 * both components on its own object, merges their intervals into one end time and saves the bar's
 * state. The bar in turn asks the interactor whether a boost runs, and takes no headshots while
 * one does.
 */
#include "game/liveops/daily/reward_boosts.h"

#include "engine/scene/type.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/level_events.h"
#include "game/services/time/trusted_clock.h"
#include "game/ui/guide/guide_rules.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

const engine::Registered<HeadshotRewardBoost> registeredHeadshot;
const engine::Registered<DailyRewardBoostInterval> registeredDaily;
const engine::Registered<RewardBoostInteractor> registeredInteractor;

constexpr int StoryLevelForHeadshots = 10;
constexpr int SpecOpsLevelForHeadshots = 1;  // exceeded

engine::DateTime TrustedNow() {
    return App::DateTime().UtcNow();
}

/// Strictly inside, as every comparison of a boost's time is.
bool Within(engine::DateTime now, engine::DateTime start, engine::TimeSpan length) {
    return now > start && now < start + length;
}

}  // namespace

void HeadshotRewardBoost::Describe(engine::Type<HeadshotRewardBoost>& type) {
    type.Field("headshotsGoal", &HeadshotRewardBoost::_headshotsGoal);
    type.Field("durationMinutes", &HeadshotRewardBoost::_durationMinutes);
}

// Besides the switch, the first region must have got far enough on either path: its top normal
// level at number 10 or more, or its top special level at 2 or more. There may be no special
// level, hence the null test.
bool HeadshotRewardBoost::IsEnabled() const {
    const RegionData& city = Menu::Guide::FirstRegion();
    const engine::Ref<LevelData> special = city.SpecialLevels().Top();
    return App::EnabledHeadshotRewardBoost() && (city.NormalLevels().Top()->Number() >= StoryLevelForHeadshots ||
                                                 (special && special->Number() > SpecOpsLevelForHeadshots));
}

// The old count is kept before the new one is set, so the two can be compared after the call. With
// a goal of 10, going from 8 to 13 clamps to 10, starts the boost and leaves a current count of 0
// and a last count of 8; the surplus is not carried over.
void HeadshotRewardBoost::SetCurrentHeadshots(int headshots) {
    _lastHeadshots = _currentHeadshots;
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed.
    _currentHeadshots = std::clamp(headshots, 0, std::max(_headshotsGoal, 0));
    CheckFull();
}

// The bar is emptied and the start recorded before the save, so the saved game holds both changes
// together.
void HeadshotRewardBoost::CheckFull() {
    if (_currentHeadshots >= _headshotsGoal) {
        _currentHeadshots = 0;
        _startedAt = TrustedNow().WithKind(engine::DateTimeKind::Utc);
        Analytics::RewardBonusStarted();
        App::SaveGame();
    }
}

// Adds the day in local time and then cuts off the hours, because the midnight meant is the
// player's. At UTC+2, a start at 21:00 UTC is 23:00 local, so the bar opens one hour later, at
// 22:00 UTC.
engine::DateTime HeadshotRewardBoost::NextAvailableHeadshotBar() const {
    const engine::DateTime local = _startedAt.WithKind(engine::DateTimeKind::Utc).ToLocalTime();
    return (local + engine::TimeSpan::FromDays(1)).Date().ToUniversalTime();
}

bool HeadshotRewardBoost::IsHeadshotBarAvailable() const {
    return App::DateTime().Validated() && TrustedNow() > NextAvailableHeadshotBar();
}

// Meaningful while the bar is closed; once the midnight has passed the difference is negative.
std::string HeadshotRewardBoost::TimeLeftForNextHeadshotBar() const {
    return VantorUtils::FormatTimeSpanShorter(NextAvailableHeadshotBar() - TrustedNow());
}

std::string HeadshotRewardBoost::NextBarNotificationMessage() const {
    return widgets::Localization::Get("HeadshotBonusNotification");
}

void HeadshotRewardBoost::OnStart() {
    App::User()->Regions().RegionLevelCompleted.Add(this, &HeadshotRewardBoost::OnRegionLevelCompleted);
}

// Headshots count when no boost of either kind runs, the bar has reopened since its last start and
// the level is no tournament. Those made while a condition fails are dropped, not kept for later.
void HeadshotRewardBoost::OnRegionLevelCompleted(RegionData&, LevelData::Type, LevelData& level) {
    const engine::Ref<RewardBoostInteractor> boost = App::RewardBoostInteractor();
    if (!App::DateTime().Validated() || !IsEnabled() || (boost && boost->IsActive()) || !IsHeadshotBarAvailable() ||
        level.IsTournament() || level.RecentHeadshots() == 0) {
        return;
    }
    SetCurrentHeadshots(_currentHeadshots + level.RecentHeadshots());
}

SaveObject HeadshotRewardBoost::Save() const {
    SaveObject object;
    object.Set(SaveTag::StartedAt, engine::ToText(_startedAt.WithKind(engine::DateTimeKind::Utc), "O"));
    object.Set(SaveTag::CurrentHeadshots, _currentHeadshots);
    object.Set(SaveTag::ShowedTutorialPopup, _showedTutorialPopup);
    return object;
}

// A missing or unreadable field leaves the present value as it is. The count is clamped to the
// present goal: a saved 12 with a goal of 10 loads as 10. Loading does not call CheckFull, so a
// bar loaded full starts no boost until the next SetCurrentHeadshots.
void HeadshotRewardBoost::Load(const SaveValue& value) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    if (const SaveValue started = object.Get(SaveTag::StartedAt, {}); started.IsString()) {
        if (const std::optional<engine::DateTime> date = engine::TryParseDateTime(started.AsString())) {
            _startedAt = date->ToUniversalTime().WithKind(engine::DateTimeKind::Utc);
        }
    }
    _currentHeadshots =
        std::clamp(object.Get(SaveTag::CurrentHeadshots, _currentHeadshots).AsInt(), 0, std::max(_headshotsGoal, 0));
    _showedTutorialPopup = object.Get(SaveTag::ShowedTutorialPopup, _showedTutorialPopup).AsBool();
}

void DailyRewardBoostInterval::Describe(engine::Type<DailyRewardBoostInterval>& type) {
    type.Field("starting24Hour", &DailyRewardBoostInterval::_starting24Hour);
    type.Field("durationMinutes", &DailyRewardBoostInterval::_durationMinutes);
}

bool DailyRewardBoostInterval::IsEnabled() const {
    return App::EnabledDailyRewardBoost();
}

// Takes the date from the UTC clock, adds the hour and reads the result as local time: hour 18 at
// UTC+2 gives 16:00 UTC. The minimum date returned while off also keeps EndTime from finding a
// window, as its end lies far in the past.
engine::DateTime DailyRewardBoostInterval::TodayStartTime() const {
    if (!IsEnabled()) {
        return engine::DateTime::MinValue();
    }
    const engine::DateTime today = TrustedNow().Date();
    const int hour = std::clamp(_starting24Hour, 0, 23);
    return (today + engine::TimeSpan::FromHours(hour)).WithKind(engine::DateTimeKind::Local).ToUniversalTime();
}

engine::DateTime DailyRewardBoostInterval::NextBonusTime() const {
    const engine::DateTime start = TodayStartTime();
    return TrustedNow() > start ? start + engine::TimeSpan::FromDays(1) : start;
}

bool DailyRewardBoostInterval::ShouldShowEventDescription() const {
    const engine::Ref<RewardBoostInteractor> boost = App::RewardBoostInteractor();
    return IsEnabled() && !(boost && boost->IsActive()) && App::User()->Regions().Top()->Number() > 0;
}

std::string DailyRewardBoostInterval::BonusNotificationMessage() const {
    return widgets::Localization::Get("DailyBoostNotification");
}

void RewardBoostInteractor::Describe(engine::Type<RewardBoostInteractor>& type) {
    type.Field("bonusMultiplier", &RewardBoostInteractor::_bonusMultiplier);
}

// The result is dereferenced untested, so the owner must carry a HeadshotRewardBoost beside this
// component; Daily needs its own component there in the same way.
HeadshotRewardBoost& RewardBoostInteractor::Headshot() const {
    return *Owner().Get<HeadshotRewardBoost>();
}

DailyRewardBoostInterval& RewardBoostInteractor::Daily() const {
    return *Owner().Get<DailyRewardBoostInterval>();
}

// Tries the joined interval first, then the daily window, then the headshot boost alone. Take a
// window from 16:00 to 17:00 and a 30-minute boost started at 15:45: the boost ends at 16:15,
// inside the window, so the two join into 90 minutes ending at 17:15. Were the window tested
// first, 16:30 would give 17:00 instead.
engine::DateTime RewardBoostInteractor::EndTime() const {
    if (!App::DateTime().Validated()) {
        return engine::DateTime::MinValue();
    }
    const engine::DateTime now = TrustedNow();
    const engine::DateTime a = Daily().TodayStartTime();
    const engine::TimeSpan d = Daily().Duration();
    const engine::DateTime s = Headshot().StartedAt();
    const engine::TimeSpan h = Headshot().Duration();
    engine::DateTime chained = engine::DateTime::MinValue();
    engine::TimeSpan chainedLength;
    if (Within(s + h, a, d)) {
        chained = s;
        chainedLength = h + d;
    }
    // Without a join, the start is still the minimum date and the length empty, so this test
    // fails.
    if (Within(now, chained, chainedLength)) {
        return chained + chainedLength;
    }
    if (Within(now, a, d)) {
        return a + d;
    }
    if (Within(now, s, h)) {
        return s + h;
    }
    return engine::DateTime::MinValue();
}

bool RewardBoostInteractor::IsActive() const {
    return App::DateTime().Validated() && EndTime() > engine::DateTime::MinValue();
}

std::string RewardBoostInteractor::TimeLeft() const {
    const engine::DateTime end = EndTime();
    return end == engine::DateTime::MinValue() ? "" : VantorUtils::FormatTimeSpanShorter(end - TrustedNow());
}

// The daily window has no state of its own, so the headshot bar is all there is to save.
SaveValue RewardBoostInteractor::Save(const SaveDocument&) const {
    SaveObject object;
    object.Set(SaveTag::Headshot, Headshot().Save());
    return object;
}

void RewardBoostInteractor::Load(const SaveValue& value, const SaveDocument&) {
    if (value.IsObject()) {
        // A missing entry arrives as an empty value, which the bar's Load ignores.
        Headshot().Load(value.AsObject().Get(SaveTag::Headshot, {}));
    }
}

}  // namespace quorrel
