#pragma once

#include <vector>

#include "widgets/layout/anchors.h"
#include "widgets/layout/container.h"

namespace widgets {
class Widget;
}

namespace quorrel {

/// Anchors the widgets of its children to equal cells that fill its own widget, row by row, with `padding` between
/// them. It lays out in its first frame, and after that when asked.
class UIDistribute : public widgets::Container {
public:
    static void Describe(engine::Type<UIDistribute>& type);

    /// In the next frame.
    void Reposition() { _reposition = true; }
    void RepositionNow();

protected:
    /// Whether half the padding also lies along the outer edges.
    virtual bool PadsOuterEdges() const { return false; }

private:
    void OnUpdate() override;
    std::vector<engine::Ref<widgets::Widget>> Children() const;
    engine::Vector2 CellFraction(int columns, int rows) const;

    /// Below 1 there is no limit.
    int _maxColumns = 0;
    bool _hideInactive = true;
    engine::Vector2 _padding{0.0f};
    engine::Vector2 _minSize{0.0f};
    /// 0 on an axis is no limit.
    engine::Vector2 _maxSize{0.0f};
    std::vector<engine::Ref<engine::SceneObject>> _ignoreChildren;
    bool _reposition = true;
};

/// The same with every cell padded alike, so that all children come out the same size.
class UIDistributeEven : public UIDistribute {
private:
    bool PadsOuterEdges() const override { return true; }
};

/// Lines its children up over a length that grows with their number, and fits a background to it. It lays out when it
/// starts and when asked.
class UIList : public engine::Component {
public:
    enum class Arrangement { Horizontal = 0, Vertical = 1 };
    enum class Alignment { Start = 0, End = 1 };

    static void Describe(engine::Type<UIList>& type);

    void Reposition();
    /// From the first child to the last.
    float Size() const;

private:
    void OnStart() override { Reposition(); }
    void FitBackground() const;

    float _minSize = 0.0f;
    float _sizeScale = 0.0f;
    float _sizePow = 1.0f;
    Arrangement _arrangement = Arrangement::Horizontal;
    Alignment _alignment = Alignment::Start;
    engine::Ref<widgets::Widget> _background;
    float _backgroundBorder = 0.0f;
    float _minBackGroundSize = 0.0f;
    float _baseOffset = 0.0f;
    /// Replaces the base offset, for one child, for two and so on.
    std::vector<float> _customOffset;
};

/// Fits the widget of its object around the widgets of a sibling, whenever it is enabled.
class AutoResize : public engine::Component {
public:
    static void Describe(engine::Type<AutoResize>& type);

    void Execute();

private:
    void OnEnable() override { Execute(); }

    engine::Ref<engine::SceneObject> _targetRoot;
    /// Added to the edges' coordinates, so a margin on the left or at the bottom is negative.
    int _padLeft = 0;
    int _padRight = 0;
    int _padBottom = 0;
    int _padTop = 0;
};

/// Sets when the widgets at and below its object follow their anchors.
class ChangeAllAnchorsTo : public engine::Component {
public:
    static void Describe(engine::Type<ChangeAllAnchorsTo>& type);

    void ChangeAllAnchors();

private:
    widgets::AnchorUpdate _changeTo = widgets::AnchorUpdate::OnEnable;
};

}  // namespace quorrel
