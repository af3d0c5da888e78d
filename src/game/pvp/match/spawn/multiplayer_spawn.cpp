/*
 * Bakes, while a level is authored, the list of spots that can hit and be hit from a given spot,
 * and answers lookups on that list. ComputeAllTargetableSpots tests this spot against each other
 * spot in both directions, using one dummy that is moved to whichever spot is the target. The
 * distances, angles and cast radius come from the manager on the parent object. The list is the
 * data that counts, and the set used for lookups is derived from it.
 */
#include "game/pvp/match/spawn/multiplayer_spawn.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "game/pvp/match/characters/multiplayer_person.h"
#include "game/pvp/match/spawn/arena_spawn_manager.h"

namespace quorrel {

namespace {

const engine::Registered<MultiplayerSpawn> registered;

// The ray starts at head height, so one of its three heights is spent reaching the spot itself.
// With a head at 1.6 m it is 4.8 m long and ends 3.2 m below the spot.
constexpr float DropReach = 3;  // times the head's height

/// Whether a sphere cast from `from` towards `to` first meets a collider with that tag.
bool FirstHitIsTagged(const engine::Vector3& from, const engine::Vector3& to, float radius, std::string_view tag) {
    // The cast stops at the target point, so a collider well behind it cannot count. Meeting
    // nothing at all is a failure, as is meeting a wall first.
    const engine::Vector3 way = to - from;
    const auto hit = engine::Physics::SphereCast(engine::Ray(from, way), radius, engine::Magnitude(way));
    return hit && hit->collider->Owner().Tag() == tag;
}

}  // namespace

void MultiplayerSpawn::Describe(engine::Type<MultiplayerSpawn>& type) {
    type.Field("listOfTargetSpots", &MultiplayerSpawn::_listOfTargetSpots);
    type.Method("AdjustHeight", &MultiplayerSpawn::AdjustHeight);
    type.Method("ComputeAllTargetableSpots", &MultiplayerSpawn::ComputeAllTargetableSpots);
}

// The optional tells "not built yet" from "built and empty", so a spot without targets does not
// rebuild its set on each call. Empty references in the list are skipped, and spots are compared
// by address.
const std::set<const MultiplayerSpawn*>& MultiplayerSpawn::TargetableSpotsHash() const {
    if (!_targetableSpotsHash) {
        _targetableSpotsHash.emplace();
        for (const engine::Ref<MultiplayerSpawn>& spot : _listOfTargetSpots) {
            if (spot) {
                _targetableSpotsHash->insert(&*spot);
            }
        }
    }
    return *_targetableSpotsHash;
}

void MultiplayerSpawn::RemoveSpawnAt(int index) {
    if (index >= 0 && index < static_cast<int>(_listOfTargetSpots.size())) {
        _listOfTargetSpots.erase(_listOfTargetSpots.begin() + index);
    }
}

void MultiplayerSpawn::SetListOfTargetSpots(std::vector<engine::Ref<MultiplayerSpawn>> spots) {
    _listOfTargetSpots = std::move(spots);
    // Without this reset, CanTarget would go on answering from the previous list once the set had
    // been built.
    _targetableSpotsHash.reset();
}

engine::Ref<ArenaSpawnManager> MultiplayerSpawn::Manager() const {
    return Owner().Parent() ? Owner().Parent()->Get<ArenaSpawnManager>() : nullptr;
}

void MultiplayerSpawn::AdjustHeight() {
    const engine::Ref<ArenaSpawnManager> manager = Manager();
    if (!manager) {
        return;
    }
    const float height = manager->RaycastOffsetHead().y;
    const engine::Vector3 start = Owner().Position() + engine::Axis::Up * height;
    if (const auto hit = engine::Physics::Raycast(engine::Ray(start, -engine::Axis::Up), DropReach * height)) {
        // The spot moves only on a hit; with nothing in reach it stays where it was. Ground up to
        // one head height above the spot is found too, which lifts a spot that was sunk into the
        // floor.
        Owner().SetPosition(hit->point);
    }
}

void MultiplayerSpawn::ComputeAllTargetableSpots() {
    const engine::Ref<ArenaSpawnManager> manager = Manager();
    if (!manager) {
        return;
    }
    const engine::Ref<engine::SceneObject> dummy = engine::Instantiate(manager->DummyInstance()->Owner());
    std::vector<engine::Ref<MultiplayerSpawn>> targetable;
    for (const engine::Ref<MultiplayerSpawn>& other : engine::Scenes::FindAll<MultiplayerSpawn>()) {
        // Both directions must succeed, so a spot that can hit but not be hit back is left out.
        // Each call puts the dummy at its own target, so the second one moves it from the other
        // spot to this one.
        if (VerifyShotCollision(*manager, *this, *other, *dummy) &&
            VerifyShotCollision(*manager, *other, *this, *dummy)) {
            targetable.push_back(other);
        }
    }
    SetListOfTargetSpots(std::move(targetable));
    engine::DestroyImmediate(dummy.Pointer());
}

bool MultiplayerSpawn::VerifyShotCollision(const ArenaSpawnManager& manager, const MultiplayerSpawn& shooter,
                                           const MultiplayerSpawn& target, engine::SceneObject& dummy) const {
    // The search over all spots also returns the spot itself, which is dropped here.
    if (&shooter == &target) {
        return false;
    }
    const engine::Vector3 targetFoot = target.Owner().Position();
    // The eye takes the whole head offset, while the target's points use only its height and so
    // lie straight above its foot. With offsets of 1.6 and 1.1 and a foot at height 0, they are at
    // 1.6 and 1.1.
    const engine::Vector3 eye = shooter.Owner().Position() + manager.RaycastOffsetHead();
    const engine::Vector3 head = targetFoot + engine::Axis::Up * manager.RaycastOffsetHead().y;
    const engine::Vector3 direction = head - eye;
    const float distance = engine::Magnitude(direction);
    // The dummy must stand on the target before the casts below, since its tagged colliders are
    // what they have to meet.
    dummy.SetPosition(targetFoot);
    if (distance < manager.MinDistance() || distance > manager.MaxDistance() || !VerifyView(direction)) {
        return false;
    }
    const engine::Vector3 body = targetFoot + engine::Axis::Up * manager.RaycastOffsetBody().y;
    return FirstHitIsTagged(eye, head, manager.CastRadius(), "Head") &&
           FirstHitIsTagged(eye, body, manager.CastRadius(), "Body");
}

bool MultiplayerSpawn::VerifyView(const engine::Vector3& direction) const {
    const engine::Ref<ArenaSpawnManager> manager = Manager();
    if (!manager) {
        return false;
    }
    const engine::Vector3 up = Owner().Up();
    const engine::Vector3 right = Owner().Right();
    // Removing the part along the spot's up axis leaves the level part of the shot, and the angle
    // between the two is the elevation without a sign. The sign then comes from the height of the
    // shot. A direction of (0, 3, 4) on an upright spot gives about 36.9 degrees, and (0, -3, 4)
    // gives about -36.9. Both limits are inclusive.
    const engine::Vector3 horizontal = direction - up * engine::Dot(direction, up);
    const float elevation = engine::Angle(direction, horizontal);
    const engine::Vector3 sideless = direction - right * engine::Dot(direction, right);
    const float signedElevation = sideless.y >= 0 ? elevation : -elevation;
    return manager->MinVerticalLook() <= signedElevation && signedElevation <= manager->MaxVerticalLook();
}

void MultiplayerSpawn::Log(const std::string& message) {
    engine::Log::Info("[MultiplayerSpawn]{}", message);
}

}  // namespace quorrel
