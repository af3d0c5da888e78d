#pragma once

#include "engine/base/date_time.h"
#include "engine/scene/component.h"

namespace widgets {
class Button;
class Label;
}  // namespace widgets

namespace quorrel {

/// The tournament's pin on the campaign map: it shows while the tournament can, counts down the week, or the first
/// week's start or the cooldown at a week's start, during which it cannot be pressed, and is locked while the clock
/// is not trusted. A press opens the screen "Tournament" of the menus.
class TournamentMapPin : public engine::Component {
public:
    static void Describe(engine::Type<TournamentMapPin>& type);

    bool CanShow() const;
    void UpdatePinState();

private:
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;
    void UpdateTimer();

    engine::Ref<widgets::Label> _labelTimeLeft;
    engine::Ref<engine::SceneObject> _lockMask;
    engine::Ref<widgets::Button> _pinButton;
    std::string _tournamentWilLBeginIn = "TournamentWillStartTimeKey";
    engine::DateTime _firstTournamentDate;
    bool isPinEnabled = false;
};

}  // namespace quorrel
