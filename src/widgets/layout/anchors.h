#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/base/vector.h"
#include "engine/scene/codec.h"

namespace widgets {

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// From (0, 0) for the bottom left to (1, 1) for the top right.
constexpr engine::Vector2 FractionOf(Pivot pivot) {
    const int column = static_cast<int>(pivot) % 3;
    const int row = static_cast<int>(pivot) / 3;
    return {static_cast<float>(column) / 2.0f, 1.0f - static_cast<float>(row) / 2.0f};
}

/// What an anchor holds: an edge of a widget, or its middle on one axis.
enum class Edge { Left, Right, CenterX, Bottom, Top, CenterY };

enum class AnchorUpdate { OnEnable = 0, OnUpdate = 1, OnStart = 2 };

/// A point of a target: a fraction of its width from its left, or of its height from its bottom, plus pixels.
struct Anchor {
    float relative = 0.0f;
    float pixels = 0.0f;
    /// None is the widget's `anchorTo`, or else the nearest widget above it. An object with no widget is a point.
    engine::Ref<engine::SceneObject> target;
};

/// The anchors of one widget, by `Edge`. In a file they are one text of words, each perhaps with a distance:
///
///     "fill 16"                  all four edges, 16 inside the target's
///     "top 24 left 40"           the size stays; `left`, `right`, `top` and `bottom` measure inwards
///     "fill top 96"              later words replace earlier ones
///     "left 50%+8 right y -20"   percent of the target; `x` and `y` put the middle right of and above the target's
struct Anchors {
    /// Anything else is an `Error`.
    static Anchors Parse(std::string_view text);

    std::optional<Anchor>& operator[](Edge edge) { return edges[static_cast<size_t>(edge)]; }
    const std::optional<Anchor>& operator[](Edge edge) const { return edges[static_cast<size_t>(edge)]; }

    std::array<std::optional<Anchor>, 6> edges;
};

}  // namespace widgets

template <>
struct engine::Codec<widgets::Anchors> {
    static void Read(widgets::Anchors& anchors, const JsonReader& from, const Reading& reading);
    static void VisitRefs(widgets::Anchors& anchors, const RefVisitor& visit);
};
