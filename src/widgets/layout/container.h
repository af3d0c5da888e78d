#pragma once

#include <functional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"
#include "widgets/layout/anchors.h"

namespace widgets {

/// The base of components that lay out the children of their object.
class Container : public engine::Component {};

/// What a grid and a table share. It lays out by itself, at the end of the frame's updates, whenever its active
/// children or its own widget's size have changed. The block of children lies at `pivot` of that widget, or of the
/// object's origin if there is none. On an axis on which a child is anchored, the anchors hold.
class Arranger : public Container {
public:
    enum class Sorting { None, Alphabetic, Horizontal, Vertical };
    /// Whether the first comes before the second.
    using Comparison = std::function<bool(engine::SceneObject&, engine::SceneObject&)>;

    static void Describe(engine::Type<Arranger>& type);

    engine::Callbacks Repositioned;

    /// The active children, stably sorted.
    std::vector<engine::Ref<engine::SceneObject>> ChildList() const;
    /// Lays out now.
    void Reposition();
    /// Lays out at the end of the frame's updates.
    void RepositionLater() { _laidOut.reset(); }
    /// Lays out now if it would at the end of the frame's updates, and says whether it did.
    bool RepositionIfChanged();

    /// Replaces the authored sorting. Like the other setters, it shows at the next layout.
    void SetCustomSort(Comparison comparison) { _customSort = std::move(comparison); }
    widgets::Pivot Pivot() const { return _pivot; }
    void SetPivot(widgets::Pivot pivot) { _pivot = pivot; }
    engine::Vector2 Gap() const { return _gap; }

protected:
    using Children = std::vector<engine::Ref<engine::SceneObject>>;

    void OnEnable() override;

    virtual void Arrange(const Children& children) = 0;
    /// Whether a change in the size of a child calls for a layout.
    virtual bool MeasuresChildren() const { return false; }

    /// Its own widget's rectangle.
    engine::Rect Room() const;
    /// The top left corner of a block of that size. With `fit`, its own widget takes the size first.
    engine::Vector2 PlaceBlock(engine::Vector2 size);
    /// What a child takes up around its own origin.
    static engine::Rect ExtentOf(const engine::SceneObject& child);
    static void PlaceChild(engine::SceneObject& child, const engine::Rect& cell, engine::Vector2 alignment);

private:
    friend class Layout;

    size_t Fingerprint() const;

    Sorting _sorting = Sorting::None;
    widgets::Pivot _pivot = Pivot::TopLeft;
    engine::Vector2 _gap{0.0f};
    bool _fit = false;
    Comparison _customSort;
    std::optional<size_t> _laidOut;
    bool _listed = false;
};

}  // namespace widgets
