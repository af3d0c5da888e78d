/*
 * Drives the map pin that leads to the arena screen: whether it is visible, whether it can be
 * pressed and what its label says. OnStart wires the button and subscribes to clock validation and
 * remote config changes, which both lead to UpdatePinState, and a routine then rewrites the label
 * about three times a second. OnUpdate joins the flag stored by UpdatePinState with the manager's
 * cooldown. The label and the button are required and used without null checks, while the lock
 * mask and the manager are tested first.
 */
#include "game/pvp/meta/ui/multiplayer_map_pin.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/analytics/analytics.h"
#include "game/services/config/remote_config.h"
#include "game/services/time/trusted_clock.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

const engine::Registered<MultiplayerMapPin> registered;

using Game::Multiplayer::MultiplayerManager;

}  // namespace

void MultiplayerMapPin::Describe(engine::Type<MultiplayerMapPin>& type) {
    type.Field("labelTimeLeft", &MultiplayerMapPin::_labelTimeLeft).Required();
    type.Field("lockMask", &MultiplayerMapPin::_lockMask);
    type.Field("pinButton", &MultiplayerMapPin::_pinButton).Required();
    type.Field("willStartInKey", &MultiplayerMapPin::_willStartInKey);
    type.Method("OnClickPvpPin", &MultiplayerMapPin::OnClickPvpPin);
}

bool MultiplayerMapPin::CanShow() {
    return MultiplayerManager::CanShow();
}

void MultiplayerMapPin::OnEnable() {
    UpdatePinState();
}

void MultiplayerMapPin::OnStart() {
    _manager = App::PvpManager();
    App::DateTime().OnValidationChanged().Add(this, &MultiplayerMapPin::OnTimeValidationChanged);
    Ovix::Modules::RemoteConfig::Changed().Add(this, &MultiplayerMapPin::UpdatePinState);
    // Each step of this lookup passes a null on to the next, so the single test of the screen
    // below covers a missing control, "Screens" child or arena child.
    const engine::Ref<Menu::Control> control = Menu::Control::Find();
    const engine::Ref<engine::SceneObject> screens = control ? control->Owner().FindChild("Screens") : nullptr;
    const engine::Ref<engine::SceneObject> arena =
        screens ? screens->FindChild(MultiplayerManager::IsPvpArenaEnabled() ? "PvpArena" : "Pvp") : nullptr;
    const engine::Ref<Menu::Screen> screen = arena ? arena->Get<Menu::Screen>() : nullptr;
    if (!screen) {
        return;
    }
    // Clearing first leaves the button with just the two handlers added here. The lambda copies
    // both references because the locals end with OnStart.
    _pinButton->Clicked.Clear();
    _pinButton->Clicked.Add(this, [control, screen] {
        if (control) {
            control->ShowScreen(screen);
        }
    });
    _pinButton->Clicked.Add(this, &MultiplayerMapPin::OnClickPvpPin);
    UpdatePinState();
    Start(RefreshTimeLeft());
}

void MultiplayerMapPin::OnUpdate() {
    if (_manager) {
        // Polled each frame, since nothing here subscribes to the end of the cooldown.
        // UpdatePinState sets the button from the clock alone, and this adds the cooldown to it.
        _pinButton->SetEnabled(!_manager->IsInCooldown() && _isPinEnabled);
    }
}

void MultiplayerMapPin::OnTimeValidationChanged(bool) {
    UpdatePinState();
}

void MultiplayerMapPin::UpdatePinState() {
    Owner().SetActive(CanShow());
    _isPinEnabled = App::DateTime().Validated();
    // Only the offline text is written here. Once the clock is validated, the label waits for the
    // next pass of UpdateTimeLeft.
    if (!_isPinEnabled) {
        _labelTimeLeft->SetText(widgets::Localization::Get("OfflineTopBar"));
    }
    if (_lockMask) {
        _lockMask->SetActive(!_isPinEnabled);
    }
    _pinButton->SetEnabled(_isPinEnabled);
}

engine::Routine MultiplayerMapPin::RefreshTimeLeft() {
    while (true) {
        UpdateTimeLeft();
        co_await engine::RealSeconds(RefreshSeconds);
    }
}

void MultiplayerMapPin::UpdateTimeLeft() {
    if (!_manager) {
        return;
    }
    // Without a trusted clock the time left would read zero; the pin says that it is offline instead.
    if (!App::DateTime().Validated()) {
        _labelTimeLeft->SetText(widgets::Localization::Get("OfflineTopBar"));
        return;
    }
    if (_manager->IsInCooldown()) {
        const engine::TimeSpan sinceStart = App::DateTime().UtcNow() - _manager->PvpStartDate();
        // What remains is the cooldown less the time since the start: with a cooldown of 600
        // seconds and a start 200 seconds ago, 400 seconds are shown.
        ShowTimeBeforeStart(engine::TimeSpan::FromSeconds(_manager->CooldownTime()) - sinceStart);
        return;
    }
    _labelTimeLeft->SetText(VantorUtils::FormatTimeSpanShorter(_manager->PvpEventTimeLeft()));
}

void MultiplayerMapPin::ShowTimeBeforeStart(engine::TimeSpan timeleft) {
    _labelTimeLeft->SetText(
        widgets::Localization::Format(_willStartInKey, VantorUtils::FormatTimeSpanShorter(timeleft)));
}

void MultiplayerMapPin::OnClickPvpPin() {
    Analytics::Send(Analytics::EventType::PvpMapPinClicked);
}

}  // namespace quorrel
