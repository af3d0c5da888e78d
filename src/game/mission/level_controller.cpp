/*
 * Keeps a mission's state, settings, lists of scene objects and pending result. Objects register
 * themselves here, and eliminating targets empties `_targets` until `DelayedWin` throws the
 * winning event. `HandleNotifEvent` turns such events into `_result` without ending anything
 * itself. `OnUpdate` then calls `Win` or `Fail` on the second frame, while a mission that runs out
 * of time fails directly.
 */
#include "game/mission/level_controller.h"

#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/wanted/wanted_target_data.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/core/game_time.h"
#include "game/core/pools/simple_scene_object_pool.h"
#include "game/mission/events/start_lights.h"
#include "game/mission/screens/briefing.h"
#include "game/mission/screens/lost_mission.h"
#include "game/persistence/profile/profile.h"
#include "game/qa/automation.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/hud/hud_messages.h"
#include "game/shooter/kill_cam.h"
#include "game/shooter/sight/sight_control.h"
#include "game/ui/level/screen_manager.h"
#include "game/ui/widgets/screen_adaptation.h"
#include "game/weapons/weapon_data.h"
#include "game/world/people/linked_waypoint.h"
#include "game/world/people/person.h"
#include "game/world/people/runaway_point.h"
#include "game/world/quality/quality.h"
#include "game/world/targets/hitable.h"
#include "game/world/targets/person_target.h"

