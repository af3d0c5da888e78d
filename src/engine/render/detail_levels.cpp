/*
 * Picks the level a view should draw from the distance to the group's centre, divided by zoom and
 * quality. On creation, each renderer below a level is given this group and its level number, and
 * the centre of the first level is kept. `MayChooseFirst` asks the same for a whole box of
 * possible centres and leans towards yes.
 */
#include "engine/render/detail_levels.h"

#include <array>

#include "engine/render/renderer.h"
#include "engine/render/rendering.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

const Registered<DetailLevels> registered;

constexpr std::array<float, Rendering::QualityLevelCount> ReachAtQuality{0.6f, 1.0f, 1.5f};
/// A tenth of a percent: far more than rounding can make of a distance, worked out one way or the other.
constexpr float ChoiceMargin = 1.001f;

float ReachOf(const View& view) {
    return view.Zoom() * ReachAtQuality[Rendering::Get().QualityLevel()];
}

}  // namespace

void DetailLevels::Describe(Type<DetailLevels>& type) {
    type.Field("distances", &DetailLevels::_distances).Required();
}

int DetailLevels::LevelFor(const View& view) const {
    if (!Enabled() || view.orthographic) {
        return 0;
    }
    const float reach = ReachOf(view);
    const float apparent = Distance(Owner().TransformPoint(_localCenter), view.position) / reach;
    int level = 0;
    // With distances 20 and 50 and a reach of 1, 30 metres gives level 1 and 60 gives 2, one past
    // the last. A distance of 0 stops the search, so levels after it are not reached.
    while (level < std::ssize(_distances) && _distances[level] > 0.0f && apparent > _distances[level]) {
        ++level;
    }
    return level;
}

bool DetailLevels::MayChooseFirst(const View& view, const Bounds& box, float distance) {
    if (view.orthographic || distance <= 0.0f) {
        return true;
    }
    // The gap to the box on each axis, 0 where the view lies within its span, so this measures to
    // the box's nearest point.
    const Vector3 outside = glm::max(glm::abs(view.position - box.center) - box.extents, Vector3(0.0f));
    return Magnitude(outside) / ReachOf(view) <= distance * ChoiceMargin;
}

void DetailLevels::Validate() const {
    if (_distances.size() > 1 && Owner().ChildCount() < std::ssize(_distances)) {
        throw Error("{} needs a child for each of its detail levels", Owner().Path());
    }
}

void DetailLevels::OnCreate() {
    std::optional<Bounds> closest;
    for (int level = 0; level < std::ssize(_distances); ++level) {
        for (const Ref<Renderer>& renderer : LevelObject(level)->GetAllInChildren<Renderer>(Inactive::Include)) {
            renderer->_details.push_back({this, level});
            if (level == 0) {
                // Starts from the first renderer's own box, as an empty one at the origin would
                // pull the centre towards it.
                closest = closest.value_or(renderer->WorldBounds());
                closest->Encapsulate(renderer->WorldBounds());
            }
        }
    }
    if (closest) {
        // Kept in local space, so that the centre follows the object as it moves.
        _localCenter = Owner().InverseTransformPoint(closest->center);
    }
}

Ref<SceneObject> DetailLevels::LevelObject(int level) const {
    return _distances.size() == 1 ? Ref(&Owner()) : Owner().Child(level);
}

}  // namespace engine
