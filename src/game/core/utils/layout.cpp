/*
 * Sizes and anchors widgets, and fits a picture's object to the proportions of its texture.
 * `SetLayoutDock` settles the size first, then takes the pivot and anchors from a table indexed by
 * the dock's number. The texture functions show the texture, then derive one axis of the owner's
 * local scale from the other.
 */
#include "game/core/utils/layout.h"

#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "game/core/utils/scene_objects.h"
#include "widgets/picture.h"

namespace quorrel {
namespace {

using widgets::Pivot;

// One row of the table below, whose order must match `LayoutDock`: `VERTICALLEFT` is 15 and takes
// the sixteenth row.
struct Docking {
    std::string_view anchors;
    Pivot pivot;
};

/// By `LayoutDock`.
constexpr Docking Dockings[] = {
    {"x y", Pivot::Center},
    {"fill", Pivot::Center},
    {"x top", Pivot::Top},
    {"x bottom", Pivot::Bottom},
    {"right y", Pivot::Right},
    {"left y", Pivot::Left},
    {"right top", Pivot::TopRight},
    {"left top", Pivot::TopLeft},
    {"right bottom", Pivot::BottomRight},
    {"left bottom", Pivot::BottomLeft},
    {"left right top", Pivot::Top},
    {"left right y", Pivot::Center},
    {"left right bottom", Pivot::Bottom},
    {"right top bottom", Pivot::Right},
    {"x top bottom", Pivot::Center},
    {"left top bottom", Pivot::Left},
};

// Converts before dividing, since whole-number division would make 0 of a 100 by 200 texture
// instead of 0.5. The height must not be 0.
float AspectOf(const engine::Texture& texture) {
    return static_cast<float>(texture.Width()) / static_cast<float>(texture.Height());
}

}  // namespace

void LayoutRectExtensions::SetLayoutDock(widgets::Widget& widget, LayoutDock dock) {
    // Each axis is settled alone: on a screen 1920 wide, a width of 0 or 3000 becomes 1920, and
    // 400 stays.
    SetSizeDeltaInPixels(widget, MinNonZero(std::vector{engine::Screen::Width(), widget.Width()}),
                         MinNonZero(std::vector{engine::Screen::Height(), widget.Height()}));
    // A number outside the enumeration, negative ones included, fails this test and changes only
    // the size.
    if (const auto index = static_cast<size_t>(dock); index < std::size(Dockings)) {
        widget.SetPivot(Dockings[index].pivot);
        widget.SetAnchors(widgets::Anchors::Parse(Dockings[index].anchors));
    }
}

void LayoutRectExtensions::SetSizeDeltaInPixels(widgets::Widget& widget, int width, int height) {
    widget.SetSize({width, height});
}

void LayoutRectExtensions::SetSizeDeltaInParentRate(widgets::Widget& widget, float width, float height) {
    widgets::Anchors anchors;
    // The edges lie evenly around the middle: a width of 0.5 puts them at 0.25 and 0.75, and 1
    // spans the parent.
    anchors[widgets::Edge::Left] = {0.5f - width / 2.0f};
    anchors[widgets::Edge::Right] = {0.5f + width / 2.0f};
    anchors[widgets::Edge::Bottom] = {0.5f - height / 2.0f};
    anchors[widgets::Edge::Top] = {0.5f + height / 2.0f};
    widget.SetAnchors(std::move(anchors));
}

void VantorUtils::MainTextureKeepWidth(widgets::Picture& picture, engine::Texture& texture) {
    picture.SetTexture(&texture);
    const engine::Vector3 scale = picture.Owner().LocalScale();
    // A 200 by 100 texture has an aspect of 2, so an x scale of 3 gives a y scale of 1.5.
    picture.Owner().SetLocalScale(SetY(scale, scale.x / AspectOf(texture)));
}

void VantorUtils::MainTextureKeekHeight(widgets::Picture& picture, engine::Texture& texture) {
    picture.SetTexture(&texture);
    const engine::Vector3 scale = picture.Owner().LocalScale();
    picture.Owner().SetLocalScale(SetX(scale, scale.y * AspectOf(texture)));
}

}  // namespace quorrel
