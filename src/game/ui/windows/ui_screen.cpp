/*
 * Shows and hides a panel by switching its object on and off, with its tweeners played when it is
 * set to animate. Each run counts the tweeners it starts and each finish takes one off. At zero
 * the event goes out and, after a hide, the object is switched off.
 */
#include "game/ui/windows/ui_screen.h"

#include "engine/scene/type.h"
#include "game/ui/windows/window.h"
#include "widgets/tween/tweener.h"

namespace quorrel {

const engine::Registered<UIScreen> registered;

void UIScreen::Describe(engine::Type<UIScreen>& type) {
    type.Field("animate", &UIScreen::_animate);
    type.Method("Show", &UIScreen::Show);
    type.Method("Hide", &UIScreen::Hide);
}

void UIScreen::Show() {
    Owner().SetActive(true);
    if (_animate) {
        _dismissing = false;
        PlayTweeners(true);
    }
}

void UIScreen::Hide() {
    _activeTweeners = 0;
    if (_animate && Owner().IsActive()) {
        PlayTweeners(false);
    }
    // With three tweeners the object stays active until the third finishes; with none it is
    // switched off at once.
    _dismissing = _activeTweeners > 0;
    if (!_dismissing) {
        Owner().SetActive(false);
        EventAllAnimationsFinished(*this);
    }
}

void UIScreen::PlayTweeners(bool forward) {
    _activeTweeners = 0;
    for (widgets::Tweener* tweener : Menu::TransitionTweeners(Owner())) {
        tweener->Play(forward);
        tweener->ResetToBeginning();
        // Removed first, or a second run would hook the handler twice and count one finish as two.
        tweener->Finished.RemoveAll(this);
        tweener->Finished.Add(this, &UIScreen::OnTweenFinished);
        ++_activeTweeners;
    }
}

void UIScreen::OnTweenFinished() {
    if (--_activeTweeners != 0) {
        return;
    }
    EventAllAnimationsFinished(*this);
    if (std::exchange(_dismissing, false)) {
        Owner().SetActive(false);
    }
}

}  // namespace quorrel
