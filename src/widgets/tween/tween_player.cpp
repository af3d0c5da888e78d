/*
 * Starts a group of tweeners together and waits for the last to end. Play subscribes FinishIfDone
 * to each tweener, and each ending then checks whether any of the group is still enabled. The
 * group is gathered anew on every call, so a change of children or group numbers counts at once.
 */
#include "widgets/tween/tween_player.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "widgets/tween/tweener.h"

namespace widgets {
namespace {

using engine::Ref;

const engine::Registered<TweenPlayer> registered;

}  // namespace

void TweenPlayer::Describe(engine::Type<TweenPlayer>& type) {
    type.Field("target", &TweenPlayer::_target);
    type.Field("group", &TweenPlayer::_group);
    type.Field("includeChildren", &TweenPlayer::_includeChildren);
    type.Field("resetOnPlay", &TweenPlayer::_resetOnPlay);
    type.Field("deactivate", &TweenPlayer::_deactivate);
    type.Field("onFinished", &TweenPlayer::Finished);
    type.Method("Play", &TweenPlayer::Play);
    type.Method("PlayForward", &TweenPlayer::PlayForward);
    type.Method("PlayReverse", &TweenPlayer::PlayReverse);
    type.Method("ResetToBeginning", &TweenPlayer::ResetToBeginning);
}

void TweenPlayer::Play(bool forward) {
    Target().SetActive(true);
    _playing = true;
    _forward = forward;
    for (const Ref<Tweener>& tweener : Tweeners()) {
        // Removing first keeps a repeated Play from subscribing twice.
        tweener->Finished.Remove(this, &TweenPlayer::FinishIfDone);
        tweener->Finished.Add(this, &TweenPlayer::FinishIfDone);
        tweener->Play(forward);
        // Comes after Play, which sets the direction that decides the start: 0 forward, 1 in
        // reverse.
        if (_resetOnPlay) {
            tweener->ResetToBeginning();
        }
    }
    // With no tweeners in the group nothing would ever call back, so this ends the play at once.
    FinishIfDone();
}

void TweenPlayer::ResetToBeginning() {
    for (const Ref<Tweener>& tweener : Tweeners()) {
        tweener->ResetToBeginning();
    }
}

std::vector<Ref<Tweener>> TweenPlayer::Tweeners() const {
    std::vector<Ref<Tweener>> tweeners =
        _includeChildren ? Target().GetAllInChildren<Tweener>() : Target().GetAll<Tweener>();
    std::erase_if(tweeners, [this](const Ref<Tweener>& tweener) { return tweener->Group() != _group; });
    return tweeners;
}

void TweenPlayer::FinishIfDone() {
    if (!_playing || std::ranges::any_of(Tweeners(), [](const Ref<Tweener>& tweener) { return tweener->Enabled(); })) {
        return;
    }
    // Cleared before the callbacks, so that one of them may call Play again and its state is kept.
    _playing = false;
    if (_deactivate == (_forward ? Deactivate::AfterForward : Deactivate::AfterReverse)) {
        Target().SetActive(false);
    }
    Finished();
}

}  // namespace widgets
