/*
 * Drives the pin from two sides: events decide whether it is shown and locked, while frame and
 * timer calls keep its button and countdown current. UpdatePinState runs at start, on enabling and
 * when the clock's validation or the remote config changes, and it stores the clock's state in
 * isPinEnabled. OnUpdate and UpdateTimer both read that flag, together with the first tournament
 * date that OnStart takes from the manager.
 */
#include "game/tournament/menus/tournament_map_pin.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/services/analytics/tournament_events.h"
#include "game/services/config/remote_config.h"
#include "game/services/time/trusted_clock.h"
#include "game/tournament/tournament_manager.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

const engine::Registered<TournamentMapPin> registered;

// The label is rewritten about three times a second.
constexpr float TimerSeconds = 0.333f;

}  // namespace

void TournamentMapPin::Describe(engine::Type<TournamentMapPin>& type) {
    type.Field("labelTimeLeft", &TournamentMapPin::_labelTimeLeft).Required();
    type.Field("lockMask", &TournamentMapPin::_lockMask).Required();
    type.Field("pinButton", &TournamentMapPin::_pinButton).Required();
    type.Field("tournamentWilLBeginIn", &TournamentMapPin::_tournamentWilLBeginIn);
}

bool TournamentMapPin::CanShow() const {
    const engine::Ref<TournamentManager> manager = App::TournamentManager();
    return manager && manager->CanShow();
}

void TournamentMapPin::OnStart() {
    const engine::Ref<Menu::Control> control = Menu::Control::Find();
    // The listener that opens the screen is added only if the button has none yet. The analytics
    // listener must therefore come after this check: added earlier, it would make HasListeners
    // true and the press would open nothing.
    if (control && !_pinButton->Clicked.HasListeners()) {
        _pinButton->Clicked.Add(this, [control] {
            if (const engine::Ref<engine::SceneObject> screen = control->Owner().FindChild("Screens/Tournament")) {
                control->ShowScreen(screen->Get<Menu::Screen>());
            }
        });
    }
    _pinButton->Clicked.Add(this, [] { Analytics::TournamentAnalytics::TournamentPinClicked(); });
    App::DateTime().OnValidationChanged().Add(this, [this](bool) { UpdatePinState(); });
    Ovix::Modules::RemoteConfig::Changed().Add(this, &TournamentMapPin::UpdatePinState);
    if (const engine::Ref<TournamentManager> manager = App::TournamentManager()) {
        _firstTournamentDate = manager->FirstTournamentDate();
    }
    UpdatePinState();
    CallEvery(0, TimerSeconds, [this] { UpdateTimer(); });
}

// Without a manager the pin is left as it is. UpdatePinState would hide it, since CanShow is then
// false.
void TournamentMapPin::OnEnable() {
    if (App::TournamentManager()) {
        UpdatePinState();
    }
}

// The button is set from the clock alone here; OnUpdate narrows it further by the start date and
// the cooldown. The offline text stays on the label because UpdateTimer returns early while
// isPinEnabled is false.
void TournamentMapPin::UpdatePinState() {
    Owner().SetActive(CanShow());
    isPinEnabled = App::DateTime().Validated();
    if (!isPinEnabled) {
        _labelTimeLeft->SetText(widgets::Localization::Get("OfflineTopBar"));
    }
    _lockMask->SetActive(!isPinEnabled);
    _pinButton->SetEnabled(isPinEnabled);
}

void TournamentMapPin::OnUpdate() {
    const engine::Ref<TournamentManager> manager = App::TournamentManager();
    if (!manager) {
        return;
    }
    // The comparison is strict to agree with UpdateTimer: at the exact start moment the label
    // still counts down to the start, and the button is still off.
    _pinButton->SetEnabled(isPinEnabled && App::DateTime().UtcNow() > _firstTournamentDate && !manager->IsInCooldown());
}

void TournamentMapPin::UpdateTimer() {
    const engine::Ref<TournamentManager> manager = App::TournamentManager();
    if (!manager || !isPinEnabled) {
        return;
    }
    const engine::DateTime now = App::DateTime().UtcNow();
    if (now <= _firstTournamentDate) {
        _labelTimeLeft->SetText(widgets::Localization::Format(
            _tournamentWilLBeginIn, VantorUtils::FormatTimeSpanShorter(_firstTournamentDate - now)));
    } else if (manager->IsInCooldown()) {
        // What remains is the cooldown's length less the time since the tournament's start: with a
        // cooldown of 3600 seconds and a start 600 seconds ago, 50 minutes are left.
        const engine::TimeSpan left =
            engine::TimeSpan::FromSeconds(manager->TournamentCooldownTime()) - (now - manager->TournamentStartDate());
        _labelTimeLeft->SetText(
            widgets::Localization::Format(_tournamentWilLBeginIn, VantorUtils::FormatTimeSpanShorter(left)));
    } else {
        _labelTimeLeft->SetText(VantorUtils::FormatTimeSpanShorter(manager->TournamentTimeLeft()));
    }
}

}  // namespace quorrel
