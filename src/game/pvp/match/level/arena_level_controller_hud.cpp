// The arena's interface layer over the level's own.

#include "engine/scene/type.h"
#include "game/pvp/match/arena_player.h"
#include "game/pvp/match/hud/arena_dead_ui.h"
#include "game/pvp/match/hud/arena_in_game_ui_container.h"
#include "game/pvp/match/hud/arena_kill_feed.h"
#include "game/pvp/match/hud/arena_player_ui_manager.h"
#include "game/pvp/match/level/arena_ingame_controller.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/pvp/match/player/arena_character_shooter.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/hud/enemy_indicator.h"
#include "game/shooter/hud/hud.h"
#include "widgets/controls/progress_bar.h"

namespace quorrel {

// Builds the layer at most once, from OnStartMission. Without a template or a HUD _inGameUI stays
// none, which is why the other methods here check it before use.
void ArenaLevelController::BuildInGameUI() {
    if (_inGameUI || !_inGameUITemplate || !HUD()) {
        return;
    }
    _inGameUI = engine::Instantiate(_inGameUITemplate, {.parent = &HUD()->Owner()});
    // The level's arrow and radar become the layer's; one the layer lacks stays the level's own.
    if (const engine::Ref<EnemyIndicator> indicator = HUD()->Get<EnemyIndicator>()) {
        // Both indicators are passed in one call, so a missing one is filled with the indicator
        // already in use.
        indicator->SetIndicators(
            _inGameUI->ShootingIndicator() ? _inGameUI->ShootingIndicator() : indicator->ShootingIndicator(),
            _inGameUI->DistanceIndicator() ? _inGameUI->DistanceIndicator() : indicator->DistanceIndicator());
    }
    // Only participants registered by now get their elements here, and Player() must already
    // exist, as its camera movement is passed along.
    for (IArenaPlayer* participant : ArenaPlayersArray()) {
        _inGameUI->BuildCharacterUIElements(*participant, *Player()->CameraMovement());
    }
    if (_localPlayer != nullptr) {
        _inGameUI->UpdateInfoLabels(*_localPlayer);
    }
    // The opponents plus the local player: five infos make six. The count comes from the infos and
    // not from the registered participants, so it is 1 when no opponents were set.
    _inGameUI->DeadUI()->SetActivePlayersCount(static_cast<int>(_opponentsInfos.size()) + 1);
    _inGameUI->DeadUI()->UpdateGrid(_ingameController->GetPlayersByScore());
    _inGameUI->LeaderboardButton()->SetActive(true);
    if (const engine::Ref<ArenaCharacterShooter> player = ArenaPlayer()) {
        if (const engine::Ref<ArenaPlayerUIManager> health = player->Get<ArenaPlayerUIManager>()) {
            // The bar is switched on only if the player carries the component that drives it. Init
            // hands that component its widgets before SetInfo is called.
            _inGameUI->HealthBar()->Owner().SetActive(true);
            health->Init(_inGameUI->HealthBar(), _inGameUI->DeathScreen(), _inGameUI->DamageFade(),
                         _inGameUI->DistanceTracker());
            health->SetInfo();
        }
    }
}

// Prepares the panel without showing it, which is left to ShowDeadPanel. The buy offer stays
// disabled until OfferRebuy enables it.
void ArenaLevelController::ShowLocalDeath(IArenaPlayer* killer) {
    if (_inGameUI) {
        _inGameUI->OnLocalPlayerDeath(killer);
        _inGameUI->LeaderboardButton()->SetActive(false);
        ArenaDeadUI& panel = *_inGameUI->DeadUI();
        panel.UpdateGrid(_ingameController->GetPlayersByScore());
        panel.DisableRebuy();
    }
}

void ArenaLevelController::ShowDeadPanel() {
    if (_inGameUI) {
        _inGameUI->DeadUI()->Show();
    }
}

void ArenaLevelController::OfferRebuy() {
    if (_inGameUI) {
        _inGameUI->DeadUI()->EnableRebuy();
    }
}

void ArenaLevelController::StartRespawnCountdown(float seconds) {
    if (_inGameUI) {
        _inGameUI->DeadUI()->StartRespawnCountdown(seconds);
    }
}

// Runs for the respawn of others too: the info labels are refreshed whoever came back, while the
// death panel, the leaderboard button and the health display change only for the local player.
void ArenaLevelController::ShowRespawn(bool isLocal) {
    if (_inGameUI && _localPlayer != nullptr) {
        if (isLocal) {
            _inGameUI->OnLocalPlayerRespawn();
            _inGameUI->DeadUI()->Hide();
            // The button returns only while the level is in play, so a respawn that lands in
            // another state leaves it hidden.
            _inGameUI->LeaderboardButton()->SetActive(State() == LevelState::Sniping);
        }
        _inGameUI->UpdateInfoLabels(*_localPlayer);
    }
    if (!isLocal) {
        return;
    }
    // Stands outside the layer check above, so the player's health display is reset even when no
    // layer was built.
    if (const engine::Ref<ArenaCharacterShooter> player = ArenaPlayer()) {
        if (const engine::Ref<ArenaPlayerUIManager> health = player->Get<ArenaPlayerUIManager>()) {
            health->Reset();
        }
    }
}

// Called by Fail after the leave question is dismissed and before OnFail, so the layer learns of
// the end before the pay is worked out.
void ArenaLevelController::ShowGameOver() {
    if (_inGameUI) {
        _inGameUI->SetGameOver(*this);
    }
}

// The feed line shows the total score and appears for kills by others as well. The breakdown of
// the points is queued only when the killer is the local player.
void ArenaLevelController::ShowKill(IArenaPlayer& killer, IArenaPlayer& killed, const ArenaScore& score,
                                    KillType type) {
    if (!_inGameUI) {
        return;
    }
    _inGameUI->KillFeed()->CreateNewFeed(killer.DisplayName(), killed.DisplayName(), score.TotalScore(),
                                         killer.FeedColor(), killed.FeedColor(), type);
    if (killer.IsLocal()) {
        _inGameUI->ScoreExplainer()->QueueMessages(score);
    }
}

// Headshots by others leave no trace here, since the explainer covers only the local player's
// points.
void ArenaLevelController::ShowHeadshot(IArenaPlayer& shooter, const ArenaScore& score) {
    if (_inGameUI && shooter.IsLocal()) {
        _inGameUI->ScoreExplainer()->QueueMessages(score);
    }
}

void ArenaLevelController::ShowScores() {
    if (_inGameUI) {
        _inGameUI->DeadUI()->UpdateGrid(_ingameController->GetPlayersByScore());
    }
}

void ArenaLevelController::DamageFeedback(bool headShot, bool kill) {
    if (_inGameUI) {
        _inGameUI->PlayFeedback(headShot, kill);
    }
}

}  // namespace quorrel
