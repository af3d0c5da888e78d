// Spawners that bring a mission's targets in while it runs: waves of zombies, bombers running at the player.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/core/utils/ranges.h"
#include "game/mission/scripting/action.h"

namespace engine {
class Texture;
}

namespace quorrel {

class RunawayPoint;

/// An area that spawners place their copies in: a disc on the ground around its object.
class TargetGenerator final : public engine::Component {
public:
    static void Describe(engine::Type<TargetGenerator>& type);

    /// The start of the escape path of the people made here, or none.
    const engine::Ref<RunawayPoint>& FirstWaypoint() const { return _firstWaypoint; }
    void SetFirstWaypoint(RunawayPoint* point);
    float SpawnRadius() const { return _spawnRadius; }
    /// Uniform over the disc, from the general random source.
    engine::Vector3 RandomSpawnPoint() const;

private:
    engine::Ref<RunawayPoint> _firstWaypoint;
    float _spawnRadius = 0;  // metres
};

/// What both kinds of spawner share. Once one of its trigger patterns matches, it makes copies of its templates at
/// random intervals until it has made its total, keeping at most `_spawnedLimit` of them alive. It counts every
/// target of the level that is eliminated or leaves, clears away old bodies, shows what is left on the HUD's first
/// information panel and runs its actions. A failure or the kill cam's end stops the making, not the counting.
///
/// It needs a template, and a `TargetGenerator` below it unless `_spawnPositionOverride` is set; the content check
/// holds missions to that. Each target is counted once, however it is reported.
class TimedSpawnerBase : public engine::Component {
public:
    static void Describe(engine::Type<TimedSpawnerBase>& type);

    /// Starts it from the start delay, or starts it again, with the counts as they stand.
    void Enable();
    /// Those still to deal with, made or not.
    int TotalCount() const { return _totalCount; }
    int SpawnLeft() const { return _spawnLeft; }
    /// Throws an `engine::Error` that says what a mission's author left out.
    void CheckAuthoring() const;
    /// Where the copies are made: the fixed point if there is one, else the centre of each area.
    std::vector<engine::Vector3> SpawnCentres() const;

    engine::Event<> SpawnEnded;

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnUpdate() override;

    /// The area to make the next copy in, or none. Called at every attempt that gets past the limit.
    virtual TargetGenerator* ChooseArea() = 0;
    /// After the copy has been named and counted.
    virtual void Spawned(engine::SceneObject& spawned) = 0;
    virtual void RemoveBody(engine::SceneObject& body) = 0;
    engine::Routine DelayedRemoval(engine::Ref<engine::SceneObject> body);

    Mission::Action _onSpawnAction;
    std::vector<engine::Ref<TargetGenerator>> _targetGeneratorPaths;
    engine::Ref<engine::SceneObject> _spawnPositionOverride;

private:
    void HandleEvent(const EventManager::Event& event);
    void TrySpawn();
    engine::Vector3 SpawnPoint(const TargetGenerator* area) const;
    void ElementDestroyed(engine::SceneObject& target, int targetsLeft);
    void ElementRemoved(engine::SceneObject& target, int targetsLeft);
    /// False for a target that has been counted already.
    bool Count(const engine::SceneObject& target);
    void AfterCount();
    void ShowCount(int count) const;
    void Subscribe();
    void Unsubscribe();

    VantorUtils::Range _startDelay;  // seconds
    VantorUtils::Range _spawnTotal;
    VantorUtils::Range _spawnInterval;  // seconds
    int _spawnedLimit = 0;
    int _destroyedLimit = 0;
    std::vector<engine::Ref<engine::SceneObject>> _spawnList;
    std::vector<EventManager::Event> _triggerEvents;
    bool _showCountOnHUD = false;
    std::string _hudCaptionKey;
    Mission::Action _onSpawnEnded;
    Mission::Action _onAllDestroyed;
    bool _spawnOnGround = false;

    float _currentInterval = 0;  // seconds
    int _spawnedCount = 0;
    bool _running = false;
    int _spawnLeft = 0;
    int _totalCount = 0;
    std::vector<engine::Ref<engine::SceneObject>> _destroyed;  // oldest first
    std::set<int> _counted;                                    // instance ids
    bool _subscribed = false;
};

/// Makes its copies in areas drawn at random, points its spawn action at each, and tells who listens.
class TimedSpawner final : public TimedSpawnerBase {
public:
    static void Describe(engine::Type<TimedSpawner>& type);

    engine::Event<engine::SceneObject&> ObjectSpawned;

private:
    TargetGenerator* ChooseArea() override;
    void Spawned(engine::SceneObject& spawned) override;
    void RemoveBody(engine::SceneObject& body) override;
};

/// Makes its copies in its first area, runs its spawn action as authored, sets fleeing copies off at once, and
/// clears bodies away without delay.
class TimedSpawner500 final : public TimedSpawnerBase {
public:
    static void Describe(engine::Type<TimedSpawner500>& type);

private:
    TargetGenerator* ChooseArea() override;
    void Spawned(engine::SceneObject& spawned) override;
    void RemoveBody(engine::SceneObject& body) override;
};

/// Dresses everybody that a spawner makes as the undead: zombie skin by material name, and no hair.
class ZombieTextureSetter final : public engine::Component {
public:
    static void Describe(engine::Type<ZombieTextureSetter>& type);

private:
    void OnCreate() override;
    void Dress(engine::SceneObject& spawned);

    engine::Ref<TimedSpawner> _spawner;
    engine::Ref<engine::Texture> _maleHeadDiffuse;
    engine::Ref<engine::Texture> _maleHeadNormal;
    engine::Ref<engine::Texture> _maleLowerDiffuse;
    engine::Ref<engine::Texture> _maleUpperDiffuse;
    engine::Ref<engine::Texture> _femaleHeadDiffuse;
    engine::Ref<engine::Texture> _femaleHeadNormal;
    engine::Ref<engine::Texture> _femaleLowerDiffuse;
    engine::Ref<engine::Texture> _femaleUpperDiffuse;
};

}  // namespace quorrel
