#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace quorrel {

class ArenaSpawnManager;

/// A spawn spot of an arena: where a participant is placed and which way it faces, with the spots that are
/// "targetable" from it, those whose occupant it can hit in the head and the body and that can hit it back. The lists
/// are baked while the level is authored (`ComputeAllTargetableSpots`) and only read in play. Its settings live on the
/// parent `ArenaSpawnManager`; without one the authoring steps do nothing.
class MultiplayerSpawn : public engine::Component {
public:
    static void Describe(engine::Type<MultiplayerSpawn>& type);

    /// A copy, in list order.
    std::vector<engine::Ref<MultiplayerSpawn>> ListTargetableSpots() const { return _listOfTargetSpots; }
    /// Built from the list on first use and kept.
    const std::set<const MultiplayerSpawn*>& TargetableSpotsHash() const;
    bool CanTarget(const MultiplayerSpawn& other) const { return TargetableSpotsHash().contains(&other); }
    void RemoveSpawnAt(int index);

    // Authoring.
    /// Drops the spot onto what lies below, within three times the head's height.
    void AdjustHeight();
    void ComputeAllTargetableSpots();
    /// Whether a shot from `shooter`'s spot reaches both the head and the body of the dummy stood on `target`'s.
    bool VerifyShotCollision(const ArenaSpawnManager& manager, const MultiplayerSpawn& shooter,
                             const MultiplayerSpawn& target, engine::SceneObject& dummy) const;
    /// Whether the elevation of a shot along `direction` lies in the manager's range.
    bool VerifyView(const engine::Vector3& direction) const;
    void SetListOfTargetSpots(std::vector<engine::Ref<MultiplayerSpawn>> spots);

    static void Log(const std::string& message);

private:
    engine::Ref<ArenaSpawnManager> Manager() const;

    std::vector<engine::Ref<MultiplayerSpawn>> _listOfTargetSpots;
    mutable std::optional<std::set<const MultiplayerSpawn*>> _targetableSpotsHash;
};

}  // namespace quorrel
