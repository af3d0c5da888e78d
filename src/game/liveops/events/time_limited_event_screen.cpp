/*
 * Draws the time-limited event's window and its sub-event rows, and keeps both in step with the
 * interactor, the bundle downloads, the inventory and the clock. Event handlers lead into UpdateUI
 * or one of its narrower parts, while OnUpdate watches for a change of sub-event or expiry and
 * refreshes the countdown and the start button. UpdateUI reads its state from the interactor and
 * hands sub-events to the cells through Setup; from then on a cell runs its own countdown and
 * thumbnail download. Handlers added in OnStart are bound to this object, so OnDestroy has to
 * remove them.
 */
#include "game/liveops/events/time_limited_event_screen.h"

#include <set>

#include "engine/base/format.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/campaign/map/missions.h"
#include "game/campaign/repetition_level_data.h"
#include "game/content/bundles/bundles.h"
#include "game/content/widgets/bundle_download_status_view.h"
#include "game/core/app.h"
#include "game/core/menus_navigation_info.h"
#include "game/core/utils/dates.h"
#include "game/core/utils/scene_objects.h"
#include "game/liveops/events/time_limited_event_data.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/persistence/profile/profile.h"
#include "game/services/time/trusted_clock.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/arsenal/buy_weapon_thanks.h"
#include "game/weapons/view/rifle_view.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/picture.h"

namespace quorrel::Menu {
namespace {

namespace Localization = widgets::Localization;

const engine::Registered<TimeLimitedEventScreen, TimeLimitedSubEventCell> registered;

constexpr float CongratulationsDelay = 1;  // seconds

void SetActive(engine::SceneObject& object, bool active) {
    VantorUtils::SetActiveFast(object, active);
}

// Takes references that may be null and skips them, so callers need no check of their own.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        VantorUtils::SetActiveFast(*object, active);
    }
}

/// "2d 5h 3m 9s".
std::string FormatCountdown(engine::TimeSpan left) {
    return engine::Format("{0}d {1}h {2}m {3}s", left.Days(), left.Hours(), left.Minutes(), left.Seconds());
}

}  // namespace

void TimeLimitedSubEventCell::Describe(engine::Type<TimeLimitedSubEventCell>& type) {
    type.Field("labelDate", &TimeLimitedSubEventCell::_labelDate).Required();
    type.Field("labelWeaponName", &TimeLimitedSubEventCell::_labelWeaponName).Required();
    type.Field("labelTimeLeft", &TimeLimitedSubEventCell::_labelTimeLeft).Required();
    type.Field("objectCompleted", &TimeLimitedSubEventCell::_objectCompleted).Required();
    type.Field("objectFailed", &TimeLimitedSubEventCell::_objectFailed).Required();
    type.Field("textureWeapon", &TimeLimitedSubEventCell::_textureWeapon).Required();
    type.Field("flare", &TimeLimitedSubEventCell::_flare).Required();
    // The one optional reference of the cell, so every use of it is behind a null test; the labels
    // and the picture are used without one.
    type.Field("downloadStatus", &TimeLimitedSubEventCell::_downloadStatus);
    type.Field("getItButton", &TimeLimitedSubEventCell::_getItButton).Required();
    type.Method("OnPressedMoreInfo", &TimeLimitedSubEventCell::OnPressedMoreInfo);
}

