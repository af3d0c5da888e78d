#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
}

namespace widgets {
class Root;
class Widget;
}  // namespace widgets

namespace quorrel {

/// The first active interface that is named "UI Root", or none.
engine::Ref<widgets::Root> FindInterfaceRoot();

/// The part of the screen that no notch or rounded corner covers.
namespace SafeAreaImporter {

/// In fractions of the screen; at present always all of it.
engine::Rect GetSafeAreaRect();
bool HasSafeArea();

}  // namespace SafeAreaImporter

namespace SafeArea::SafeAreaRect {

/// From pixels to fractions of the screen.
engine::Rect SafeAreaNormalize(const engine::Rect& pixels);

}  // namespace SafeArea::SafeAreaRect

/// Keeps the camera on its object within the safe area.
class SafeAreaUiScaler : public engine::Component {
private:
    void OnEnable() override;
};

/// Scales a quad of size 1 so that it fills the view of an orthographic camera.
class AspectRatioResizer : public engine::Component {
public:
    static void Describe(engine::Type<AspectRatioResizer>& type);

private:
    void OnEnable() override;

    engine::Ref<engine::Camera> _camera;
};

/// Scales its object with a camera's aspect, so that it keeps its share of the screen's width.
class FixedHorizontalScale : public engine::Component {
public:
    static void Describe(engine::Type<FixedHorizontalScale>& type);

private:
    void OnEnable() override { Start(ApplyTwice()); }
    engine::Routine ApplyTwice();
    void Apply();

    float _size = 1.0f;
    engine::Ref<engine::Camera> _referenceCamera;
    float _maximumAspect = 16.0f / 9.0f;
};

/// Keeps the renderer on its object the same size on screen, at any distance and zoom.
class FixedScreenSize : public engine::Component {
public:
    static void Describe(engine::Type<FixedScreenSize>& type);

private:
    void OnCreate() override;
    void FitTo(engine::Camera& camera);

    float _size = 1.0f;
};

/// Scales its object towards one physical size on every device.
class UIFixedRealSize : public engine::Component {
public:
    static void Describe(engine::Type<UIFixedRealSize>& type);

private:
    void OnEnable() override;

    float _realSizeFactor = 1.0f;
    float _power = 1.0f;
    float _minScale = 0.1f;
    float _maxScale = 1.0f;
};

/// Measures a sidebar whose left edge is anchored by a distance in pixels.
class SidebarWidthGetter : public engine::Component {
public:
    static void Describe(engine::Type<SidebarWidthGetter>& type);

    /// Its share of the screen's width.
    float ScreenProportion() const;

private:
    engine::Ref<widgets::Widget> _sidebarWidget;
};

namespace Menu {

/// Deactivates its object on every other platform.
class ShowOnlyInIos : public engine::Component {
private:
    void OnCreate() override;
};

}  // namespace Menu
}  // namespace quorrel
