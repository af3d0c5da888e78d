#pragma once

#include "engine/scene/component.h"
#include "game/mission/scripting/action.h"

namespace quorrel {

/// Anything but a person that can be shot to pieces. It needs a collider of its own. Destruction hides and removes
/// nothing: that is for its actions. Outside a level it has no hit points, and so counts as destroyed.
class Hitable : public engine::Component {
public:
    static void Describe(engine::Type<Hitable>& type);

    double HitPoints() const { return _currentHitpoints; }
    bool Destroyed() const { return _currentHitpoints <= 0; }
    bool Indestructable() const { return _indestructable; }
    void SetIndestructable(bool indestructable) { _indestructable = indestructable; }

    /// Ignored once it is destroyed.
    virtual void Takehit(double damage, const engine::Vector3& hitPoint, const engine::Vector3& hitNormal,
                         const engine::Vector3& hitDirection);
    /// Shows the destruction, each time it is called. Does nothing while the object stands.
    void DoFeedBack();
    /// Plays the destruction effect wherever the player's last shot hit this object.
    void ExecuteDestroyedFeedback();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    float _hitPointMultiplier = 1;  // in shots of the weapon that the level asks for
    bool _indestructable = false;
    Mission::Action _onDamage;
    Mission::Action _onDestroyed;
    Mission::Action _onDestroyedFeedback;
    engine::Ref<engine::SceneObject> _hitFeedback;
    engine::Ref<engine::SceneObject> _destroyFeedback;

    double _currentHitpoints = 0;
};

}  // namespace quorrel