// Can be called again on the same cell: it replaces the whole state, redraws at once and arms the
// info button anew. startsAt matters only when showStartsIn is true.
void TimeLimitedSubEventCell::Setup(const TimeLimitedSubEventData& subevent, bool isCurrent, engine::DateTime startsAt,
                                    bool showStartsIn, MoreInfo pressedMoreInfo) {
    // Only the address is kept, and UpdateTimeLeft reads through it on later updates, so the
    // sub-event must stay in place for as long as the cell shows it.
    _subevent = &subevent;
    _isCurrent = isCurrent;
    _startsAt = startsAt;
    _showStartsIn = showStartsIn;
    _pressedMoreInfo = std::move(pressedMoreInfo);
    _expiresAt = subevent.ExpiresAt();
    _weapon = subevent.PrizeWeapon();
    // The expiry is the first moment outside the period, so the label shows the second before it.
    // An expiry at midnight opening the 10th becomes 23:59:59 on the 9th for a player on UTC.
    const engine::DateTime lastSecond = (_expiresAt - VantorUtils::Second(1)).ToLocalTime();
    _labelDate->SetText(Localization::Format("TimeLimitedEventAvailability", engine::ToText(lastSecond)));
    _labelWeaponName->SetText(_weapon ? _weapon->Title() : "");
    SetActive(_getItButton, _weapon && !_weapon->Owned());
    UpdateWeaponThumbnail();
    UpdateTimeLeft();
}

// Serves both as the first draw and as the handler of its own download. When the texture is not
// cached, it starts the download and subscribes itself; the second run then finds the texture
// cached and shows it.
void TimeLimitedSubEventCell::UpdateWeaponThumbnail() {
    if (!_weapon) {
        return;
    }
    // Replaces the previous downloader, so the status view must be given the new one right after.
    _thumbnail.emplace(App::BundleDownloaderFactory().CreateWeaponTextureDownloader(_weapon->Name()));
    if (_downloadStatus) {
        _downloadStatus->SetSelectedBundle(&*_thumbnail);
        // Drops the subscription of an earlier run first; otherwise repeated calls during one
        // download would add up handlers.
        _downloadStatus->OnDownloadDone.RemoveAll(this);
    }
    if (_thumbnail->IsCached()) {
        _textureWeapon->SetTexture(_weapon->Thumbnail());
        SetActive(_flare, _isCurrent);
    } else {
        _thumbnail->Cache();
        _textureWeapon->SetTexture(nullptr);
        SetActive(_flare, false);
        if (_downloadStatus) {
            _downloadStatus->OnDownloadDone.Add(this, &TimeLimitedSubEventCell::UpdateWeaponThumbnail);
        }
    }
}

void TimeLimitedSubEventCell::UpdateTimeLeft() {
    if (!_subevent) {
        return;
    }
    const bool complete = _subevent->IsComplete();
    const bool expired = _subevent->IsExpired();
    // A completed row never shows a time. Otherwise it appears for the current sub-event until
    // that expires, or for a row that waits for its start.
    SetActive(_labelTimeLeft->Owner(), !complete && ((_isCurrent && !expired) || _showStartsIn));
    SetActive(_objectCompleted, complete);
    // Completion wins over expiry: a sub-event won before its end stays marked as completed after
    // it.
    SetActive(_objectFailed, expired && !complete);
    const engine::DateTime now = App::DateTime().UtcNow();
    // The wait for the start takes precedence over the time left. With now at 10:00 and a start at
    // 12:30, the span formatted is two and a half hours.
    _labelTimeLeft->SetText(_showStartsIn ? engine::Format("{0}: {1}", Localization::Get("StartsIn"),
                                                           VantorUtils::FormatTimeSpanShorter(_startsAt - now))
                                          : engine::Format("{0}: {1}", Localization::Get("TimeLeftHud"),
                                                           VantorUtils::FormatTimeSpanShorter(_expiresAt - now)));
}

void TimeLimitedSubEventCell::OnPressedMoreInfo() {
    // The member is emptied before the call, so a second press does nothing until Setup arms it
    // again. The local copy also keeps the function alive if the call itself leads back into
    // Setup.
    if (const MoreInfo callback = std::exchange(_pressedMoreInfo, nullptr); callback && _weapon) {
        callback(*_weapon);
    }
}

void TimeLimitedSubEventCell::OnUpdate() {
    UpdateTimeLeft();
}

void TimeLimitedSubEventCell::OnDestroy() {
    // The status view may outlive the cell, and its event would then call into a destroyed object.
    if (_downloadStatus) {
        _downloadStatus->OnDownloadDone.RemoveAll(this);
    }
}

