/*
 * Brings targets into a running mission by cloning templates on a timer, and tracks how many are
 * alive and how many are still to be dealt with. A level event that matches a trigger pattern
 * enables a spawner; its update then counts an interval down and attempts one copy each time that
 * runs out. The base class does the timing and counting, while the derived spawners choose the
 * area, react to the new copy and dispose of bodies. Eliminations and removals reported by the
 * level controller lower the counts, which makes room under the living limit. A separate component
 * listens to one spawner and retextures its copies.
 */
#include "game/mission/scripting/timed_spawner.h"

#include "engine/base/random.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/utils/random_generator.h"
#include "game/mission/level_controller.h"
#include "game/shooter/hud/hud.h"
#include "game/world/level_facts.h"
#include "game/world/people/behaviours/flee.h"
#include "game/world/people/person_model.h"
#include "game/world/people/runaway_point.h"

namespace quorrel {
namespace {

const engine::Registered<TargetGenerator, TimedSpawner, TimedSpawner500, ZombieTextureSetter> registered;

// Length of the downward ray in SpawnPoint. A point with no ground within this distance below it
// keeps its height.
constexpr float GroundSearchMetres = 500;
/// Bodies stay this long in a tournament, where the kill cam may still want them.
constexpr float TournamentBodySeconds = 3;
// DelayedRemoval lets this many frames end before it reads the level's state, so a kill cam that
// starts within them still spares the body.
constexpr int RemovalDelayFrames = 3;

// Can be null, for one when there is no level controller, so callers test the result.
GameScreen::HUD* Hud() {
    const engine::Ref<LevelController> level = LevelController::Instance();
    return level ? level->HUD().Pointer() : nullptr;
}

}  // namespace

void TargetGenerator::Describe(engine::Type<TargetGenerator>& type) {
    type.Field("firstWaypoint", &TargetGenerator::_firstWaypoint);
    type.Field("spawnRadius", &TargetGenerator::_spawnRadius);
}

void TargetGenerator::SetFirstWaypoint(RunawayPoint* point) {
    _firstWaypoint = point;
}

// The circle's y becomes the world's z, so the disc lies flat at the owner's height. With a radius
// of 4, an offset of (0.5, -0.25) lands 2 metres along x and -1 along z from the owner.
engine::Vector3 TargetGenerator::RandomSpawnPoint() const {
    const engine::Vector2 offset = engine::Random::InsideUnitCircle();
    return Owner().Position() + engine::Vector3(offset.x, 0, offset.y) * _spawnRadius;
}

void TimedSpawnerBase::Describe(engine::Type<TimedSpawnerBase>& type) {
    type.Field("startDelay", &TimedSpawnerBase::_startDelay);
    type.Field("spawnTotal", &TimedSpawnerBase::_spawnTotal);
    type.Field("spawnInterval", &TimedSpawnerBase::_spawnInterval);
    type.Field("spawnedLimit", &TimedSpawnerBase::_spawnedLimit);
    type.Field("destroyedLimit", &TimedSpawnerBase::_destroyedLimit);
    type.Field("spawnList", &TimedSpawnerBase::_spawnList);
    type.Field("triggerEvents", &TimedSpawnerBase::_triggerEvents);
    type.Field("onSpawnAction", &TimedSpawnerBase::_onSpawnAction);
    type.Field("showCountOnHUD", &TimedSpawnerBase::_showCountOnHUD);
    type.Field("hudCaptionKey", &TimedSpawnerBase::_hudCaptionKey);
    type.Field("onSpawnEnded", &TimedSpawnerBase::_onSpawnEnded);
    type.Field("onAllDestroyed", &TimedSpawnerBase::_onAllDestroyed);
    type.Field("spawnPositionOverride", &TimedSpawnerBase::_spawnPositionOverride);
    type.Field("spawnOnGround", &TimedSpawnerBase::_spawnOnGround);
    type.Method("Enable", &TimedSpawnerBase::Enable);
}

void TimedSpawnerBase::CheckAuthoring() const {
    if (std::ranges::none_of(_spawnList, [](const auto& spawned) { return spawned != nullptr; })) {
        throw engine::Error("{} has no template to spawn", Owner().Path());
    }
    if (!_spawnPositionOverride && !Owner().GetInChildren<TargetGenerator>(engine::Inactive::Include)) {
        throw engine::Error("{} has nowhere to spawn: no TargetGenerator below it, and no spawnPositionOverride",
                            Owner().Path());
    }
    // TrySpawn refuses while the living count has reached the limit, so with a limit of 0 the very
    // first attempt would already fail on 0 >= 0.
    if (_spawnedLimit <= 0) {
        throw engine::Error("{} may never have anything alive: its spawnedLimit is {}", Owner().Path(), _spawnedLimit);
    }
}

std::vector<engine::Vector3> TimedSpawnerBase::SpawnCentres() const {
    if (_spawnPositionOverride) {
        return {_spawnPositionOverride->Position()};
    }
    // Searches the children afresh instead of reading _targetGeneratorPaths, which stays empty
    // until Enable runs, so the centres are available before the spawner starts.
    std::vector<engine::Vector3> centres;
    for (const engine::Ref<TargetGenerator>& area :
         Owner().GetAllInChildren<TargetGenerator>(engine::Inactive::Include)) {
        centres.push_back(area->Owner().Position());
    }
    return centres;
}

void TimedSpawnerBase::OnStart() {
    EventManager::Instance()->NotifEvent.Add(this, &TimedSpawnerBase::HandleEvent);
    // Drawn once here and not in Enable, so a restart goes on with what is left. The cast drops
    // the fraction: a draw of 7.9 gives 7 copies.
    _spawnLeft = static_cast<int>(_spawnTotal.RandomValue());
    // The two counts start equal and then part: _spawnLeft falls when a copy is made, _totalCount
    // when a target is counted out. From 5, three made and one eliminated leave 2 and 4.
    _totalCount = _spawnLeft;
}

void TimedSpawnerBase::HandleEvent(const EventManager::Event& event) {
    using enum EventManager::EventType;
    // OnDisable leaves the subscription from OnStart in place, so this test is what keeps events
    // from starting or stopping a disabled spawner.
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (std::ranges::any_of(_triggerEvents, [&](const auto& pattern) { return pattern.VerifyTo(event); })) {
        Enable();
    }
    // Comes after the trigger test, so an event that matches both leaves the spawner stopped.
    if (event.eventType == KillCamEnded || event.eventType == FailMission) {
        _running = false;
    }
}

void TimedSpawnerBase::Enable() {
    _running = true;
    // The start delay shares its counter with the spawn intervals, so a trigger during a run
    // replaces the wait in progress.
    _currentInterval = _startDelay.RandomValue();
    _targetGeneratorPaths = Owner().GetAllInChildren<TargetGenerator>();
    if (_showCountOnHUD) {
        if (GameScreen::HUD* hud = Hud()) {
            hud->SetShowOnScreenInfo1(true);
            hud->SetOnScreenInfoCaption(_hudCaptionKey);
        }
        ShowCount(_spawnLeft);
    }
    Subscribe();
}

// The flag keeps a repeated Enable from adding the handlers twice. Without a level controller it
// stays false, and the next Enable tries again.
void TimedSpawnerBase::Subscribe() {
    LevelController* level = LevelController::Instance();
    if (_subscribed || !level) {
        return;
    }
    level->TargetEliminated.Add(this, &TimedSpawnerBase::ElementDestroyed);
    level->TargetRemoved.Add(this, &TimedSpawnerBase::ElementRemoved);
    _subscribed = true;
}

void TimedSpawnerBase::Unsubscribe() {
    if (LevelController* level = LevelController::Instance(); level && _subscribed) {
        level->TargetEliminated.Remove(this, &TimedSpawnerBase::ElementDestroyed);
        level->TargetRemoved.Remove(this, &TimedSpawnerBase::ElementRemoved);
    }
    // Cleared even if the level controller is already gone, so that a later Enable can subscribe
    // to the one that exists then.
    _subscribed = false;
}

void TimedSpawnerBase::OnDisable() {
    Unsubscribe();
}

void TimedSpawnerBase::OnUpdate() {
    if (!_running) {
        return;
    }
    if (_currentInterval <= 0) {
        // The new interval is added to the remainder, so the overshoot of a long frame is carried
        // over: at -0.02 with a draw of 2, the next wait is 1.98 seconds. An attempt refused at
        // the limit uses up its interval all the same, so a freed place is filled at a later
        // attempt, not at once.
        _currentInterval += _spawnInterval.RandomValue();
        TrySpawn();
    } else {
        _currentInterval -= engine::Time::Delta();
    }
}

// The area may be null only when the override is set; both versions of ChooseArea keep to that.
engine::Vector3 TimedSpawnerBase::SpawnPoint(const TargetGenerator* area) const {
    engine::Vector3 point = _spawnPositionOverride ? _spawnPositionOverride->Position() : area->RandomSpawnPoint();
    if (_spawnOnGround) {
        // The ray starts at the point itself and goes down, so ground above the point is not
        // found.
        if (const auto ground = engine::Physics::Raycast(engine::Ray(point, -engine::Axis::Up), GroundSearchMetres)) {
            point = ground->point;
        }
    }
    return point;
}

void TimedSpawnerBase::TrySpawn() {
    if (_spawnedCount >= _spawnedLimit) {
        return;
    }
    const TargetGenerator* area = ChooseArea();
    const engine::SceneObject& original = *_spawnList.at(engine::Random::Range(0, static_cast<int>(_spawnList.size())));
    const engine::Ref<engine::SceneObject> spawned =
        engine::Instantiate(original, {.position = SpawnPoint(area), .rotation = Owner().Rotation()});
    // The suffix is the living count before this copy, so names can repeat: after copies 0, 1 and
    // 2, one elimination makes the next copy 2 again. Identify copies by instance id, as Count
    // does.
    spawned->SetName(original.Name() + std::to_string(_spawnedCount));
    ++_spawnedCount;
    --_spawnLeft;
    Spawned(*spawned);
    if (_spawnLeft <= 0) {
        // Cleared before anybody is told, so a listener that calls Enable from here leaves the
        // spawner running.
        _running = false;
        SpawnEnded();
        _onSpawnEnded.PerformAction(&Owner());
    }
}

bool TimedSpawnerBase::Count(const engine::SceneObject& target) {
    // The insertion fails for an id already in the set, and ids stay there, so a target that is
    // eliminated and later removed lowers the counts once.
    if (!_counted.insert(target.InstanceId()).second) {
        return false;
    }
    --_spawnedCount;
    --_totalCount;
    return true;
}

// Keeps the newest bodies in a queue. With a limit of 2, the third elimination brings the size to
// 3 and clears the first body; a limit of 0 clears each body as it comes.
void TimedSpawnerBase::ElementDestroyed(engine::SceneObject& target, int /*targetsLeft*/) {
    if (!Count(target)) {
        return;
    }
    _destroyed.emplace_back(&target);
    if (static_cast<int>(_destroyed.size()) > _destroyedLimit) {
        const engine::Ref<engine::SceneObject> oldest = _destroyed.front();
        _destroyed.erase(_destroyed.begin());
        // The object may have been destroyed in some other way while it was queued; its place is
        // given up either way.
        if (oldest) {
            RemoveBody(*oldest);
        }
    }
    AfterCount();
}

// A target that leaves without being eliminated skips the queue. One already eliminated is stopped
// by Count, so its body keeps its place there.
void TimedSpawnerBase::ElementRemoved(engine::SceneObject& target, int /*targetsLeft*/) {
    if (!Count(target)) {
        return;
    }
    RemoveBody(target);
    AfterCount();
}

void TimedSpawnerBase::AfterCount() {
    // Each call follows one decrement, so the test for exactly zero holds once and later counts
    // below zero do not repeat the action.
    if (_totalCount == 0) {
        _onAllDestroyed.PerformAction(&Owner());
    }
    if (_showCountOnHUD) {
        ShowCount(_totalCount);
    }
}

void TimedSpawnerBase::ShowCount(int count) const {
    if (GameScreen::HUD* hud = Hud()) {
        hud->SetOnScreenInfoContent(std::to_string(count));
    }
}

// The reference is taken by value because the routine outlives the call that started it, and it is
// tested again after the wait because the body may be gone by then.
engine::Routine TimedSpawnerBase::DelayedRemoval(engine::Ref<engine::SceneObject> body) {
    for (int frame = 0; frame < RemovalDelayFrames; ++frame) {
        co_await engine::EndOfFrame();
    }
    const engine::Ref<LevelController> level = LevelController::Instance();
    if (!body || (level && level->State() == LevelController::LevelState::KillCam)) {
        co_return;
    }
    const bool tournament = level && level->Level() && level->Level()->IsTournament();
    engine::Destroy(body.Pointer(), tournament ? TournamentBodySeconds : 0);
}

void TimedSpawner::Describe(engine::Type<TimedSpawner>& type) {
    type.Base<TimedSpawnerBase>();
}

TargetGenerator* TimedSpawner::ChooseArea() {
    // Random missions have a seeded source of their own; the others draw from the general one.
    const int index = LevelFacts::Random().Range(0, static_cast<int>(_targetGeneratorPaths.size()));
    // The index is drawn even when the override leaves it unused, so the random source advances
    // once per attempt either way. Drawing only when needed would shift the later draws of a
    // seeded mission.
    return _spawnPositionOverride ? nullptr : _targetGeneratorPaths.at(index).Pointer();
}

void TimedSpawner::Spawned(engine::SceneObject& spawned) {
    // The steps are shared by all copies, so they are aimed at the newest one before each
    // performance, replacing whatever target they had.
    for (Mission::ActionElement& step : _onSpawnAction.Actions) {
        step.Target = &spawned;
    }
    _onSpawnAction.PerformAction(nullptr);
    // Raised last, so a listener gets the copy after its spawn action has been performed.
    ObjectSpawned(spawned);
}

void TimedSpawner::RemoveBody(engine::SceneObject& body) {
    Start(DelayedRemoval(&body));
}

void TimedSpawner500::Describe(engine::Type<TimedSpawner500>& type) {
    type.Base<TimedSpawnerBase>();
}

// Makes no random draw. Without the override, at throws if Enable found no area.
TargetGenerator* TimedSpawner500::ChooseArea() {
    return _spawnPositionOverride ? nullptr : _targetGeneratorPaths.at(0).Pointer();
}

void TimedSpawner500::Spawned(engine::SceneObject& spawned) {
    _onSpawnAction.PerformAction(nullptr);
    if (const engine::Ref<Person::FleeAuto> flight = spawned.Get<Person::FleeAuto>()) {
        flight->Enable();
    }
}

void TimedSpawner500::RemoveBody(engine::SceneObject& body) {
    engine::Destroy(&body);
}

void ZombieTextureSetter::Describe(engine::Type<ZombieTextureSetter>& type) {
    type.Field("spawner", &ZombieTextureSetter::_spawner);
    type.Field("maleHeadDiffuse", &ZombieTextureSetter::_maleHeadDiffuse);
    type.Field("maleHeadNormal", &ZombieTextureSetter::_maleHeadNormal);
    type.Field("maleLowerDiffuse", &ZombieTextureSetter::_maleLowerDiffuse);
    type.Field("maleUpperDiffuse", &ZombieTextureSetter::_maleUpperDiffuse);
    type.Field("femaleHeadDiffuse", &ZombieTextureSetter::_femaleHeadDiffuse);
    type.Field("femaleHeadNormal", &ZombieTextureSetter::_femaleHeadNormal);
    type.Field("femaleLowerDiffuse", &ZombieTextureSetter::_femaleLowerDiffuse);
    type.Field("femaleUpperDiffuse", &ZombieTextureSetter::_femaleUpperDiffuse);
}

// Listens from creation on, because ObjectSpawned is not repeated for copies already made. Without
// a spawner the component stays idle.
void ZombieTextureSetter::OnCreate() {
    if (_spawner) {
        _spawner->ObjectSpawned.Add(this, &ZombieTextureSetter::Dress);
    }
}

void ZombieTextureSetter::Dress(engine::SceneObject& spawned) {
    static constexpr std::string_view NormalMap = "Normalmap";
    // Inactive children are included, so a part that is switched on later already wears the zombie
    // textures.
    for (const engine::Ref<engine::SkinnedMeshRenderer>& renderer :
         spawned.GetAllInChildren<engine::SkinnedMeshRenderer>(engine::Inactive::Include)) {
        for (const engine::Ref<engine::Material>& material : renderer->OwnMaterials()) {
            const std::string& name = material->Name();
            // A case-sensitive search for a part of the name, so prefixes and suffixes do no harm.
            // "FemaleHeads" does not contain "ManHeads", which keeps the male and female tests
            // apart, and a material that matches none keeps its textures.
            const auto has = [&](std::string_view part) { return name.find(part) != std::string::npos; };
            if (has("ManBody")) {
                material->SetMainTexture(_maleUpperDiffuse);
            }
            if (has("ManLegs")) {
                material->SetMainTexture(_maleLowerDiffuse);
            }
            if (has("ManHeads")) {
                material->SetMainTexture(_maleHeadDiffuse);
                material->SetTexture(NormalMap, _maleHeadNormal);
            }
            if (has("FemaleUpper")) {
                material->SetMainTexture(_femaleUpperDiffuse);
            }
            if (has("FemaleLower")) {
                material->SetMainTexture(_femaleLowerDiffuse);
            }
            if (has("FemaleHeads")) {
                material->SetMainTexture(_femaleHeadDiffuse);
                material->SetTexture(NormalMap, _femaleHeadNormal);
            }
        }
    }
    const engine::Ref<PersonModel> model = spawned.GetInChildren<PersonModel>(engine::Inactive::Include);
    if (!model) {
        return;
    }
    model->SetShowHair(false);
    for (const engine::Ref<engine::SceneObject>& part : model->Owner().Subtree()) {
        // Parts that are already inactive are passed over; only hair still active after
        // SetShowHair is destroyed.
        if (part->IsActive() && part->Name().find("Hair") != std::string::npos) {
            engine::Destroy(part.Pointer());
        }
    }
}

}  // namespace quorrel
