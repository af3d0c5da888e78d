/*
 * Fits cameras and objects to the screen. Most of the scaling happens in OnEnable, from the
 * screen's size, its density or a camera, so a later change of the screen counts only once the
 * component is enabled again. FixedScreenSize is the exception and rescales before its renderer
 * draws. SidebarWidthGetter changes nothing and only measures.
 */
#include "game/ui/widgets/screen_adaptation.h"

#include <cmath>

#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "widgets/root.h"

namespace quorrel {

using engine::Vector2;
using engine::Vector3;

const engine::Registered<SafeAreaUiScaler, AspectRatioResizer, FixedHorizontalScale, FixedScreenSize, UIFixedRealSize,
                         SidebarWidthGetter, Menu::ShowOnlyInIos>
    registered;

engine::Ref<widgets::Root> FindInterfaceRoot() {
    for (const engine::Ref<widgets::Root>& root : engine::Scenes::FindAll<widgets::Root>()) {
        if (root->Name() == "UI Root") {
            return root;
        }
    }
    return nullptr;
}

engine::Rect SafeAreaImporter::GetSafeAreaRect() {
    return {0.0f, 0.0f, 1.0f, 1.0f};
}

bool SafeAreaImporter::HasSafeArea() {
    constexpr float Tolerance = 0.01f;
    const engine::Rect area = GetSafeAreaRect();
    // Takes the largest deviation from the full rectangle {0, 0, 1, 1}. A width of 0.9 deviates by
    // 0.1 and would count as a safe area; the full rectangle deviates by 0 and does not.
    return std::max({std::abs(area.x), std::abs(area.y), std::abs(1.0f - area.width), std::abs(1.0f - area.height)}) >
           Tolerance;
}

engine::Rect SafeArea::SafeAreaRect::SafeAreaNormalize(const engine::Rect& pixels) {
    const Vector2 screen = engine::Screen::Size();
    const Vector2 landscape{std::max(screen.x, screen.y), std::min(screen.x, screen.y)};
    // On a screen of 2000 by 1000, the pixels {100, 0, 1800, 1000} become {0.05, 0, 0.9, 1}.
    return {pixels.x / landscape.x, pixels.y / landscape.y, pixels.width / screen.x, pixels.height / screen.y};
}

void SafeAreaUiScaler::OnEnable() {
    Get<engine::Camera>()->SetViewport(SafeAreaImporter::GetSafeAreaRect());
}

void AspectRatioResizer::Describe(engine::Type<AspectRatioResizer>& type) {
    type.Field("camera", &AspectRatioResizer::_camera).Required();
}

void AspectRatioResizer::OnEnable() {
    // The orthographic size is half the height of the view, hence the 2. Dividing by the root's
    // scale cancels that scale for an object below the root: size 1 and scale 0.002 give a height
    // of 1000, and on 1920 by 1080 a width of about 1778. A root named "UI Root" must be active by
    // now.
    const float height = 2.0f * _camera->OrthographicSize() / FindInterfaceRoot()->Owner().LocalScale().y;
    const Vector2 screen = engine::Screen::Size();
    Owner().SetLocalScale({height / screen.y * screen.x, height, 1.0f});
}

void FixedHorizontalScale::Describe(engine::Type<FixedHorizontalScale>& type) {
    type.Field("size", &FixedHorizontalScale::_size);
    type.Field("referenceCamera", &FixedHorizontalScale::_referenceCamera);
    type.Field("maximumAspect", &FixedHorizontalScale::_maximumAspect);
}

engine::Routine FixedHorizontalScale::ApplyTwice() {
    // Applied at once for the first frame and again a frame later, which picks up an aspect that
    // changed in between.
    Apply();
    co_await engine::NextFrame();
    Apply();
}

void FixedHorizontalScale::Apply() {
    if (_referenceCamera) {
        // All three axes get the same scale. With size 1 and the default maximum, an aspect of 4:3
        // gives 1.33, while 2.2 is held at 1.78. Without a camera the scale stays as it was.
        Owner().SetLocalScale(Vector3(std::min(_referenceCamera->Aspect(), _maximumAspect) * _size));
    }
}

void FixedScreenSize::Describe(engine::Type<FixedScreenSize>& type) {
    type.Field("size", &FixedScreenSize::_size);
}

void FixedScreenSize::OnCreate() {
    Get<engine::Renderer>()->BeforeDraw.Add(this, &FixedScreenSize::FitTo);
}

void FixedScreenSize::FitTo(engine::Camera& camera) {
    const float distance = glm::distance(camera.Owner().Position(), Owner().Position());
    // An object looks smaller in proportion to its distance, and roughly so with the field of
    // view, so multiplying by both evens this out. At twice the distance the scale doubles.
    // `_size` has to suit the unit in which the field of view is given.
    Owner().SetLocalScale(Vector3(_size * distance * camera.FieldOfView()));
}

void UIFixedRealSize::Describe(engine::Type<UIFixedRealSize>& type) {
    type.Field("realSizeFactor", &UIFixedRealSize::_realSizeFactor);
    type.Field("power", &UIFixedRealSize::_power);
    type.Field("minScale", &UIFixedRealSize::_minScale);
    type.Field("maxScale", &UIFixedRealSize::_maxScale);
}

void UIFixedRealSize::OnEnable() {
    // Below this the density counts as unknown and the scale falls back to 1, which is still
    // clamped. Otherwise factor 1 and power 1 at 400 dpi and a screen height of 1600 give 2 * 400
    // / 1600 = 0.5.
    constexpr float LeastDpi = 0.001f;
    const float dpi = engine::Screen::Dpi();
    const float scale =
        std::abs(dpi) < LeastDpi ? 1.0f : std::pow(2.0f * _realSizeFactor * dpi / engine::Screen::Size().y, _power);
    Owner().SetLocalScale(Vector3(engine::Clamp(scale, _minScale, _maxScale)));
}

void SidebarWidthGetter::Describe(engine::Type<SidebarWidthGetter>& type) {
    type.Field("sidebarWidget", &SidebarWidthGetter::_sidebarWidget).Required();
}

float SidebarWidthGetter::ScreenProportion() const {
    const float width = std::abs(_sidebarWidget->GetAnchor(widgets::Edge::Left).value_or(widgets::Anchor{}).pixels);
    // The anchor's distance is scaled to screen pixels first: 300 at a pixel scale of 2 on a
    // screen 2000 wide is 0.3. The sign of the distance does not matter.
    return width * widgets::Root::PixelScale() / engine::Screen::Size().x;
}

void Menu::ShowOnlyInIos::OnCreate() {
    if (engine::Device().platform != engine::Platform::IPhone) {
        Owner().SetActive(false);
    }
}

}  // namespace quorrel