// Fields without Required may be null. The rifle view, the mission, the thanks window, the
// arsenal, the control and the screens are therefore tested before they are used.
void TimeLimitedEventScreen::Describe(engine::Type<TimeLimitedEventScreen>& type) {
    type.Base<Window>();
    type.Field("timeLeftLabel", &TimeLimitedEventScreen::_timeLeftLabel).Required();
    type.Field("currentMissionLabel", &TimeLimitedEventScreen::_currentMissionLabel).Required();
    type.Field("labelWeaponName", &TimeLimitedEventScreen::_labelWeaponName).Required();
    type.Field("eventTitle", &TimeLimitedEventScreen::_eventTitle).Required();
    type.Field("missionBrief", &TimeLimitedEventScreen::_missionBrief).Required();
    type.Field("labelRequirement", &TimeLimitedEventScreen::_labelRequirement).Required();
    type.Field("missionDescription", &TimeLimitedEventScreen::_missionDescription);
    type.Field("missionTexture", &TimeLimitedEventScreen::_missionTexture).Required();
    type.Field("requirementNotMetIcon", &TimeLimitedEventScreen::_requirementNotMetIcon).Required();
    type.Field("requirementMetIcon", &TimeLimitedEventScreen::_requirementMetIcon).Required();
    type.Field("groupRequirement", &TimeLimitedEventScreen::_groupRequirement).Required();
    type.Field("completed", &TimeLimitedEventScreen::_completed).Required();
    type.Field("contentGroup", &TimeLimitedEventScreen::_contentGroup).Required();
    type.Field("singleEventObjects", &TimeLimitedEventScreen::_singleEventObjects).Required();
    type.Field("subeventsTable", &TimeLimitedEventScreen::_subeventsTable).Required();
    type.Field("subeventCells", &TimeLimitedEventScreen::_subeventCells);
    type.Field("startMissionButton", &TimeLimitedEventScreen::_startMissionButton).Required();
    type.Field("download", &TimeLimitedEventScreen::_download).Required();
    type.Field("rifleView", &TimeLimitedEventScreen::_rifleView);
    type.Field("customView", &TimeLimitedEventScreen::_customView);
    type.Field("mission", &TimeLimitedEventScreen::_mission);
    type.Field("weaponThanks", &TimeLimitedEventScreen::_weaponThanks);
    type.Field("timeLimitedScreen", &TimeLimitedEventScreen::_timeLimitedScreen);
    type.Field("control", &TimeLimitedEventScreen::_control);
    type.Field("arsenal", &TimeLimitedEventScreen::_arsenal);
    type.Field("screenArsenal", &TimeLimitedEventScreen::_screenArsenal);
    type.Method("OnStartMissionPressed", &TimeLimitedEventScreen::OnStartMissionPressed);
}

// Fetched on first use and kept. The result is dereferenced without a test, so the app must
// already have an interactor when this is first called.
TimeLimitedEventInteractor& TimeLimitedEventScreen::Interactor() {
    if (!_interactor) {
        _interactor = App::TimeLimitedEventInteractor();
    }
    return *_interactor;
}

// These subscriptions last from here to OnDestroy, not just while the window is open.
void TimeLimitedEventScreen::OnStart() {
    Interactor().OnEventChanged.Add(this, &TimeLimitedEventScreen::OnEventChanged);
    Interactor().OnLevelWon.Add(this, &TimeLimitedEventScreen::OnLevelWon);
    App::Bundles()->BundleReady.Add(this, &TimeLimitedEventScreen::OnBundleReady);
    App::User()->Inventory().ItemAmountChanged.Add(this, &TimeLimitedEventScreen::InventoryOnItemAmountChanged);
}

