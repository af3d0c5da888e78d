/*
 * Moves a body along a curve that is sampled from a list of nodes into parallel arrays of places,
 * headings, ups and speeds, which share one index. Each update advances a target along those
 * samples, runs a node's arrival steps when its sample is reached, and then steers the body toward
 * the target by velocity. Progress is a pair: currentPoint is the sample last passed, and
 * interPoint the fraction of the way to the next one in the direction of flight. GeneratePath must
 * run before a flight can move, and again for a changed list of nodes to take effect.
 */
#include "game/mission/props/fly_path.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"

namespace quorrel::Mission {
namespace {

using engine::Vector3;

const engine::Registered<PathNode, FlyPath> registered;

constexpr float FirstNodeLead = 5;  // units ahead of the path's object

/// The uniform curve through `p1` and `p2`, at `t` from 0 to 1, bent by the points on either side.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    // At t = 0 the terms leave p1 and at t = 1 they leave p2, so neighbouring segments meet at
    // their shared control. Halfway between 0 and 10, with outer points also 0 and 10, the result
    // is 5.
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

/// The first control and then `perSegment` samples of each segment, the last of them its end. The curve is not
/// closed: the ends stand in for the points beyond them.
std::vector<Vector3> SampleCurve(const std::vector<Vector3>& controls, int perSegment) {
    // Needs at least one control. Three controls with 8 samples a segment give 1 + 2 * 8 = 17
    // samples, and control k lands on sample 8 * k; Advance and AddAfterNode rely on that spacing.
    std::vector<Vector3> samples{controls.front()};
    const int last = static_cast<int>(controls.size()) - 1;
    for (int j = 0; j < last; ++j) {
        const Vector3& before = controls[std::max(j - 1, 0)];
        const Vector3& after = controls[std::min(j + 2, last)];
        for (int i = 1; i <= perSegment; ++i) {
            samples.push_back(CatmullRom(before, controls[j], controls[j + 1], after,
                                         static_cast<float>(i) / static_cast<float>(perSegment)));
        }
    }
    return samples;
}

}  // namespace

void PathNode::Describe(engine::Type<PathNode>& type) {
    type.Field("speedMultiplier", &PathNode::_speedMultiplier);
    type.Field("waitTime", &PathNode::_waitTime);
    type.Field("onArrive", &PathNode::_onArrive);
    type.Field("stop", &PathNode::_stop);
    type.Field("unstopEvents", &PathNode::_unstopEvents);
    type.Field("path", &PathNode::_path);
    type.Method("SetStop", &PathNode::SetStop);
    type.Method("SetWaitTime", &PathNode::SetWaitTime);
    type.Method("SetSpeedMultiplier", &PathNode::SetSpeedMultiplier);
}

void PathNode::Arrive() {
    // A node whose path is unset performs the steps as its own object.
    _onArrive.PerformAction(_path ? &_path->Owner() : &Owner());
}

void FlyPath::Describe(engine::Type<FlyPath>& type) {
    type.Base<Movement>();
    type.Field("moveSpeed", &FlyPath::_moveSpeed);
    type.Field("killedMoveSpeed", &FlyPath::_killedMoveSpeed);
    type.Field("moveAcceleration", &FlyPath::_moveAcceleration);
    type.Field("lookAcceleration", &FlyPath::_lookAcceleration);
    type.Field("startAtPosition", &FlyPath::_startAtPosition);
    type.Field("count", &FlyPath::_count);
    type.Field("controlPoints", &FlyPath::controlPoints);
    type.Method("PlayForward", &FlyPath::PlayForward);
    type.Method("PlayReverse", &FlyPath::PlayReverse);
    type.Method("SetSpeed", &FlyPath::SetSpeed);
    type.Method("OnKill", &FlyPath::OnKill);
}

void FlyPath::Enable() {
    Movement::Enable();
    _running = true;
    _enabled = true;
    // Disable leaves currentPoint as it is, so enabling again goes on from there; only a flight
    // still at sample 0 is started from the beginning.
    if (currentPoint == 0) {
        PlayForward(true);
    }
}

void FlyPath::Disable() {
    _running = false;
    _enabled = false;
}

// Sets the flight running but not enabled: OnUpdate does nothing until Enable has been called. The
// first node's wait counts here, but its arrival steps do not run, as Advance runs them only for
// nodes it reaches.
void FlyPath::PlayForward(bool resetPosition) {
    interPoint = 0;
    _running = true;
    if (resetPosition) {
        PlaceAt(0);
    }
    currentPoint = 0;
    _direction = 1;
    _waitingTime = controlPoints.empty() ? 0 : controlPoints.front()->WaitTime();
}

void FlyPath::PlayReverse(bool resetPosition) {
    interPoint = 0;
    _running = true;
    // Without samples this is -1, which PlaceAt ignores.
    const int last = static_cast<int>(points.size()) - 1;
    if (resetPosition) {
        PlaceAt(last);
    }
    _direction = -1;
    currentPoint = last;
    _waitingTime = controlPoints.empty() ? 0 : controlPoints.back()->WaitTime();
}

void FlyPath::PlaceAt(int sample) {
    if (sample < 0 || sample >= std::ssize(points)) {
        return;
    }
    Owner().SetPosition(points[sample]);
    Owner().SetRotation(engine::LookRotation(forwards[sample], ups[sample]));
}

void FlyPath::GeneratePath() {
    while (controlPoints.size() < 2) {
        AddLast();
    }
    std::vector<Vector3> places;
    std::vector<Vector3> aheads;
    std::vector<Vector3> tops;
    // The nodes are children of the object that flies and move with it, so their world placements
    // are copied here; the curve then stays put while the object travels along it.
    for (const engine::Ref<PathNode>& node : controlPoints) {
        places.push_back(node->Owner().Position());
        aheads.push_back(node->Owner().Forward());
        tops.push_back(node->Owner().Up());
    }
    const int perSegment = SamplesPerSegment();
    points = SampleCurve(places, perSegment);
    forwards = SampleCurve(aheads, perSegment);
    ups = SampleCurve(tops, perSegment);

    speeds.assign(points.size(), 0.0f);
    for (int j = 0; j + 1 < std::ssize(controlPoints); ++j) {
        for (int i = 0; i < perSegment; ++i) {
            // Between multipliers 1 and 2, with 8 samples a segment, sample 4 gets 1.5.
            speeds[j * perSegment + i] =
                engine::Lerp(controlPoints[j]->SpeedMultiplier(), controlPoints[j + 1]->SpeedMultiplier(),
                             static_cast<float>(i) / static_cast<float>(perSegment));
        }
    }
    // The loop stops one short of the last sample, where a reverse flight begins; left at its
    // initial 0, that flight would never get away from it.
    speeds.back() = controlPoints.back()->SpeedMultiplier();
}

void FlyPath::OnStart() {
    GeneratePath();
    if (_startAtPosition) {
        PlaceAt(0);
    }
    currentPoint = 0;
}

void FlyPath::HandleNotifEvent(const EventManager::Event& event) {
    Movement::HandleNotifEvent(event);
    // Only the stop is lifted here; a wait that has not run out still holds the flight. A stop
    // node with no events in its list is not released by this.
    if (_stopNode && std::ranges::any_of(_stopNode->UnstopEvents(),
                                         [&](const EventManager::Event& pattern) { return pattern.VerifyTo(event); })) {
        _stopNode = nullptr;
    }
}

float FlyPath::SegmentLength(int from) const {
    // Valid only where another sample follows in the direction of flight; Advance steps back from
    // the end sample to keep to this.
    return engine::Distance(points[from], points[from + _direction]);
}

void FlyPath::OnUpdate() {
    if (!_enabled || points.size() < 2) {
        return;
    }
    const float step = engine::Time::Delta();
    if (_running && _waitingTime <= 0 && !_stopNode) {
        Advance(step);
    }
    if (_waitingTime > 0) {
        _waitingTime -= step;
    }
    // Runs even while the flight waits, is stopped or has ended, so that the body is still pulled
    // to the target and held there.
    Steer(step);
}

void FlyPath::Advance(float step) {
    const float length = SegmentLength(currentPoint);
    // Distance moved divided by the segment's length: speed 2, multiplier 1, a step of 0.1 seconds
    // and a length of 0.5 add 0.4.
    interPoint += _moveSpeed * speeds[currentPoint] * step / length;
    if (interPoint <= 1) {
        return;
    }
    // At most one sample is passed per call, so no node's arrival is jumped over; a surplus that
    // still exceeds 1 is worked off in later updates.
    currentPoint += _direction;
    const int endSample = _direction > 0 ? static_cast<int>(points.size()) - 1 : 0;
    if (currentPoint == endSample) {
        // Goes back to the last segment with the fraction at its end: of 17 samples flown forward,
        // currentPoint 15 and interPoint 1 make Steer aim at sample 16. The end node's wait and
        // stop are not read.
        interPoint = 1;
        currentPoint = endSample - _direction;
        _running = false;
        (_direction > 0 ? controlPoints.back() : controlPoints.front())->Arrive();
        return;
    }
    if (currentPoint % SamplesPerSegment() == 0) {
        const engine::Ref<PathNode> node = controlPoints[currentPoint / SamplesPerSegment()];
        // Arrival comes before the wait and the stop are read, so steps that change them at once
        // count on this visit.
        node->Arrive();
        _waitingTime = node->WaitTime();
        if (node->Stop()) {
            _stopNode = node;
        }
    }
    if (_waitingTime <= 0 || !_stopNode) {
        // Turns the overshoot into units and then into a fraction of the new segment: 1.2 on a
        // length of 0.5 is 0.1 units over, which is 0.25 of a segment 0.4 long.
        interPoint = length * (interPoint - 1) / SegmentLength(currentPoint);
    } else {
        interPoint = 0;
    }
}

void FlyPath::Steer(float step) {
    const int next = currentPoint + _direction;
    if (next < 0 || next >= std::ssize(points)) {
        return;
    }
    _targetPosition = engine::Lerp(points[currentPoint], points[next], interPoint);
    const Vector3 forward = engine::Lerp(forwards[currentPoint], forwards[next], interPoint);
    const Vector3 up = engine::Lerp(ups[currentPoint], ups[next], interPoint);
    _targetRotation = engine::LookRotation(forward, up);

    engine::Rigidbody& body = Body();
    body.SetAngularVelocity(Vector3(0.0f));
    // The velocity grows with the gap, so the body trails its target: at speed 2 and a
    // _moveAcceleration of 5 the gap settles near 0.4 units, where 0.4 * 5 = 2.
    body.SetVelocity((_targetPosition - Owner().Position()) * _moveAcceleration);
    Owner().SetRotation(engine::Lerp(Owner().Rotation(), _targetRotation, _lookAcceleration * step));
}

engine::Ref<PathNode> FlyPath::CreateNode() {
    const engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Node", &Owner());
    const engine::Ref<PathNode> node = object->Add<PathNode>();
    // Lets Arrive perform the steps as the flying object rather than as the node.
    node->SetPathManager(this);
    return node;
}

void FlyPath::AddLast() {
    const engine::Ref<PathNode> node = CreateNode();
    engine::SceneObject& object = node->Owner();
    if (controlPoints.empty()) {
        object.SetLocalPosition(Vector3(0.0f));
        object.SetLocalRotation(engine::NoRotation);
    } else if (controlPoints.size() == 1) {
        object.SetPosition(Owner().Position() + Owner().Forward() * FirstNodeLead);
        object.SetRotation(controlPoints.front()->Owner().Rotation());
        node->SetSpeedMultiplier(controlPoints.front()->SpeedMultiplier());
    } else {
        const engine::SceneObject& last = controlPoints.back()->Owner();
        const engine::SceneObject& before = controlPoints[controlPoints.size() - 2]->Owner();
        // Goes on in a straight line by the last spacing: nodes at 0 and 5 put the new one at 10.
        object.SetPosition(2.0f * last.Position() - before.Position());
        object.SetRotation(last.Rotation());
        node->SetSpeedMultiplier(controlPoints.back()->SpeedMultiplier());
    }
    controlPoints.push_back(node);
    RefreshNodes();
}

void FlyPath::AddAfterNode(PathNode* node) {
    const auto found = std::ranges::find(controlPoints, engine::Ref<PathNode>(node));
    // A node that is not in the list, or a path not yet sampled, also leads to AddLast.
    if (found == controlPoints.end() || found + 1 == controlPoints.end() || points.empty()) {
        AddLast();
        return;
    }
    const int k = static_cast<int>(found - controlPoints.begin());
    // With 8 samples a segment, node index 1 gives 8 + 4 = 12. The index fits only while the
    // samples match the list, so GeneratePath has to run between two insertions.
    const int middle = k * SamplesPerSegment() + SamplesPerSegment() / 2;
    const engine::Ref<PathNode> added = CreateNode();
    added->Owner().SetPosition(points[middle]);
    added->Owner().SetRotation(engine::LookRotation(forwards[middle], ups[middle]));
    added->SetSpeedMultiplier(speeds[middle]);
    controlPoints.insert(controlPoints.begin() + k + 1, added);
    RefreshNodes();
}

void FlyPath::RemoveNode(PathNode* node) {
    // Takes the node off the list only; its scene object is not destroyed here.
    std::erase(controlPoints, engine::Ref<PathNode>(node));
    RefreshNodes();
}

void FlyPath::RefreshNodes() {
    // One null entry leaves all names as they are, rather than some of them renumbered.
    if (std::ranges::any_of(controlPoints, [](const engine::Ref<PathNode>& node) { return !node; })) {
        return;
    }
    for (int i = 0; i < std::ssize(controlPoints); ++i) {
        controlPoints[i]->Owner().SetName(fmt::format("Node{}", i + 1));
    }
}

void FlyPath::ReloadNodes() {
    const auto count = std::ssize(Owner().GetAllInChildren<PathNode>(engine::Inactive::Include));
    // Collected apart and moved in only when complete: with children Node1 and Node3 the count is
    // 2, Node2 is not found, and controlPoints keeps its old content.
    std::vector<engine::Ref<PathNode>> nodes;
    for (int i = 1; i <= count; ++i) {
        const engine::Ref<engine::SceneObject> child = Owner().FindDescendant(fmt::format("Node{}", i));
        const engine::Ref<PathNode> node = child ? child->Get<PathNode>() : nullptr;
        if (!node) {
            engine::Log::Error("Null child at count: {}", i);
            return;
        }
        nodes.push_back(node);
    }
    controlPoints = std::move(nodes);
}

}  // namespace quorrel::Mission
