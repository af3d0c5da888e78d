#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace widgets {
class Tweener;
}

namespace quorrel::Menu {

/// The first tweener of an object, and that of each of its active direct children.
std::vector<engine::Ref<widgets::Tweener>> TransitionTweeners(const engine::SceneObject& object);

/// A piece of interface that comes and goes with a transition. It is shown by activating its object and playing its
/// tweeners forwards, and dismissed by playing them back. It knows nothing of other windows: see `WindowManager`.
///
/// Its tweeners must end, so a looping one belongs further down than a direct child. An override of a step or hook
/// calls the one here.
class Window : public engine::Component {
public:
    static void Describe(engine::Type<Window>& type);

    /// Before the object is activated.
    engine::Event<Window&> WillShow;
    /// When the forward transition has ended; never for a window without tweeners.
    engine::Event<Window&> Shown;
    engine::Event<Window&> WillDismiss;
    /// When the object has become inactive, for whatever reason. It comes twice after a transition.
    engine::Event<Window&> Dismissed;

    /// Does nothing if it shows already, and turns back if it is leaving.
    void Show();
    /// Does nothing if it is hidden or leaving.
    virtual void Dismiss(bool instant);
    void Dismiss() { Dismiss(false); }

    /// The `TransitionTweeners` of its object, then the active extra ones.
    std::vector<engine::Ref<widgets::Tweener>> Tweeners() const;
    int ActiveTweeners() const;
    bool IsTransitioning() const { return Owner().IsActive() && ActiveTweeners() > 0; }
    bool IsDismissing() const { return _dismissing; }
    /// Whether its manager shows it without waiting for other windows to leave.
    bool ShowImmediately() const { return _showImmediately; }

protected:
    void OnCreate() override;
    void OnDisable() override;
    virtual void OnWillShow() { WillShow(*this); }
    /// At the end of `Show`, when all of the window is active.
    virtual void OnLateEnable() {}
    virtual void OnWillDismiss() { WillDismiss(*this); }
    virtual void CheckDismissed();

private:
    void TweenFinished();
    void CheckShown();
    /// While it plays its way out; see `widgets::Panel::Leaving`.
    void SetLeaving(bool leaving) const;

    std::vector<engine::Ref<widgets::Tweener>> _extraTweeners;
    bool _playReverseOnDismiss = true;
    bool _showImmediately = false;
    bool _dismissing = false;
};

/// A window that the back key closes. One press closes every open popup that may be dismissed, once it is let go; the
/// press that opened a popup does not close it.
class PopupWindow : public Window {
public:
    static void Describe(engine::Type<PopupWindow>& type);

    bool CanDismiss() const { return _canDismiss; }
    void SetCanDismiss(bool canDismiss) { _canDismiss = canDismiss; }
    /// What the back key and the close button do: dismisses it, if it may be.
    void Close();
    /// From any thread.
    void DismissOnMainThread();

protected:
    void OnUpdate() override;

private:
    bool _canDismiss = true;
    bool _backPressedWhileShown = false;
    /// Other threads may copy this, which they may not do with a `Ref`.
    std::shared_ptr<PopupWindow*> _self = std::make_shared<PopupWindow*>(this);
};

}  // namespace quorrel::Menu
