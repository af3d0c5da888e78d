/*
 * Reads the layout of a city, if it has a file, and builds scene objects from it below the owner:
 * linked waypoints from the walks and runaway points from the places. All of this happens once, in
 * OnCreate, and the results are kept in two lists for others to read.
 */
#include "game/world/people/streets.h"

#include "engine/assets/content_files.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/world/city_layout.h"
#include "game/world/people/linked_waypoint.h"
#include "game/world/people/runaway_point.h"

namespace quorrel {
namespace {

using engine::JsonReader;
using engine::Ref;

const engine::Registered<Streets> registered;

constexpr float DoorRadius = 0.3f;  // metres

// The child object takes the name of its JSON entry. It gets its position before the marker is
// added, so the marker never sees it unplaced.
template <class Marker>
Ref<Marker> Mark(const JsonReader& place, engine::SceneObject& parent) {
    const Ref<engine::SceneObject> object = engine::SceneObject::Create(std::string(place.Name()), &parent);
    object->SetPosition(engine::ReadAs<engine::Vector3>(place["position"]));
    return object->Add<Marker>();
}

std::vector<Ref<LinkedWaypoint>> LayWalks(const std::vector<JsonReader>& walks, engine::SceneObject& parent) {
    std::vector<Ref<LinkedWaypoint>> waypoints;
    // The keys are views, so the names in the walks must outlive this map, which is dropped on
    // return.
    std::map<std::string_view, Ref<LinkedWaypoint>> byName;
    for (const JsonReader& walk : walks) {
        byName[walk.Name()] = waypoints.emplace_back(Mark<LinkedWaypoint>(walk, parent));
    }
    // A second pass, because links may point forward: if A leads to B and B to A, both must exist
    // before either link is made. Links run one way, and a name that is not among the walks makes
    // `at` throw.
    for (const JsonReader& walk : walks) {
        for (const JsonReader& next : walk["next"].Elements()) {
            byName.at(walk.Name())->GoToList().push_back(byName.at(next.String()));
        }
    }
    return waypoints;
}

std::vector<Ref<RunawayPoint>> LayShelters(const std::vector<JsonReader>& places, engine::SceneObject& parent) {
    std::vector<Ref<RunawayPoint>> shelters;
    for (const JsonReader& place : places) {
        // An escape keeps the marker's own radius, a door gets a small one, and any other kind
        // lays nothing.
        const std::string& kind = place["kind"].String();
        if (kind == "Escape") {
            shelters.push_back(Mark<RunawayPoint>(place, parent));
        } else if (kind == "Door") {
            RunawayPoint& door = *shelters.emplace_back(Mark<RunawayPoint>(place, parent));
            door.SetRadius(DoorRadius);
            // So that it never starts, and never joins the level's list.
            door.SetEnabled(false);
        }
    }
    return shelters;
}

}  // namespace

void Streets::Describe(engine::Type<Streets>& type) {
    type.Field("city", &Streets::_city);
}

void Streets::OnCreate() {
    SetInstance(this);
    const LevelData* level = App::CurrentLevel();
    const std::string name = _city.empty() && level ? level->ScenerySceneName() : _city;
    if (engine::ContentFiles::Exists(CityLayout::Path(name))) {
        const JsonReader city = CityLayout::Read(name);
        _waypoints = LayWalks(city["walks"].Members(), Owner());
        _shelters = LayShelters(city["places"].Members(), Owner());
    }
}

}  // namespace quorrel
