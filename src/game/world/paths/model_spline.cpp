/*
 * Maintains an ordered list of node children and samples a curve through their positions.
 * `_controlPoints` holds the order and the names of the children mirror it. The list is not among
 * the described fields, so `ReloadNodes` rebuilds it from the names on creation. Insertion and
 * removal therefore both end in `Renumber`, which leaves the names without gaps for the next
 * reload.
 */
#include "game/world/paths/model_spline.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "splines/splines.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

const engine::Registered<ModelSpline, ModelSplineNode> registered;

constexpr int UniformSubdivisions = 20;
constexpr float FirstSegmentMetres = 5;

std::string NodeName(size_t index) {
    // Names count from 1 and the list from 0, so index 0 is "Node1".
    return "Node" + std::to_string(index + 1);
}

}  // namespace

Ref<ModelSpline> ModelSplineNode::PathManager() const {
    // Inactive parents are included, so a node still finds its spline while that is switched off.
    return Owner().GetInParents<ModelSpline>(engine::Inactive::Include);
}

void ModelSpline::Describe(engine::Type<ModelSpline>& type) {
    type.Field("instanceCount", &ModelSpline::_instanceCount);
    type.Field("uniform", &ModelSpline::_uniform);
}

std::vector<Vector3> ModelSpline::BuildPath() {
    // On an empty spline this adds one node at the spline's own position and a second
    // `FirstSegmentMetres` ahead of it. Reading a path can thus create objects.
    while (_controlPoints.size() < 2) {
        AddNode();
    }
    std::vector<Vector3> controls;
    for (const ModelSplineNode* node : _controlPoints) {
        controls.push_back(node->Owner().Position());
    }
    // At least 1, as the step below is its inverse: 4 subdivisions give a step of 0.25.
    const int subdivisions = _uniform ? UniformSubdivisions : std::max(_instanceCount, 1);
    std::vector<Vector3> points = splines::Sample(controls, 1.0f / static_cast<float>(subdivisions), false);
    // Makes the path end exactly on the last node, whatever the step.
    points.push_back(controls.back());
    return points;
}

float ModelSpline::CalculateTotalDistance() {
    const std::vector<Vector3> points = BuildPath();
    float distance = 0;
    for (size_t index = 1; index < points.size(); ++index) {
        // Adds up straight chords between samples, so the total depends on the subdivision and
        // comes closer to the curve as that gets finer.
        distance += engine::Distance(points[index - 1], points[index]);
    }
    return distance;
}

ModelSplineNode& ModelSpline::AddNode() {
    const size_t count = _controlPoints.size();
    if (count == 0) {
        return InsertNode(0, Owner().Position(), Owner().Rotation());
    }
    const SceneObject& last = _controlPoints.back()->Owner();
    // A second node is placed from the spline's own position and direction, not from those of the
    // first node. Later ones mirror the last but one through the last: nodes at 2 and 5 give 2 * 5
    // - 2 = 8, with the same spacing.
    const Vector3 position = count == 1 ? Owner().Position() + Owner().Forward() * FirstSegmentMetres
                                        : 2.0f * last.Position() - _controlPoints[count - 2]->Owner().Position();
    return InsertNode(count, position, last.Rotation());
}

ModelSplineNode& ModelSpline::AddNodeAfter(const ModelSplineNode& node) {
    const size_t next =
        std::ranges::find(_controlPoints, &node, &Ref<ModelSplineNode>::Pointer) - _controlPoints.begin() + 1;
    // Of three nodes the last gives 3 here, and an unlisted node gives 4, since the search then
    // stops at the end. Both go to `AddNode`, so the index below is in range.
    if (next >= _controlPoints.size()) {
        return AddNode();
    }
    const Vector3 middle = (node.Owner().Position() + _controlPoints[next]->Owner().Position()) / 2.0f;
    return InsertNode(next, middle, node.Owner().Rotation());
}

void ModelSpline::RemoveNode(ModelSplineNode& node) {
    // Unlisted before it is destroyed, so that `Renumber` does not reach a node that is gone.
    std::erase_if(_controlPoints, [&](const ModelSplineNode* listed) { return listed == &node; });
    engine::DestroyImmediate(&node.Owner());
    Renumber();
}

void ModelSpline::ReloadNodes() {
    // This search serves for the number of nodes. Each slot is then filled again by name, as the
    // order in which they are found need not be that of their numbers.
    std::vector<Ref<ModelSplineNode>> nodes = Owner().GetAllInChildren<ModelSplineNode>();
    for (size_t index = 0; index < nodes.size(); ++index) {
        const SceneObject* child = Owner().FindChild(NodeName(index));
        nodes[index] = child ? child->Get<ModelSplineNode>() : nullptr;
        if (!nodes[index]) {
            engine::Log::Error("Null child at count: {}", index + 1);
            return;
        }
    }
    // Reached only when each number from 1 up to the count has a node, so a failed reload keeps
    // the former list whole.
    _controlPoints = std::move(nodes);
}

ModelSplineNode& ModelSpline::InsertNode(size_t index, const Vector3& position, const engine::Quaternion& rotation) {
    SceneObject& object = *SceneObject::Create("Node", &Owner());
    object.SetPosition(position);
    object.SetRotation(rotation);
    // The new object has no number until `Renumber` runs, which also moves the later names up:
    // inserting at index 1 turns the old "Node2" into "Node3".
    _controlPoints.insert(_controlPoints.begin() + static_cast<ptrdiff_t>(index), object.Add<ModelSplineNode>());
    Renumber();
    return *_controlPoints[index];
}

void ModelSpline::Renumber() const {
    for (size_t index = 0; index < _controlPoints.size(); ++index) {
        _controlPoints[index]->Owner().SetName(NodeName(index));
    }
}

}  // namespace quorrel
