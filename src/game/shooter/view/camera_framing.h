// Components for a camera's object, which decide how much it shows.
#pragma once

#include "engine/scene/component.h"

namespace quorrel {

/// Leaves room for the side bar while the briefing or an end screen shows, and takes the whole screen for play.
/// Outside a level it does nothing.
class CameraViewport : public engine::Component {
public:
    static void Describe(engine::Type<CameraViewport>& type);

private:
    void OnStart() override;
    void Setup(bool wasPaused);
    void Narrow();
    void SetWidth(float share);

    bool _applyOnPause = false;
};

/// Keeps the camera's view equally wide whatever the shape of the screen. A value of 0 is taken from the camera.
class CameraHorizontal : public engine::Component {
public:
    static void Describe(engine::Type<CameraHorizontal>& type);

    /// Degrees from side to side.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    /// Half the width.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }

private:
    void OnStart() override;
    void OnLateUpdate() override;

    float _fieldOfView = 0;
    float _orthographicSize = 0;
    /// The aspect and the two values as last applied. Until one changes, others may set the camera as they like.
    engine::Vector3 _computed{0.0f};
};

}  // namespace quorrel
