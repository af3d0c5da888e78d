/*
 * Carries one participant's heading, shots and respawn requests out, and raises events when
 * results come in. The base class packs each request as JSON for the game socket, and received
 * data enters through OnStatusReceived, OnShotMsgValidated and OnResyncMsgReceived. The derived
 * class calls the first two itself, inside the send, so listeners hear the same events in both
 * kinds of match. Neither class changes health: a validated shot updates the score records, and
 * dealing the damage is left to the event's listeners.
 */
#include "game/pvp/match/messengers/arena_character_messenger.h"

#include "engine/base/encoding.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/core/utils/dates.h"
#include "game/pvp/match/arena_player.h"
#include "game/pvp/match/driver/game_server_readers.h"
#include "game/pvp/match/game/in_game_socket_handler.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/pvp/match/score/arena_score.h"
#include "game/pvp/match/spawn/arena_spawn_manager.h"
#include "game/pvp/match/spawn/multiplayer_spawn.h"
#include "game/services/time/app_date_time.h"

namespace quorrel {

namespace {

constexpr double MillisecondsPerSecond = 1000;

}  // namespace

void ArenaCharacterMessenger::Init(Game::Multiplayer::InGameSocketHandler* inGameSocket) {
    _inGameSocket = inGameSocket;
}

void ArenaCharacterMessenger::SendCharacterUpdate(const engine::Quaternion& rotation, float aim) {
    // A heading is dropped when the socket is not alive, unlike a shot, which is handed to the
    // socket in any state.
    if (!_inGameSocket || !_inGameSocket->IsAlive()) {
        return;
    }
    // The rotation about the y axis is the one angle that goes out; the other two are not sent.
    const double yaw = engine::ToEuler(rotation).y;
    _inGameSocket->SendGameMessage(
        Game::Multiplayer::InGameSocketHandler::GameMessages::CHARACTER_UPDATE,
        engine::Json::Object{{"status", engine::Json::Object{{"ry", yaw}, {"aim", static_cast<double>(aim)}}}});
}

std::string ArenaCharacterMessenger::SendShot(IArenaPlayer&, IArenaPlayer* target, bool headShot, bool hasHit,
                                              double layerDamage) {
    if (!_inGameSocket) {
        return {};
    }
    LogShot("Sending shot msg", target, layerDamage);
    // Made here and sent along, so that a validation carrying the same id can be matched to this
    // shot.
    std::string shotId = engine::NewGuid();
    // Queued even while the connection is down: a shot is not to be lost to a reconnection.
    _inGameSocket->SendGameMessage(Game::Multiplayer::InGameSocketHandler::GameMessages::SHOT_MSG,
                                   engine::Json::Object{{"shot_id", shotId},
                                                        {"target_public_id", target ? target->PublicId() : ""},
                                                        {"target_spawn_index", target ? target->SpawnIndex() : -1},
                                                        {"h", hasHit ? 1 : 0},
                                                        {"hs", headShot ? 1 : 0},
                                                        {"ld", layerDamage}});
    return shotId;
}

void ArenaCharacterMessenger::SendRespawn(bool boughtRespawn, const std::string&) {
    if (!_inGameSocket) {
        return;
    }
    _inGameSocket->SendGameMessage(Game::Multiplayer::InGameSocketHandler::GameMessages::RESPAWN_MSG,
                                   engine::Json::Object{{"respawnBought", boughtRespawn ? 1 : 0}});
}

void ArenaCharacterMessenger::SendReconnected() {
    if (_inGameSocket) {
        _inGameSocket->SendGameMessage(Game::Multiplayer::InGameSocketHandler::GameMessages::RECONNECTED,
                                       engine::Json::Object{});
    }
}

void ArenaCharacterMessenger::OnResyncMsgReceived(const Game::Multiplayer::CharacterServerStatus& status) {
    Log("Resync message received");
    OnResyncReceived(status);
}

void ArenaCharacterMessenger::OnStatusReceived(const engine::Quaternion& rotation, float aim) {
    OnCharacterStatusReceived(rotation, aim);
}

void ArenaCharacterMessenger::OnShotMsgValidated(const std::string& shotId, IArenaPlayer& shooter,
                                                 const PlayerScoreInfo* shooterScore, IArenaPlayer* target,
                                                 const PlayerScoreInfo* targetScore, bool headShot, bool hit,
                                                 double damage) {
    LogShot("On shot validated", target, damage);
    // A simulated match passes the shooter's own live record, as PredictScores returns it, and
    // that must not be updated from itself. The target's record gets the same check below.
    if (shooterScore != nullptr && shooterScore != &shooter.ScoreInfo()) {
        shooter.ScoreInfo().Update(*shooterScore);
    }
    if (target != nullptr && targetScore != nullptr && targetScore != &target->ScoreInfo()) {
        target->ScoreInfo().Update(*targetScore);
    }
    // Raised after both records are updated, so listeners read the new scores. The target's health
    // is still the old one here, because a listener applies the damage.
    OnShotValidated(shotId, target, headShot, hit, damage);
}

void ArenaCharacterMessenger::Log(const std::string& message) {
    engine::Log::Info("[ArenaCharacterMessenger] {}", message);
}

void ArenaCharacterMessenger::LogShot(const std::string& label, const IArenaPlayer* target, double damage) {
    Log(fmt::format("{0}: Target {1}, damage: {2}", label, target != nullptr ? target->DisplayName() : "", damage));
}

// The heading comes back within this call, so the listeners have run by the time it returns.
void ArenaCharacterMessengerAnalyzed::SendCharacterUpdate(const engine::Quaternion& rotation, float aim) {
    OnStatusReceived(rotation, aim);
}

// Starts from the shooter's live record and no target record, and asks the score calculator only
// when the shot scores. A hit that neither kills nor strikes the head leaves the prediction as it
// started. Must run before the damage is dealt, since it works from the target's present health.
ArenaCharacterMessengerAnalyzed::Prediction ArenaCharacterMessengerAnalyzed::PredictScores(IArenaPlayer& shooter,
                                                                                           IArenaPlayer* target,
                                                                                           bool headShot, bool hasHit,
                                                                                           double damage) {
    Prediction prediction{.shooter = &shooter.ScoreInfo()};
    // A corpse scores nothing: it would otherwise count another kill and death before its respawn.
    if (target == nullptr || !hasHit || target->HealthCharacter().IsDead()) {
        return prediction;
    }
    // The damage kills at 0, so the kill is predicted at 0 too.
    if (target->HealthCharacter().CurrentHealth() - damage <= 0) {
        ArenaScoreCalculator::OnArenaPlayerKilled(shooter, *target, headShot, prediction.shooter, prediction.target);
    } else if (headShot) {
        ArenaScoreCalculator::OnArenaPlayerHeadshot(shooter, prediction.shooter);
    }
    return prediction;
}

std::string ArenaCharacterMessengerAnalyzed::SendShot(IArenaPlayer& shooter, IArenaPlayer* target, bool headShot,
                                                      bool hasHit, double damage) {
    std::string shotId = engine::NewGuid();
    // A shot at the dead is no hit either: nothing of it may reach the corpse.
    const bool hits = hasHit && target != nullptr && !target->HealthCharacter().IsDead();
    // Predicted before the validation below, whose event makes the shooter deal the damage. In the
    // other order a killing shot would find its target already dead and score nothing.
    const Prediction prediction = PredictScores(shooter, target, headShot, hits, damage);
    // For a shot that does not count, the target goes out as none and the damage as 0, so a
    // listener that deals damage to the target has nobody to deal it to.
    OnShotMsgValidated(shotId, shooter, prediction.shooter, hits ? target : nullptr, prediction.target, headShot, hits,
                       hits ? damage : 0);
    // Comes after the validation, so that the players are ordered by scores that already include
    // this shot.
    if (const engine::Ref<ArenaLevelController> level = ArenaLevelController::Current()) {
        level->UpdatePlayersByScore();
    }
    return shotId;
}

void ArenaCharacterMessengerAnalyzed::SendRespawn(bool hasBought, const std::string& publicId) {
    const engine::Ref<ArenaLevelController> level = ArenaLevelController::Current();
    if (hasBought || !level) {
        return;
    }
    IArenaPlayer* participant = level->GetArenaPlayer(publicId);
    ArenaSpawnManager& spawns = *level->SpawnManager();
    if (participant == nullptr) {
        return;
    }
    // The index counts within OrderedSpots, and the position is read from that same entry, so the
    // two values passed to the level name one spot. It is asked for after the participant check,
    // so an unknown id never requests a spot.
    const int index = spawns.GetNewSpawnPosition(publicId);
    const engine::Vector3 position = spawns.OrderedSpots()[index]->Owner().Position();
    // The moment of the respawn, in milliseconds of Unix time: a delay of 5 s adds 5 * 1000 = 5000
    // to the present time.
    const double date = VantorUtils::ToUnix(Ovix::AppDateTime::UtcNow()) +
                        static_cast<double>(level->RespawnDelaySeconds()) * MillisecondsPerSecond;
    level->RespawnCharacter(*participant, position, index, date, publicId == level->LocalPublicId());
}

}  // namespace quorrel
