#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/level/screen_manager.h"

namespace engine {
class Material;
}

namespace widgets {
class Label;
class Picture;
class Slider;
class Sprite;
}  // namespace widgets

namespace quorrel {
class GoalUIFeedback;
class HUDClip;
class HUDMessages;
class HUDWarnings;
class OlympicLights;
}  // namespace quorrel

namespace quorrel::Player::Powerup {
class PowerupData;
}

namespace quorrel::GameScreen {

class KillBar;

/// The screen of sniping. It turns presses and keys into events, shows the clip, the zoom and the objective, and keeps
/// the flags by which others take its controls away. It decides no rule, and outside a level it listens to nothing.
class HUD : public Screen {
public:
    static void Describe(engine::Type<HUD>& type);

    engine::Event<> FiredUp;
    engine::Event<> FiredDown;
    engine::Event<> Focused;
    engine::Event<> Paused;
    engine::Event<> ToggledZoom;
    engine::Event<> Recalibrate;
    /// The slider has moved to a new place.
    engine::Event<> ZoomChanged;
    engine::Event<> ReloadPressed;
    /// With the finger's id.
    engine::Event<int> AimBegin;
    engine::Event<int> AimEnd;
    /// A power-up button was pressed with one to use.
    engine::Event<Player::Powerup::PowerupData&> ActivatePowerup;

    // The controls: hud.cpp.

    void OnFireDown() { FiredDown(); }
    void OnFireUp() { FiredUp(); }
    void OnFocusPressed() { Focused(); }
    void OnPausePressed() { Paused(); }
    void OnToggleZoom();
    void OnRecalibrate();
    void OnReloadPressed();
    void OnAimStart();
    void OnAimEnd();

    /// The slider's place, from 0 to 1.
    float CurrentZoom() const { return _currentZoom; }
    void MoveZoomValue(float amount) { ChangeZoomValue(_currentZoom + amount); }
    void ChangeZoomValue(float value);

    bool BlockInput() const { return _blockAim; }
    /// Aiming, zooming and firing at once.
    void SetBlockInput(bool block);
    void SetBlockZoom(bool block) { SetFlag(_blockZoom, block); }
    void SetBlockReload(bool block) { SetFlag(_blockReload, block); }
    void SetBlockAim(bool block) { SetFlag(_blockAim, block); }
    void SetBlockShoot(bool block) { SetFlag(_blockShoot, block); }
    void SetShootButtonEnabled(bool enabled) { SetBlockShoot(!enabled); }
    bool ShowZoomButton() const;
    void SetShowZoomButton(bool show) { SetFlag(_zoomEnabled, show); }
    void SetBlockPause(bool block) { _pauseButton->SetActive(!block); }
    bool ShowRecalibrate() const { return _recalibrateButton->ActiveSelf(); }
    void SetShowRecalibrate(bool show) { _recalibrateButton->SetActive(show); }
    bool EnablePowerups() const { return _powerupGroup->ActiveSelf(); }
    void SetEnablePowerups(bool enable) { _powerupGroup->SetActive(enable); }

    // The power-up buttons: hud_powerups.cpp.

    void OnActivatePowerup(Player::Powerup::PowerupData& powerup) { ActivatePowerup(powerup); }
    /// Tips that power-up's button and disables the others; none clears every tip and enables every button.
    void ShowPowerupTip(const Player::Powerup::PowerupData* powerup);
    /// Free uses on the buttons of that power-up.
    void SetPowerupExtra(const Player::Powerup::PowerupData& powerup, int extra);

    /// These three are the big screen's or the ordinary one's.
    const engine::Ref<HUDClip>& AmmoClipLeft() const;
    const engine::Ref<widgets::Slider>& ZoomSlider() const;
    const engine::Ref<engine::SceneObject>& ShootTouchButton() const;

    // What it shows: hud_readouts.cpp.

    void UpdateZoomLevel(int zoomLevel);
    void SetClipSize(int clipSize);
    void SetAmmoInfo(int clipCount);
    void ShowObjective(const std::string& targetDesc);
    void HideObjective() { _objectiveLabelGroup->SetActive(false); }
    /// The picture is the material's main texture.
    void ShowPhoto(const engine::Material& photo, bool isProtect);
    /// Clears the view of all that belongs to sniping.
    void ShowKillCam();
    void SetShowBlood(bool show) { _bloodyScreen->SetActive(show); }

