/*
 * Writes the values the player reads: zoom, ammo, objective, photo and the two mission panels.
 * Callers push each value in and it goes straight to its label or picture; the zoom text alone is
 * cached between calls. ShowKillCam clears the sniping controls in one go.
 */
#include "engine/base/format.h"
#include "engine/render/material.h"
#include "game/mission/level_controller.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/hud/hud_clip.h"
#include "game/shooter/hud/hud_messages.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/label.h"
#include "widgets/localization.h"
#include "widgets/picture.h"

namespace quorrel::GameScreen {
namespace {

using engine::Ref;
namespace Localization = widgets::Localization;

/// Of the slider, where a mod zooms further than the weapon could.
constexpr engine::Color ModZoomColor{0.3f, 0.5f, 1.0f, 1.0f};

}  // namespace

void HUD::UpdateZoomLevel(int zoomLevel) {
    // Formats again only when the level or the language differs from the cached one; the empty
    // cache covers the first call.
    if (!_zoomText || _zoomText->level != zoomLevel || _zoomText->language != Localization::Language()) {
        _zoomText = {zoomLevel, Localization::Language(), Localization::Format("ZoomHudFormat", zoomLevel)};
    }
    for (const Ref<widgets::Label>& label : _zoomLabels) {
        label->SetText(_zoomText->text);
    }
    const Ref<LevelController> level = LevelController::Instance();
    const Ref<WeaponData> weapon = level ? level->PlayerWeapon() : nullptr;
    // Measured against the weapon without mods: with a maximum of 4, level 5 tints the track and
    // level 4 leaves it white.
    const bool beyondWeapon = weapon && static_cast<float>(zoomLevel) > weapon->UpgradedParams().MaxZoom();
    const Ref<widgets::Widget> track = ZoomSlider()->Owner().FindChild("BG")->Get<widgets::Widget>();
    track->SetColor(beyondWeapon ? ModZoomColor : engine::Colors::White);
}

void HUD::SetClipSize(int clipSize) {
    _ammoClip->SetClipSize(clipSize);
    AmmoClipLeft()->SetClipSize(clipSize);
}

void HUD::SetAmmoInfo(int clipCount) {
    _ammoClip->SetAmmoInfo(clipCount);
    AmmoClipLeft()->SetAmmoInfo(clipCount);
}

void HUD::ShowObjective(const std::string& targetDesc) {
    _objectiveLabel->SetText(targetDesc);
    _objectiveLabelGroup->SetActive(true);
}

void HUD::ShowPhoto(const engine::Material& photo, bool /*isProtect*/) {
    _photoGroup->SetActive(true);
    _photo->SetTexture(photo.MainTexture());
    _wantedTexture->SetActive(false);
    _protectTexture->SetActive(false);
}

// Switches the objects directly and leaves the block flags as they are, so a later UpdateUI shows
// the controls again wherever the flags allow.
void HUD::ShowKillCam() {
    for (const auto& hidden : {_shootButton, _focusButton, _photoGroup, _objectiveLabelGroup, _pauseButton, _zoomButton,
                               _reloadButton, _powerupGroup, ShootTouchButton()}) {
        hidden->SetActive(false);
    }
    ZoomSlider()->Owner().SetActive(false);
    _messages->Owner().SetActive(false);
    _ammoClip->Owner().SetActive(false);
}

// Returns the translated text, not the key that the setter takes.
std::string HUD::OnScreenInfoCaption() const {
    return _screenInfo1Caption->Text();
}

void HUD::SetOnScreenInfoCaption(std::string_view key) {
    _screenInfo1Caption->SetText(Localization::Get(key));
}

void HUD::SetOnScreenInfoContent(const std::string& text) {
    _screenInfo1Label->SetText(text);
}

void HUD::SetOnScreenValueTime(float seconds) {
    // 61.2 seconds round up to 62 and read 1:02; a negative time reads 0:00.
    const int whole = std::max(engine::CeilToInt(seconds), 0);
    SetOnScreenInfoContent(engine::Format("{0}:{1:D2}", whole / 60 % 60, whole % 60));
}

std::string HUD::OnScreenInfo2Caption() const {
    return _screenInfo2Caption->Text();
}

void HUD::SetOnScreenInfo2Caption(std::string_view key) {
    _screenInfo2Caption->SetText(Localization::Get(key));
}

void HUD::SetOnScreenInfo2Content(const std::string& text) {
    _screenInfo2Label->SetText(text);
}

}  // namespace quorrel::GameScreen
