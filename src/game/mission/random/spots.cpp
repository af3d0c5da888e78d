/*
 * Carries out the placing that the spot managers ask for. Person and target spots clone a drawn
 * template or person into the scene, while player spots move the shooter that is already there and
 * cut the scene's target generators down to a drawn selection. Target and player spots read
 * settings from the manager on their direct parent, so they can't be nested deeper. List choices
 * go through DrawIndex and the level's seeded source, which makes their order part of the layout.
 */
#include "game/mission/random/spots.h"

#include "engine/base/random.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/core/utils/random_generator.h"
#include "game/mission/random/random_level_controller.h"
#include "game/mission/random/spot_managers.h"
#include "game/mission/scripting/timed_spawner.h"
#include "game/shooter/aiming/character_movement.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/world/level_facts.h"
#include "game/world/people/linked_waypoint.h"
#include "game/world/people/person.h"
#include "game/world/people/runaway_point.h"
#include "game/world/vip.h"
#include "game/world/volume.h"

namespace quorrel::RandomMission {
namespace {

const engine::Registered<PersonSpot, PersonVolumeSpot, TargetSpot, PlayerSpot, PlayerVolumeSpot> registered;

// The count must be above zero; 3 gives 0, 1 or 2. Each call moves the mission's source on, even
// when there is only one entry to pick.
int DrawIndex(size_t count) {
    return LevelFacts::Random().Range(0, static_cast<int>(count));
}

constexpr float LastPointRadius = 2;  // metres

/// Moves some of `paths` to `kept`: all of them, or between one and the controller's most.
void ChoosePaths(std::vector<engine::Ref<TargetGenerator>>& paths, std::vector<engine::Ref<TargetGenerator>>& kept,
                 bool all) {
    // Leaves before any draw, so an empty list uses up nothing from the source.
    if (paths.empty()) {
        return;
    }
    // The added one makes the controller's most reachable, since the upper bound is exclusive: a
    // most of 2 gives 1 or 2. Asking for more than the list holds takes them all. With `all` set
    // the loop still draws, so the kept order is shuffled.
    const int count = all ? static_cast<int>(paths.size())
                          : LevelFacts::Random().Range(1, RandomLevelController::Instance()->MaxTargetPaths() + 1);
    for (int taken = 0; taken < count && !paths.empty(); ++taken) {
        const auto drawn = paths.begin() + DrawIndex(paths.size());
        kept.push_back(*drawn);
        paths.erase(drawn);
    }
}

/// Adds a last point to the path that starts at `generator`, on the ground below `end`.
void ExtendPath(const TargetGenerator& generator, const engine::Vector3& end) {
    RunawayPoint* last = generator.FirstWaypoint().Pointer();
    if (!last) {
        return;
    }
    // The path must have an end, as a looped one would keep this walking. If two generators share
    // a path, the second call finds the point added by the first and goes on from there.
    while (last->Next()) {
        last = last->Next().Pointer();
    }
    const engine::Ref<engine::SceneObject> point =
        engine::SceneObject::Create("LastPoint", last->Owner().Parent().Pointer());
    RunawayPoint& added = *point->Add<RunawayPoint>();
    added.SetRadius(LastPointRadius);
    last->SetNext(&added);
    point->SetPosition(end);
    // Works on the local position that the line above has just set, so the order matters. Height
    // zero is that of the waypoints' parent: an end 12 metres above an unrotated parent comes down
    // to the parent's level, with x and z kept.
    point->SetLocalPosition({point->LocalPosition().x, 0.0f, point->LocalPosition().z});
}

// Drops pitch and roll, so a tilted spot does not tilt the player; the vertical look is set on the
// camera instead.
engine::Quaternion Heading(const engine::SceneObject& object) {
    return engine::FromEuler({0.0f, object.EulerAngles().y, 0.0f});
}

}  // namespace

void Spot::Describe(engine::Type<Spot>& type) {
    type.Field("head", &Spot::_head);
}

void PersonSpot::Describe(engine::Type<PersonSpot>& type) {
    type.Base<Spot>();
    type.Field("inPlayerSight", &PersonSpot::_inPlayerSight);
    type.Field("objectList", &PersonSpot::_objectList);
}

engine::Ref<engine::SceneObject> PersonSpot::DrawTemplate() const {
    // An empty list has no valid index to draw, so it stops here with the spot's path in the
    // message.
    if (_objectList.empty()) {
        throw engine::Error("the person spot {} has nobody to place", Owner().Path());
    }
    return _objectList[static_cast<size_t>(DrawIndex(_objectList.size()))];
}

engine::Ref<engine::SceneObject> PersonSpot::Place() {
    const engine::Ref<engine::SceneObject> chosen = DrawTemplate();
    const engine::Ref<engine::SceneObject> placed =
        engine::Instantiate(*chosen, {.position = Owner().Position(), .rotation = Owner().Rotation()});
    _inPlayerSight = false;
    // Takes the spot out of later candidate lists, which accept active spots only.
    Owner().SetActive(false);
    return placed;
}

void PersonVolumeSpot::Describe(engine::Type<PersonVolumeSpot>& type) {
    type.Base<PersonSpot>();
    type.Field("volume", &PersonVolumeSpot::_volume).Required();
}

// Unlike the base, this leaves the spot active and its sight mark as it was.
engine::Ref<engine::SceneObject> PersonVolumeSpot::Place() {
    const engine::Ref<engine::SceneObject> chosen = DrawTemplate();
    return engine::Instantiate(*chosen, {.position = _volume->RandomPoint(), .rotation = Owner().Rotation()});
}

void TargetSpot::Describe(engine::Type<TargetSpot>& type) {
    type.Base<Spot>();
    type.Field("inPlayerSight", &TargetSpot::_inPlayerSight);
}

engine::Ref<engine::SceneObject> TargetSpot::Place() {
    // The parent must carry the manager, and its list must hold at least one person for the draw
    // to have a valid index.
    const TargetSpotManager& manager = *Owner().Parent()->Get<TargetSpotManager>();
    const auto& people = manager.PersonList();
    const Person::Person& chosen = *people[static_cast<size_t>(DrawIndex(people.size()))];
    const engine::Ref<Person::Person> placed =
        engine::Instantiate(chosen, {.position = Owner().Position(), .rotation = Owner().Rotation()});
    // The spot goes only after its position and rotation have been used for the clone.
    engine::Destroy(&Owner());
    return &placed->Owner();
}

void PlayerSpot::Describe(engine::Type<PlayerSpot>& type) {
    type.Base<Spot>();
    type.Field("lookVerticalAngle", &PlayerSpot::_lookVerticalAngle);
    type.Field("visiblePersons", &PlayerSpot::_visiblePersons);
    type.Field("targetGenerators", &PlayerSpot::_targetGenerators);
    type.Field("secondaryTargetGenerators", &PlayerSpot::_secondaryTargetGenerators);
    type.Field("possibleVips", &PlayerSpot::_possibleVips);
    type.Field("setPathToPlayer", &PlayerSpot::_setPathToPlayer);
    type.Field("visibleWaypoints", &PlayerSpot::_visibleWaypoints);
    type.Field("peopleSpawnCenter", &PlayerSpot::_peopleSpawnCenter);
    type.Field("peopleSpawnRadius", &PlayerSpot::_peopleSpawnRadius);
    type.Field("useAllPaths", &PlayerSpot::_useAllPaths);
}

engine::Ref<engine::SceneObject> PlayerSpot::Place() {
    return MovePlayer(Owner().Position(), Heading(Owner()));
}

// Shared by both kinds of player spot, which differ only in the position and rotation they pass.
// It returns the shooter's own object, not a new one. A position at height 3 with a head height of
// 1.7 puts the shooter at 4.7.
engine::Ref<engine::SceneObject> PlayerSpot::MovePlayer(const engine::Vector3& position,
                                                        const engine::Quaternion& rotation) {
    const float headHeight = Owner().Parent()->Get<PlayerSpotManager>()->HeadHeight();
    Player::CharacterShooter& shooter = *engine::Scenes::Find<Player::CharacterShooter>();
    shooter.Owner().SetPosition(position + engine::Vector3(0.0f, headHeight, 0.0f));
    shooter.Owner().SetRotation(rotation);
    shooter.CameraMovement()->Owner().SetLocalEulerAngles({_lookVerticalAngle, 0.0f, 0.0f});
    if (const auto movement = shooter.Owner().GetInChildren<Player::CharacterMovement>(engine::Inactive::Include)) {
        movement->Reset();
    }
    // Each list has its own count, so a most of 2 can keep two main and two secondary paths. Both
    // must be chosen before the sweep below, which removes whatever was not kept.
    ChoosePaths(_targetGenerators, _selectedGeneratorPaths, _useAllPaths);
    ChoosePaths(_secondaryTargetGenerators, _selectedSecondaryGeneratorPaths, _useAllPaths);
    const auto kept = [this](const TargetGenerator* generator) {
        const auto same = [generator](const engine::Ref<TargetGenerator>& entry) { return entry == generator; };
        return std::ranges::any_of(_selectedGeneratorPaths, same) ||
               std::ranges::any_of(_selectedSecondaryGeneratorPaths, same);
    };
    // Covers the generators found in the scene, not just this spot's: one that the spot doesn't
    // list goes too, and with both lists empty none found here stays.
    for (TargetGenerator* generator : engine::Scenes::FindAll<TargetGenerator>()) {
        if (!kept(generator)) {
            engine::DestroyImmediate(generator);
        }
    }
    // Comes after the choice, so only the kept paths are lengthened.
    if (_setPathToPlayer) {
        SetPathsToPlayer();
    }
    return &shooter.Owner();
}

void PlayerSpot::SetPathsToPlayer() {
    for (const auto* kept : {&_selectedGeneratorPaths, &_selectedSecondaryGeneratorPaths}) {
        for (const engine::Ref<TargetGenerator>& generator : *kept) {
            ExtendPath(*generator, Owner().Position());
        }
    }
}

engine::Vector3 PlayerSpot::GetInnocentSpawnPosition() const {
    const engine::Vector3 centre = Owner().Position() + _peopleSpawnCenter;
    // The offset is in world axes and does not turn with the spot. Setting the height back
    // flattens the ball to a disc: a spot at (10, 2, 5) with offset (0, 0, 4) and radius 3 gives
    // points at height 2 within 3 metres of (10, 2, 9).
    engine::Vector3 position = centre + engine::Random::InsideUnitSphere() * _peopleSpawnRadius;
    position.y = centre.y;
    return position;
}

// Splits the direction into a sideways and an up-down angle off the spot's forward, and holds both
// against the camera's limits scaled by the threshold. Only angles matter, so the direction needs
// no unit length. Yaw has no sign and one limit serves left and right: a limit of 60 with
// threshold 0.5 accepts 25 degrees and refuses 35. Pitch turns negative below the horizon, so 15
// degrees down is -15 and passes a lower limit of -40 scaled to -20.
bool PlayerSpot::VerifyView(const engine::Vector3& direction) const {
    const float threshold = Owner().Parent()->Get<PlayerSpotManager>()->DirectionThreshold();
    const Player::CameraMovement& camera = *engine::Scenes::Find<Player::CharacterShooter>()->CameraMovement();
    const engine::Vector3 level = engine::ProjectOnPlane(direction, Owner().Up());
    const engine::Vector3 upright = engine::ProjectOnPlane(direction, Owner().Right());
    const float yaw = engine::Angle(Owner().Forward(), level);
    const float pitch = engine::Angle(Owner().Forward(), upright) * (upright.y < 0 ? -1.0f : 1.0f);
    return yaw < camera.MaxRotation().x * threshold && pitch < camera.MaxRotation().y * threshold &&
           pitch > camera.MinRotation().y * threshold;
}

void PlayerVolumeSpot::Describe(engine::Type<PlayerVolumeSpot>& type) {
    type.Base<PlayerSpot>();
    type.Field("volume", &PlayerVolumeSpot::_volume).Required();
}

engine::Ref<engine::SceneObject> PlayerVolumeSpot::Place() {
    // The spot's own heading is not used here, though its vertical look angle still applies
    // through MovePlayer.
    return MovePlayer(_volume->RandomPoint(), engine::NoRotation);
}

}  // namespace quorrel::RandomMission