    /// Two panels for a mission's clocks and counters. A caption is set by its text key.
    bool ShowOnScreenInfo1() const { return _screenInfo1Group->ActiveSelf(); }
    void SetShowOnScreenInfo1(bool show) { _screenInfo1Group->SetActive(show); }
    std::string OnScreenInfoCaption() const;
    void SetOnScreenInfoCaption(std::string_view key);
    void SetOnScreenInfoContent(const std::string& text);
    /// As minutes and seconds, rounded up.
    void SetOnScreenValueTime(float seconds);
    bool ShowOnScreenInfo2() const { return _screenInfo2Group->ActiveSelf(); }
    void SetShowOnScreenInfo2(bool show) { _screenInfo2Group->SetActive(show); }
    std::string OnScreenInfo2Caption() const;
    void SetOnScreenInfo2Caption(std::string_view key);
    void SetOnScreenInfo2Content(const std::string& text);

    const engine::Ref<HUDMessages>& Messages() const { return _messages; }
    const engine::Ref<HUDWarnings>& Warnings() const { return _warnings; }
    const engine::Ref<GameScreen::KillBar>& KillBar() const { return _killBar; }
    const engine::Ref<widgets::Sprite>& VIPHealth() const { return _vipHealth; }
    const engine::Ref<engine::SceneObject>& VIPHealthGroup() const { return _vipHealthGroup; }
    const engine::Ref<GoalUIFeedback>& GoalFeedback() const { return _goalUiFeedback; }
    /// The start lights of a skeet round.
    const engine::Ref<quorrel::OlympicLights>& OlympicLights() const { return _olympicLights; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void FollowPlayer();
    void ReadZoomKeys();
    void UpdateZoom();
    void SetFlag(bool& flag, bool value);
    void UpdateUI();
    void PlaceZoomSlider() const;
    void UpdateReloadButton() const;
    void OnAmmoChanged(int ammo);

    engine::Ref<HUDClip> _ammoClip;
    engine::Ref<HUDClip> _ammoClipLeft;
    engine::Ref<HUDClip> _ammoClipLeftBigScreen;
    engine::Ref<engine::SceneObject> _shootButton;
    engine::Ref<engine::SceneObject> _shootTouchButton;
    engine::Ref<engine::SceneObject> _shootTouchButtonBigScreen;
    engine::Ref<engine::SceneObject> _focusButton;
    engine::Ref<engine::SceneObject> _recalibrateButton;
    engine::Ref<HUDMessages> _messages;
    engine::Ref<engine::SceneObject> _fade;
    engine::Ref<engine::SceneObject> _bloodyScreen;
    engine::Ref<HUDWarnings> _warnings;
    engine::Ref<widgets::Label> _screenInfo1Caption;
    engine::Ref<widgets::Label> _screenInfo1Label;
    engine::Ref<engine::SceneObject> _screenInfo1Group;
    engine::Ref<widgets::Label> _screenInfo2Caption;
    engine::Ref<widgets::Label> _screenInfo2Label;
    engine::Ref<engine::SceneObject> _screenInfo2Group;
    std::vector<engine::Ref<widgets::Label>> _zoomLabels;
    /// The zoom labels' text, kept while the zoom and the language stay: the camera tells the zoom in every frame.
    struct ZoomText {
        int level = 0;
        std::string language;
        std::string text;
    };
    std::optional<ZoomText> _zoomText;
    engine::Ref<widgets::Picture> _photo;
    engine::Ref<engine::SceneObject> _photoGroup;
    engine::Ref<widgets::Slider> _zoomSlider;
    engine::Ref<widgets::Slider> _zoomSliderBigScreen;
    engine::Ref<engine::SceneObject> _zoomButton;  // for an edition without the slider
    engine::Ref<engine::SceneObject> _pauseButton;
    engine::Ref<engine::SceneObject> _reloadButton;
    engine::Ref<engine::SceneObject> _powerupGroup;
    engine::Ref<engine::SceneObject> _touchControlsGroup;
    engine::Ref<engine::SceneObject> _touchAim;
    engine::Ref<engine::SceneObject> _objectiveLabelGroup;
    engine::Ref<widgets::Label> _objectiveLabel;
    engine::Ref<GameScreen::KillBar> _killBar;
    engine::Ref<widgets::Sprite> _vipHealth;
    engine::Ref<engine::SceneObject> _vipHealthGroup;
    engine::Ref<engine::SceneObject> _wantedTexture;
    engine::Ref<engine::SceneObject> _protectTexture;
    engine::Ref<GoalUIFeedback> _goalUiFeedback;
    engine::Ref<quorrel::OlympicLights> _olympicLights;

    bool _canReload = false;
    bool _zoomEnabled = true;
    bool _blockAim = false;
    bool _blockShoot = false;
    bool _blockZoom = false;
    bool _blockReload = false;
    float _currentZoom = 0;
    float _lastZoom = 0;  // as last announced
};

}  // namespace quorrel::GameScreen
