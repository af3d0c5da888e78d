// The owners of a random mission's spots. Each chooses some of its direct children with the mission's seeded source
// and has them placed; the random level controller calls them in a fixed order, so that a seed gives one layout.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/core/utils/ranges.h"

namespace quorrel {

class Hitable;
class VIP;
namespace Person {
class Person;
}

namespace RandomMission {

class PlayerSpot;
class Spot;

/// Chooses among its spots and places them. A manager with no candidate places nothing; one that the controller
/// places must not place itself too.
class SpotManager : public engine::Component {
public:
    static void Describe(engine::Type<SpotManager>& type);

    const std::vector<engine::Ref<Spot>>& Spots() const { return _spots; }
    const std::vector<int>& ChooseCounts() const { return _chooseCounts; }
    bool AutoPlaceSpots() const { return _autoPlaceSpots; }
    const std::vector<engine::Ref<Spot>>& ChosenSpots() const { return _chosenSpots; }

    virtual void PlaceSpots();
    /// Destroys every spot, keeping the "Props" of the chosen ones in the scene.
    void DestroySpots();

protected:
    void OnCreate() override;

    /// Collects the candidates: spots that exist, are active and can be placed.
    virtual void GetSpotList();
    /// Draws how many to take, then takes that many distinct candidates, fewer if they run out.
    virtual std::vector<engine::Ref<Spot>> Randomize();

    std::vector<engine::Ref<Spot>> _onSightSpots;
    std::vector<engine::Ref<Spot>> _chosenSpots;

private:
    std::vector<int> _chooseCounts{1};
    bool _autoPlaceSpots = true;
    std::vector<engine::Ref<Spot>> _spots;
};

/// Gives each chosen person spot its own templates before placing it, and may dress the placed person.
class GenericSpotManager : public SpotManager {
public:
    static void Describe(engine::Type<GenericSpotManager>& type);

    const std::vector<engine::Ref<engine::SceneObject>>& ObjectList() const { return _objectList; }
    bool ApplyRandomAttach() const { return _applyRandomAttach; }

    void PlaceSpots() override;
    /// Fills the first spot with the manager's templates.
    void PlaceSingleSpot();

private:
    std::vector<engine::Ref<engine::SceneObject>> _objectList;
    bool _applyRandomAttach = false;
};

/// The same, over volume spots.
class GenericSpotVolumeManager : public GenericSpotManager {};

/// Fills the chosen person spots with its people, who may be dressed.
class PersonSpotManager : public SpotManager {
public:
    static void Describe(engine::Type<PersonSpotManager>& type);

    const std::vector<engine::Ref<Person::Person>>& PersonList() const { return _personList; }
    bool ApplyRandomAttach() const { return _applyRandomAttach; }

    void PlaceSpots() override;

private:
    std::vector<engine::Ref<Person::Person>> _personList;
    bool _applyRandomAttach = false;
};

/// Fills the chosen person spots with its hittable things.
class HitableSpotManager : public SpotManager {
public:
    static void Describe(engine::Type<HitableSpotManager>& type);

    const std::vector<engine::Ref<Hitable>>& HitableList() const { return _hitableList; }

    void PlaceSpots() override;

private:
    std::vector<engine::Ref<Hitable>> _hitableList;
};

/// The targets that its target spots draw from. The list must not be empty.
class TargetSpotManager : public SpotManager {
public:
    static void Describe(engine::Type<TargetSpotManager>& type);

    const std::vector<engine::Ref<Person::Person>>& PersonList() const { return _personList; }

private:
    std::vector<engine::Ref<Person::Person>> _personList;
};

/// Puts the player on one of its spots, and marks what is in view from there. It must choose exactly one.
class PlayerSpotManager : public SpotManager {
public:
    static void Describe(engine::Type<PlayerSpotManager>& type);

    float DirectionThreshold() const { return _directionThreshold; }
    float HeadHeight() const { return _headHeight; }
    float MinDistance() const { return _minDistance; }
    float MaxDistance() const { return _maxDistance; }

    void PlaceSpots() override;
    /// The first chosen spot's; empty before placing.
    const std::vector<engine::Ref<VIP>>& PossibleVIPs() const;
    /// Clones `innocent` round each chosen spot, a number in [Min, Max) of times, facing the player.
    void PlaceInnocents(const VantorUtils::RangeInt& count, const engine::SceneObject& innocent);

private:
    engine::Ref<PlayerSpot> FirstChosen() const;

    float _directionThreshold = 1;
    float _headHeight = 0;  // metres above the spot
    float _minDistance = 0;
    float _maxDistance = 0;
};

/// The same, over volume spots.
class PlayerSpotVolumeManager : public PlayerSpotManager {};

}  // namespace RandomMission
}  // namespace quorrel
