#pragma once

#include <vector>

#include "engine/scene/callbacks.h"
#include "engine/scene/component.h"

namespace widgets {

class Tweener;

/// Plays all tweeners of one `group` on a `target` object (its own by default), which it activates first, and calls
/// back when the last has ended. To play it on a click, name its `PlayForward` in the button's list.
class TweenPlayer : public engine::Component {
public:
    /// When the target is deactivated again.
    enum class Deactivate { Never, AfterForward, AfterReverse };

    static void Describe(engine::Type<TweenPlayer>& type);

    engine::Callbacks Finished;

    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// Puts the tweeners at the start of their direction.
    void ResetToBeginning();
    bool IsPlaying() const { return _playing; }

private:
    engine::SceneObject& Target() const { return _target ? *_target : Owner(); }
    std::vector<engine::Ref<Tweener>> Tweeners() const;
    void FinishIfDone();

    engine::Ref<engine::SceneObject> _target;
    int _group = 0;
    bool _includeChildren = false;
    bool _resetOnPlay = false;
    Deactivate _deactivate = Deactivate::Never;
    bool _playing = false;
    bool _forward = true;
};

}  // namespace widgets
