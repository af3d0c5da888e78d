#pragma once

#include <vector>

#include "engine/render/view.h"
#include "engine/scene/component.h"

namespace engine {

/// Has each camera draw only one of the object's children, by how far away it looks: the distance divided by the zoom,
/// and scaled by the quality level. With a single distance the whole object is the one level. It governs the renderers
/// that are below it when it is created.
class DetailLevels : public Component {
public:
    static void Describe(Type<DetailLevels>& type);

    /// Up to where each level is drawn, in metres; 0 is no limit. Set them before the component is created.
    void SetDistances(std::vector<float> distances) { _distances = std::move(distances); }

    /// One past the last level when it is too far for all. Disabled, always 0.
    int LevelFor(const View& view) const;
    const std::vector<float>& Distances() const { return _distances; }

    /// Whether an enabled group whose first level is drawn up to `distance` could choose that level, for the view,
    /// where its centre lies anywhere in `box`. A distance of 0 is no limit.
    static bool MayChooseFirst(const View& view, const Bounds& box, float distance);

    void Validate() const override;

private:
    void OnCreate() override;
    Ref<SceneObject> LevelObject(int level) const;

    std::vector<float> _distances;
    Vector3 _localCenter{0.0f};
};

}  // namespace engine
