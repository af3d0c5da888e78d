/*
 * Draws a bar of energy units and keeps it in step with the energy of one game mode. ShowEnergyBar
 * listens to that mode's IEnergyHolder and passes changes to one of two EnergyBarUi rows, one for
 * holders with the subscription's extra fill and one for the rest; the row then tells its
 * EnergyBarTabUi units to fade or to jump. The flag _firstUpdate makes the first drawing a jump
 * and holds back the effects of a change until then. EnergyIconAdapter works apart from these and
 * picks an icon by the current level.
 */
#include "game/store/energy/energy_bar.h"

#include "engine/base/enums.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/ui/optional_widgets.h"
#include "game/tournament/tournament_manager.h"
#include "game/ui/top_bar/top_bar_ui.h"
#include "widgets/controls/button.h"
#include "widgets/sprite.h"
#include "widgets/tween/tweener.h"

namespace quorrel {

using engine::Ref;
using widgets::Tweener;

const engine::Registered<EnergyBarTabUi, EnergyBarUi, ShowEnergyBar, EnergyIconAdapter> registered;

void EnergyBarTabUi::Describe(engine::Type<EnergyBarTabUi>& type) {
    type.Field("activeEnergy", &EnergyBarTabUi::_activeEnergy).Required();
}

void EnergyBarTabUi::SetTransparency(float alpha) {
    _showing = alpha >= 1;
    if (!_activeEnergy) {
        return;
    }
    // The tweeners run from visible at factor 0 to faded at factor 1, hence 1 - alpha. Stopping
    // them and setting the factor along with the alpha lets the next fade start from what is on
    // screen.
    for (const Ref<Tweener>& tweener : _activeEnergy->Owner().GetAll<Tweener>()) {
        tweener->SetEnabled(false);
        tweener->SetFactor(1 - alpha);
    }
    _activeEnergy->SetAlpha(alpha);
}

void EnergyBarTabUi::AnimateTab(float wait, bool playForward) {
    // The target is recorded before the wait. An update that comes meanwhile compares against it
    // and does not start the same fade twice.
    _showing = !playForward;
    Start(Fade(wait));
}

engine::Routine EnergyBarTabUi::Fade(float wait) {
    co_await engine::RealSeconds(wait);
    for (const Ref<Tweener>& tweener : _activeEnergy->Owner().GetAll<Tweener>()) {
        // Reads _showing after the wait, not the direction that was asked for, so if the unit's
        // target was reversed meanwhile, both routines play towards the newest one.
        tweener->Play(!_showing);
    }
}

void EnergyBarUi::Describe(engine::Type<EnergyBarUi>& type) {
    type.Field("rechargeTimeLabel", &EnergyBarUi::_rechargeTimeLabel).Required();
    type.Field("energyTabAnimationTime", &EnergyBarUi::_energyTabAnimationTime);
    type.Field("energyTabsArray", &EnergyBarUi::_energyTabsArray).Required();
}

void EnergyBarUi::UpdateEnergyBarUi(int current, bool firstUpdate, int delta) {
    // Stored before the row is switched on or off, because OnEnable draws from it, and before the
    // early return, so that a hidden row knows what to show later.
    _energy = current;
    _rechargeTimeLabel->Owner().SetActive(current < 1);
    Owner().SetActive(current > 0);
    if (!IsActiveAndEnabled()) {
        return;
    }
    const int count = static_cast<int>(_energyTabsArray.size());
    float wait = 0;
    for (int step = 0; step < count; ++step) {
        // A gain fills from the front and a loss empties from the back. With five units, going
        // from 5 to 3 visits 4, 3, 2, 1, 0: unit 4 fades at once and unit 3 one
        // _energyTabAnimationTime later. Energy beyond the number of units simply leaves all of
        // them filled.
        const int index = delta >= 0 ? step : count - 1 - step;
        EnergyBarTabUi& tab = *_energyTabsArray[index];
        const bool filled = index < current;
        if (firstUpdate) {
            tab.SetTransparency(filled ? 1 : 0);
        } else if (tab.IsShowing() != filled) {
            tab.AnimateTab(wait, !filled);
            // The delay grows just for units that change, so those already in the right state
            // leave no gap in the sequence.
            wait += _energyTabAnimationTime;
        }
    }
}

void EnergyBarUi::OnEnable() {
    // Hidden, the row let its units be; coming back, it shows the energy of its last update at once, with no fading
    // from what it was left with.
    if (_energy) {
        for (std::size_t index = 0; index < _energyTabsArray.size(); ++index) {
            _energyTabsArray[index]->SetTransparency(static_cast<int>(index) < *_energy ? 1 : 0);
        }
    }
}

void ShowEnergyBar::Describe(engine::Type<ShowEnergyBar>& type) {
    type.Field("EnergyBar", &ShowEnergyBar::_energyBar);
    type.Field("unsubscribedEnergyBarTab", &ShowEnergyBar::_unsubscribedEnergyBarTab).Required();
    type.Field("subscribedEnergyBarTab", &ShowEnergyBar::_subscribedEnergyBarTab).Required();
    type.Field("energyDeltaLabel", &ShowEnergyBar::_energyDeltaLabel).Required();
    type.Field("subscriptionButton", &ShowEnergyBar::_subscriptionButton);
}

// The holder is looked up at each call and not kept. Since OnStart and UpdateUi come through here,
// a bar set to another mode throws as soon as it is used.
IEnergyHolder& ShowEnergyBar::EnergyHolder() const {
    switch (_energyBar) {
        case GameMode::Default:
            return *App::User();
        case GameMode::WorldOps:
            return *App::TournamentManager();
        case GameMode::PVP:
            return *App::PvpManager();
    }
    throw engine::Error("The game mode {} has no energy", engine::EnumName(_energyBar));
}

void ShowEnergyBar::Reset() {
    if (Owner().IsActive()) {
        OptionalWidgets::SetShown(_subscriptionButton, EnergyHolder().IsOnSubscriptionExtraFillGroup());
        UpdateUi(0);
    }
}

void ShowEnergyBar::UpdateUi(int delta) {
    const IEnergyHolder& holder = EnergyHolder();
    Get<widgets::Button>()->SetEnabled(App::User()->IsTutorialCompleted() && holder.Energy() != holder.MaxEnergy());
    // While the top bar is locked the row stays as it is, but the button above is already up to
    // date. Returning before _firstUpdate is cleared keeps the first drawing a jump; the handler
    // of Unlocked in OnStart calls this again to catch up.
    if (TopBarUI::Locked()) {
        return;
    }
    const bool subscribed = holder.HasSubscriptionExtraFill();
    (subscribed ? _unsubscribedEnergyBarTab : _subscribedEnergyBarTab)->Owner().SetActive(false);
    (subscribed ? _subscribedEnergyBarTab : _unsubscribedEnergyBarTab)
        ->UpdateEnergyBarUi(holder.Energy(), std::exchange(_firstUpdate, false), delta);
}

void ShowEnergyBar::AnimateEnergyVariationLabel(const widgets::Label& label) {
    if (label.Owner().IsActive()) {
        std::ranges::for_each(label.Owner().GetAll<Tweener>(), &Tweener::Restart);
    }
}

void ShowEnergyBar::OnCreate() {
    // Clears the texts and hides the change label, so nothing stale shows before the first event
    // supplies a value.
    _unsubscribedEnergyBarTab->RechargeTimeLabel()->SetText("");
    _subscribedEnergyBarTab->RechargeTimeLabel()->SetText("");
    _energyDeltaLabel->SetAlpha(0);
}

void ShowEnergyBar::OnStart() {
    EnergyHolder().EnergyChanged.Add(this, &ShowEnergyBar::OnEnergyChanged);
    EnergyHolder().EnergyRechargeTimeChanged.Add(this, &ShowEnergyBar::OnRechargeTimeChanged);
    TopBarUI::Unlocked().Add(this, [this] { UpdateUi(0); });
    Reset();
}

void ShowEnergyBar::OnEnergyChanged(int oldEnergy, int newEnergy) {
    // Until the row has been drawn once there is no earlier state to animate from; the first
    // UpdateUi reads the holder's current energy anyway.
    if (_firstUpdate) {
        return;
    }
    AnimateEnergyVariationLabel(*_subscribedEnergyBarTab->RechargeTimeLabel());
    AnimateEnergyVariationLabel(*_unsubscribedEnergyBarTab->RechargeTimeLabel());
    // The sign is written out: 2 to 5 gives "+3", and 5 to 3 gives "-2".
    _energyDeltaLabel->SetText(engine::Format("{0:+#;-#}", newEnergy - oldEnergy));
    AnimateEnergyVariationLabel(*_energyDeltaLabel);
    UpdateUi(newEnergy - oldEnergy);
}

void ShowEnergyBar::OnRechargeTimeChanged(engine::TimeSpan timeLeft) {
    if (EnergyHolder().Energy() == 0) {
        UpdateUi(0);
    }
    // A countdown is shown only with a validated clock; otherwise the offline text takes its
    // place. Both rows get the text, so it is right whichever of them UpdateUi shows next.
    const std::string text = App::DateTime().Validated() ? VantorUtils::FormatTimeSpan(timeLeft)
                                                         : widgets::Localization::Get("OfflineTopBar");
    _unsubscribedEnergyBarTab->RechargeTimeLabel()->SetText(text);
    _subscribedEnergyBarTab->RechargeTimeLabel()->SetText(text);
}

void EnergyIconAdapter::Describe(engine::Type<EnergyIconAdapter>& type) {
    type.Field("defaultEnergySpriteName", &EnergyIconAdapter::_defaultEnergySpriteName);
    type.Field("worldOpsEnergySpriteName", &EnergyIconAdapter::_worldOpsEnergySpriteName);
    type.Field("pvpEnergySpriteName", &EnergyIconAdapter::_pvpEnergySpriteName);
}

void EnergyIconAdapter::OnEnable() {
    const Ref<LevelData> level = App::CurrentLevel();
    // Arena and PvP levels share one icon. No level at all, or one of no special kind, falls
    // through to the default icon.
    if (level && (level->IsArena() || level->IsPvp())) {
        Get<widgets::Sprite>()->SetSpriteName(_pvpEnergySpriteName);
    } else {
        Get<widgets::Sprite>()->SetSpriteName(level && level->IsTournament() ? _worldOpsEnergySpriteName
                                                                             : _defaultEnergySpriteName);
    }
}

}  // namespace quorrel
