// How people move. A `rate` is the share of the difference that is made up in a second, applied for the present frame
// or physics step.
#pragma once

#include <vector>

#include "engine/base/maths.h"
#include "engine/base/ref.h"

namespace engine {
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace quorrel::Steering {

inline engine::Vector3 Horizontal(const engine::Vector3& vector) {
    return {vector.x, 0, vector.z};
}

/// On the ground plane, at most 1 long.
engine::Vector3 RandomOffset();
/// On the ground plane, 1 long.
engine::Vector3 RandomDirection();

void Accelerate(engine::Rigidbody& body, const engine::Vector3& desired, float rate);
/// Slows it along the ground, and lets it fall as it does.
void Brake(engine::Rigidbody& body, float rate);
/// Turns it about the vertical. A direction with no horizontal part is ignored.
void TurnTowards(engine::SceneObject& object, const engine::Vector3& direction, float rate);
void FaceTravel(engine::Rigidbody& body, float rate);

/// The first of those that are left for which `distanceOf` is least, or none.
template <class T, class Measure>
engine::Ref<T> Nearest(const std::vector<engine::Ref<T>>& choices, const Measure& distanceOf) {
    T* nearest = nullptr;
    float least = engine::Infinity;
    for (T* choice : choices) {
        if (const float distance = choice ? distanceOf(*choice) : engine::Infinity; distance < least) {
            least = distance;
            nearest = choice;
        }
    }
    return nearest;
}

/// A path over the navigation mesh, and how far along it somebody is.
class Route {
public:
    /// A failure keeps the path that there was.
    bool Plan(const engine::Vector3& from, const engine::Vector3& to);
    void Clear() { _corners.clear(); }
    /// False before a path is found, and after its end.
    bool HasCorner() const { return _currentPoint < _corners.size(); }
    /// Along the ground to the next corner; zero without one.
    engine::Vector3 WayFrom(const engine::Vector3& position) const;
    /// Goes on to the next corner if this one is nearer than `threshold`. True if that was the last.
    bool Advance(const engine::Vector3& position, float threshold);

private:
    std::vector<engine::Vector3> _corners;
    size_t _currentPoint = 0;
};

}  // namespace quorrel::Steering
