/*
 * Keeps a city's panel in step with the player's profile: cover or picture, the pins that are on,
 * and whether the city's data is fetched or dropped. UpdateUI is the hub; region events, enabling
 * and OnUpdate lead to it, and it hands on to the cover, download and pin methods. OnUpdate polls
 * for changes that the events hooked up in OnCreate don't bring, such as the daily pin's lock or a
 * download to retry.
 */
#include "game/campaign/map/region.h"

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/campaign/map/map_mission_pin.h"
#include "game/campaign/map/region_image_locked_downloader.h"
#include "game/campaign/region_list.h"
#include "game/content/widgets/bundle_download_status_view.h"
#include "game/core/app.h"
#include "game/core/utils/scene_objects.h"
#include "game/liveops/daily/daily_mission.h"
#include "game/liveops/events/map_time_limited_event_pin.h"
#include "game/liveops/events/time_limited_event_data.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/persistence/profile/profile.h"
#include "widgets/controls/toggle.h"
#include "widgets/picture.h"

namespace quorrel::Menu {
namespace {

using engine::Ref;

const engine::Registered<Region> registered;

// The least time between two attempts while the status view shows an error.
constexpr double RetryIntervalSeconds = 2;
/// The city whose downloads are written to the log.
constexpr int TracedRegion = 2;

}  // namespace

void Region::PinPosition::Describe(engine::Type<PinPosition>& type) {
    type.Field("pinTransform", &PinPosition::pinTransform).Required();
    type.Field("pinType", &PinPosition::pinType);
}

void Region::Describe(engine::Type<Region>& type) {
    type.Field("lockedObject", &Region::_lockedObject).Required();
    type.Field("downloadStatus", &Region::_downloadStatus).Required();
    type.Field("unlockedBackground", &Region::_unlockedBackground).Required();
    type.Field("regionPinsWaypoints", &Region::_regionPinsWaypoints);
    type.Field("timeLimitedEventPin", &Region::_timeLimitedEventPin);
}

Ref<RegionData> Region::Data() const {
    // The order of the panels in the scene must match the order of the region list, since moving a
    // panel gives it another city. OnUpdate uses the result untested, relying on OnCreate and
    // OnEnable to have switched off a panel without a city.
    return App::User()->Regions()[Owner().SiblingIndex()];
}

Ref<engine::SceneObject> Region::GetPinWaypoint(PinType type) const {
    // If a type is listed twice, the first entry wins.
    const auto found = std::ranges::find(_regionPinsWaypoints, type, &PinPosition::pinType);
    return found == _regionPinsWaypoints.end() ? nullptr : found->pinTransform;
}

void Region::AdoptPins() {
    _pins = Owner().GetAllInChildren<MapMissionPin>(engine::Inactive::Include);
    for (const Ref<MapMissionPin>& pin : _pins) {
        // The handler captures its own copy of the Ref. The loop's reference points into _pins,
        // which the next AdoptPins replaces.
        pin->Toggle()->Changed.Add(this, [this, pin] { ToggleValueChanged(*pin); });
    }
}

void Region::UpdateUI() {
    if (App::Quitting()) {
        return;
    }
    const bool inSight = !IsOutOfSight();
    const bool unlocked = Data()->IsUnlocked();
    _unlockedBackground->Owner().SetActive(inSight && unlocked);
    _lockedObject->SetActive(inSight && !unlocked);
    // A distant city stops here, before DownloadRegion, so from this method it neither requests
    // data nor drops any.
    if (!inSight) {
        _downloadStatus->Owner().SetActive(false);
        return;
    }
    if (!unlocked) {
        ShowLockedCover();
    } else if (!_unlockedBackground->Texture()) {
        // The panel is tinted while it waits; the city's own picture shows in its own colours.
        if (const Ref<engine::Texture> picture = Data()->BackgroundPicture()) {
            _unlockedBackground->SetTexture(picture);
            _unlockedBackground->SetColor(engine::Colors::White);
        }
    }
    DownloadRegion();
    ShowPins();
    UpdateEventPin();
}

void Region::OnCreate() {
    if (!Data()) {
        Owner().SetActive(false);
        return;
    }
    // A region's own changes concern just the panel that shows it. A change of selection refreshes
    // every panel instead, because the distance to the selected city decides what is in sight.
    const auto refreshIfOwn = [this](RegionData& region, auto&...) {
        if (&region == Data()) {
            UpdateUI();
        }
    };
    User::RegionList& regions = App::User()->Regions();
    regions.SelectedRegionChanged.Add(this, [this](auto&...) { UpdateUI(); });
    regions.RegionSelectedLevelChanged.Add(this, refreshIfOwn);
    regions.RegionUnlocked.Add(this, refreshIfOwn);
    if (const Ref<TimeLimitedEventInteractor> events = App::TimeLimitedEventInteractor();
        events && _timeLimitedEventPin) {
        events->OnEventChanged.Add(this, [this] {
            // The former event's picture has to go first: UpdateEventPin loads a picture only if
            // none is set, and would otherwise keep showing the old one.
            _timeLimitedEventPin->SetTexturePin(nullptr);
            UpdateEventPin();
        });
    }
}

void Region::OnEnable() {
    if (Data()) {
        UpdateUI();
    } else {
        Owner().SetActive(false);
    }
}

void Region::OnUpdate() {
    const RegionData& data = *Data();
    if (_timeLimitedEventPin && _timeLimitedEventPin->Owner().ActiveSelf() != ShouldShowEventPin()) {
        UpdateEventPin();
    }
    // The daily pin opens at midnight, whatever else happens on the map.
    for (const Ref<MapMissionPin>& pin : _pins) {
        // Locked and playable being equal means that the pin is wrong: locked though the mission
        // can be played, or open though it can't. SetLocked is thus called only when the state has
        // to flip.
        if (pin->Type() == LevelData::Type::Daily && App::DailyMission() &&
            pin->Locked() == App::DailyMission()->CanPlayDailyMission()) {
            pin->SetLocked(!App::DailyMission()->CanPlayDailyMission());
        }
    }
    // Holds on every frame until the picture is set, so UpdateUI keeps asking for it while the
    // city is cached or is meant to be.
    if (data.IsUnlocked() && !_unlockedBackground->Texture() && (data.ShouldKeepCached() || data.IsCached())) {
        UpdateUI();
    }
    // With the last attempt at 10 seconds, the next comes once the clock is past 12. The time is
    // noted even if the city need not be kept and nothing is requested.
    if (_downloadStatus->ErrorShowing() && engine::Time::Real() - _lastRetry > RetryIntervalSeconds) {
        _lastRetry = engine::Time::Real();
        if (data.ShouldKeepCached()) {
            DownloadRegion();
        }
    }
}

bool Region::IsOutOfSight() const {
    // With city 4 selected, 3 to 5 are in sight, and 2 and 6 are not. A running download keeps its
    // panel in sight whatever the distance, so its progress stays visible.
    return std::abs(Data()->Number() - App::User()->Regions().Selected()->Number()) > 1 &&
           !_downloadStatus->IsDownloading();
}

void Region::ShowPins() const {
    const RegionData& data = *Data();
    for (const Ref<MapMissionPin>& pin : _pins) {
        const bool isRepetition = pin->Type() == LevelData::Type::Repetition;
        // Set silently because ToggleValueChanged calls this method, and a change event from here
        // would lead straight back into it. Repetition pins share one type, so they must also
        // match the index; for other pins the type is enough.
        pin->Toggle()->SetValueSilently(data.IsUnlocked() && data.SelectedLevelType() == pin->Type() &&
                                        (!isRepetition || data.SelectedRepetitionIndex() == pin->RepetitionIndex()));
        if (pin->Type() == LevelData::Type::Daily && App::DailyMission()) {
            pin->SetLocked(!App::DailyMission()->CanPlayDailyMission());
        }
        if (const Ref<MapMissionPinNormal> story = pin.As<MapMissionPinNormal>()) {
            story->UpdateProgress(data);
        } else if (const Ref<MapMissionPinSpecial> specOps = pin.As<MapMissionPinSpecial>()) {
            specOps->UpdateProgress(data);
        }
    }
}

void Region::ShowLockedCover() const {
    const Ref<RegionData> data = Data();
    // The picture is handed over as a function, since it can be loaded only after its bundle has
    // arrived. The function holds its own Ref to the city for that later call.
    _lockedObject->GetInChildren<RegionImageLockedDownloader>(engine::Inactive::Include)
        ->SetTexture([data] { return data->ImageLocked(); },
                     App::BundleDownloaderFactory().CreateImageLockedTextureDownloader(data->ImageLockedName()));
}

void Region::DownloadRegion() const {
    RegionData& data = *Data();
    const auto trace = [&](std::string_view step) {
        if (data.Number() == TracedRegion) {
            engine::Log::Info("{}", step);
        }
    };
    // For a cached city the only thing left to do is to drop it once it need not be kept.
    if (data.IsCached()) {
        if (!data.ShouldKeepCached()) {
            data.Uncache();
        }
        return;
    }
    trace("data is not cached");
    // A locked city can still be cached below, but then without a visible status.
    _downloadStatus->Owner().SetActive(data.IsUnlocked());
    _downloadStatus->SetSelectedBundle(&data);
    if (data.ShouldKeepCached()) {
        trace("caching data!");
        data.Cache();
    } else {
        trace(engine::Format("data show download button: {0}", data.IsUnlocked() ? "True" : "False"));
        _downloadStatus->SetShowDownloadButton(data.IsUnlocked());
    }
}

void Region::ToggleValueChanged(const MapMissionPin& pin) const {
    // Only a pin going on writes the selection. One going off leaves it alone, so moving from one
    // pin to another gives the same result in whichever order their events come.
    if (pin.Toggle()->Value()) {
        Data()->SetSelectedLevelType(pin.Type());
        Data()->SetSelectedRepetitionIndex(pin.RepetitionIndex());
    }
    // This also switches the selected pin on again, if it was the one that was pressed.
    ShowPins();
}

bool Region::ShouldShowEventPin() const {
    const Ref<TimeLimitedEventInteractor> events = App::TimeLimitedEventInteractor();
    return _timeLimitedEventPin && events && events->Enabled() && Data()->IsUnlocked() &&
           _timeLimitedEventPin->TexturePin();
}

void Region::UpdateEventPin() {
    if (!_timeLimitedEventPin) {
        return;
    }
    const Ref<TimeLimitedEventInteractor> events = App::TimeLimitedEventInteractor();
    const bool visible = events && events->Enabled() && Data()->IsUnlocked();
    // The running check keeps repeated updates from starting a second loader. The pin stays hidden
    // meanwhile, as ShouldShowEventPin also asks for the picture; the loader calls this method
    // again when it has one.
    if (visible && !_timeLimitedEventPin->TexturePin() && !_eventPinPicture.IsRunning()) {
        _eventPinPicture = Start(LoadEventPinPicture());
    }
    VantorUtils::SetActiveFast(_timeLimitedEventPin->Owner(), ShouldShowEventPin());
}

engine::Routine Region::LoadEventPinPicture() {
    const Ref<TimeLimitedEventInteractor> events = App::TimeLimitedEventInteractor();
    // The event is read anew each frame, so if it changes during the wait, the new one's picture
    // is taken. The routine ends without a picture when there is no current event.
    while (events && events->CurrentEvent()) {
        if (const Ref<engine::Texture> picture = events->CurrentEvent()->PinTexture()) {
            _timeLimitedEventPin->SetTexturePin(picture);
            UpdateEventPin();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace quorrel::Menu
