#pragma once

#include "engine/scene/component.h"

namespace quorrel {

/// An animated panel that needs no manager. Unlike a window it runs the whole course of its tweeners each time: its
/// own, and that of each active direct child.
class UIScreen : public engine::Component {
public:
    static void Describe(engine::Type<UIScreen>& type);

    engine::Event<UIScreen&> EventAllAnimationsFinished;

    virtual void Show();
    virtual void Hide();
    bool IsActive() const { return Owner().IsActive() || _dismissing; }
    bool Dismissing() const { return _dismissing; }

private:
    void PlayTweeners(bool forward);
    void OnTweenFinished();

    bool _animate = false;
    bool _dismissing = false;
    int _activeTweeners = 0;
};

}  // namespace quorrel
