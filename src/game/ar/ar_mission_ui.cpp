/*
 * Runs the screen flow of the augmented-reality mission and its on-screen buttons. OnInitialized
 * puts up the briefing, StartMission swaps it for the HUD, and ARUI::Pause hands the pause screen
 * to ARBriefingSetter, which wires and shows it. ARTimeLeft counts whole seconds down and raises
 * TimeOver, on which ARLostListener shows the lost screen. Menu handlers leave through
 * App::GotoMenus, and Retry handlers load the mission scene again. The global time scale is shared
 * state: ARTimeLeft changes it as it is enabled, disabled and destroyed.
 */
#include "game/ar/ar_mission_ui.h"

#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/ar/ar_screens.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/mission/event_manager.h"
#include "game/mission/screens/briefing.h"
#include "game/mission/screens/lost_mission.h"
#include "game/ui/level/paused.h"
#include "game/ui/level/screen_manager.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

const engine::Registered<ARBriefingSetter, ARUI, ARGameUI, ARTimeLeft, ARLostListener> registered;

constexpr const char* MissionScene = "LudraARKitMissionScene";
constexpr const char* BriefingTitle = "[000000]BAD[-] HACKER";
constexpr const char* TimeUp = "TIME'S UP";
constexpr const char* TimeUpTip = "The hacker got the intel he needed. You gotta be faster!";
constexpr float PictureButtonsDelay = 0.5f;  // seconds

// ShowScreen ignores null, so if no Screen can be fetched from the component, the display stays as
// it was.
void ShowScreenOf(ARScreenManager& screens, const engine::Component& component) {
    screens.ShowScreen(component.Get<GameScreen::Screen>());
}

}  // namespace

// Being static, these events belong to no panel and outlast a scene load, so a listener must take
// itself off before it dies. The events of ARUI and ARGameUI are separate objects despite their
// equal names: a listener on ARUI::OnShoot hears nothing from ARGameUI.
engine::Event<> ARUI::OnShoot;
engine::Event<> ARUI::OnAimClick;
engine::Event<> ARUI::OnRecordPressed;
engine::Event<> ARGameUI::OnShoot;
engine::Event<> ARGameUI::OnAimClick;
engine::Event<> ARGameUI::OnTakePicture;

void ARBriefingSetter::Describe(engine::Type<ARBriefingSetter>& type) {
    type.Field("briefing", &ARBriefingSetter::_briefing).Required();
    type.Field("hud", &ARBriefingSetter::_hud).Required();
    type.Field("screenManager", &ARBriefingSetter::_screenManager).Required();
    type.Method("OnInitialized", &ARBriefingSetter::OnInitialized);
}

void ARBriefingSetter::OnInitialized() {
    // The texts go in before the switch, so the screen comes up already filled.
    _briefing->SetInfo(BriefingTitle, Title, Description);
    ShowScreenOf(*_screenManager, *_briefing);
    _briefing->StartMission.Add(this, &ARBriefingSetter::OnStartMission);
}

// The handler comes off first, so a further press of the start button cannot switch back to the
// HUD from a later screen.
void ARBriefingSetter::OnStartMission() {
    _briefing->StartMission.RemoveAll(this);
    _screenManager->ShowScreen(_hud->Get<GameScreen::Screen>());
}

// The screen comes from the caller and is kept in _pause so that the handlers can be removed
// again. They are added on each showing, and OnResume and OnMenu take them off; without that, a
// second pause would make one press run its handler twice.
void ARBriefingSetter::PresentPauseScreen(GameScreen::Paused* pause) {
    _pause = pause;
    _pause->SetInfo(Title, Description);
    ShowScreenOf(*_screenManager, *_pause);
    _pause->Resume.Add(this, &ARBriefingSetter::OnResume);
    _pause->Menu.Add(this, &ARBriefingSetter::OnMenu);
    _pause->Retry.Add(this, &ARBriefingSetter::OnRetry);
}

