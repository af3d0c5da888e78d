#pragma once

#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "widgets/layout/anchors.h"

namespace engine {
class Texture;
}

namespace widgets {

class Painter;
struct Patch;

/// A rectangle of the interface, and the base of all that is drawn; by itself it is invisible. An object has at most
/// one. Lengths are interface units, which are pixels at 1280×720 and also world units, with y up. The object's
/// position is where the pivot lies. An override of a step must call the one here.
class Widget : public engine::Component {
public:
    static void Describe(engine::Type<Widget>& type);
    Widget();
    ~Widget() override;

    /// Always whole numbers.
    virtual engine::Vector2 Size() const { return _size; }
    int Width() const { return static_cast<int>(Size().x); }
    int Height() const { return static_cast<int>(Size().y); }
    /// Rounded, and at least 0. Between two opposite anchors it lasts only until they are next applied.
    void SetSize(engine::Vector2 size);
    void SetWidth(int width) { SetSize({width, _size.y}); }
    void SetHeight(int height) { SetSize({_size.x, height}); }

    widgets::Pivot Pivot() const { return _pivot; }
    /// Moves the object so that the rectangle stays where it is.
    void SetPivot(widgets::Pivot pivot);

    /// In the object's own space.
    engine::Rect LocalRect() const;
    /// The upright rectangle around it in another object's space, or in the world for none.
    engine::Rect RectIn(const engine::SceneObject* space) const;
    /// Takes that place and size in its parent's space.
    void SetRect(const engine::Rect& rect);
    /// Puts its pivot at that point of its parent's space, plus its `Offset`.
    void MoveTo(engine::Vector2 point) { MoveHome(point); }

    /// Its own colour, whose opacity does not pass down.
    engine::Color Color() const { return _color ? *_color : DefaultColor(); }
    void SetColor(const engine::Color& color);
    /// Passes down to all widgets below. At 0 they take no touches either.
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = engine::Clamp01(alpha); }
    /// Multiplies this and all below it; how a button shows its state.
    const engine::Color& Tint() const { return _tint; }
    void SetTint(const engine::Color& tint) { _tint = tint; }
    /// Draws this and all below it in shades of slate, as what is disabled or locked.
    bool IsGreyed() const { return _greyed; }
    void SetGreyed(bool greyed) { _greyed = greyed; }

    /// Orders drawing and hits within a panel; equal depths go in the order of the tree. A widget that was given none
    /// has that of the widget above it.
    virtual int Depth() const;
    void SetDepth(int depth) { _depth = depth; }
    const std::optional<int>& OwnDepth() const { return _depth; }

    /// Whether it swallows touches even with nothing on its object that listens to them.
    bool BlocksTouches() const { return _blocks; }
    void SetBlocksTouches(bool blocks) { _blocks = blocks; }

    /// Active, not wholly transparent, and not wholly clipped away.
    bool IsVisible() const;

    const std::optional<Anchor>& GetAnchor(Edge edge) const { return _anchors[edge]; }
    /// None frees the edge. These two show at the end of the frame's updates, or at `UpdateAnchors`.
    void SetAnchor(Edge edge, std::optional<Anchor> anchor);
    void SetAnchors(Anchors anchors);
    AnchorUpdate AnchorUpdateMode() const { return _anchorUpdate; }
    void SetAnchorUpdateMode(AnchorUpdate mode) { _anchorUpdate = mode; }
    /// Applies the anchors of its targets, its own and those of all active widgets below it, now.
    void UpdateAnchors();

    /// How far it is moved from where its anchors put it, so that an anchored widget can slide.
    engine::Vector2 Offset() const { return _offset; }
    void SetOffset(engine::Vector2 offset);

    /// What it looks like at that many pixels to a unit. It is painted again only after a change.
    const std::vector<Patch>& Patches(float scale);
    /// Has it and every widget below it painted again before they are next drawn.
    void RepaintAll() const;
    /// Differs from its last value when `Patches` does.
    uint64_t PaintVersion() const { return _paintVersion; }
    /// What its picture patches show.
    virtual engine::Texture* PaintedTexture() const { return nullptr; }
    /// A part of `LocalRect` that it paints with fully opaque colour, before the alphas and tints above it.
    virtual std::optional<engine::Rect> OpaqueRect() const { return std::nullopt; }

    void Validate() const override;
    void OnFieldsChanged() override { Invalidate(); }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnHierarchyChanged() override;

    virtual void Paint(Painter& /*painter*/) {}
    virtual engine::Color DefaultColor() const { return engine::Colors::White; }
    /// Has it painted again before it is next drawn.
    void Invalidate() const { _paintedScale = 0.0f; }

    /// Where its anchors, or its author, have put it in its parent's space.
    virtual engine::Vector2 Home() const;
    virtual void MoveHome(engine::Vector2 home);
    /// Takes the place and size that its anchors give, if they give any other than last time or `always`.
    virtual void ApplyAnchors(bool always);

    engine::Vector2 RequestedSize() const { return _size; }
    bool IsStretched(int axis) const;
    Widget* ParentWidget() const;

private:
    friend class Layout;

    using AnchorPoints = std::array<float, 6>;
    struct Target {
        engine::SceneObject* object;
        Widget* widget;
    };

    void Follow(uint64_t pass, bool always);
    Target TargetOf(const Anchor& anchor) const;
    /// In its parent's space; none while a target is missing.
    std::optional<AnchorPoints> FindAnchorPoints() const;

    engine::Vector2 _size{0.0f};
    widgets::Pivot _pivot = Pivot::Center;
    std::optional<engine::Color> _color;
    float _alpha = 1.0f;
    std::optional<int> _depth;
    bool _greyed = false;
    bool _blocks = false;
    Anchors _anchors;
    engine::Ref<engine::SceneObject> _anchorTo;
    AnchorUpdate _anchorUpdate = AnchorUpdate::OnUpdate;

    engine::Color _tint = engine::Colors::White;
    engine::Vector2 _offset{0.0f};
    mutable engine::Ref<Widget> _parentWidget;
    std::optional<AnchorPoints> _appliedPoints;
    engine::Vector2 _appliedSize{0.0f};
    uint64_t _followedPass = 0;
    bool _listed = false;

    std::vector<Patch> _patches;
    engine::Vector2 _paintedSize{0.0f};
    mutable float _paintedScale = 0.0f;
    int _paintedGeneration = 0;
    uint64_t _paintVersion = 0;
};

/// A clone of `original` under `parent`, with its layer, at its origin and at scale 1.
engine::Ref<engine::SceneObject> AddChild(engine::SceneObject& parent, const engine::SceneObject& original);

/// The same, by one of the original's components.
template <std::derived_from<engine::Component> T>
engine::Ref<T> AddChild(engine::SceneObject& parent, const T& original) {
    return AddChild(parent, original.Owner())->template Get<T>();
}

/// The rectangle around all active widgets at and below `root`, in the space of another object (none is the world).
/// What a panel clips does not count. With no widgets it is an empty one at `root`.
engine::Rect BoundsOf(const engine::SceneObject& root, const engine::SceneObject* space);

}  // namespace widgets
