#pragma once

#include <string>

#include "game/mission/screens/briefing.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Button;
class Label;
class Picture;
}  // namespace widgets

namespace quorrel {
class DamageIndicator;
class DistanceRadarIndicator;
}  // namespace quorrel

// The screens of the one-opponent matches that came before the arena. The arena pauses through its own question and
// briefs with `ArenaBriefing`, so nothing shows these; they stay for the levels that may still name them.

namespace quorrel::GameScreen {

/// The pause of a one-opponent match: give up, or go on.
class MultiplayerPauseScreen : public Menu::Window {
public:
    static void Describe(engine::Type<MultiplayerPauseScreen>& type);

    engine::Event<> OnQuit;
    engine::Event<> OnResume;

    void OnGiveUp();
    void Close();

protected:
    void OnWillDismiss() override;

private:
    engine::Ref<widgets::Button> _buttonGiveUp;
};

}  // namespace quorrel::GameScreen

namespace quorrel::Game::Multiplayer {

class GearHitIndicator;

/// The briefing of a one-opponent match: a wait, then the opponent and the countdown.
class MultiplayerBriefing : public GameScreen::Briefing {
public:
    static void Describe(engine::Type<MultiplayerBriefing>& type);

    void SetOpponentName(const std::string& name);
    /// "-" below 1, else with thousands grouped.
    void SetOpponentRanking(int ranking);
    /// Below 1 shows "0".
    void SetCountdown(int seconds);
    void StartCountdown(const std::string& name, int ranking);

private:
    void OnCreate() override;

    engine::Ref<widgets::Label> _labelOpponentName;
    engine::Ref<widgets::Label> _labelOpponentRanking;
    engine::Ref<widgets::Label> _labelCountdownValue;
    engine::Ref<engine::SceneObject> _opponentInfoParent;
    engine::Ref<engine::SceneObject> _waitingInfoParent;
};

/// The interface layer of a one-opponent match: its indicators start hidden.
class MpInGameUIContainer : public engine::Component {
public:
    static void Describe(engine::Type<MpInGameUIContainer>& type);

private:
    void OnCreate() override;

    engine::Ref<engine::SceneObject> _shootingIndicator;
    engine::Ref<DistanceRadarIndicator> _distanceIndicator;
    engine::Ref<widgets::Picture> _connectionIndicator;
    engine::Ref<GearHitIndicator> _gearHitIndicator;
    engine::Ref<DamageIndicator> _damageIndicator;
};

}  // namespace quorrel::Game::Multiplayer
