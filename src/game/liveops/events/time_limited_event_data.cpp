/*
 * Models an event made of consecutive sub-events, each with its own level, prize weapon and
 * expiry. Setup turns the configured end day and month into dates by counting back from the last
 * sub-event, and every question about the present state then goes through CurrentSubEvent, which
 * compares those dates with the clock. The sorted view of the sub-events and the level list are
 * built on first use and dropped when the asset is disabled. Saving and loading go through that
 * same level list, so either one builds it if needed.
 */
#include "game/liveops/events/time_limited_event_data.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/campaign/level_list.h"
#include "game/campaign/repetition_level_data.h"
#include "game/campaign/scenery_data.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/services/time/trusted_clock.h"
#include "game/weapons/weapon_data.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

const engine::Registered<TimeLimitedEventData> registered;

// The whole text has to be a number: "12" gives 12, while "12a", " 12" and an empty text give
// nothing.
std::optional<int> ReadNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

}  // namespace

void TimeLimitedEventData::Describe(engine::Type<TimeLimitedEventData>& type) {
    type.Base<DataAsset>();
    type.Field("eventId", &TimeLimitedEventData::_eventId).Required();
    type.Field("pinTitle", &TimeLimitedEventData::_pinTitle);
    type.Field("pinTitleColor", &TimeLimitedEventData::_pinTitleColor);
    type.Field("levelBrief", &TimeLimitedEventData::_levelBrief);
    type.Field("screenTitle", &TimeLimitedEventData::_screenTitle);
    type.Field("tierRequirement", &TimeLimitedEventData::_tierRequirement);
    type.Field("scenery", &TimeLimitedEventData::_scenery);
    type.Field("worldOpsWeapon", &TimeLimitedEventData::_worldOpsWeapon);
    type.Field("subevents", &TimeLimitedEventData::_subevents);
    type.Field("analyticsCode", &TimeLimitedEventData::_analyticsCode);
    type.Field("pinTextureName", &TimeLimitedEventData::_pinTextureName);
    type.Field("levelTextureName", &TimeLimitedEventData::_levelTextureName);
    type.Field("startupBannerTextureName", &TimeLimitedEventData::_startupBannerTextureName);
    type.Field("daysPerWeek", &TimeLimitedEventData::_daysPerWeek);
    type.Field("endDay", &TimeLimitedEventData::_endDay);
    type.Field("endMonth", &TimeLimitedEventData::_endMonth);
}

// Empty text keys are allowed; a key that is set must exist. The days must be above 0 because
// Setup steps back by them, and a step of 0 would make all sub-events expire together.
void TimeLimitedEventData::Validate() const {
    for (const std::string* key : {&_pinTitle, &_levelBrief, &_screenTitle}) {
        if (!key->empty() && !widgets::Localization::Exists(*key)) {
            throw engine::Error("the event {} names the text key \"{}\", which no table has", Name(), *key);
        }
    }
    if (_daysPerWeek <= 0) {
        throw engine::Error("the event {} needs daysPerWeek above 0", Name());
    }
}

TimeLimitedEventData::TimeLimitedEventData() = default;
// Defined here, where LevelList is a complete type, as destroying the owned list requires.
TimeLimitedEventData::~TimeLimitedEventData() = default;

std::string TimeLimitedEventData::LevelBrief() const {
    return widgets::Localization::Get(_levelBrief);
}

std::string TimeLimitedEventData::ScreenTitle() const {
    return widgets::Localization::Get(_screenTitle);
}

// Holds pointers into _subevents, so that vector must not grow or move while the view is in use.
// Sub-events with equal dates keep their declared order, because the sort is stable.
const std::vector<TimeLimitedSubEventData*>& TimeLimitedEventData::OrderedSubEvents() const {
    if (_orderedSubEvents.empty()) {
        for (const TimeLimitedSubEventData& subevent : _subevents) {
            _orderedSubEvents.push_back(const_cast<TimeLimitedSubEventData*>(&subevent));
        }
        std::ranges::stable_sort(_orderedSubEvents, {}, &TimeLimitedSubEventData::ExpiresAt);
    }
    return _orderedSubEvents;
}

// Picks the first sub-event in date order that has not expired. When all have, it returns the last
// one, so a result does not mean that the event still runs; IsExpired tells that. Null comes back
// just when there are no sub-events. With expiries on the 8th, 15th and 22nd, the 10th gives the
// second and the 25th gives the third, already expired.
TimeLimitedSubEventData* TimeLimitedEventData::CurrentSubEvent() const {
    const std::vector<TimeLimitedSubEventData*>& ordered = OrderedSubEvents();
    if (ordered.empty()) {
        engine::Log::Error("null subevents on event data {0}", Name());
        return nullptr;
    }
    const auto running = std::ranges::find_if(ordered, [](const auto* subevent) { return !subevent->IsExpired(); });
    return running != ordered.end() ? *running : ordered.back();
}

engine::Ref<RepetitionLevelData> TimeLimitedEventData::LevelData() const {
    const TimeLimitedSubEventData* current = CurrentSubEvent();
    return current ? current->LevelData() : nullptr;
}

engine::Ref<WeaponData> TimeLimitedEventData::PrizeWeapon() const {
    const TimeLimitedSubEventData* current = CurrentSubEvent();
    return current ? current->PrizeWeapon() : nullptr;
}

engine::DateTime TimeLimitedEventData::CurrentSubEventExpiresAt() const {
    const TimeLimitedSubEventData* current = CurrentSubEvent();
    return current ? current->ExpiresAt() : engine::DateTime::MinValue();
}

