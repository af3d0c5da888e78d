/*
 * Places a number of people on the street waypoints round this object when the scene starts. The
 * waypoints in reach are filtered and shuffled, people are dealt out over them in turn, and each
 * is set on a link, facing along it. Those who can flee are given a shelter whose walking distance
 * has been checked beforehand.
 */
#include "game/world/people/crowd.h"

#include "engine/base/random.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/sampling.h"
#include "game/world/people/behaviours/flee.h"
#include "game/world/people/linked_waypoint.h"
#include "game/world/people/runaway_point.h"
#include "game/world/people/streets.h"
#include "game/world/quality/quality.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::Vector3;

const engine::Registered<Crowd> registered;

constexpr float StartSpread = 4;   // metres from a waypoint
constexpr float SnapDistance = 2;  // metres
/// Each picks the shelter nearest to a place this many metres off, so that a crowd bursts apart.
constexpr float ScatterDistance = 45;
// Compared with the length of the path, not the straight line, so a shelter just across a river
// can be refused.
constexpr float LongestFlight = 120;  // metres
constexpr int ShelterTries = 6;

/// A little way along one of its links, which are known to be clear.
Vector3 StartNear(const LinkedWaypoint& waypoint, const LinkedWaypoint& next) {
    // MoveTowards() stops at its goal, so a draw of 4 on a link 3 long ends at the next waypoint
    // and not beyond it.
    const Vector3 onLink = engine::MoveTowards(waypoint.Owner().Position(), next.Owner().Position(),
                                               engine::Random::Range(0.0f, StartSpread));
    // The sideways offset may leave the walkable mesh. The point is then moved back onto it, or
    // the place on the link is used if no mesh lies within the snap distance.
    return engine::Navigation::NearestPoint(onLink + Steering::RandomOffset(), SnapDistance).value_or(onLink);
}

float WalkingDistance(const Vector3& from, const Vector3& to) {
    const std::optional<engine::NavPath> path = engine::Navigation::FindPath(from, to);
    // An incomplete path stops short of the goal, so its length would make an unreachable place
    // look near.
    if (!path || !path->complete) {
        return engine::Infinity;
    }
    float length = 0;
    for (size_t corner = 1; corner < path->corners.size(); ++corner) {
        length += engine::Distance(path->corners[corner - 1], path->corners[corner]);
    }
    return length;
}

/// None if every try lies a long way round, as beyond water.
Ref<RunawayPoint> ShelterFrom(const Vector3& position) {
    for (int attempt = 0; attempt < ShelterTries; ++attempt) {
        const Vector3 away = position + Steering::RandomDirection() * ScatterDistance;
        // The nearest shelter is sought from the far place, not from the person, so neighbours
        // with different directions tend to get different shelters. Streets is used without a test
        // because people are added only after WaypointsInReach() has found it valid.
        RunawayPoint* shelter = Steering::Nearest(Streets::Instance()->Shelters(), [&](const RunawayPoint& choice) {
            return engine::SqrMagnitude(choice.Owner().Position() - away);
        });
        if (shelter && WalkingDistance(position, shelter->Owner().Position()) < LongestFlight) {
            return shelter;
        }
    }
    return nullptr;
}

}  // namespace

void Crowd::Describe(engine::Type<Crowd>& type) {
    type.Field("people", &Crowd::_people).Required();
    type.Field("count", &Crowd::_count);
    type.Field("radius", &Crowd::_radius);
    type.Field("clearRadius", &Crowd::_clearRadius);
}

void Crowd::OnStart() {
    const std::vector<Ref<LinkedWaypoint>> waypoints = WaypointsInReach();
    if (waypoints.empty()) {
        return;
    }
    // Multiplying before dividing keeps the fraction until the end: 20 people at 33 percent give
    // 660 / 100, so 6.
    const int count = _count * App::Quality()->ExtraCharactersPercent() / 100;
    for (int index = 0; index < count; ++index) {
        // Five people on three waypoints get 0, 1, 2, 0, 1. The return above keeps an empty list
        // from reaching this remainder.
        AddPerson(*waypoints[index % waypoints.size()]);
    }
}

std::vector<Ref<LinkedWaypoint>> Crowd::WaypointsInReach() const {
    if (!Streets::IsValid()) {
        return {};
    }
    std::vector<Ref<LinkedWaypoint>> waypoints = Streets::Instance()->Waypoints();
    // This works on a local list, so the streets keep all their waypoints. Height is ignored, and
    // both radii belong to the ring that is kept.
    std::erase_if(waypoints, [this](const LinkedWaypoint* waypoint) {
        const float distance =
            engine::Magnitude(Steering::Horizontal(waypoint->Owner().Position() - Owner().Position()));
        return distance > _radius || distance < _clearRadius;
    });
    VantorUtils::Randomize(waypoints);
    return waypoints;
}

void Crowd::AddPerson(const LinkedWaypoint& waypoint) {
    // Asked for once, so that the place and the facing come from the same link.
    const LinkedWaypoint& next = *waypoint.Next();
    const Vector3 position = StartNear(waypoint, next);
    const engine::Quaternion facing = engine::LookRotation(Steering::Horizontal(next.Owner().Position() - position));
    const Ref<engine::SceneObject> person =
        engine::Instantiate(VantorUtils::Sample(_people), {&Owner(), position, facing});
    if (Person::FleeAuto* flee = person->Get<Person::FleeAuto>()) {
        flee->SetFixedTarget(ShelterFrom(position));
    }
}

}  // namespace quorrel
