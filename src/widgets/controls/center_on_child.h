#pragma once

#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"
#include "widgets/input/pointer.h"

namespace widgets {

class ScrollView;

/// Springs the scroll view above it so that one of its object's children is in the middle of the window. While it is
/// enabled and has `snap`, it centres the nearest child after every drag. With `keepInBounds` it stops at the list's
/// ends.
class CenterOnChild : public engine::Component {
public:
    static void Describe(engine::Type<CenterOnChild>& type);

    /// Raised with the child when it sets off.
    engine::Event<engine::SceneObject&> Centered;
    /// Raised when it arrives.
    engine::Callbacks Finished;

    void CenterOn(engine::SceneObject& child);
    /// Centres the nearest active child, if there is one.
    void Recenter();
    const engine::Ref<engine::SceneObject>& CenteredObject() const { return _centered; }

    float SpringStrength() const { return _springStrength; }
    void SetSpringStrength(float strength) { _springStrength = strength; }

private:
    void OnCreate() override;
    ScrollView& View() const;

    float _springStrength = 10.0f;
    bool _snap = true;
    bool _keepInBounds = false;
    engine::Ref<engine::SceneObject> _centered;
};

/// Has the `CenterOnChild` above it centre its object when that is clicked.
class CenterOnClick : public engine::Component, public PointerListener {
public:
    void OnClick() override;
};

}  // namespace widgets
