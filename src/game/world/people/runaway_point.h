#pragma once

#include "engine/scene/component.h"

namespace quorrel {

/// A place to flee to. Points may be chained, both ways and without a cycle; who reaches the chain's end has escaped.
class RunawayPoint : public engine::Component {
public:
    static void Describe(engine::Type<RunawayPoint>& type);

    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    const engine::Ref<RunawayPoint>& Next() const { return _next; }
    /// Links that point back to this one too.
    void SetNext(RunawayPoint* next);
    const engine::Ref<RunawayPoint>& Previous() const { return _previous; }
    void SetPrevious(RunawayPoint* previous) { _previous = previous; }
    /// On its rim.
    engine::Vector3 RandomPosition() const;

    /// The level's point whose rim is nearest, or none.
    static engine::Ref<RunawayPoint> ClosestTo(const engine::Vector3& position);

private:
    void OnStart() override;

    float _radius = 1;
    engine::Ref<RunawayPoint> _next;
    engine::Ref<RunawayPoint> _previous;
};

}  // namespace quorrel
