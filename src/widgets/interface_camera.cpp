#include "widgets/interface_camera.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/base/error.h"
#include "engine/render/camera.h"
#include "engine/render/immediate_gui.h"
#include "engine/render/screen.h"
#include "engine/scene/system.h"
#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "widgets/draw/draw_list.h"
#include "widgets/input/pointer_router.h"
#include "widgets/panel.h"
#include "widgets/root.h"

namespace widgets {
namespace {

using engine::Rect;
using engine::Ref;
using engine::Vector2;

/// A widget enlarged by more than this is painted at twice the size.
constexpr float MaxBlurryScale = 1.3f;
/// How long a window that closed by itself keeps new fingers from what it covered, in real seconds: a player who saw
/// it and reached for it is already on the way, and a person takes about this long to see that it went and stop.
constexpr double VacatedSeconds = 0.6;
/// A window that closes within this many frames of a press or a key was closed by the player: the frame in which the
/// press arrives, the one in which what it set going ran, and one more for a window that waits for its end of frame.
constexpr int64_t OwnCloseFrames = 3;

const engine::Registered<InterfaceCamera> registered;

struct Cameras final : engine::System {
    /// The atlas as the graphics library has it.
    engine::Texture& AtlasTexture() {
        Atlas& atlas = Atlas::Shared();
        auto [first, count] = atlas.TakeChangedRows();
        if (!texture || texture->Width() != atlas.Width() || texture->Height() != atlas.Height()) {
            engine::Destroy(texture);
            // The atlas keeps the pixels; the texture holds only what changed until it is drawn.
            texture = engine::Assets::Create<engine::Texture>(atlas.Width(), atlas.Height(), engine::PixelFormat::R8);
            first = 0;
            count = atlas.Height();
        }
        if (count > 0) {
            const auto width = static_cast<size_t>(atlas.Width());
            texture->Update({0, first, atlas.Width(), count},
                            std::span(atlas.Pixels()).subspan(first * width, count * width));
        }
        return *texture;
    }

