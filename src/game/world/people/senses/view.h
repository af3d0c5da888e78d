#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "game/mission/scripting/action.h"

namespace quorrel::Person {

class Person;

/// A person's sight. It watches a list of objects, by default every other target, and reports each of the dead among
/// them once. What has been destroyed or hidden is passed over.
class View : public engine::Component {
public:
    static void Describe(engine::Type<View>& type);

    /// In range, in the cone and not behind anything.
    bool VerifySight(const engine::SceneObject& target) const;
    void ReduceSightBy(float metres) { _viewMaxDistance -= metres; }
    void RemoveFromViewList(engine::SceneObject* object);

private:
    void OnStart() override;
    void OnUpdate() override;
    bool IsVisible() const;
    void ReportDeath(const Person& dead);

    std::vector<engine::Ref<engine::SceneObject>> _viewList;
    float _fieldOfView = 90;             // degrees, from edge to edge
    float _headHeight = 1.6f;            // metres
    float _viewMaxDistance = 80;         // metres
    Mission::Action _onEnteredInSight;   // every frame, for each one seen
    Mission::Action _onSawMorvaneation;  // once for each of the dead
    bool _increaseAwarenessLevel = true;
    engine::LayerMask _viewRayMask;  // With none, walls hide nothing.
    bool _executeOnlyWhenVisibleByPlayer = false;
    engine::LayerMask _visibilityMask;

    std::vector<bool> _viewDone;  // beside each watched object: its death has been reported
};

}  // namespace quorrel::Person
