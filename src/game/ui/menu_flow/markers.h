#pragma once

#include "engine/scene/component.h"
#include "game/core/utils/dates.h"

namespace widgets {
class Label;
}

namespace quorrel {

/// The base of the markers that point at something. One is shown and hidden by activating its object.
class HintDisplay : public engine::Component {
public:
    virtual void DismissHint() {}
};

namespace Menu {

/// Limits something to the first while of a player's life in the game, and shows how much of that is left.
class TimeGateDisplay : public engine::Component {
public:
    static void Describe(engine::Type<TimeGateDisplay>& type);

    engine::TimeSpan TimeSpan() const { return _timeSpan; }
    /// The time played, or else the time since the profile was made.
    engine::TimeSpan PassedTime() const;
    bool IsValid() const { return PassedTime() < TimeSpan(); }

private:
    void OnUpdate() override;

    VantorUtils::TimeSpanWrapper _timeSpan;
    bool _usePlayingTime = false;
    /// Either may be none.
    engine::Ref<engine::SceneObject> _remainingTimeObject;
    engine::Ref<widgets::Label> _remainingTimeLabel;
};

}  // namespace Menu
}  // namespace quorrel
