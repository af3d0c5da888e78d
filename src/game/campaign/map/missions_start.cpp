#include "game/campaign/map/missions.h"
#include "game/campaign/region_data.h"
#include "game/campaign/spec_ops/spec_ops_presentation.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/prompt_events.h"
#include "widgets/controls/button.h"

namespace quorrel::Menu {

using engine::Ref;

void Missions::TryStartMission() {
    const Ref<LevelData> level = App::SelectedLevel();
    if (!level || (level->BelongsToRegion() && !_missionStartButton->Enabled())) {
        return;
    }
    const User::Profile& user = *App::User();
    if (user.Energy() >= level->EnergyCost() && !user.IsUpgradeRequired()) {
        StartMission();
    }
}

void Missions::StartMission() {
    const Ref<LevelData> level = App::SelectedLevel();
    if (!level || (level->BelongsToRegion() && !(_missionStartButton->Enabled() && level->Region()->IsUnlocked()))) {
        return;
    }
    _allowUpdateUI = false;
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
    if (MissionStartCall.HasListeners()) {
        MissionStartCall();
    } else {
        StartMission();
    }
}

engine::Routine Missions::PresentAndPlay(Ref<LevelData> level) {
    _specOpsPresentation->ShowStart(*level);
    while (_specOpsPresentation->Running()) {
        co_await engine::NextFrame();
    }
    App::PlayLevel(level);
}

}  // namespace quorrel::Menu
