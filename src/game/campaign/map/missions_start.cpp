/*
 * Decides whether the selected level may start, then starts it or opens the popup about what
 * stands in the way. TryStartMission checks energy, required upgrade and recommended upgrade in
 * that order, while StartMission launches without those checks. ListenForStarts ties the popups'
 * events and rises in energy back to these two. The Show methods here dismiss the other popups
 * first, so that they don't pile up.
 */
#include "game/campaign/map/missions.h"
#include "game/campaign/region_data.h"
#include "game/campaign/spec_ops/spec_ops_presentation.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/prompt_events.h"
#include "game/store/energy/buy_energy.h"
#include "game/weapons/arsenal/recommended_popups.h"
#include "widgets/controls/button.h"

namespace quorrel::Menu {

using engine::Ref;

void Missions::TryStartMission() {
    const Ref<LevelData> level = App::SelectedLevel();
    if (!level || (level->BelongsToRegion() && !_missionStartButton->Enabled())) {
        return;
    }
    const User::Profile& user = *App::User();
    // Energy equal to the cost is enough: a cost of 2 passes with 2 and fails with 1. Nothing is
    // spent here.
    if (user.Energy() < level->EnergyCost()) {
        if (_buyEnergyPopup) {
            _buyEnergyPopup->ShowNotEnoughEnergy();
        }
    } else if (user.IsUpgradeRequired()) {
        ShowUpgradeRequired(true);
    } else if (user.IsUpgradeRecommended()) {
        ShowUpgradeRecommended(true);
    } else {
        StartMission();
    }
}

void Missions::StartMission() {
    const Ref<LevelData> level = App::SelectedLevel();
    // Tested again because popups and CheckStartMission get here without TryStartMission.
    // Level->Region() is reached only for levels that belong to a region.
    if (!level || (level->BelongsToRegion() && !(_missionStartButton->Enabled() && level->Region()->IsUnlocked()))) {
        return;
    }
    _allowUpdateUI = false;
    DismissPopups(nullptr);
    // TryStartMission doesn't come here while an upgrade is recommended, so a hit means a start by
    // another way, such as the popup's own StartMission event.
    if (App::User()->IsUpgradeRecommended()) {
        Analytics::PressedStartMissionFromRecommended();
    }
    WillStartMission();
    if (level->LevelType() == LevelData::Type::Special && !level->IsCompleted()) {
        Start(PresentAndPlay(level));
    } else {
        _missionStartButton->SetEnabled(false);
        App::PlayLevel(level);
    }
}

void Missions::CheckStartMission() {
    // Listeners replace the normal start: StartMission isn't called then, and launching is left to
    // them.
    if (MissionStartCall.HasListeners()) {
        DismissPopups(nullptr);
        MissionStartCall();
    } else {
        StartMission();
    }
}

void Missions::ShowUpgradeRequired(bool startOnDismiss) {
    // The popup about to be shown is passed as the one to keep, so it isn't dismissed if it is
    // already up.
    DismissPopups(_requiredParamsPopup);
    _requiredParamsPopup->SetStartMissionOnDismiss(startOnDismiss);
    _requiredParamsPopup->Show();
}

void Missions::ShowUpgradeRequired(std::function<void()> onEquipped) {
    _requiredParamsPopup->OnSuggestedWeaponEquipped = std::move(onEquipped);
    ShowUpgradeRequired(false);
}

void Missions::ShowUpgradeRecommended(bool startOnDismiss) {
    DismissPopups(_recommendedParamsPopup);
    _recommendedParamsPopup->SetStartMissionOnDismiss(startOnDismiss);
    _recommendedParamsPopup->Show();
}

void Missions::ShowEventRequiredPopup(int tier) {
    DismissPopups(_eventRequirementPopup);
    _eventRequirementPopup->Setup(tier);
    _eventRequirementPopup->Show();
}

void Missions::ListenForStarts() {
    for (WeaponInfoRecommendedPopup* popup : {_recommendedParamsPopup, _requiredParamsPopup}) {
        popup->StartMission.Add(this, &Missions::StartMission);
        popup->TryStartMission.Add(this, &Missions::TryStartMission);
    }
    App::User()->EnergyChanged.Add(this, [this](int before, int energy) {
        // Only a rise counts, so 3 to 5 qualifies and 5 to 3 doesn't. TryStartMission compares the
        // new amount with the cost again, as the gain may still be too small.
        if (energy > before && _buyEnergyPopup && _buyEnergyPopup->ShouldAutoStartMission()) {
            TryStartMission();
        }
    });
}

void Missions::DismissPopups(const Window* kept) const {
    for (Window* popup : std::initializer_list<Window*>{_buyEnergyPopup, _recommendedParamsPopup, _requiredParamsPopup,
                                                        _eventRequirementPopup}) {
        if (popup && popup != kept) {
            popup->Dismiss(false);
        }
    }
}

// The level is taken by value because the routine lives on over several frames, after the caller's
// own Ref is gone.
engine::Routine Missions::PresentAndPlay(Ref<LevelData> level) {
    _specOpsPresentation->ShowStart(*level);
    while (_specOpsPresentation->Running()) {
        co_await engine::NextFrame();
    }
    App::PlayLevel(level);
}

}  // namespace quorrel::Menu
