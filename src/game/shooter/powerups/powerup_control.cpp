/*
 * Turns configured ids into power-ups and levels, starts power-ups on a key press or on request,
 * and stops them all when the level reaches its kill cam or end. The start-up routine resolves the
 * ids and subscribes to the level's state before it waits for the frame's end and looks for
 * tutorials that are due. The two resolved lists are matched by index. One progress test serves
 * both the display's buttons and the choice of tutorials.
 */
#include "game/shooter/powerups/powerup_control.h"

#include <array>

#include "engine/input/input.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/level_list.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/powerups/powerup_data.h"
#include "game/shooter/powerups/powerup_tutorial.h"

namespace quorrel::Player::Powerup {
namespace {

using LevelState = LevelController::LevelState;

const engine::Registered<PowerupControl> registered;

/// The Spec Ops level of the first city after which power-ups are offered, counted from 0.
constexpr int PowerupsFromSpecOps = 3;

constexpr std::array PowerupKeys{engine::Key::F, engine::Key::G, engine::Key::H};

// A level that was not found counts as not completed.
bool Completed(const engine::Ref<LevelData>& level) {
    return level && level->IsCompleted();
}

}  // namespace

void PowerupControl::Describe(engine::Type<PowerupControl>& type) {
    type.Field("powerupIds", &PowerupControl::_powerupIds);
    type.Field("tutorialLevelIds", &PowerupControl::_tutorialLevelIds);
    type.Method("ActivatePowerup", &PowerupControl::ActivatePowerup);
}

bool PowerupControl::ReachedSpecialOpsFourth() {
    const engine::Ref<RegionData> first = App::User()->Regions()[0];
    const engine::Ref<LevelData> top = first ? first->SpecialLevels().Top() : nullptr;
    // Numbers count from 0, so a top level numbered 3 is enough and 2 is not. No region or no top
    // level gives false.
    return top && top->Number() >= PowerupsFromSpecOps;
}

void PowerupControl::ActivatePowerup(PowerupData& powerup) {
    if (_isOnTutorial) {
        powerup.TutorialExecute(*this);
    } else {
        powerup.Execute(*this);
    }
}

engine::Routine PowerupControl::Begin() {
    const engine::Ref<LevelController> level = LevelController::Instance();
    if (!App::UsePowerups() || !level || level->DisablePowerups()) {
        engine::Destroy(this);
        co_return;
    }
    const User::Profile& user = *App::User();
    for (const std::string& id : _powerupIds) {
        // An empty result is pushed as well, which keeps every index in step with its key and its
        // tutorial level.
        _powerupRefs.push_back(user.Inventory().FindUniqueId(id).As<PowerupData>());
    }
    for (const std::string& id : _tutorialLevelIds) {
        _tutorialLevelRefs.push_back(user.Regions().FindUniqueIdLevel(id));
    }
    level->StateChanged.Add(this, &PowerupControl::OnStateChanged);
    // The assets outlive scenes, so a running flag may still be set from an earlier level. Execute
    // would refuse to start while it is.
    StopAll();
    co_await engine::EndOfFrame();
    ChooseTutorials();
}

void PowerupControl::OnUpdate() {
    // The shorter list sets the bound: with two power-ups F and G work and H does nothing.
    for (size_t index = 0; index < PowerupKeys.size() && index < _powerupRefs.size(); ++index) {
        if (engine::Input::WentDown(PowerupKeys[index]) && _powerupRefs[index]) {
            _powerupRefs[index]->Execute(*this);
        }
    }
}

void PowerupControl::OnStateChanged(LevelState previous) {
    const LevelController& level = *LevelController::Instance();
    const LevelState state = level.State();
    if (state == LevelState::KillCam || state == LevelState::Ended) {
        StopAll();
    }
    // Only the step from briefing to sniping sets the buttons; a return to sniping from another
    // state leaves them alone.
    if (previous == LevelState::Briefing && state == LevelState::Sniping && level.HUD()) {
        const bool firstTaught = !_tutorialLevelRefs.empty() && Completed(_tutorialLevelRefs.front());
        level.HUD()->SetEnablePowerups(firstTaught || ReachedSpecialOpsFourth());
    }
}

void PowerupControl::StopAll() {
    for (const engine::Ref<PowerupData>& powerup : _powerupRefs) {
        if (powerup) {
            powerup->Stop();
        }
    }
}

void PowerupControl::ChooseTutorials() {
    engine::SceneObject& levelObject = LevelController::Instance()->Owner();
    // A tutorial already on the level's object takes precedence, so a second one is not added.
    if (levelObject.Get<PowerupTutorial>()) {
        return;
    }
    const bool reached = ReachedSpecialOpsFourth();
    std::vector<engine::Ref<PowerupData>> due;
    for (size_t index = 0; index < _powerupRefs.size(); ++index) {
        const engine::Ref<PowerupData>& powerup = _powerupRefs[index];
        // An index past the end of the level list counts as not taught, and that power-up is then
        // due only through `reached`.
        const bool taught = index < _tutorialLevelRefs.size() && Completed(_tutorialLevelRefs[index]);
        if (powerup && !powerup->TutorialDone() && (reached || taught)) {
            due.push_back(powerup);
        }
    }
    if (!due.empty()) {
        const engine::Ref<PowerupTutorial> tutorial = levelObject.Add<PowerupTutorial>();
        tutorial->SetPowerupTutorialList(std::move(due));
        // This tutorial gets a list but no id of its own, so there is no single power-up whose use
        // it could force.
        tutorial->SetForceUsePowerup(false);
    }
}

}  // namespace quorrel::Player::Powerup
