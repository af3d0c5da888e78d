#pragma once

#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace quorrel {

/// Keeps a shadow quad on the ground below its parent, fainter with height, and hidden if there is no ground in reach.
/// Where the quality preset says so, the shadows take turns, one to a frame.
class BlobShadow : public engine::Component {
public:
    static void Describe(engine::Type<BlobShadow>& type);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void SnapToGround();

    float _maxDistance = 5.0f;  // metres
    engine::LayerMask _layerMask = engine::LayerMask::All();
    engine::Vector3 _offset{0.0f};
};

}  // namespace quorrel
