#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/pools/scene_object_pool.h"

namespace widgets {
class Widget;
class ProgressBar;
}  // namespace widgets

namespace quorrel {
class ArenaCharacterInfoLabel;
class ArenaCharacterLifebar;
class ArenaCharacterShooter;
class ArenaDeadUI;
class ArenaKillFeed;
class IArenaPlayer;
class ArenaKillFeedbackIcon;
class ArenaScoreExplainer;
class DamageIndicator;
class DistanceRadarIndicator;
class LevelController;
namespace Player {
class CameraMovement;
}
}  // namespace quorrel

namespace quorrel::Game::Multiplayer {

/// The root of the arena's interface layer, over the level's own: the local player's health, the death screen, the
/// kill feed, the score messages, the hit and kill icons, the connection indicator,
/// the leaderboard, held open by its button or shown while the player waits to come back,
/// and a life bar and a name tag over every participant, from pools kept for the whole match. The arena's
/// level controller clones it from its template at the start of play and calls it; references the template leaves
/// unassigned among the indicators are skipped.
class ArenaInGameUIContainer : public engine::Component {
public:
    static void Describe(engine::Type<ArenaInGameUIContainer>& type);

    const engine::Ref<ArenaKillFeed>& KillFeed() const { return _killFeed; }
    const engine::Ref<ArenaScoreExplainer>& ScoreExplainer() const { return _scoreExplainer; }
    const engine::Ref<ArenaDeadUI>& DeadUI() const { return _deadUI; }
    const engine::Ref<engine::SceneObject>& LeaderboardButton() const { return _leaderboardButton; }
    const engine::Ref<widgets::ProgressBar>& HealthBar() const { return _healthBar; }
    const engine::Ref<widgets::Widget>& DamageFade() const { return _damageFade; }
    const engine::Ref<engine::SceneObject>& DeathScreen() const { return _deathScreen; }
    /// The arrow towards whoever hit the player, none when the template has none.
    const engine::Ref<engine::SceneObject>& ShootingIndicator() const { return _shootingIndicator; }
    const engine::Ref<DistanceRadarIndicator>& DistanceIndicator() const { return _distanceIndicator; }
    /// The sonar's proximity bars, none when the template has none.
    engine::Ref<engine::SceneObject> DistanceTracker() const;

    /// A life bar and a name tag for the participant, both hidden. Once a participant, the local player included, as
    /// play starts.
    void BuildCharacterUIElements(IArenaPlayer& participant, Player::CameraMovement& cameraMovement);
    /// The bars keep what they show while the local player is dead, and the killer's tag shows.
    void OnLocalPlayerDeath(const IArenaPlayer* killer);
    void OnLocalPlayerRespawn();
    /// Tags only over those the local player can see from its spot.
    void UpdateInfoLabels(const IArenaPlayer& localPlayer);
    const std::vector<engine::Ref<ArenaCharacterLifebar>>& LifeBars() const { return _lifeBars; }
    const std::vector<engine::Ref<ArenaCharacterInfoLabel>>& InfoLabels() const { return _infoLabels; }

    /// Plays the icon of a shot of the local player's that landed.
    void PlayFeedback(bool headShot, bool kill) const;
    /// Ends the layer's play: only the panels of the end stay, and the level takes no more input.
    void SetGameOver(const LevelController& level) const;
    void ShowDisconnectedIndicator();
    /// One second later, when shown.
    void HideDisconnectedIndicator();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    engine::Routine HideIndicatorLater();

    engine::Ref<engine::SceneObject> _shootingIndicator;
    engine::Ref<DistanceRadarIndicator> _distanceIndicator;
    engine::Ref<widgets::Widget> _connectionIndicator;
    engine::Ref<DamageIndicator> _damageIndicator;
    engine::Ref<widgets::ProgressBar> _healthBar;
    engine::Ref<widgets::Widget> _damageFade;
    engine::Ref<engine::SceneObject> _deathScreen;
    engine::Ref<ArenaKillFeed> _killFeed;
    engine::Ref<ArenaDeadUI> _deadUI;
    engine::Ref<engine::SceneObject> _leaderboardButton;
    engine::Ref<ArenaKillFeedbackIcon> _killFeedbackIcon;
    engine::Ref<ArenaKillFeedbackIcon> _headshotFeedbackIcon;
    engine::Ref<ArenaKillFeedbackIcon> _hitFeedbackIcon;
    engine::Ref<ArenaKillFeedbackIcon> _headshotHitFeedbackIcon;
    engine::Ref<ArenaScoreExplainer> _scoreExplainer;

    engine::Ref<engine::SceneObject> _lifebarPoolParent;
    engine::Ref<engine::SceneObject> _infoLabelPoolParent;
    engine::Ref<ArenaCharacterLifebar> _lifebarTemplate;
    engine::Ref<ArenaCharacterInfoLabel> _infoLabelTemplate;

    std::unique_ptr<Framework::SceneObjectPool> _lifebarPool;
    std::unique_ptr<Framework::SceneObjectPool> _infoLabelPool;
    std::vector<engine::Ref<ArenaCharacterLifebar>> _lifeBars;
    std::vector<engine::Ref<ArenaCharacterInfoLabel>> _infoLabels;
    engine::RoutineHandle _hideIndicator;
};

}  // namespace quorrel::Game::Multiplayer