void TimeLimitedEventScreen::OnDestroy() {
    // Uses the member rather than Interactor(), which would fetch an interactor during teardown if
    // none had been used.
    if (_interactor) {
        _interactor->OnEventChanged.RemoveAll(this);
        _interactor->OnLevelWon.RemoveAll(this);
    }
    // The app can be gone before the window when the game shuts down, and the profile can be null
    // on its own.
    if (App::IsValid()) {
        App::Bundles()->BundleReady.RemoveAll(this);
        if (const engine::Ref<User::Profile> user = App::User()) {
            user->Inventory().ItemAmountChanged.RemoveAll(this);
        }
    }
    Window::OnDestroy();
}

// Runs on each opening: the interactor is told first, then the content is requested, then
// everything is drawn from the current state.
void TimeLimitedEventScreen::OnLateEnable() {
    Window::OnLateEnable();
    Interactor().OnUIEntered();
    RequestEventDownload();
    UpdateUI();
}

void TimeLimitedEventScreen::OnWillDismiss() {
    Window::OnWillDismiss();
    Interactor().OnUIExited();
    // UpdateUI has put the prize, or nothing, into the shared rifle view, so the player's selected
    // weapon and the usual camera are put back here.
    if (_rifleView) {
        _rifleView->ShowWeapon(App::User()->SelectedWeapon().Pointer());
        _rifleView->SwitchToMainCamera();
        _rifleView->ResetView();
    }
}

void TimeLimitedEventScreen::OnEventChanged() {
    RequestEventDownload();
    UpdateUI();
}

// The bundle's name is ignored: whichever bundle arrived, the thumbnails and the start button are
// worked out again.
void TimeLimitedEventScreen::OnBundleReady(const std::string&) {
    UpdateSubeventCells();
    UpdateStartMissionButton();
}

void TimeLimitedEventScreen::UpdateUI() {
    TimeLimitedEventInteractor& interactor = Interactor();
    const engine::Ref<TimeLimitedEventData> event = interactor.CurrentEvent();
    if (!event) {
        return;
    }
    // Set before the congratulations start, because their routine falls back on this weapon when
    // the interactor names no finished prize.
    _weapon = interactor.Weapon();
    _expireDate = interactor.CurrentSubEventExpiresAt();
    // No record is kept here that the congratulations were started; the interactor's answer
    // decides on each redraw.
    if (interactor.HasFirstTimeFinished()) {
        Start(ShowWeaponCongratulationsProcess());
    }
    _missionTexture->SetTexture(event->LevelTexture());
    _eventTitle->SetText(event->ScreenTitle());
    _missionBrief->SetText(event->LevelBrief());
    const bool single = interactor.IsSingleEvent();
    SetActive(_singleEventObjects, single);
    SetActive(_subeventsTable, !single);
    const int amount = _weapon ? _weapon->Amount() : 0;
    // With a single event, owning none of the prize shows the content and owning one or more shows
    // the completed mark. With several sub-events and none owned, neither is shown. A missing
    // weapon counts as an amount of 0.
    SetActive(_contentGroup, single && amount == 0);
    SetActive(_completed, amount > 0);
    _labelWeaponName->SetText(_weapon ? _weapon->Title() : "");
    _currentMissionLabel->SetText(engine::Format("{0}/{1}", interactor.CurrentMission(), interactor.MissionsCount()));
    UpdateSubeventCells();
    UpdateStartMissionButton();
    UpdateRequirement();
    if (!_rifleView) {
        return;
    }
    // The large rifle view shows a prize only for a single event; with several sub-events the
    // prizes are in the rows, and the view gets null.
    if (single && _weapon) {
        _rifleView->SetCustomView(_customView.Pointer(), false);
        _rifleView->ShowWeapon(_weapon.Pointer());
    } else {
        _rifleView->ShowWeapon(nullptr);
    }
}

