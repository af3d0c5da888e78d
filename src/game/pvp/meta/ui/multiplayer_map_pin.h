#pragma once

#include "engine/scene/component.h"
#include "widgets/localization.h"

namespace widgets {
class Button;
class Label;
}  // namespace widgets

namespace quorrel::Game::Multiplayer {
class MultiplayerManager;
}

namespace quorrel {

/// The arena's pin on the campaign map, which opens the arena screen. It shows only where the edition has the arena;
/// while the weekly event is in its first minutes it counts down to the start, and without a trusted clock it is
/// locked.
class MultiplayerMapPin : public engine::Component {
public:
    static void Describe(engine::Type<MultiplayerMapPin>& type);

    static constexpr float RefreshSeconds = 0.333f;

    static bool CanShow();
    void UpdatePinState();
    void UpdateTimeLeft();
    void ShowTimeBeforeStart(engine::TimeSpan timeleft);
    void OnClickPvpPin();

private:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTimeValidationChanged(bool validated);
    engine::Routine RefreshTimeLeft();

    engine::Ref<widgets::Label> _labelTimeLeft;
    engine::Ref<engine::SceneObject> _lockMask;
    engine::Ref<widgets::Button> _pinButton;
    widgets::TextKey _willStartInKey;
    bool _isPinEnabled = false;
    engine::Ref<quorrel::Game::Multiplayer::MultiplayerManager> _manager;
};

}  // namespace quorrel