// Needs _pause, which only PresentPauseScreen sets. Both callers are handlers attached there, so
// it is set by the time they run.
void ARBriefingSetter::Unsubscribe() {
    _pause->Resume.RemoveAll(this);
    _pause->Menu.RemoveAll(this);
    _pause->Retry.RemoveAll(this);
}

void ARBriefingSetter::OnResume() {
    Unsubscribe();
    _screenManager->ShowScreen(_hud->Get<GameScreen::Screen>());
}

void ARBriefingSetter::OnMenu() {
    Unsubscribe();
    App::GotoMenus(MenusScreen::Default);
}

void ARBriefingSetter::OnRetry() {
    engine::Scenes::Load(MissionScene);
}

// Only back and hud are required, since OnStart uses them in every scene. The rest are still
// dereferenced by the methods that need them: a scene that runs SetUpMission must set aim, pause,
// shoot and time, and one that calls Pause must set briefingSetter.
void ARUI::Describe(engine::Type<ARUI>& type) {
    type.Field("back", &ARUI::_back).Required();
    type.Field("shoot", &ARUI::_shoot);
    type.Field("takePicture", &ARUI::_takePicture);
    type.Field("aim", &ARUI::_aim);
    type.Field("hud", &ARUI::_hud).Required();
    type.Field("time", &ARUI::_time);
    type.Field("pause", &ARUI::_pause);
    type.Field("paused", &ARUI::_paused);
    type.Field("briefingSetter", &ARUI::_briefingSetter);
    type.Field("recordGroup", &ARUI::_recordGroup);
    type.Field("recordLabel", &ARUI::_recordLabel);
    type.Field("recordIdle", &ARUI::_recordIdle);
    type.Field("recordRecording", &ARUI::_recordRecording);
    type.Method("BackToGearPressed", &ARUI::BackToGearPressed);
    type.Method("BackToMenusPressed", &ARUI::BackToMenusPressed);
    type.Method("TakePicturePressed", &ARUI::TakePicturePressed);
    type.Method("RecordPressed", &ARUI::RecordPressed);
    type.Method("AimPressed", &ARUI::AimPressed);
    type.Method("Shoot", &ARUI::Shoot);
    type.Method("Pause", &ARUI::Pause);
}

void ARUI::OnStart() {
    _back->SetActive(true);
    _hud->SetActive(true);
}

engine::Routine ARUI::SetUpGear(float delay) {
    // The wait counts game time, so it does not advance while ARTimeLeft holds the scale at 0.
    co_await engine::Seconds(delay);
    _takePicture->SetActive(true);
    _back->SetActive(true);
    _hud->SetActive(true);
}

engine::Routine ARUI::SetUpMission(float delay) {
    co_await engine::Seconds(delay);
    _aim->SetActive(true);
    _back->SetActive(false);
    _pause->SetActive(true);
    _shoot->SetActive(true);
    _time->SetActive(true);
    // Thrown last, so listeners to MissionStart find the mission's buttons already active.
    EventManager::ThrowEvent(EventManager::EventType::MissionStart);
}

void ARUI::BackToGearPressed() {
    App::GotoMenus(MenusScreen::Gear);
}

void ARUI::BackToMenusPressed() {
    App::GotoMenus(MenusScreen::Default);
}

void ARUI::TakePicturePressed() {
    // The picture would go to the platform's share sheet, which this one lacks; the buttons come back as after it.
    _takePicture->SetActive(false);
    _back->SetActive(false);
    Start(SetUpGear(PictureButtonsDelay));
}

void ARUI::Pause() {
    _briefingSetter->PresentPauseScreen(_paused);
}

void ARUI::RecordActive(bool active) {
    _recordGroup->SetActive(active);
}

// A record group without a Button is tolerated and nothing happens, but the group itself must be
// set.
void ARUI::RecordEnabled(bool enabled) {
    if (const engine::Ref<widgets::Button> button = _recordGroup->Get<widgets::Button>()) {
        button->SetEnabled(enabled);
    }
}