// Sets up every visible row again, which also restarts the check of its thumbnail and arms its
// info button.
void TimeLimitedEventScreen::UpdateSubeventCells() {
    const engine::Ref<TimeLimitedEventData> event = Interactor().CurrentEvent();
    if (!event) {
        return;
    }
    const std::vector<TimeLimitedSubEventData>& subevents = event->Subevents();
    // Rows are matched to this by address, not by value, so it marks a row only if it points into
    // the same vector.
    const TimeLimitedSubEventData* current = event->CurrentSubEvent();
    engine::DateTime startsAt = engine::DateTime::MinValue();
    bool showStartsIn = false;
    for (size_t n = 0; n < _subeventCells.size(); ++n) {
        TimeLimitedSubEventCell& cell = *_subeventCells[n];
        // Rows beyond the number of sub-events are hidden; sub-events beyond the number of rows
        // get none.
        if (n >= subevents.size()) {
            SetActive(cell.Owner(), false);
            continue;
        }
        SetActive(cell.Owner(), true);
        if (n > 0) {
            const TimeLimitedSubEventData& previous = subevents[n - 1];
            startsAt = previous.ExpiresAt();
            // Only the row right after a completed current sub-event counts down to its start,
            // which is the expiry of the one before. If the first of three is current and won, the
            // second row shows the wait and the third does not.
            showStartsIn = previous.IsComplete() && &previous == current;
        }
        // The cell stores this callback with a raw pointer to the window, so the window must still
        // exist when the button is pressed.
        cell.Setup(subevents[n], &subevents[n] == current, startsAt, showStartsIn,
                   [this](WeaponData& weapon) { ShowInArsenal(weapon); });
    }
}

// Does nothing unless the arsenal, its screen, the control and an event are all there, so the
// arsenal is never left half prepared. The list is narrowed to the event's weapons before the
// screen opens.
void TimeLimitedEventScreen::ShowInArsenal(WeaponData& weapon) {
    const engine::Ref<TimeLimitedEventData> event = Interactor().CurrentEvent();
    if (!_arsenal || !_control || !_screenArsenal || !event) {
        return;
    }
    _arsenal->SetSelectedWeapon(&weapon);
    _arsenal->SetWeaponShowList(event->AllWeapons());
    _control->ShowScreen(_screenArsenal);
}

void TimeLimitedEventScreen::UpdateStartMissionButton() {
    const engine::Ref<TimeLimitedEventInteractor> interactor = App::TimeLimitedEventInteractor();
    // Takes the interactor from the app with a null test instead of through Interactor(), which
    // requires one. Each early return leaves the button in its last state.
    if (!interactor || !_mission || !_startMissionButton || !interactor->CurrentEvent() || !App::IsValid() ||
        !App::Bundles()) {
        return;
    }
    const engine::Ref<WeaponData> missionWeapon = App::MissionWeapon();
    if (!missionWeapon) {
        return;
    }
    // Below the tier, the button stays pressable so that it can explain what is missing.
    const bool ready = interactor->GetDownloader().IsCached() && missionWeapon->IsCached() && !interactor->IsExpired();
    // With the tier met, all three conditions must hold: content downloaded but the event expired
    // gives a disabled button. Without the tier, none of them counts.
    _startMissionButton->SetEnabled(!interactor->IsRequirementMet() || ready);
}

void TimeLimitedEventScreen::OnStartMissionPressed() {
    TimeLimitedEventInteractor& interactor = Interactor();
    const engine::Ref<TimeLimitedEventData> event = interactor.CurrentEvent();
    if (!event || !_mission) {
        return;
    }
    // Any owned rifle of the tier will do, as the requirement mark and the download say.
    if (!interactor.IsRequirementMet()) {
        _mission->ShowEventRequiredPopup(event->TierRequirement());
        return;
    }
    _mission->TryStartMission();
    // The flag and the screen are set together, so that the navigation has a target when the flag
    // is read.
    if (_timeLimitedScreen) {
        AppMenusNavigationInfo& navigation = App::MenusNavigationInfo();
        navigation.HasScreenToShowFromGame = true;
        navigation.SetNextScreenToShow(*_timeLimitedScreen);
    }
}

