#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace quorrel {

class ArenaPlayerInfo;
class IArenaPlayer;
class MultiplayerSpawn;
namespace Game::Multiplayer {
class MultiplayerArenaBot;
class MultiplayerDummy;
}  // namespace Game::Multiplayer

/// Owns an arena's spawn spots: at the start of play it makes the bots, registers everybody with the arena's level
/// controller and places them; in a simulated match it also picks every spot, keeping track of those held and those
/// freed a moment ago. One to an arena scene. Every spawn index is a position in `OrderedSpots`.
class ArenaSpawnManager : public engine::Component {
public:
    static void Describe(engine::Type<ArenaSpawnManager>& type);

    /// With each bot made, and its public id.
    static engine::Event<Game::Multiplayer::MultiplayerArenaBot&, const std::string&>& OnBotInstantiated();

    /// The spots, most targetable spots first; equal ones keep their order.
    const std::vector<engine::Ref<MultiplayerSpawn>>& OrderedSpots();
    const std::vector<engine::Ref<MultiplayerSpawn>>& Spots() const { return _spots; }

    /// Places everybody as play starts. `indexes` come from a server, or are chosen here when none; the local player's
    /// entry is taken out of them. False, with the reason logged, when anything is missing, the opponents included.
    bool SpawnInitial(const std::vector<const ArenaPlayerInfo*>* botInfos, std::map<std::string, int>* indexes);
    /// Chooses and takes a spot for a participant, as an index of `OrderedSpots`.
    int GetNewSpawnPosition(const std::string& publicId);
    /// The participant's spot is free again after a while. Nothing in an online match.
    void UnregisterUsedPoint(const std::string& publicId);
    void SpawnPlayerAtSpawnPoint(IArenaPlayer& participant, const std::vector<IArenaPlayer*>& participants, int index,
                                 bool isLocalPlayer);
    std::map<std::string, int> GetInitialSpawnIndexes(const std::vector<const ArenaPlayerInfo*>& botInfos);
    engine::Ref<Game::Multiplayer::MultiplayerArenaBot> InstantiateBot(const ArenaPlayerInfo& info);
    /// A new copy of the local player's template, or none without one. The level places its own player instead.
    engine::Ref<engine::SceneObject> InstantiateCharacter() const;
    float GetSmallestDistanceToSpawn(const MultiplayerSpawn& spot) const;
    bool IsHeld(const MultiplayerSpawn& spot) const;
    bool IsBlocked(const MultiplayerSpawn& spot) const { return _recentlyUsedSpawnPoints.contains(&spot); }

    // Authoring.
    /// The spawn-point file that a game server reads: one line of JSON.
    std::string SpawnPointsText();
    /// Writes `SpawnPointsText` below `dataFolder`, and logs it.
    void SerializeSpawnPoints(const std::string& dataFolder);
    /// Bakes every spot's list, then orders `Spots` by them.
    void ComputeAllTargetableSpots();
    void CheckForMiniArenas();
    static bool CheckViewIntersection(const MultiplayerSpawn& spot, const std::vector<const MultiplayerSpawn*>& spots);

    const engine::Vector3& RaycastOffsetHead() const { return _raycastOffsetHead; }
    const engine::Vector3& RaycastOffsetBody() const { return _raycastOffsetBody; }
    float MinDistance() const { return _minDistance; }
    float MaxDistance() const { return _maxDistance; }
    float MinVerticalLook() const { return _minVerticalLook; }
    float MaxVerticalLook() const { return _maxVerticalLook; }
    float CastRadius() const { return _castRadius; }
    /// Made from its template on first use.
    engine::Ref<Game::Multiplayer::MultiplayerDummy> DummyInstance();
    const std::string& PlayerPublicId() const { return _playerPublicId; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    int IndexOf(const MultiplayerSpawn& spot);

    engine::Ref<engine::SceneObject> _playerTemplate;
    std::vector<engine::Ref<engine::SceneObject>> _botsTemplate;
    int _minSpawnsForSelection = 0;
    std::vector<engine::Ref<MultiplayerSpawn>> _spots;
    float _timeToReleaseSpawnPoint = 0;  // game seconds
    float _playerHeight = 0;             // metres above the spot
    engine::Ref<engine::SceneObject> _additionalCollidersGroup;
    engine::Vector3 _raycastOffsetHead{0.0f, 1.6f, 0.0f};
    engine::Vector3 _raycastOffsetBody{0.0f, 1.1f, 0.0f};
    engine::Ref<Game::Multiplayer::MultiplayerDummy> _dummyTemplate;
    float _minDistance = 0;  // metres
    float _maxDistance = 0;
    float _minVerticalLook = 0;  // degrees, up positive
    float _maxVerticalLook = 0;
    float _castRadius = 0.5f;  // metres
    // What the level's authors note beside the spots, for the tools that draw them; play reads none of it.
    float _minSpawnListSize = 0;
    float _maxSpawnListSize = 0;
    bool _debugColliders = false;
    bool _debugRayCasts = false;
    std::vector<engine::Ref<engine::SceneObject>> _debugSceneColliders;

    std::map<const MultiplayerSpawn*, double> _recentlyUsedSpawnPoints;  // with the game time it was freed
    std::map<std::string, engine::Ref<MultiplayerSpawn>> _spawnsUsed;
    std::string _playerPublicId;
    std::vector<engine::Ref<MultiplayerSpawn>> _orderedSpots;
    engine::Ref<Game::Multiplayer::MultiplayerDummy> _dummyInstance;
};

}  // namespace quorrel
