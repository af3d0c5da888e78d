/*
 * Teaches the most-wanted mode in the menu and in the mission, and drives its pin on the campaign
 * map. Both lessons are coroutines started by an event or by the menu opening; the menu's lesson
 * advances on flags that event handlers set, while the mission's runs on fixed delays. The pin has
 * no events and reads the control's state anew at each update.
 */
#include "game/campaign/wanted/wanted_tutorials.h"

#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/campaign/wanted/wanted_card_data.h"
#include "game/campaign/wanted/wanted_control.h"
#include "game/campaign/wanted/wanted_menu.h"
#include "game/campaign/wanted/wanted_person.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/services/time/trusted_clock.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/hud/hud_messages.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/level/screen_manager.h"
#include "game/ui/windows/control.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

using EventType = EventManager::EventType;
namespace Localization = widgets::Localization;

const engine::Registered<Menu::WantedTutorial, Menu::MapMissionPinMostWanted, TutorialWanted> registered;

constexpr float FirstKillPause = 1.5f;  // seconds
// Used twice: between opening the first dialog and showing the first-kill group, and between the
// start of the investigation and the closing dialog.
constexpr float DialogPause = 1;        // seconds

bool FirstTargetEliminated() {
    const Wanted::WantedControl& control = *App::WantedControl();
    // The order of the tests guards each front() against an empty list, so no cards or no targets
    // simply counts as not eliminated.
    return !control.Cards().empty() && !control.Cards().front()->Targets().empty() &&
           control.Cards().front()->Targets().front()->Eliminated();
}

}  // namespace

namespace Menu {

// The required fields are the ones Teach uses without a null test.
void WantedTutorial::Describe(engine::Type<WantedTutorial>& type) {
    type.Field("firstKill", &WantedTutorial::_firstKill).Required();
    type.Field("selectedCardHint", &WantedTutorial::_selectedCardHint).Required();
    type.Field("selectedCardHint2", &WantedTutorial::_selectedCardHint2).Required();
    type.Field("investigateHint", &WantedTutorial::_investigateHint).Required();
    type.Field("bossHint", &WantedTutorial::_bossHint);
    type.Field("dialogPopup", &WantedTutorial::_dialogPopup).Required();
}

void WantedTutorial::OnEnable() {
    _wantedMenu = Get<WantedMenu>();
    if (!_wantedMenu || App::WantedControl()->TutorialDone()) {
        return;
    }
    // The flag latches: an event without a target, as when the selection is cleared, must not undo
    // a selection already made. Teach polls once per frame and could otherwise miss a short one.
    _wantedMenu->OnPhotoSelected.Add(
        this, [this](Wanted::WantedTargetData* target) { _selectPhoto = _selectPhoto || target; });
    _wantedMenu->OnInvestigationStarted.Add(this, [this](Wanted::WantedTargetData&) { _investigate = true; });
    Start(Teach());
}

// The handlers capture this component, so they are taken off the menu here. Clearing both flags
// makes the next opening wait for a fresh selection and a fresh investigation.
void WantedTutorial::OnDisable() {
    if (_wantedMenu) {
        _wantedMenu->OnPhotoSelected.RemoveAll(this);
        _wantedMenu->OnInvestigationStarted.RemoveAll(this);
    }
    _selectPhoto = _investigate = false;
}

engine::Routine WantedTutorial::WhileDialogShows() {
    // Tests before it waits, so a dialog that the player closed during the preceding pause does
    // not hold up the lesson.
    while (_dialogPopup->Owner().IsActive()) {
        co_await engine::NextFrame();
    }
}

engine::Routine WantedTutorial::Teach() {
    _wantedMenu->SetLockSelection(true);
    // Read once, so that the pause and the choice of hint below agree even if the target's state
    // changes meanwhile.
    const bool firstKill = FirstTargetEliminated();
    if (firstKill) {
        co_await engine::Seconds(FirstKillPause);
    }
    _dialogPopup->SetInfo("", "TutorialInvestigation2");
    _dialogPopup->Show();
    co_await engine::Seconds(DialogPause);
    _firstKill->SetActive(true);
    co_await WhileDialogShows();

    // The selection is locked only while the dialog is up; the next step waits for a photo to be
    // picked and could not end with the lock on.
    _wantedMenu->SetLockSelection(false);
    _firstKill->SetActive(false);
    (firstKill ? _selectedCardHint : _selectedCardHint2)->SetActive(true);
    while (!_selectPhoto) {
        co_await engine::NextFrame();
    }
    // Just one of the two was shown, but hiding both saves asking which.
    _selectedCardHint->SetActive(false);
    _selectedCardHint2->SetActive(false);
    _investigateHint->SetActive(true);
    while (!_investigate) {
        co_await engine::NextFrame();
    }
    co_await engine::Seconds(DialogPause);

    _investigateHint->SetActive(false);
    _dialogPopup->SetInfo("", "TutorialInvestigation3");
    _dialogPopup->Show();
    _wantedMenu->Deselect();
    _wantedMenu->UpdateUI();
    // Set last, so a menu closed at any earlier step leaves the lesson to be repeated.
    App::WantedControl()->SetTutorialDone(true);
}

void MapMissionPinMostWanted::Describe(engine::Type<MapMissionPinMostWanted>& type) {
    type.Field("data", &MapMissionPinMostWanted::_data);
    type.Field("timer", &MapMissionPinMostWanted::_timer).Required();
    type.Field("badgeNumber", &MapMissionPinMostWanted::_badgeNumber).Required();
    type.Field("badge", &MapMissionPinMostWanted::_badge).Required();
    type.Field("hint", &MapMissionPinMostWanted::_hint).Required();
    type.Field("screenName", &MapMissionPinMostWanted::_screenName);
    type.Method("Open", &MapMissionPinMostWanted::Open);
}

void MapMissionPinMostWanted::Open() {
    if (const engine::Ref<Control> control = engine::Scenes::Find<Control>()) {
        // Closed only when a window control is found; otherwise nothing opens and the hint stays.
        CloseHint();
        control->ShowScreenByName(_screenName);
    }
}

void MapMissionPinMostWanted::CloseHint() {
    // Inactive pins are included, or one hidden at the moment would still carry its hint when it
    // is shown again.
    for (const engine::Ref<MapMissionPinMostWanted>& pin :
         engine::Scenes::FindAll<MapMissionPinMostWanted>(engine::Inactive::Include)) {
        pin->SetShowHint(false);
    }
}

void MapMissionPinMostWanted::OnUpdate() {
    const Wanted::WantedControl& control = *App::WantedControl();
    const int count = control.NotificationCount();
    _badge->SetActive(count > 0);
    _badgeNumber->SetText(engine::Format("{0}", count));
    // Idle is tested first, so the ready text appears even while the clock is not validated. A
    // running investigation shows its time left only with a validated clock, and the offline text
    // without one.
    if (!control.IsInvestigating()) {
        _timer->SetText(Localization::Get("InvestigationReady"));
    } else if (App::DateTime().Validated()) {
        _timer->SetText(VantorUtils::FormatTimeSpanShorter(control.InvestigationTimeLeft()));
    } else {
        _timer->SetText(Localization::Get("OfflineTopBar"));
    }
}

}  // namespace Menu

