#pragma once

#include "engine/scene/component.h"

namespace quorrel {

class DamageIndicator;
class DistanceRadarIndicator;
class EnemyIndicator;

/// The heads-up display of an Easter level: shows only while the player is sniping, and once hidden stays so until
/// `EasterCustomUISetter.ActivateCustomUI`. On the root of the custom interface.
class EasterUIContainer : public engine::Component {
public:
    static void Describe(engine::Type<EasterUIContainer>& type);

    const engine::Ref<DistanceRadarIndicator>& DistanceIndicator() const { return _distanceIndicator; }

private:
    void OnCreate() override;
    void OnUpdate() override;

    engine::Ref<DistanceRadarIndicator> _distanceIndicator;
    engine::Ref<DamageIndicator> _damageIndicator;
};

/// Adds an Easter level's own interface below the level's "UI Root", as soon as there is one, and points the target
/// indicator at it.
class EasterCustomUISetter : public engine::Component {
public:
    static void Describe(engine::Type<EasterCustomUISetter>& type);

    /// Shows the custom interface again; before it exists, nothing.
    void ActivateCustomUI();
    const engine::Ref<engine::SceneObject>& EasterUI() const { return _easterUI; }

private:
    void OnStart() override { Start(AddInterface()); }
    engine::Routine AddInterface();

    engine::Ref<engine::SceneObject> _customUI;
    engine::Ref<EnemyIndicator> _indicator;
    engine::Ref<engine::SceneObject> _easterUI;
};

}  // namespace quorrel
