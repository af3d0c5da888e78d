#pragma once

#include "game/shooter/tutorials/level_tutorial.h"

namespace quorrel {

/// The first lesson: look around, find the target, zoom, fire. After the kill cam a dialog introduces the game.
/// Firing is blocked until its step. All times are game seconds.
class Tutorial : public LevelTutorial {
public:
    static void Describe(engine::Type<Tutorial>& type);

private:
    void OnStart() override;
    void OnMissionStart() override;
    void OnLevelEvent(EventManager::EventType type) override;
    void OnZoom();

    engine::Routine TeachLooking();
    engine::Routine WaitForMovement();
    engine::Routine TeachFiring();
    engine::Routine Introduce();

    float _movementTutorialTime = 0.5f;
    /// How far the view must turn to end the first step, in radians or nearly so.
    float _movementTutorialDuration = 0.15f;
    float _movementTutorialTimeDuration = 8.0f;
    float _identifyTargetTime = 0.5f;
    float _zoomTutorialTime = 2.5f;
    float _targetTutorialDuration = 2.0f;
    engine::Ref<engine::SceneObject> _targetArrow;
    float _showDialogDelay = 1.0f;

    engine::Ref<engine::SceneObject> _cameraMovement;
    engine::Vector3 _lastForward{0.0f};
    float _acumulatedMovement = 0.0f;
};

}  // namespace quorrel