    std::vector<Ref<InterfaceCamera>> created;
    Ref<engine::Texture> texture;
    struct Vacancy {
        Rect screenRect;
        double closedAt = 0;  // real seconds
    };
    std::vector<Vacancy> vacated;
};

/// A part of a window that leaves with nothing on it to press, as a spinner does when its wait is over.
bool LetsThrough(const Widget& widget) {
    for (const engine::SceneObject* object = &widget.Owner(); object != nullptr; object = object->Parent()) {
        if (const Ref<Panel> panel = object->Get<Panel>(); panel && panel->Leaving()) {
            return std::ranges::none_of(object->GetAllInChildren<Widget>(),
                                        [](const Ref<Widget>& each) { return IsControl(*each); });
        }
    }
    return false;
}

float PaintScaleOf(const ShownWidget& shown, float pixelScale) {
    return engine::Magnitude(shown.toScreen.yAxis) > pixelScale * MaxBlurryScale ? 2.0f * pixelScale : pixelScale;
}

/// From a widget's painted pixels to the screen. One that is neither turned nor scaled lands on whole pixels.
Affine PaintToScreen(const ShownWidget& shown, float scale) {
    const Affine placed{shown.toScreen.xAxis / scale, shown.toScreen.yAxis / scale,
                        shown.toScreen(shown.widget->LocalRect().Min())};
    const bool plain =
        engine::Approximately(placed.xAxis, Affine().xAxis) && engine::Approximately(placed.yAxis, Affine().yAxis);
    // The small bias keeps a half pixel from going either way by rounding error.
    return plain ? Affine{.origin = glm::floor(placed.origin + 0.51f)} : placed;
}

}  // namespace

struct InterfaceCamera::Drawing {
    std::vector<ShownWidget> shown;
    std::vector<ShownWidget> batched;
    Batch batch;
    int builds = 0;
};

InterfaceCamera::InterfaceCamera() : _drawing(std::make_unique<Drawing>()) {}
InterfaceCamera::~InterfaceCamera() = default;

std::vector<Ref<InterfaceCamera>> InterfaceCamera::All() {
    std::vector<Ref<InterfaceCamera>>& created = engine::System::Get<Cameras>().created;
    std::erase_if(created, [](const Ref<InterfaceCamera>& camera) { return !camera; });
    std::vector<Ref<InterfaceCamera>> active(created.rbegin(), created.rend());
    std::erase_if(active, [](const Ref<InterfaceCamera>& camera) { return !camera->Owner().IsActive(); });
    std::stable_sort(active.begin(), active.end(),
                     [](const auto& a, const auto& b) { return a->Camera()->Depth() > b->Camera()->Depth(); });
    return active;
}

Ref<InterfaceCamera> InterfaceCamera::Of(const engine::SceneObject& object) {
    for (const Ref<InterfaceCamera>& camera : All()) {
        if (object.IsChildOf(camera->_root->Owner())) {
            return camera;
        }
    }
    return nullptr;
}

void InterfaceCamera::Vacated(const Rect& screenRect) {
    // One that the player's own press has just closed surprises nobody.
    if (engine::Time::FrameCount() - engine::System::Get<PointerRouter>().LastPressFrame() > OwnCloseFrames) {
        engine::System::Get<Cameras>().vacated.push_back({screenRect, engine::Time::Real()});
    }
}

Ref<Widget> InterfaceCamera::HitAny(Vector2 screenPoint) {
    if (engine::ImmediateGui::Get().Covers(screenPoint)) {
        return nullptr;
    }
    std::vector<Cameras::Vacancy>& vacated = engine::System::Get<Cameras>().vacated;
    std::erase_if(vacated, [](const Cameras::Vacancy& vacancy) {
        return engine::Time::Real() - vacancy.closedAt > VacatedSeconds;
    });
    if (std::ranges::any_of(
            vacated, [&](const Cameras::Vacancy& vacancy) { return vacancy.screenRect.Contains(screenPoint); })) {
        return nullptr;
    }
    for (const Ref<InterfaceCamera>& camera : All()) {
        if (Widget* hit = camera->Enabled() && camera->Camera()->Enabled() ? camera->Hit(screenPoint) : nullptr) {
            return hit;
        }
    }
    return nullptr;
}

Ref<engine::Camera> InterfaceCamera::Camera() const {
    return Get<engine::Camera>();
}

engine::Vector3 InterfaceCamera::ScreenToWorld(Vector2 point) const {
    const Affine toScreen = ToScreen();
    return {(point - toScreen.origin) / toScreen.xAxis.x, _root->Owner().Position().z};
}

Vector2 InterfaceCamera::WorldToScreen(const engine::Vector3& point) const {
    return ToScreen()(Vector2(point));
}

Rect InterfaceCamera::VisibleRect(const Widget& widget) const {
    const std::vector<ShownWidget> shown = Shown();
    const auto found = std::ranges::find(shown, &widget, &ShownWidget::widget);
    return found == shown.end() ? Rect{} : Intersection(found->bounds, found->clip);
}

std::vector<ShownWidget> InterfaceCamera::Shown() const {
    std::vector<ShownWidget> shown;
    ListShownWidgets(_root->Owner(), ToScreen(), shown);
    return shown;
}

int InterfaceCamera::MeshBuilds() const {
    return _drawing->builds;
}

void InterfaceCamera::OnCreate() {
    _root = Owner().GetInParents<widgets::Root>();
    if (!_root || !Camera()) {
        throw engine::Error("{} needs a Camera on its object and a Root above it", Owner().Path());
    }
    engine::System::Get<Cameras>().created.emplace_back(this);
    engine::System::Get<PointerRouter>();
    Camera()->Overlay.Add(this, &InterfaceCamera::Draw);
    Camera()->Covers.Add(this, &InterfaceCamera::Cover);
    Camera()->BeforeDraw.Add(this, &InterfaceCamera::FitCamera);
    FitCamera();
}

void InterfaceCamera::FitCamera() {
    Camera()->SetOrthographic(true);
    Camera()->SetOrthographicSize(engine::Screen::Size().y / Root::PixelScale() / 2.0f);
}

Affine InterfaceCamera::ToScreen() const {
    const float scale = Root::PixelScale();
    return {{scale, 0.0f}, {0.0f, scale}, engine::Screen::Size() / 2.0f - Vector2(Owner().Position()) * scale};
}

void InterfaceCamera::Draw(engine::Canvas& canvas) {
    auto& [shown, batched, batch, builds] = *_drawing;
    const float pixelScale = Root::PixelScale();
    ListShownWidgets(_root->Owner(), ToScreen(), shown);
    const auto paintAll = [&] {
        for (ShownWidget& entry : shown) {
            entry.widget->Patches(PaintScaleOf(entry, pixelScale));
            entry.paintVersion = entry.widget->PaintVersion();
            entry.texture = entry.widget->PaintedTexture();
        }
    };
    const int generation = Atlas::Shared().Generation();
    paintAll();
    if (generation != Atlas::Shared().Generation()) {
        paintAll();
    }
    if (shown != batched) {
        batch.Clear();
        for (const ShownWidget& entry : shown) {
            const float scale = PaintScaleOf(entry, pixelScale);
            batch.Add(entry.widget->Patches(scale), PaintToScreen(entry, scale), entry.filter, entry.clip,
                      entry.texture);
        }
        std::swap(shown, batched);
        ++builds;
    }
    batch.Draw(canvas, engine::System::Get<Cameras>().AtlasTexture());
}

void InterfaceCamera::Cover(std::vector<engine::PixelRect>& areas) const {
    for (const ShownWidget& entry : Shown()) {
        const std::optional<Rect> opaque = entry.widget->OpaqueRect();
        const bool upright = entry.toScreen.xAxis.y == 0.0f && entry.toScreen.yAxis.x == 0.0f;
        if (!opaque || !upright || entry.filter.tint.a < 1.0f) {
            continue;
        }
        const Rect shown = Intersection(entry.toScreen(*opaque), entry.clip);
        const glm::ivec2 low(glm::ceil(shown.Min()));
        const glm::ivec2 high(glm::floor(shown.Max()));
        if (high.x > low.x && high.y > low.y) {
            areas.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
        }
    }
}

Widget* InterfaceCamera::Hit(Vector2 screenPoint) const {
    const std::vector<ShownWidget> shown = Shown();
    const auto hit = std::find_if(shown.rbegin(), shown.rend(), [screenPoint](const ShownWidget& entry) {
        return entry.Contains(screenPoint) && IsTouchArea(*entry.widget) && !LetsThrough(*entry.widget);
    });
    return hit == shown.rend() ? nullptr : hit->widget;
}

}  // namespace widgets
