#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace quorrel {

class Quality;

/// Keeps a shadow quad on the ground below its parent, fainter with height, and hidden if there is no ground in reach.
/// Where the quality preset says so, the shadows take turns, one to a frame. A parent that stands still casts no ray,
/// and one that moves a little over flat ground that stands still reuses the height of that ground.
class BlobShadow : public engine::Component {
public:
    static void Describe(engine::Type<BlobShadow>& type);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void SnapToGround();
    void Place(const engine::Vector3& ground, float height, const engine::Vector3& forward);

    /// Where the ray began last time; where it would have begun when the quad was last placed, and the parent's
    /// forward direction then.
    engine::Vector3 _castFrom{0.0f};
    engine::Vector3 _placedFrom{0.0f};
    engine::Vector3 _forward{0.0f};
    bool _snapped = false;
    /// Where the ray last met flat ground that has no body, if it did.
    std::optional<engine::Vector3> _flatGround;

    /// Its quad's, and the game's quality settings, found once: most shadows are placed again in every frame.
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<Quality> _quality;
    /// The quad's turn for the parent's forward direction when it was last worked out, and its faintness and the
    /// material that was given it: a parent that moves on without turning, over flat ground, changes neither.
    std::optional<std::pair<engine::Vector3, engine::Quaternion>> _turn;
    float _faintness = 0.0f;
    engine::Ref<engine::Material> _faded;

    float _maxDistance = 5.0f;  // metres
    engine::LayerMask _layerMask = engine::LayerMask::All();
    engine::Vector3 _offset{0.0f};
};

}  // namespace quorrel
