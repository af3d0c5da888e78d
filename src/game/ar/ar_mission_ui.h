#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace widgets {
class Label;
}

namespace quorrel {

class ARScreenManager;
namespace GameScreen {
class Briefing;
class LostMission;
class Paused;
}  // namespace GameScreen

/// The briefing and the pause screen of the augmented-reality mission, with their fixed texts. The scene calls
/// `OnInitialized` once the mode is ready to show its briefing.
class ARBriefingSetter : public engine::Component {
public:
    static void Describe(engine::Type<ARBriefingSetter>& type);

    static constexpr const char* Title = "TAKE THE CHOPPERS DOWN";
    static constexpr const char* Description =
        "A hacker has taken control of parked helicopters and is using them to gather intel about the city and sell it "
        "to the highest bidder. Shut the choppers down now!";

    void OnInitialized();
    void PresentPauseScreen(GameScreen::Paused* pause);

private:
    void OnStartMission();
    void OnResume();
    void OnMenu();
    void OnRetry();
    void Unsubscribe();

    engine::Ref<GameScreen::Briefing> _briefing;
    engine::Ref<engine::SceneObject> _hud;
    engine::Ref<ARScreenManager> _screenManager;
    engine::Ref<GameScreen::Paused> _pause;
};

/// The buttons of the augmented-reality scenes. Its static events reach the scene's manager.
class ARUI : public engine::Component {
public:
    static void Describe(engine::Type<ARUI>& type);

    static engine::Event<> OnShoot;
    static engine::Event<> OnAimClick;
    static engine::Event<> OnRecordPressed;

    /// After that many seconds of game time, the buttons of the gear view. The caller runs it, so that it may start
    /// while the panel is hidden.
    engine::Routine SetUpGear(float delay);
    /// After that many seconds of game time, the buttons of the mission, and `MissionStart`.
    engine::Routine SetUpMission(float delay);

    void BackToGearPressed();
    void BackToMenusPressed();
    void TakePicturePressed();
    void RecordPressed() { OnRecordPressed(); }
    void AimPressed() { OnAimClick(); }
    void Shoot() { OnShoot(); }
    void Pause();

    void RecordActive(bool active);
    void RecordEnabled(bool enabled);
    void RecordText(const std::string& text);
    void Recording(bool recording);

private:
    void OnStart() override;

    engine::Ref<engine::SceneObject> _back;
    engine::Ref<engine::SceneObject> _shoot;
    engine::Ref<engine::SceneObject> _takePicture;
    engine::Ref<engine::SceneObject> _aim;
    engine::Ref<engine::SceneObject> _hud;
    engine::Ref<engine::SceneObject> _time;
    engine::Ref<engine::SceneObject> _pause;
    engine::Ref<GameScreen::Paused> _paused;
    engine::Ref<ARBriefingSetter> _briefingSetter;
    engine::Ref<engine::SceneObject> _recordGroup;
    engine::Ref<widgets::Label> _recordLabel;
    engine::Ref<engine::SceneObject> _recordIdle;
    engine::Ref<engine::SceneObject> _recordRecording;
};

/// Another panel of buttons for the augmented-reality scenes, which only raise its events.
class ARGameUI : public engine::Component {
public:
    static void Describe(engine::Type<ARGameUI>& type);

    static engine::Event<> OnShoot;
    static engine::Event<> OnAimClick;
    static engine::Event<> OnTakePicture;

    void AimButton() { OnAimClick(); }
    void ShootButton() { OnShoot(); }
    void TakePicture() { OnTakePicture(); }
};

/// The mission's clock: whole seconds left, from `time`. Game time runs only while its object is shown.
class ARTimeLeft : public engine::Component {
public:
    static void Describe(engine::Type<ARTimeLeft>& type);

    engine::Event<> TimeOver;

    void TriggerTimeOver() { TimeOver(); }
    int CurrentTime() const { return _currentTime; }

private:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Show(int seconds) const;

    engine::Ref<widgets::Label> _label;
    int _time = 30;  // seconds
    int _currentTime = 0;
    double _startedTime = 0;
};

/// Shows the lost screen when the clock runs out, and leaves or plays again from there.
class ARLostListener : public engine::Component {
public:
    static void Describe(engine::Type<ARLostListener>& type);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTimeOver();
    void OnMenu();
    void OnRetry();

    engine::Ref<ARTimeLeft> _timeLeft;
    engine::Ref<GameScreen::LostMission> _lost;
    engine::Ref<ARScreenManager> _screenManager;
};

}  // namespace quorrel
