#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace quorrel {

/// An aid to authoring: gives the `MeshRenderer` on its object a flat ribbon along a curve as soon as it is loaded, and
/// is gone once the game runs. With fewer than two control points the mesh is empty.
class Spline : public engine::Component {
public:
    static void Describe(engine::Type<Spline>& type);

private:
    void OnCreate() override;
    void OnStart() override { engine::Destroy(this); }

    std::vector<engine::Vector3> _controlPoints{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};  // local
    float _width = 1;
    float _step = 0.1f;  // metres between samples
    engine::Vector3 _normalDirection = engine::Axis::Forward;
};

}  // namespace quorrel