void TutorialWanted::Describe(engine::Type<TutorialWanted>& type) {
    type.Field("tutorialPhotoDelay", &TutorialWanted::_tutorialPhotoDelay);
    type.Field("tutorialPhotoDuration", &TutorialWanted::_tutorialPhotoDuration);
    type.Field("tutorialDuration", &TutorialWanted::_tutorialDuration);
}

void TutorialWanted::OnStart() {
    if (const engine::Ref<EventManager> events = EventManager::Instance()) {
        events->NotifEvent.Add(this, &TutorialWanted::HandleEvent);
    }
}

void TutorialWanted::HandleEvent(const EventManager::Event& event) {
    // Where the criminal did not show up, there is nobody to point at.
    if (event.eventType == EventType::MissionStart && engine::Scenes::Find<Wanted::WantedPerson>()) {
        // The HUD is fetched only in a mission where the criminal was found, so it also marks the
        // lesson as begun: shots fired before that, or in other missions, fail the test of _hud
        // below.
        _screenManager = engine::Scenes::Find<GameScreen::ScreenManager>();
        _hud = _screenManager->GetScreen<GameScreen::HUD>();
        // Pausing brings the second message up again, whatever stage the timed sequence has
        // reached.
        _hud->Paused.Add(this, [this] { _hud->Messages()->ShowWantedTutorial(); });
        Start(Show());
    } else if (event.eventType == EventType::Fired && _hud) {
        _hud->Messages()->CloseTutorials();
    }
}

// With the default delays, the photo message comes 2 seconds after the start, the next one at 6
// seconds, and everything closes at 10.
engine::Routine TutorialWanted::Show() {
    co_await engine::Seconds(_tutorialPhotoDelay);
    _hud->Messages()->ShowWantedPhotoTutorial();
    co_await engine::Seconds(_tutorialPhotoDuration);
    _hud->Messages()->ShowWantedTutorial();
    co_await engine::Seconds(_tutorialDuration);
    _hud->Messages()->CloseTutorials();
}

}  // namespace quorrel
