// Kills, headshots and respawns.

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/match/arena_player.h"
#include "game/pvp/match/driver/game_server_readers.h"
#include "game/pvp/match/hud/arena_in_game_ui_container.h"
#include "game/pvp/match/level/arena_ingame_controller.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/pvp/match/messengers/arena_character_messenger.h"
#include "game/pvp/match/player/arena_character_shooter.h"
#include "game/pvp/match/spawn/arena_spawn_manager.h"
#include "game/pvp/match/spawn/multiplayer_spawn.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/pvp/meta/multiplayer_player_data.h"
#include "game/services/analytics/pvp_events.h"
#include "game/services/time/app_date_time.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"
#include "game/store/packs/store_item_pack_data.h"

namespace quorrel {

namespace {

constexpr float KillerLookHeight = 1.5f;  // metres above the killer's feet
// Compared on each axis separately, not with the length of the whole offset.
constexpr float SpawnTolerance = 0.01f;   // metres

std::string Text(const engine::Vector3& position) {
    return fmt::format("({}, {}, {})", position.x, position.y, position.z);
}

// The message goes in as an argument and not as the format string, so braces in a player's display
// name are not read as placeholders.
void Log(const std::string& message) {
    engine::Log::Info("[ArenaLevelController]{}", message);
}

}  // namespace

// Frees the victim's spawn point, books the kill, stages the death on screen if the victim is the
// local player, and finally asks for a respawn. The false in SendRespawn marks a respawn that was
// not bought; OnRespawnBought sends true.
void ArenaLevelController::OnArenaPlayerKilled(IArenaPlayer& killed, IArenaPlayer* shooter, bool headShot,
                                               bool isLocal) {
    _spawnManager->UnregisterUsedPoint(killed.PublicId());
    OnArenaPlayerKill(shooter, killed, headShot);
    if (isLocal) {
        ShowLocalDeath(shooter);
        Player::CameraMovement& camera = *Player()->CameraMovement();
        camera.ResetAim();
        // The panel comes once the camera has turned to the killer. A kill that a server replays may name no
        // shooter: then there is nobody to turn to, and the panel comes at once.
        if (shooter != nullptr) {
            camera.LookTo(&shooter->SceneObject(), engine::Axis::Up * KillerLookHeight,
                          [self = engine::Ref<ArenaLevelController>(this)] {
                              // The camera may finish its turn after this controller has gone, so
                              // the callback holds a reference that it tests before use.
                              if (self) {
                                  self->ShowDeadPanel();
                              }
                          });
        } else {
            ShowDeadPanel();
        }
    }
    Log("Sending Respawn for player " + killed.DisplayName());
    killed.SendRespawn(false);
}

void ArenaLevelController::OnHeadshot(IArenaPlayer& shooter) {
    OnArenaPlayerHeadshot(shooter);
}

// Guards the unshifted use of a server's index with at(), which throws when out of range. With 3
// spots, 0 to 2 pass, while -1 and 3 are logged and refused.
bool ArenaLevelController::HasSpot(int index, const IArenaPlayer& participant) const {
    if (index >= 0 && index < static_cast<int>(_spawnManager->OrderedSpots().size())) {
        return true;
    }
    engine::Log::Error("[ArenaLevelController]There is no spawn spot {} for {}", index, participant.DisplayName());
    return false;
}

// Schedules the respawn of a dead participant. `date` is the server's moment for it in Unix
// milliseconds. Nothing happens for a participant who is alive, so the death has to be applied
// before this call.
void ArenaLevelController::RespawnCharacter(IArenaPlayer& participant, const engine::Vector3& position, int index,
                                            double date, bool isLocal) {
    // A spot the level does not have, as a game server may name, would end the game at the respawn.
    if (!participant.HealthCharacter().IsDead() || !HasSpot(index, participant)) {
        return;
    }
    if (isLocal) {
        // Kept for OnRespawnBought, which is told amounts and no spot.
        _localPlayerRespawnIndex = index;
        OfferRebuy();
    }
    const double delay = static_cast<double>(_respawnDelaySeconds) * 1000;
    double wait = date - VantorUtils::ToUnix(Ovix::AppDateTime::UtcNow());
    // A wait outside the range from 0 to the full delay is replaced by the full delay, which
    // covers a late message or a device clock that is off. With a delay of 5 s, a date 3000 ms
    // ahead waits 3000 ms, while one 200 ms past or 9000 ms ahead waits 5000 ms. Written as !(wait
    // > 0), the test also catches NaN.
    if (!(wait > 0) || wait > delay) {
        wait = delay;
    }
    Log(fmt::format("Respawn called for player ({0}): {1}", wait, participant.DisplayName()));
    // One routine per player: a repeated message must not start a second wait beside the first.
    if (_respawnRoutines.contains(participant.PublicId())) {
        return;
    }
    _respawnRoutines[participant.PublicId()] =
        Start(WaitForRespawn(&participant, position, index, isLocal, wait / 1000));
}

// The position is taken by value because a coroutine outlives the call that started it, and a
// reference could dangle after the first suspension. The participant comes as a pointer and has to
// live until the wait ends.
engine::Routine ArenaLevelController::WaitForRespawn(IArenaPlayer* participant, engine::Vector3 position, int index,
                                                     bool isLocal, double seconds) {
    if (isLocal) {
        StartRespawnCountdown(static_cast<float>(seconds));
    }
    co_await engine::RealSeconds(static_cast<float>(seconds));
    PerformRespawnCharacter(*participant, position, index, isLocal, false);
}

// The common end of a respawn that was waited for and one that was bought. Whichever comes second
// finds the player alive and returns at once, so a player is not spawned twice for one death.
void ArenaLevelController::PerformRespawnCharacter(IArenaPlayer& participant, const engine::Vector3& position,
                                                   int index, bool isLocal, bool bought) {
    if (!participant.HealthCharacter().IsDead()) {
        return;
    }
    SpawnCharacterAtPosition(participant, position, index, isLocal);
    participant.Reset();
    if (isLocal) {
        Player()->CameraMovement()->ResetLookTo();
        Analytics::PvpAnalytics::ArenaOnPlayerRespawn(bought);
    }
    ShowRespawn(isLocal);
    const auto pending = _respawnRoutines.find(participant.PublicId());
    if (pending != _respawnRoutines.end()) {
        // The handle is copied out since erasing destroys the map's entry. A bought respawn
        // cancels the wait here; after a full wait, the handle belongs to the very routine that is
        // running this call, which is why Stop comes last.
        const engine::RoutineHandle handle = pending->second;
        _respawnRoutines.erase(pending);
        handle.Stop();
    }
}

void ArenaLevelController::SpawnCharacterAtPosition(IArenaPlayer& participant, const engine::Vector3& position,
                                                    int index, bool isLocal) {
    const engine::Vector3 local = _spawnManager->OrderedSpots().at(index)->Owner().Position();
    // The server's position serves as a check and no more: a mismatch is logged, and the player is
    // still placed by index at the level's own spot. An offset of 0.009 on all three axes passes,
    // 0.02 on a single axis is reported.
    const engine::Vector3 difference = glm::abs(local - position);
    if (difference.x >= SpawnTolerance || difference.y >= SpawnTolerance || difference.z >= SpawnTolerance) {
        engine::Log::Error(
            "Critial Error: Inconsistency between server and local spawn points will cause big gameplay issues! "
            "Index: {0}, Server: {1}, Local: {2}",
            index, Text(position), Text(local));
    }
    _spawnManager->SpawnPlayerAtSpawnPoint(participant, ArenaPlayersArray(), index, isLocal);
}

// Ends the local player's wait early after a purchase. It relies on the index stored by
// RespawnCharacter, so without a pending respawn there is no spot to use and the purchase is
// refunded.
void ArenaLevelController::OnRespawnBought(int oldAmount, int newAmount) {
    if (_localPlayer == nullptr || !IsRespawnPending(_localPlayer->PublicId())) {
        engine::Log::Error(
            "Player shouldn't be able to by respawn before first respawn message has been sent from server");
        // Nothing is bought from nothing: the price goes back to the player.
        if (_respawnPack && newAmount > oldAmount) {
            if (const std::optional<int> price = _respawnPack->HardCurrencyCost()) {
                // The refund covers the amount gained: going from 2 to 3 at a price of 10 gives
                // back 10. A pack without a hard currency price gives back nothing.
                App::User()->SetHardCurrency(App::User()->HardCurrency() + *price * (newAmount - oldAmount));
            }
        }
        return;
    }
    // Taken from the level's own spot, so the comparison in SpawnCharacterAtPosition finds no
    // difference.
    const engine::Vector3 position = _spawnManager->OrderedSpots().at(_localPlayerRespawnIndex)->Owner().Position();
    PerformRespawnCharacter(*_localPlayer, position, _localPlayerRespawnIndex, true, true);
    _localPlayer->SendRespawn(true);
}

// Brings the participants in line with the server's snapshot after a lost connection: deaths and
// positions first, then scores, and the ranking once all scores are in.
void ArenaLevelController::ResyncPlayers(const std::vector<Game::Multiplayer::CharacterServerStatus>& statuses) {
    bool moved = false;
    for (const Game::Multiplayer::CharacterServerStatus& status : statuses) {
        IArenaPlayer* participant = GetArenaPlayer(status.PublicId);
        if (participant == nullptr) {
            engine::Log::Warning("[ArenaLevelController]A resync of {}, who is no participant", status.PublicId);
            continue;
        }
        const bool isLocal = status.PublicId == _localPublicId;
        // A participant whose respawn is already pending is left to that routine, and a bad index
        // skips the placement. Scores and the messenger are still updated in both cases.
        if (!IsRespawnPending(status.PublicId) && HasSpot(status.SpawnIndex, *participant)) {
            if (status.ShouldBeRespawning) {
                // Killed while the connection was down: the death is shown, then the server's respawn awaited.
                IHealthCharacter& health = participant->HealthCharacter();
                if (!health.IsDead()) {
                    // One point above the maximum is more than any health left: 101 damage for a
                    // maximum of 100. The death must be in place before RespawnCharacter, which
                    // ignores the living.
                    health.TakeDamage(health.MaxHealth() + 1, true,
                                      status.ScoreInfo ? status.ScoreInfo->LastKiller() : nullptr);
                }
                RespawnCharacter(*participant, status.SpawnPosition, status.SpawnIndex,
                                 static_cast<double>(status.SpawnDate), isLocal);
            } else {
                // The old index and rotation are read before the spawn, which may overwrite both.
                // Restoring the rotation keeps a living player from being turned by the resync.
                const int before = participant->SpawnIndex();
                const engine::Quaternion rotation = participant->SceneObject().Rotation();
                SpawnCharacterAtPosition(*participant, status.SpawnPosition, status.SpawnIndex, isLocal);
                participant->SceneObject().SetRotation(rotation);
                moved = moved || before != status.SpawnIndex;
            }
        }
        if (status.ScoreInfo) {
            participant->ScoreInfo().Update(*status.ScoreInfo);
        }
        if (ArenaCharacterMessenger* messenger = participant->Messenger()) {
            messenger->OnResyncMsgReceived(status);
        }
    }
    if (moved && _inGameUI) {
        _inGameUI->ShowDisconnectedIndicator();
    }
    UpdatePlayersByScore();
    if (_inGameUI) {
        _inGameUI->HideDisconnectedIndicator();
    }
}

void ArenaLevelController::OnLocalPlayerReconnected() {
    if (const engine::Ref<ArenaCharacterShooter> player = ArenaPlayer()) {
        player->SendReconnected();
    }
}

// Sorts a copy, so the participants' own order is left alone. The sort is stable and descending:
// scores of 5, 7 and 5 for A, B and C give B, A, C, with tied players in their participant order.
void ArenaLevelController::UpdatePlayersByScore() {
    std::vector<IArenaPlayer*> order = ArenaPlayersArray();
    std::ranges::stable_sort(order, std::greater{},
                             [](IArenaPlayer* participant) { return participant->ScoreInfo().Score(); });
    _ingameController->SetPlayersByScore(std::move(order));
}

}  // namespace quorrel
