// Marks that the level's designers put in a random mission's scene: each a place where the player, a target or a
// person may be put. Their managers choose among them (spot_managers.h).
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quorrel {

class LinkedWaypoint;
class TargetGenerator;
class VIP;
class Volume;

namespace RandomMission {

/// One possible place. It is a direct child of its manager, and used up by its placement.
class Spot : public engine::Component {
public:
    static void Describe(engine::Type<Spot>& type);

    /// Where an eye would be, for working out what is seen from here or of it.
    const engine::Ref<engine::SceneObject>& Head() const { return _head; }

    /// Puts its content in the scene, and returns it.
    virtual engine::Ref<engine::SceneObject> Place() = 0;
    virtual bool IsPlaceAble() const = 0;

private:
    engine::Ref<engine::SceneObject> _head;
};

/// A place for somebody else than a target, filled only once the chosen player spot has said it is in view.
class PersonSpot : public Spot {
public:
    static void Describe(engine::Type<PersonSpot>& type);

    bool InPlayerSight() const { return _inPlayerSight; }
    void SetInPlayerSight(bool inSight) { _inPlayerSight = inSight; }
    const std::vector<engine::Ref<engine::SceneObject>>& ObjectList() const { return _objectList; }
    void SetObjectList(std::vector<engine::Ref<engine::SceneObject>> templates) { _objectList = std::move(templates); }

    /// Clones one of its templates here, and is then no longer a candidate. An empty list is an error.
    engine::Ref<engine::SceneObject> Place() override;
    bool IsPlaceAble() const override { return _inPlayerSight; }

protected:
    engine::Ref<engine::SceneObject> DrawTemplate() const;

private:
    bool _inPlayerSight = false;
    std::vector<engine::Ref<engine::SceneObject>> _objectList;
};

/// A person spot anywhere in a box, which may be filled again and again.
class PersonVolumeSpot : public PersonSpot {
public:
    static void Describe(engine::Type<PersonVolumeSpot>& type);

    engine::Ref<engine::SceneObject> Place() override;
    bool IsPlaceAble() const override { return true; }

private:
    engine::Ref<Volume> _volume;
};

/// A place for one of its manager's targets. Whether the player's spots see it is worked out when the scene is
/// written, so a target spot is flagged only when every player spot of the mission sees it.
class TargetSpot : public Spot {
public:
    static void Describe(engine::Type<TargetSpot>& type);

    bool InPlayerSight() const { return _inPlayerSight; }

    /// Clones a target of the parent's `TargetSpotManager` here, and destroys the spot.
    engine::Ref<engine::SceneObject> Place() override;
    bool IsPlaceAble() const override { return _inPlayerSight; }

private:
    bool _inPlayerSight = false;
};

/// Where the player may stand. Choosing it moves the player's shooter here, and tells which person spots and
/// waypoints are in view.
class PlayerSpot : public Spot {
public:
    static void Describe(engine::Type<PlayerSpot>& type);

    const std::vector<engine::Ref<PersonSpot>>& VisiblePersons() const { return _visiblePersons; }
    const std::vector<engine::Ref<LinkedWaypoint>>& VisibleWaypoints() const { return _visibleWaypoints; }
    const std::vector<engine::Ref<VIP>>& PossibleVips() const { return _possibleVips; }

    /// Returns the shooter's object.
    engine::Ref<engine::SceneObject> Place() override;
    bool IsPlaceAble() const override { return true; }

    /// Somewhere in the innocents' disc round this spot, at its height.
    engine::Vector3 GetInnocentSpawnPosition() const;
    /// Whether the player's camera can turn that way from here, by its limits and the manager's threshold.
    bool VerifyView(const engine::Vector3& direction) const;
    /// Leads each kept escape path on to a last point on the ground below this spot.
    void SetPathsToPlayer();
    const std::vector<engine::Ref<TargetGenerator>>& SelectedGeneratorPaths() const { return _selectedGeneratorPaths; }

protected:
    /// Moves the shooter to `position`, turned to `rotation`, keeps some of the escape paths and destroys the others,
    /// and returns the shooter's object.
    engine::Ref<engine::SceneObject> MovePlayer(const engine::Vector3& position, const engine::Quaternion& rotation);

private:
    float _lookVerticalAngle = 0;  // degrees, positive looks down
    std::vector<engine::Ref<PersonSpot>> _visiblePersons;
    std::vector<engine::Ref<TargetGenerator>> _targetGenerators;
    std::vector<engine::Ref<TargetGenerator>> _secondaryTargetGenerators;
    std::vector<engine::Ref<VIP>> _possibleVips;
    bool _setPathToPlayer = true;
    std::vector<engine::Ref<LinkedWaypoint>> _visibleWaypoints;
    engine::Vector3 _peopleSpawnCenter{0.0f};
    float _peopleSpawnRadius = 0;  // metres
    bool _useAllPaths = false;
    std::vector<engine::Ref<TargetGenerator>> _selectedGeneratorPaths;
    std::vector<engine::Ref<TargetGenerator>> _selectedSecondaryGeneratorPaths;
};

/// A player spot anywhere in a box, facing the world's forward axis.
class PlayerVolumeSpot : public PlayerSpot {
public:
    static void Describe(engine::Type<PlayerVolumeSpot>& type);

    engine::Ref<engine::SceneObject> Place() override;

private:
    engine::Ref<Volume> _volume;
};

}  // namespace RandomMission
}  // namespace quorrel
