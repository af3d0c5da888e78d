#pragma once

#include "game/world/people/behaviours/runner.h"
#include "game/world/people/behaviours/steering.h"

namespace quorrel::Person {

/// Runs over the navigation mesh to a point, and plans again when blocked. While there is no path the person stands,
/// and the search is repeated near the point for as long as it takes.
class PathRunner : public Runner {
public:
    static void Describe(engine::Type<PathRunner>& type);

protected:
    /// Forgets the path that there was, and searches at once.
    void HeadFor(const engine::Vector3& target);
    /// Moves the goal for the next search, and keeps to the present path until then.
    void SetTarget(const engine::Vector3& target) { _target = target; }

    void Run() override;
    virtual void OnPathEnd() { Arrive(); }
    virtual void Face(const engine::Vector3& way);
    /// Where to try after a search has failed, and whether that counts as another failure. By default a random place,
    /// farther off with each failure.
    virtual engine::Vector3 NextTry(const engine::Vector3& target, int failures, bool& failed) const;
    /// Whether this step counts towards planning again.
    virtual bool WantsNewPath(float desiredSpeed);

private:
    /// Plans from here to the target; a failure keeps the path that there was.
    bool GetPath();
    /// Plans again once blocked for long enough, or when a failed search is due to be repeated.
    void CheckAndRecalculatePath();
    void TryGetPath();

    float _lockedSpeedThreshold = 0.5f;  // of the speed aimed at
    float _recalculateTime = 0.5f;       // seconds

    Steering::Route _route;
    engine::Vector3 _target{0.0f};
    int _failures = 0;
    float _timer = 0;  // seconds blocked, or since a search failed
};

}  // namespace quorrel::Person
