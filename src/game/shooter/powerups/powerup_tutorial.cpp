/*
 * Waits for the mission to start, then runs a routine that stops time, shows dialogs one after
 * another and may hold the game until a free use is taken. The power-ups to teach come from the
 * setter, from the id given in the scene, or from both, as start-up appends its own to the list.
 * They are marked as taught when the routine finishes without a forced use, or when the mission is
 * won.
 */
#include "game/shooter/powerups/powerup_tutorial.h"

#include <algorithm>

#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/mission/level_controller.h"
#include "game/persistence/profile/profile.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/powerups/powerup_control.h"
#include "game/shooter/powerups/powerup_data.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/level/screen_manager.h"

namespace quorrel::Player::Powerup {
namespace {

using EventType = EventManager::EventType;

const engine::Registered<PowerupTutorial> registered;

constexpr std::string_view IntroKey = "PowerupsIntro";

}  // namespace

void PowerupTutorial::Describe(engine::Type<PowerupTutorial>& type) {
    type.Field("powerupDataId", &PowerupTutorial::_powerupDataId);
    type.Field("showIntroTutorial", &PowerupTutorial::_showIntroTutorial);
    type.Field("forceUsePowerup", &PowerupTutorial::_forceUsePowerup);
}

engine::Ref<PowerupData> PowerupTutorial::PowerupData() {
    // The flag is set on the first call whatever comes of it, so a lookup that fails, or that
    // finds no user, is not tried again.
    if (!std::exchange(_resolved, true) && !_powerupDataId.empty() && App::User()) {
        _powerupData = App::User()->Inventory().FindUniqueId(_powerupDataId).As<Powerup::PowerupData>();
    }
    return _powerupData;
}

void PowerupTutorial::OnStart() {
    const engine::Ref<Powerup::PowerupData> own = PowerupData();
    if (!App::UsePowerups() || (own && own->TutorialDone())) {
        engine::Destroy(this);
        return;
    }
    if (own) {
        _powerupTutorialList.push_back(own);
    }
    EventManager::Instance()->NotifEvent.Add(this, &PowerupTutorial::HandleEvent);
}

void PowerupTutorial::OnDestroy() {
    // The manager may already be gone when this component is destroyed.
    if (const engine::Ref<EventManager> events = EventManager::Instance()) {
        events->NotifEvent.RemoveAll(this);
    }
}

void PowerupTutorial::HandleEvent(const EventManager::Event& event) {
    if (event.eventType == EventType::MissionStart) {
        // Found before the routine starts, which uses it for the display and for each dialog.
        _screenManager = engine::Scenes::Find<GameScreen::ScreenManager>();
        Start(Teach());
    } else if (event.eventType == EventType::WinMission) {
        // After a forced use this is where the mark is set, so a mission that is not won leaves
        // the power-up untaught.
        MarkAllDone();
    }
}

void PowerupTutorial::MarkAllDone() const {
    for (const engine::Ref<Powerup::PowerupData>& powerup : _powerupTutorialList) {
        powerup->SetTutorialDone(true);
    }
}

// The key is taken by value so that the routine holds its own copy across its waits.
engine::Routine PowerupTutorial::ShowDialog(std::string key) {
    const engine::Ref<Menu::DialogPopup> dialog = _screenManager->GetPopup<Menu::DialogPopup>();
    dialog->SetInfo(key, true);
    _screenManager->ShowPopup<Menu::DialogPopup>();
    while (dialog->Owner().IsActive()) {
        // The wait counts frames rather than seconds, so it goes on while the time scale is 0.
        co_await engine::NextFrame();
    }
}

engine::Routine PowerupTutorial::Teach() {
    GameScreen::HUD& hud = *_screenManager->GetScreen<GameScreen::HUD>();
    const engine::Ref<PowerupControl> control = engine::Scenes::Find<PowerupControl>();
    const float timeScale = engine::Time::Scale();
    engine::Time::SetScale(0);

    if (_showIntroTutorial) {
        co_await ShowDialog(std::string(IntroKey));
    }
    // Walks a copy, because the list can be replaced through its setter while a dialog is open.
    for (const engine::Ref<Powerup::PowerupData>& powerup : std::vector(_powerupTutorialList)) {
        if (!powerup->TutorialDone()) {
            co_await ShowDialog(powerup->TutorialKey());
        }
    }
    hud.SetEnablePowerups(true);

    const engine::Ref<Powerup::PowerupData> own = PowerupData();
    // A forced use needs a power-up of its own and a control to run it; if either is absent, the
    // dialogs alone count as the lesson.
    if (_forceUsePowerup && own && control) {
        hud.ShowPowerupTip(own);
        // Set before the extra use is granted, so that a press which takes it does not spend one
        // the player owns.
        control->SetIsOnTutorial(true);
        hud.SetPowerupExtra(*own, 1);
        while (!own->Executing()) {
            // Both are set again every frame, so a change made elsewhere during the wait does not
            // last.
            hud.SetBlockInput(true);
            engine::Time::SetScale(0);
            co_await engine::NextFrame();
        }
        hud.SetPowerupExtra(*own, 0);
        control->SetIsOnTutorial(false);
    } else {
        MarkAllDone();
    }

    // Both branches end here, and the scale returns to what it was before the dialogs rather than
    // to a fixed 1.
    engine::Time::SetScale(timeScale);
    hud.ShowPowerupTip(nullptr);
    hud.SetBlockInput(false);
}

}  // namespace quorrel::Player::Powerup
