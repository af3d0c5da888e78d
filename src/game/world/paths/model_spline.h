#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quorrel {

class ModelSpline;

/// A control point of the `ModelSpline` above it.
class ModelSplineNode : public engine::Component {
public:
    engine::Ref<ModelSpline> PathManager() const;
};

/// An aid to authoring: keeps its children "Node1", "Node2"... in order, and samples a curve through them. It is gone
/// once the game runs, and the nodes stay.
class ModelSpline : public engine::Component {
public:
    static void Describe(engine::Type<ModelSpline>& type);

    const std::vector<engine::Ref<ModelSplineNode>>& ControlPoints() const { return _controlPoints; }
    /// The curve from the first node to the last. Nodes are added first until there are two.
    std::vector<engine::Vector3> BuildPath();
    float CalculateTotalDistance();

    /// Adds a node that continues the line straight on.
    ModelSplineNode& AddNode();
    /// Adds one halfway to the next node; after the last, or after a stranger, at the end.
    ModelSplineNode& AddNodeAfter(const ModelSplineNode& node);
    /// Destroys the node, and renumbers the rest.
    void RemoveNode(ModelSplineNode& node);
    /// Lists the children again. A gap in their numbers is logged, and changes nothing.
    void ReloadNodes();

private:
    void OnCreate() override { ReloadNodes(); }
    void OnStart() override { engine::Destroy(this); }

    ModelSplineNode& InsertNode(size_t index, const engine::Vector3& position, const engine::Quaternion& rotation);
    void Renumber() const;

    int _instanceCount = 7;  // samples to a segment, unless uniform
    bool _uniform = true;

    std::vector<engine::Ref<ModelSplineNode>> _controlPoints;
};

}  // namespace quorrel
