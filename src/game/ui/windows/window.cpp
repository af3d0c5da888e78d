/*
 * Runs the transitions by which windows come and go. `Show` and `Dismiss` start the tweeners, and
 * the dismissing flag tells which way the window is going. As tweeners finish, the window checks
 * whether one still runs, and announces the end of the transition when none does. Popups add the
 * back key and a way to be dismissed from other threads.
 */
#include "game/ui/windows/window.h"

#include <algorithm>
#include <utility>

#include "engine/input/input.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/main_queue_dispatcher.h"
#include "widgets/panel.h"
#include "widgets/tween/tweener.h"

namespace quorrel::Menu {

using engine::Ref;
using widgets::Tweener;

const engine::Registered<Window, PopupWindow> registered;

std::vector<Ref<Tweener>> TransitionTweeners(const engine::SceneObject& object) {
    std::vector<Ref<Tweener>> tweeners{object.Get<Tweener>()};
    for (const engine::SceneObject* child : object.Children()) {
        if (child->IsActive()) {
            tweeners.push_back(child->Get<Tweener>());
        }
    }
    // An object or child without a tweener leaves a null entry, which callers do not expect.
    std::erase(tweeners, nullptr);
    return tweeners;
}

void Window::Describe(engine::Type<Window>& type) {
    type.Field("extraTweeners", &Window::_extraTweeners);
    type.Field("playReverseOnDismiss", &Window::_playReverseOnDismiss);
    type.Field("showImmediately", &Window::_showImmediately);
    type.Method("Show", &Window::Show);
    type.Method("Dismiss", static_cast<void (Window::*)()>(&Window::Dismiss));
    type.Method("Dismiss", static_cast<void (Window::*)(bool)>(&Window::Dismiss));
}

std::vector<Ref<Tweener>> Window::Tweeners() const {
    std::vector<Ref<Tweener>> tweeners = TransitionTweeners(Owner());
    for (const Ref<Tweener>& extra : _extraTweeners) {
        if (extra && extra->Owner().IsActive()) {
            tweeners.push_back(extra);
        }
    }
    return tweeners;
}

// Counted afresh from the objects active now; an enabled tweener is taken to be running.
int Window::ActiveTweeners() const {
    return static_cast<int>(std::ranges::count_if(Tweeners(), [](const Tweener* each) { return each->Enabled(); }));
}

void Window::OnCreate() {
    for (Tweener* tweener : Tweeners()) {
        if (tweener->Enabled()) {
            tweener->ResetToBeginning();
        }
        // The handler goes on the tweeners found at creation, so a child whose tweener is to end a
        // transition must be active by then.
        tweener->Finished.Add(this, &Window::TweenFinished);
    }
}

void Window::OnDisable() {
    // Cleared before the event, so a listener that shows the window again does not find it still
    // leaving.
    _dismissing = false;
    if (!App::Quitting()) {
        Dismissed(*this);
    }
}

void Window::Show() {
    if (Owner().IsActive() && !_dismissing) {
        return;
    }
    OnWillShow();
    Owner().SetActive(true);
    // Cleared before the tweeners play, so that their finish counts as the end of an entrance.
    _dismissing = false;
    SetLeaving(false);
    for (Tweener* tweener : Tweeners()) {
        tweener->PlayForward();
    }
    OnLateEnable();
}

void Window::Dismiss(bool instant) {
    if (!Owner().IsActive() || _dismissing) {
        return;
    }
    OnWillDismiss();
    if (instant || !_playReverseOnDismiss) {
        for (Tweener* tweener : Tweeners()) {
            // Put back to the start, so that the next `Show` plays from there. `OnDisable` sends
            // the event on this path.
            tweener->ResetToBeginning();
        }
        Owner().SetActive(false);
        return;
    }
    _dismissing = true;
    SetLeaving(true);
    for (Tweener* tweener : Tweeners()) {
        tweener->PlayReverse();
    }
    // With nothing running no finish will come to end the dismissal, so it ends here.
    if (ActiveTweeners() == 0) {
        _dismissing = false;
        Owner().SetActive(false);
    }
}

void Window::TweenFinished() {
    // The order matters: `CheckDismissed` clears the flag, and `CheckShown` after it would take
    // the same finish for an entrance.
    CheckShown();
    CheckDismissed();
}

void Window::CheckShown() {
    if (!_dismissing && ActiveTweeners() == 0) {
        Shown(*this);
    }
}

void Window::SetLeaving(bool leaving) const {
    if (const engine::Ref<widgets::Panel> panel = Get<widgets::Panel>()) {
        panel->SetLeaving(leaving);
    }
}

void Window::CheckDismissed() {
    if (_dismissing && ActiveTweeners() == 0) {
        _dismissing = false;
        Owner().SetActive(false);
        Dismissed(*this);
    }
}

void PopupWindow::Describe(engine::Type<PopupWindow>& type) {
    type.Base<Window>();
    type.Field("canDismiss", &PopupWindow::_canDismiss);
    type.Method("Close", &PopupWindow::Close);
}

void PopupWindow::OnUpdate() {
    // A press closes the popup when it is let go, but only one that began while the popup showed: the release of the
    // press that opened it leaves it open.
    if (engine::Input::WentDown(engine::Key::Escape)) {
        _backPressedWhileShown = true;
    }
    // The release uses up the flag even if the popup may not be dismissed and `Close` does
    // nothing.
    if (engine::Input::WentUp(engine::Key::Escape) && std::exchange(_backPressedWhileShown, false)) {
        Close();
    }
}

void PopupWindow::Close() {
    if (_canDismiss) {
        Dismiss(false);
    }
}

void PopupWindow::DismissOnMainThread() {
    // The queued call holds a weak pointer to a cell that the popup owns. If the popup is
    // destroyed before the call runs, the lock fails and nothing happens.
    Ovix::Core::MainQueueDispatcher::Dispatch([self = std::weak_ptr(_self)] {
        if (const auto popup = self.lock()) {
            (*popup)->Dismiss(false);
        }
    });
}

}  // namespace quorrel::Menu