// Reads the declared order, not the sorted one: Setup gives the event's end date to the last
// declared sub-event.
engine::DateTime TimeLimitedEventData::LastExpiresAt() const {
    return _subevents.empty() ? engine::DateTime::MinValue() : _subevents.back().ExpiresAt();
}

int TimeLimitedEventData::LastUnlockedMission() const {
    const TimeLimitedSubEventData* current = CurrentSubEvent();
    return current ? current->LastUnlockedMission() : 0;
}

// An event that has not begun counts as expired too, so callers need no separate test for its
// start.
bool TimeLimitedEventData::IsExpired() const {
    if (_startDate > App::DateTime().UtcNow()) {
        return true;
    }
    const TimeLimitedSubEventData* current = CurrentSubEvent();
    return !current || current->IsExpired();
}

// One entry for each sub-event in declared order, so a weapon given as a prize twice appears
// twice.
std::vector<engine::Ref<WeaponData>> TimeLimitedEventData::AllWeapons() const {
    std::vector<engine::Ref<WeaponData>> weapons;
    for (const TimeLimitedSubEventData& subevent : _subevents) {
        weapons.push_back(subevent.PrizeWeapon());
    }
    return weapons;
}

BundleGroup TimeLimitedEventData::GetBundles() const {
    return _scenery ? App::Bundles()->GetTimeLimitedBundles(*_scenery, Name()) : BundleGroup();
}

CompositeBundleDownloader TimeLimitedEventData::GetDownloader() const {
    return {*App::Bundles(), GetBundles()};
}

engine::Ref<engine::Texture> TimeLimitedEventData::GetBundlePicture(const std::string& name) const {
    return name.empty() ? nullptr : App::Bundles()->LoadAsset<engine::Texture>(name);
}

// Building the list also marks each level as an event level and points it back to this event. Code
// that needs those marks must therefore have caused this call first. After OnDisable the next call
// builds and marks again.
LevelList& TimeLimitedEventData::GetLevelList() {
    if (!_levelList) {
        LevelList::Levels levels;
        for (const TimeLimitedSubEventData& subevent : _subevents) {
            levels.push_back(subevent.LevelData());
        }
        _levelList = std::make_unique<LevelList>(nullptr, levels, _scenery);
        for (const engine::Ref<quorrel::LevelData>& level : levels) {
            level->SetLevelType(LevelData::Type::TimeEvent);
            level->SetTimeLimitedEvent(this);
        }
    }
    return *_levelList;
}

void TimeLimitedEventData::Setup() {
    const std::optional<int> day = ReadNumber(_endDay);
    const std::optional<int> month = ReadNumber(_endMonth);
    // An event without an end day or month is left undated: neither the expiries nor the start
    // date are touched.
    if (_endDay.empty() || _endMonth.empty()) {
        return;
    }
    const engine::DateTime now = App::DateTime().UtcNow();
    // Midnight at the start of the end day in local time, converted to UTC. It dereferences both
    // numbers, so it must not be called before the check below has passed.
    const auto endIn = [&](int year) {
        return engine::DateTime(year, *month, *day, 0, 0, 0, engine::DateTimeKind::Local).ToUniversalTime();
    };
    // Both years are checked because the date may move to the next one. 29 February is thus
    // refused in any year, as two years in a row are never both leap years.
    if (!day || !month || !engine::DateTime::IsValid(now.Year(), *month, *day) ||
        !engine::DateTime::IsValid(now.Year() + 1, *month, *day)) {
        engine::Log::Warning("The event {} ends on {}/{}, which is no date of this year or the next", Name(), _endMonth,
                             _endDay);
        return;
    }
    engine::DateTime date = endIn(now.Year());
    // An end date already past means next year's. For an event ending on 5 January, a start of the
    // game on 20 December picks the coming January.
    if (date < now) {
        date = endIn(now.Year() + 1);
    }
    // Runs from the last sub-event to the first, one period apart. With an end on 22 May, 7 days
    // and three sub-events, the expiries are 22, 15 and 8 May.
    for (auto subevent = _subevents.rbegin(); subevent != _subevents.rend(); ++subevent) {
        subevent->SetExpiresAt(date);
        date = date.AddDays(-_daysPerWeek);
    }
    // The loop has stepped back once more than there are sub-events, which leaves the first one's
    // beginning: 1 May in that example.
    _startDate = date;
}

SaveValue TimeLimitedEventData::Save(const SaveDocument& document) const {
    SaveObject object;
    object.Set(SaveTag::HasEverEntered, _hasEverEntered);
    // The cast is needed because GetLevelList may have to build the list, even within a const
    // save.
    object.Set(SaveTag::LevelList, const_cast<TimeLimitedEventData*>(this)->GetLevelList().Save(document));
    return object;
}

void TimeLimitedEventData::Load(const SaveValue& value, const SaveDocument& document) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    // A missing entry keeps the present value.
    _hasEverEntered = object.Get(SaveTag::HasEverEntered, _hasEverEntered).AsBool();
    if (object.Has(SaveTag::LevelList)) {
        GetLevelList().Load(object[SaveTag::LevelList], document);
    }
}

void TimeLimitedEventData::OnEnable() {
    _orderedSubEvents.clear();
}

// Drops the state gathered while in use, so the event is next enabled as if never entered, until
// Load restores the saved progress.
void TimeLimitedEventData::OnDisable() {
    _levelList.reset();
    _orderedSubEvents.clear();
    _hasEverEntered = false;
}

}  // namespace quorrel