void ARUI::RecordText(const std::string& text) {
    _recordLabel->SetText(text);
}

// The two objects take opposite states, so one marker shows at a time.
void ARUI::Recording(bool recording) {
    _recordRecording->SetActive(recording);
    _recordIdle->SetActive(!recording);
}

void ARGameUI::Describe(engine::Type<ARGameUI>& type) {
    type.Method("AimButton", &ARGameUI::AimButton);
    type.Method("ShootButton", &ARGameUI::ShootButton);
    type.Method("TakePicture", &ARGameUI::TakePicture);
}

void ARTimeLeft::Describe(engine::Type<ARTimeLeft>& type) {
    type.Field("label", &ARTimeLeft::_label).Required();
    type.Field("time", &ARTimeLeft::_time);
    type.Method("TriggerTimeOver", &ARTimeLeft::TriggerTimeOver);
}

// Hiding the clock's object is what freezes the game: OnDisable sets the scale to 0 and this sets
// it back to 1. Game time then stands still while the clock is hidden, so OnUpdate needs no
// correction for the pause.
void ARTimeLeft::OnEnable() {
    engine::Time::SetScale(1);
}

void ARTimeLeft::OnDisable() {
    engine::Time::SetScale(0);
}

// The scale is global and would stay at 0 after the clock is gone, freezing whatever comes next.
void ARTimeLeft::OnDestroy() {
    engine::Time::SetScale(1);
}

// Setting _currentTime to the full time keeps the first update from drawing the same number twice.
// The start stamp is taken here, not in OnEnable, so showing the clock again does not restart the
// count.
void ARTimeLeft::OnStart() {
    _currentTime = _time;
    Show(_time);
    _startedTime = engine::Time::Game();
}

void ARTimeLeft::OnUpdate() {
    // The cast drops the fraction, so a second is taken off only once it has fully passed. With
    // _time at 30, 0.9 s elapsed gives 30, 1.0 s gives 29, and 30.0 s gives 0.
    const int left = _time - static_cast<int>(engine::Time::Game() - _startedTime);
    if (left != _currentTime) {
        _currentTime = left;
        Show(left);
        // Tested only when the number changes, so TimeOver is raised once and not on every frame
        // of that last second.
        if (left == 0) {
            TimeOver();
        }
    }
}

void ARTimeLeft::Show(int seconds) const {
    _label->SetText(VantorUtils::FormatTimeSpanShorter(engine::TimeSpan::FromSeconds(seconds)));
}

void ARLostListener::Describe(engine::Type<ARLostListener>& type) {
    type.Field("timeLeft", &ARLostListener::_timeLeft).Required();
    type.Field("lost", &ARLostListener::_lost).Required();
    type.Field("screenManager", &ARLostListener::_screenManager).Required();
}

void ARLostListener::OnCreate() {
    _timeLeft->TimeOver.Add(this, &ARLostListener::OnTimeOver);
    _lost->Menu.Add(this, &ARLostListener::OnMenu);
    _lost->Retry.Add(this, &ARLostListener::OnRetry);
}

// Each reference is tested by itself, so one that is already empty does not keep the other's
// handlers attached.
void ARLostListener::OnDestroy() {
    if (_timeLeft) {
        _timeLeft->TimeOver.RemoveAll(this);
    }
    if (_lost) {
        _lost->Menu.RemoveAll(this);
        _lost->Retry.RemoveAll(this);
    }
}

// Reached by the countdown and also by TriggerTimeOver, which raises the same event whatever time
// is left.
void ARLostListener::OnTimeOver() {
    _lost->SetInfo(TimeUp, TimeUpTip);
    ShowScreenOf(*_screenManager, *_lost);
}

void ARLostListener::OnMenu() {
    App::GotoMenus(MenusScreen::Default);
}

void ARLostListener::OnRetry() {
    engine::Scenes::Load(MissionScene);
}

}  // namespace quorrel
