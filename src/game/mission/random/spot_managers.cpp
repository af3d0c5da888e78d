/*
 * Picks which spots of a mission are used and has them filled. Placing gathers the usable spots,
 * draws some of them from the level's seeded source, remembers them as chosen and places each in
 * the order drawn. Managers with templates hand these to the spot first, while the player manager
 * goes on to read the chosen spot for what is in view, which VIPs may come and where innocents
 * stand. The draws share one source, so adding or reordering one changes what the same seed gives
 * afterwards.
 */
#include "game/mission/random/spot_managers.h"

#include "engine/base/random.h"
#include "engine/scene/type.h"
#include "game/core/utils/random_generator.h"
#include "game/mission/random/random_attachment.h"
#include "game/mission/random/random_level_controller.h"
#include "game/mission/random/spots.h"
#include "game/world/level_facts.h"
#include "game/world/people/linked_waypoint.h"
#include "game/world/people/person.h"
#include "game/world/targets/hitable.h"

namespace quorrel::RandomMission {
namespace {

const engine::Registered<GenericSpotManager, GenericSpotVolumeManager, PersonSpotManager, HitableSpotManager,
                         TargetSpotManager, PlayerSpotManager, PlayerSpotVolumeManager>
    registered;

constexpr float TurnAround = 180;  // degrees

Framework::IRandom& MissionRandom() {
    return LevelFacts::Random();
}

/// Dresses a placed person with the chooser on the controller's object, when there is one.
void Dress(const engine::SceneObject& placed) {
    const auto person = placed.Get<Person::Person>();
    const auto level = RandomLevelController::Instance();
    const auto chooser = level ? level->Get<RandomAttachment>() : nullptr;
    if (person && chooser) {
        chooser->ApplyAttachment(*person);
    }
}

// Entries must not be null. Order and repeats are kept, so a component listed twice has two places
// in the draw.
template <class T>
std::vector<engine::Ref<engine::SceneObject>> OwnersOf(const std::vector<engine::Ref<T>>& components) {
    std::vector<engine::Ref<engine::SceneObject>> owners;
    for (const engine::Ref<T>& component : components) {
        owners.emplace_back(&component->Owner());
    }
    return owners;
}

/// Places the chosen person spots with `templates`, dressing each placed person if asked to.
void PlaceWith(const std::vector<engine::Ref<Spot>>& chosen,
               const std::vector<engine::Ref<engine::SceneObject>>& templates, bool dress) {
    for (const engine::Ref<Spot>& spot : chosen) {
        // The chosen spots must be person spots, since the cast is used straight away.
        PersonSpot& personSpot = *spot.As<PersonSpot>();
        // Has to come before Place, which draws from this list. Each spot draws for itself, so two
        // spots can end up with the same template.
        personSpot.SetObjectList(templates);
        const engine::Ref<engine::SceneObject> placed = personSpot.Place();
        if (dress) {
            Dress(*placed);
        }
    }
}

}  // namespace

void SpotManager::Describe(engine::Type<SpotManager>& type) {
    type.Field("chooseCounts", &SpotManager::_chooseCounts);
    type.Field("autoPlaceSpots", &SpotManager::_autoPlaceSpots);
    type.Field("spots", &SpotManager::_spots);
}

void SpotManager::OnCreate() {
    if (_autoPlaceSpots) {
        PlaceSpots();
    }
}

void SpotManager::PlaceSpots() {
    GetSpotList();
    _chosenSpots = Randomize();
    for (const engine::Ref<Spot>& spot : _chosenSpots) {
        spot->Place();
    }
}

// Adds to the candidates without clearing them, so a manager should place once: with five spots
// and two chosen, three are still in the list when a second pass adds to it.
void SpotManager::GetSpotList() {
    for (const engine::Ref<Spot>& spot : _spots) {
        if (spot && spot->Owner().IsActive() && spot->IsPlaceAble()) {
            _onSightSpots.push_back(spot);
        }
    }
}

std::vector<engine::Ref<Spot>> SpotManager::Randomize() {
    Framework::IRandom& random = MissionRandom();
    // The upper bound is exclusive, and an empty list of counts makes at() throw. The count is
    // drawn even without candidates, so the source moves on all the same. If 3 is drawn and two
    // candidates exist, both are taken.
    const int count = _chooseCounts.at(static_cast<size_t>(random.Range(0, static_cast<int>(_chooseCounts.size()))));
    std::vector<engine::Ref<Spot>> chosen;
    for (int taken = 0; taken < count && !_onSightSpots.empty(); ++taken) {
        const auto drawn = _onSightSpots.begin() + random.Range(0, static_cast<int>(_onSightSpots.size()));
        chosen.push_back(*drawn);
        // Taking the spot out keeps it from being drawn twice. The copy above must come first, as
        // erasing invalidates the iterator.
        _onSightSpots.erase(drawn);
    }
    return chosen;
}

void SpotManager::DestroySpots() {
    for (const engine::Ref<Spot>& spot : _spots) {
        if (!spot) {
            continue;
        }
        if (std::ranges::find(_chosenSpots, spot) != _chosenSpots.end()) {
            if (const auto props = spot->Owner().FindChild("Props")) {
                // Detached before the spot's object is destroyed, or the props would go with it.
                props->SetParent(nullptr);
            }
        }
        engine::Destroy(&spot->Owner());
    }
}

void GenericSpotManager::Describe(engine::Type<GenericSpotManager>& type) {
    type.Base<SpotManager>();
    type.Field("objectList", &GenericSpotManager::_objectList);
    type.Field("applyRandomAttach", &GenericSpotManager::_applyRandomAttach);
}

// Repeats the base's steps instead of calling it, because the base would place the spots before
// they had these templates. The person and hittable managers do likewise.
void GenericSpotManager::PlaceSpots() {
    GetSpotList();
    _chosenSpots = Randomize();
    PlaceWith(_chosenSpots, _objectList, _applyRandomAttach);
}

// Skips the candidate checks and the draw of a count, and leaves the chosen list alone, so
// DestroySpots does not keep this spot's props on its account. The template is still drawn from
// the seeded source.
void GenericSpotManager::PlaceSingleSpot() {
    if (!Spots().empty()) {
        PlaceWith({Spots().front()}, _objectList, _applyRandomAttach);
    }
}

void PersonSpotManager::Describe(engine::Type<PersonSpotManager>& type) {
    type.Base<SpotManager>();
    type.Field("personList", &PersonSpotManager::_personList);
    type.Field("applyRandomAttach", &PersonSpotManager::_applyRandomAttach);
}

void PersonSpotManager::PlaceSpots() {
    GetSpotList();
    _chosenSpots = Randomize();
    PlaceWith(_chosenSpots, OwnersOf(_personList), _applyRandomAttach);
}

void HitableSpotManager::Describe(engine::Type<HitableSpotManager>& type) {
    type.Base<SpotManager>();
    type.Field("hitableList", &HitableSpotManager::_hitableList);
}

void HitableSpotManager::PlaceSpots() {
    GetSpotList();
    _chosenSpots = Randomize();
    PlaceWith(_chosenSpots, OwnersOf(_hitableList), false);
}

// Has no placing of its own: the base places the spots, and each target spot reads the people from
// this manager through its parent.
void TargetSpotManager::Describe(engine::Type<TargetSpotManager>& type) {
    type.Base<SpotManager>();
    type.Field("personList", &TargetSpotManager::_personList);
}

void PlayerSpotManager::Describe(engine::Type<PlayerSpotManager>& type) {
    type.Base<SpotManager>();
    type.Field("directionThreshold", &PlayerSpotManager::_directionThreshold);
    type.Field("headHeight", &PlayerSpotManager::_headHeight);
    type.Field("minDistance", &PlayerSpotManager::_minDistance);
    type.Field("maxDistance", &PlayerSpotManager::_maxDistance);
}

engine::Ref<PlayerSpot> PlayerSpotManager::FirstChosen() const {
    return _chosenSpots.empty() ? nullptr : _chosenSpots.front().As<PlayerSpot>();
}

void PlayerSpotManager::PlaceSpots() {
    // Must run first, as it fills the chosen list. The marks below come from the first chosen spot
    // alone, and a person spot's mark lasts until PersonSpot::Place clears it.
    SpotManager::PlaceSpots();
    const engine::Ref<PlayerSpot> first = FirstChosen();
    if (!first) {
        return;
    }
    for (const engine::Ref<PersonSpot>& person : first->VisiblePersons()) {
        person->SetInPlayerSight(true);
    }
    for (const engine::Ref<LinkedWaypoint>& waypoint : first->VisibleWaypoints()) {
        waypoint->SetIsVisible(true);
    }
}

const std::vector<engine::Ref<VIP>>& PlayerSpotManager::PossibleVIPs() const {
    // Gives the returned reference something lasting to point to when no spot is chosen.
    static const std::vector<engine::Ref<VIP>> none;
    const engine::Ref<PlayerSpot> first = FirstChosen();
    return first ? first->PossibleVips() : none;
}

void PlayerSpotManager::PlaceInnocents(const VantorUtils::RangeInt& count, const engine::SceneObject& innocent) {
    for (const engine::Ref<Spot>& spot : _chosenSpots) {
        const PlayerSpot& playerSpot = *spot.As<PlayerSpot>();
        // Takes only the spot's yaw, so the clones stand upright: a spot at 30 degrees gives 210.
        // The clones round one spot share this rotation, whatever their position.
        const engine::Quaternion facing =
            engine::FromEuler({0.0f, playerSpot.Owner().EulerAngles().y + TurnAround, 0.0f});
        const int innocents = engine::Random::Range(count.Min, count.Max);
        for (int placed = 0; placed < innocents; ++placed) {
            engine::Instantiate(innocent, {.position = playerSpot.GetInnocentSpawnPosition(), .rotation = facing});
        }
    }
}

}  // namespace quorrel::RandomMission