namespace quorrel {
namespace {

const engine::Registered<LevelController> registered;

constexpr float DefaultSideBarProportion = 0.3f;

void UpdateEverybodysColliders() {
    for (Person::Person* person : engine::Scenes::FindAll<Person::Person>()) {
        person->UpdateColliders();
    }
}

// Creates the pool on first use and keeps it in the caller's field. `most` counts only then: a
// later call with another limit gets the existing pool unchanged.
SimpleSceneObjectPool& PoolOn(engine::SceneObject& object, engine::Ref<SimpleSceneObjectPool>& pool, int most) {
    if (!pool) {
        pool = &object.Add<SimpleSceneObjectPool>()->WithMaxObjects(most);
    }
    return *pool;
}

}  // namespace

void LevelController::Describe(engine::Type<LevelController>& type) {
    using Level = LevelController;
    type.CreationOrder(-10);  // Others register as they are created.
    type.Field("hideWeaponAttachments", &Level::_hideWeaponAttachments);
    type.Field("distanceTutorialLevelId", &Level::_distanceTutorialLevelId);
    type.Field("windTutorialLevelId", &Level::_windTutorialLevelId);
    type.Field("useBallistics", &Level::_useBallistics);
    type.Field("distanceScale", &Level::_distanceScale);
    type.Field("ABDistanceScale", &Level::_abDistanceScale);
    type.Field("windScale", &Level::_windScale);
    type.Field("wind", &Level::_wind);
    type.Field("ABWind", &Level::_abWind);
    type.Field("missionTime", &Level::_missionTime);
    type.Field("winOnTargetCountZero", &Level::_winOnTargetCountZero);
    type.Field("highlightWindDistance", &Level::_highlightWindDistance);
    type.Field("killCam", &Level::_killCam).Required();
    type.Field("startMissionSound", &Level::_startMissionSound);
    type.Field("startMissionLocalizedSounds", &Level::_startMissionLocalizedSounds);
    type.Field("failDelayTime", &Level::_failDelayTime);
    type.Field("showHelperLevelCount", &Level::_showHelperLevelCount);
    type.Field("disableWallBlood", &Level::_disableWallBlood);
    type.Field("showKillCamOnEndLevel", &Level::_showKillCamOnEndLevel);
    type.Field("disablePowerups", &Level::_disablePowerups);
    type.Field("zoomMultiplier", &Level::_zoomMultiplier);
    type.Method("DisplayDialog", &Level::DisplayDialog);
}

engine::Ref<LevelData> LevelController::Data() {
    return App::CurrentLevel();
}

void LevelController::SetState(LevelState state) {
    // The new state is stored before the event goes out. Going from Sniping to Paused, handlers
    // receive Sniping while `State()` already says Paused. Setting the current state again raises
    // nothing.
    if (const LevelState previous = std::exchange(_state, state); previous != state) {
        StateChanged(previous);
    }
}

engine::Ref<WeaponData> LevelController::PlayerWeapon() const {
    return _playerWeaponOverride ? _playerWeaponOverride : _playerSelectedWeapon;
}

engine::Ref<engine::Camera> LevelController::CurrentCamera() const {
    // The kill camera counts only while its object is active; otherwise the view is the player's,
    // or the main camera before there is a player.
    if (_killCamInstance && _killCamInstance->Owner().IsActive()) {
        return _killCamInstance->MainCamera();
    }
    return _player ? engine::Ref(&_player->CameraMovement()->Camera()) : engine::Camera::Main();
}

float LevelController::SideBarProportion() const {
    const auto sidebar = _screenManager->GetScreen<GameScreen::Briefing>()->Owner().GetInChildren<SidebarWidthGetter>();
    return sidebar ? sidebar->ScreenProportion() : DefaultSideBarProportion;
}

bool LevelController::UseBallistics() const {
    return _useBallistics && !Edition::Current().disableBallistics;
}

void LevelController::SetUseBallistics(bool use) {
    // The edition has the last word: it can turn ballistics off, but not on.
    _useBallistics = use && !Edition::Current().disableBallistics;
    if (_player) {
        _player->SightControl()->UpdateSight();
    }
}

float LevelController::DistanceScale() const {
    // The alternative scale needs both the edition's switch and a value above 0. With 2 as the
    // normal scale and 3 as the alternative, the switch gives 3; with an alternative of 0 it stays
    // 2.
    return Edition::Current().newWeaponEvolution && _abDistanceScale > 0 ? _abDistanceScale : _distanceScale;
}

// Returns a reference so that reading and writing share one choice of field.
float& LevelController::WindField() {
    return Edition::Current().newWeaponEvolution && _abWind != 0 ? _abWind : _wind;
}

float LevelController::Wind() const {
    // The cast is needed only because `WindField` hands out a writable reference; nothing is
    // written here.
    return Edition::Current().disableBallistics || _disableWind ? 0 : const_cast<LevelController*>(this)->WindField();
}

// Call this only once the player exists, as the sight is updated without a check.
void LevelController::SetWind(float wind) {
    wind = Edition::Current().disableBallistics || _disableWind ? 0 : wind;
    WindField() = wind;
    _player->SightControl()->SetWind(wind);
}

void LevelController::SetScalePersonBodyColliders(float scale) {
    _scaleBodyColliders = scale;
    // The stored scale alone changes nobody already in the scene; each person has to refresh their
    // colliders.
    UpdateEverybodysColliders();
}

void LevelController::SetScalePersonHeadColliders(float scale) {
    _scaleHeadColliders = scale;
    UpdateEverybodysColliders();
}

SimpleSceneObjectPool& LevelController::WallFxPool() {
    return PoolOn(Owner(), _wallFxPool, App::Quality()->MaxWallFx());
}

SimpleSceneObjectPool& LevelController::KillHitPool() {
    return PoolOn(Owner(), _killHitPool, App::Quality()->MaxKillHits());
}

void LevelController::BlockInput(bool block) const {
    // This and the other block methods go straight to the heads-up display, so they may be called
    // only after the screens have loaded.
    _hud->SetBlockInput(block);
}

void LevelController::BlockZoom(bool block) const {
    _hud->SetBlockZoom(block);
}

void LevelController::BlockReload(bool block) const {
    _hud->SetBlockReload(block);
}

void LevelController::BlockAim(bool block) const {
    _hud->SetBlockAim(block);
}

void LevelController::BlockShoot(bool block) const {
    _hud->SetBlockShoot(block);
}

engine::Ref<quorrel::OlympicLights> LevelController::OlympicLights() const {
    return _hud->OlympicLights();
}

void LevelController::RegisterPerson(Person::Person& person) {
    _personList.emplace_back(&person);
}

void LevelController::RegisterHitable(Hitable& hitable) {
    _hitableList.emplace_back(&hitable);
}

void LevelController::RemoveHitable(Hitable& hitable) {
    std::erase(_hitableList, &hitable);
}

void LevelController::RegisterRunawayPoint(RunawayPoint& point) {
    _runawayPoints.emplace_back(&point);
}

void LevelController::RegisterLinkedWaypoint(LinkedWaypoint& waypoint) {
    _linkedWaypoints.emplace_back(&waypoint);
}

void LevelController::RegisterTarget(engine::SceneObject& target) {
    _targets.emplace_back(&target);
    // Counts up only. After five registrations and two eliminations `TargetCount()` is still 5,
    // while `TargetList()` holds 3.
    ++_totalTargets;
}

void LevelController::OnTargetRemoved(engine::SceneObject& target) {
    // Erased before the event, so the number that handlers get no longer includes this target.
    std::erase(_targets, &target);
    TargetRemoved(target, static_cast<int>(_targets.size()));
}

void LevelController::OnTargetEliminated(engine::SceneObject& target) {
    std::erase(_targets, &target);
    TargetEliminated(target, static_cast<int>(_targets.size()));
    // Only an elimination can win; `OnTargetRemoved` may empty the list without reaching this.
    if (_winOnTargetCountZero && _targets.empty()) {
        Start(DelayedWin());
    }
}

engine::Routine LevelController::DelayedWin() {
    co_await engine::NextFrame();
    co_await engine::While([this] { return _state == LevelState::Paused; });
    // Checked again after the waits, since the state may have changed meanwhile: outside sniping
    // the win is dropped.
    if (_state == LevelState::Sniping) {
        // The vector holds one "Killcam" or nothing. `HandleNotifEvent` takes the presence of a
        // parameter as the request for the kill camera.
        EventManager::ThrowEvent(EventManager::EventType::WinMission, nullptr,
                                 std::vector<std::string>(_showKillCamOnEndLevel ? 1 : 0, "Killcam"));
    }
}

bool LevelController::IsLastTarget(const Person::Person& person) const {
    // True only once the person has left `_targets`, so ask after the elimination has been
    // recorded; before that, their own entry keeps the list from being empty.
    return person.Get<PersonTarget>() && _targets.empty();
}

void LevelController::WantedEliminated(const Wanted::WantedTargetData& target) const {
    if (_hud) {
        _hud->Messages()->ShowWantedKilled(target.LocalizedName());
    }
}

int LevelController::Headshots() const {
    return Data()->RecentHeadshots();
}

int64_t LevelController::HeadshotsReward() const {
    return Headshots() * App::User()->HeadshotReward()->Reward().SoftCurrency();
}

void LevelController::ComputeHeadshot() {
    // The count lives in the level's data, not in this controller, and is raised before
    // `HeadshotScored`, so handlers read the new number.
    Data()->SetRecentHeadshots(Headshots() + 1);
    App::User()->RegisterHeadShot();
    HeadshotScored();
}

void LevelController::FailByKiller(engine::SceneObject* killer, std::string reason) {
    // Without a killer the camera stays where it is, and the mission fails all the same.
    if (killer) {
        _player->CameraMovement()->LookTo(killer);
    }
    _result = MissionResultState::Fail;
    _resultParameter = std::move(reason);
    // The end is counted in frames rather than game seconds, so stopping time here does not put it
    // off.
    GameTime::SetTimeScale(0);
}

void LevelController::HandleNotifEvent(const EventManager::Event& event) {
    using enum EventManager::EventType;
    // Once the result has been paid or counted, later events must not alter it.
    if (_hasEnded) {
        return;
    }
    if (event.eventType == Killed) {
        FailByKiller(event.sender, "Killed");
        _hud->SetShowBlood(true);
        _lostMission->SetShowBlood(true);
    } else if (event.eventType == HighlightKiller) {
        FailByKiller(event.sender, "InnocentKilled");
    } else if (event.eventType == FailMission) {
        _result = MissionResultState::Fail;
        // A failure without parameters keeps the reason already recorded.
        _resultParameter = event.parameters.empty() ? _resultParameter : event.parameters.front();
        // Only these two reasons turn the camera to the sender; with any other the failure is just
        // recorded.
        if (event.sender && !event.parameters.empty() &&
            (_resultParameter == "BombExploded" || _resultParameter == "Killed")) {
            FailByKiller(event.sender, _resultParameter);
            _hud->SetShowBlood(true);
        }
    } else if (event.eventType == WinMission) {
        // A win fills only an empty result, while the failures above overwrite it. If the last
        // target falls and the player is killed before the end is carried out, the mission is
        // lost, in whichever order the events arrive.
        _result = _result == MissionResultState::None ? MissionResultState::Win : _result;
        // A recorded failure reason rules out the kill camera, as does automated play.
        if (!Automator::IsBotPlaying && _resultParameter.empty() && !event.parameters.empty()) {
            _winsThroughKillCam = true;
            SetState(LevelState::KillCam);
        }
    }
}

void LevelController::OnUpdate() {
    if (_state == LevelState::Sniping) {
        _timer += engine::Time::Delta();
        // With a limit of 90, the first sniping frame that brings the timer to 90 or more fails
        // the mission. Other states do not advance the timer.
        if (_missionTime != 0 && _timer >= _missionTime) {
            Fail("", false);
        }
    }
    if (_state == LevelState::Paused) {
        // Set anew each frame, so a scale set elsewhere does not last through a pause. The
        // countdown to the end also stands still, as it is in the other branch.
        engine::Time::SetScale(0);
    } else if (_result != MissionResultState::None && _endingCounter < 2 && ++_endingCounter == 2) {
        // Two frames on, so that every handler has had its say about the result.
        _result == MissionResultState::Win ? Win(_winsThroughKillCam) : Fail(_resultParameter, false);
    }
}

}  // namespace quorrel