void TimeLimitedEventScreen::RequestEventDownload() {
    const engine::Ref<TimeLimitedEventData> event = Interactor().CurrentEvent();
    if (!event) {
        return;
    }
    // The mission's weapon may also be among the event's weapons; the set makes sure that each is
    // requested once.
    std::set<WeaponData*> weapons;
    for (const engine::Ref<WeaponData>& weapon : event->AllWeapons()) {
        weapons.insert(weapon.Pointer());
    }
    if (const engine::Ref<WeaponData> missionWeapon = App::MissionWeapon()) {
        weapons.insert(missionWeapon.Pointer());
    }
    for (WeaponData* weapon : weapons) {
        // References in the event's list may be null, and the set keeps such an entry as a null
        // pointer.
        if (weapon) {
            weapon->Request();
        }
    }
    DownloadMissionBundles();
}

void TimeLimitedEventScreen::DownloadMissionBundles() {
    TimeLimitedEventInteractor& interactor = Interactor();
    // Held as a member because the status view is given its address and needs it after this
    // function returns.
    _downloader.emplace(interactor.GetDownloader());
    _download->SetSelectedBundle(&*_downloader);
    // Nothing is downloaded for a player below the tier, who could not start the mission yet; the
    // status view is hidden then, as it is once the content is cached.
    const bool needed = interactor.IsRequirementMet() && !_downloader->IsCached();
    UpdateStartMissionButton();
    SetActive(_download->Owner(), needed);
    if (needed) {
        _downloader->Cache();
    }
}

void TimeLimitedEventScreen::UpdateRequirement() {
    TimeLimitedEventInteractor& interactor = Interactor();
    const engine::Ref<TimeLimitedEventData> event = interactor.CurrentEvent();
    if (!event) {
        return;
    }
    const bool met = interactor.IsRequirementMet();
    SetActive(_requirementNotMetIcon, !met);
    SetActive(_requirementMetIcon, met);
    _labelRequirement->SetText(
        Localization::Format("TimeLimitedEventRequirementDescription", event->TierRequirement()));
    // Tier 1 asks for nothing special, so the group is shown from tier 2 up.
    SetActive(_groupRequirement, event->TierRequirement() > 1);
}

void TimeLimitedEventScreen::OnUpdate() {
    TimeLimitedEventInteractor& interactor = Interactor();
    const engine::Ref<TimeLimitedEventData> event = interactor.CurrentEvent();
    if (!event) {
        return;
    }
    // The event's texture may not have been there at the last redraw, so it is asked for again
    // until there is one.
    if (!_missionTexture->Texture()) {
        _missionTexture->SetTexture(event->LevelTexture());
    }
    // Catches both the passage from one sub-event to the next and the expiry of the last, where
    // the pointer may stay the same and only the flag changes.
    if (!interactor.IsSingleEvent() &&
        (event->CurrentSubEvent() != _currentSubevent || interactor.IsExpired() != _isExpired)) {
        // Both values are stored before the redraw, so the next update compares against them and
        // does not redraw again for the same change.
        _currentSubevent = event->CurrentSubEvent();
        _isExpired = interactor.IsExpired();
        if (!_isExpired) {
            App::SetSelectedLevel(interactor.Level());
        }
        UpdateUI();
    }
    const engine::DateTime now = App::DateTime().UtcNow();
    // An expiry equal to now already reads as expired, so the label never counts below zero.
    _timeLeftLabel->SetText(_expireDate > now ? FormatCountdown(_expireDate - now)
                                              : Localization::Get("This event is expired"));
    UpdateStartMissionButton();
}

engine::Routine TimeLimitedEventScreen::ShowWeaponCongratulationsProcess() {
    // UpdateUI goes on while this waits, and the prize is read only after the delay.
    co_await engine::Seconds(CongratulationsDelay);
    const engine::Ref<WeaponData> prize = Interactor().FinishedPrize() ? Interactor().FinishedPrize() : _weapon;
    if (_weaponThanks && prize) {
        _weaponThanks->Show(*prize, prize->Title(), "", true, {}, "EventPrizeThanks");
    }
}

}  // namespace quorrel::Menu
