/*
 * Builds the PvP events from what the callers pass in, adding the selected weapon, the worn gear
 * or the player's id where an event needs them. The larger events grow in steps: a base object,
 * then the level's description from AddLevelDesc, then the match's numbers, then Send. The only
 * state is the pair of message counters, which ArenaMessageSent raises and ArenaMissionFinished
 * turns into a ratio and clears. Arena and one-to-one matches share the same start and finish
 * event types and differ in their fields.
 */
#include "game/services/analytics/pvp_events.h"

#include <algorithm>

#include "engine/base/enums.h"
#include "game/core/app.h"
#include "game/gear/gear/gear_data.h"
#include "game/gear/gear/gear_manager.h"
#include "game/pvp/match/arena_player.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/level_descriptors.h"

namespace quorrel::Analytics {
namespace {

// Gives an empty id when there is no PvP manager, so a result can still be reported.
// PvpResultReported is its one user here; the other events get the id from their caller.
std::string PvpPlayerId() {
    const auto hub = App::PvpManager();
    return hub ? hub->Player().Id() : std::string();
}

/// The gear worn in each slot, by the gear's id.
Parameters PlayerGear() {
    Parameters worn;
    if (const engine::Ref<Player::Gear::GearManager> gear = App::GearManager()) {
        for (const auto& [slot, item] : gear->EquippedGear()) {
            // An empty slot adds no entry, so a slot name absent from the event means nothing was
            // worn there. Without a gear manager the whole list stays empty.
            if (item) {
                worn.emplace_back(engine::EnumName(slot), item->UniqueId());
            }
        }
    }
    return worn;
}

}  // namespace

void PvpAnalytics::PvpMapPinClicked() {
    Send(EventType::PvpMapPinClicked);
}

void PvpAnalytics::PvpStartClicked(const LevelData* pvpLevel, int playerScore, const std::string& reason) {
    engine::Json parameters = Parameters{{"PlayerScore", playerScore}};
    // The field is left out instead of being sent empty, so its mere presence marks a start that
    // was refused.
    if (!reason.empty()) {
        parameters.Set("Reason", reason);
    }
    Send(EventType::PvpStartClicked, AddLevelDesc(std::move(parameters), pvpLevel));
}

void PvpAnalytics::PvpMatchFound(const std::string& playerId, const std::string& source, bool isAnalyzed) {
    Send(EventType::PvpMatchFound, Parameters{{"PlayerId", playerId}, {"Source", source}, {"IsAnalyzed", isAnalyzed}});
}

void PvpAnalytics::PvpCancelClick(const std::string& reason) {
    Send(EventType::PvpCancelClick, Parameters{{"Reason", reason}});
}

void PvpAnalytics::PvpMatchmakingCanceled(const std::string& playerId) {
    Send(EventType::PvpMatchMakingCanceled, Parameters{{"PlayerId", playerId}});
}

void PvpAnalytics::PvpMatchMakingError(const std::string& playerId, const std::string& reason) {
    Send(EventType::PvpMatchMakingError, Parameters{{"PlayerId", playerId}, {"Reason", reason}});
}

void PvpAnalytics::ArenaMissionStarted(const LevelData* level, const std::string& arenaEventId, int playCount,
                                       int playCountTotal, int avgElo, int avgScore, const std::string& matchId,
                                       float estimatedTime, float elapsedTime, int playerRank) {
    engine::Json parameters =
        Parameters{{"Weapon", SelectedWeaponText()}, {"PlayerGear", PlayerGear()}, {"ArenaEventId", arenaEventId}};
    // The object is moved into AddLevelDesc and comes back as the result, so the assignment is
    // needed before more fields can be set on it.
    parameters = AddLevelDesc(std::move(parameters), level);
    // The temporary list lives until the loop ends and nobody else holds it, which is why its
    // values can be moved out instead of copied.
    for (auto&& [name, value] : Parameters{{"LevelOrder", playCount},
                                           {"LevelOrderTotal", playCountTotal},
                                           {"GlobalMatchId", matchId},
                                           {"OpponentsAvgElo", avgElo},
                                           {"OpponentsAvgScore", avgScore},
                                           {"EstimatedTime", estimatedTime},
                                           {"ElapsedTime", elapsedTime},
                                           {"RankPosition", playerRank}}) {
        parameters.Set(name, std::move(value));
    }
    // This is the event type of the one-to-one start too. An arena start can be told apart by
    // ArenaEventId and PlayerGear, where the other carries PvpEventId.
    Send(EventType::PvpMissionStarted, std::move(parameters));
}

void PvpAnalytics::ArenaSpawnError(const std::string& matchId, const std::string& playerId,
                                   const std::string& playerPublicId, const std::map<std::string, int>& initialSpawns) {
    // The map becomes a nested object with one field per player id, in the map's sorted order:
    // spawns of 0 for "a" and 3 for "b" give a field "a" of 0 and a field "b" of 3.
    Parameters spawns;
    for (const auto& [id, index] : initialSpawns) {
        spawns.emplace_back(id, index);
    }
    Send(EventType::PvpMatchSetupError, Parameters{{"MatchId", matchId},
                                                   {"PlayerId", playerId},
                                                   {"PlayerPublicId", playerPublicId},
                                                   {"InitialSpawns", std::move(spawns)}});
}

// Call it once per attempt, failed ones included. A success raises both counters, so
// messagesSuccess can't exceed messagesSent and the ratio stays between 0 and 1.
void PvpAnalytics::ArenaMessageSent(bool success) {
    ++messagesSent;
    if (success) {
        ++messagesSuccess;
    }
}

void PvpAnalytics::ArenaOnPlayerRespawn(bool payedRespawn) {
    Send(EventType::PvpPlayerRespawn, Parameters{{"Payed respawn", payedRespawn}});
}

// Takes a snapshot for a player who has nobody to aim at: the public ids of the targets he sees,
// and the spawn index and death state of each other player.
void PvpAnalytics::ArenaNoTargetsLeft(const std::string& matchId, const std::string& playerId,
                                      const IArenaPlayer& player, const std::map<std::string, IArenaPlayer*>& players) {
    engine::Json::Array visible;
    for (const IArenaPlayer* target : player.CurrVisibleTargets()) {
        visible.emplace_back(target->PublicId());
    }
    Parameters enemies;
    for (const auto& [id, other] : players) {
        // The null test comes first because the entry is dereferenced below. The player himself is
        // left out by comparing the map's key with his public id, so the map must be keyed by
        // public ids. Dead opponents stay in the list, marked by their Dead field.
        if (other != nullptr && id != player.PublicId()) {
            enemies.emplace_back(
                id, Parameters{{"CurrSpawnIndex", other->SpawnIndex()}, {"Dead", other->HealthCharacter().IsDead()}});
        }
    }
    Send(EventType::PvpNoTargetsLeft, Parameters{{"PlayerId", playerId},
                                                 {"MatchId", matchId},
                                                 {"PlayerStatus", Parameters{{"CurrVisibletargets", std::move(visible)},
                                                                             {"CurrSpawnIndex", player.SpawnIndex()}}},
                                                 {"EnemiesStatus", std::move(enemies)}});
}

// Sends two events in a fixed order: the match's result, then the message ratio. The counters are
// cleared last, since the ratio is worked out from them.
void PvpAnalytics::ArenaMissionFinished(const MatchFinish& finish) {
    engine::Json parameters = Parameters{
        {"Weapon", SelectedWeaponText()}, {"PlayerGear", PlayerGear()}, {"ArenaEventId", finish.arenaEventId}};
    parameters = AddLevelDesc(std::move(parameters), finish.level);
    for (auto&& [name, value] : Parameters{{"LevelOrder", finish.playCount},
                                           {"LevelOrderTotal", finish.playCountTotal},
                                           {"GlobalMatchId", finish.matchId},
                                           {"OpponentsAvgElo", finish.avgElo},
                                           {"OpponentsAvgScore", finish.avgScore},
                                           {"PlayerKillCount", finish.playerKillCount},
                                           {"PlayerDeathCount", finish.playerDeathCount},
                                           {"PlayerFinishedPosition", finish.playerFinishedPosition},
                                           {"MatchTime", finish.matchTime},
                                           {"RankPosition", finish.playerRank},
                                           {"Delta", finish.delta},
                                           {"avgBotGR", finish.avgBotGR},
                                           {"highestBotGR", finish.highestBotGR},
                                           {"avgBotDmg", finish.avgBotDmg},
                                           {"highestBotDmg", finish.highestBotDmg}}) {
        parameters.Set(name, std::move(value));
    }
    Send(EventType::PvpMissionFinished, std::move(parameters));
    // The casts keep the fraction that integer division would drop: 6 successes of 8 sent give
    // 0.75, not 0. The lower bound of 1 avoids dividing by zero, so a match without messages
    // reports 0 / 1 = 0.
    const float ratio = static_cast<float>(messagesSuccess) / static_cast<float>(std::max(messagesSent, 1));
    Send(EventType::PvpMsgSuccessRatio, Parameters{{"Message Success Ratio", ratio}});
    // Nothing else clears the counters, so each ratio covers the messages counted since the
    // previous finished match.
    messagesSent = 0;
    messagesSuccess = 0;
}

namespace {

// Makes the part that the start and finish of a one-to-one match have in common, then adds the
// fields in `more`. That list is taken by value so that its values can be moved into the result.
engine::Json OneToOneParameters(const PvpAnalytics::OneToOneMatch& match, Parameters more) {
    engine::Json parameters = Parameters{{"Weapon", SelectedWeaponText()}, {"PvpEventId", match.pvpEventId}};
    parameters = AddLevelDesc(std::move(parameters), match.level);
    for (auto&& [name, value] : Parameters{{"LevelOrder", match.playCount},
                                           {"LevelOrderTotal", match.playCountTotal},
                                           {"GlobalMatchId", match.matchId},
                                           {"PlayerElo", match.playerElo},
                                           {"OpponentElo", match.opponentElo},
                                           {"PlayerScore", match.playerScore},
                                           {"OpponentScore", match.opponentScore},
                                           {"RankPosition", match.playerRank},
                                           {"IsHost", match.isHost}}) {
        parameters.Set(name, std::move(value));
    }
    for (auto&& [name, value] : more) {
        parameters.Set(name, std::move(value));
    }
    return parameters;
}

}  // namespace

// The three extra fields exist only at the start; everything else comes from `match` through
// OneToOneParameters.
void PvpAnalytics::PvpMissionStarted(const OneToOneMatch& match, float estimatedTime, float elapsedTime,
                                     int lostCount) {
    Send(EventType::PvpMissionStarted,
         OneToOneParameters(
             match, {{"EstimatedTime", estimatedTime}, {"ElapsedTime", elapsedTime}, {"LostCount", lostCount}}));
}

void PvpAnalytics::PvpMissionFinished(const OneToOneMatch& match, int matchTime, const std::string& reason, int delta) {
    Send(EventType::PvpMissionFinished,
         OneToOneParameters(match, {{"MatchTime", matchTime}, {"Reason", reason}, {"Delta", delta}}));
}

void PvpAnalytics::PvpDisconnect(const std::string& reason) {
    Send(EventType::PvpDisconnected, Parameters{{"Reason", reason}});
}

// The id is looked up at the moment of sending, so it is that of the manager's current player.
void PvpAnalytics::PvpResultReported(bool success) {
    Send(EventType::PvpResultReported, Parameters{{"PlayerId", PvpPlayerId()}, {"Success", success}});
}

void PvpAnalytics::PvpError(const std::string& playerId, const std::string& error) {
    Send(EventType::PvpError, Parameters{{"PlayerId", playerId}, {"Error", error}});
}

void PvpAnalytics::PvpEventFinished(const std::string& pvpEventId, int totalPlayCount) {
    Send(EventType::PvpEventFinished, Parameters{{"PvpEventId", pvpEventId}, {"PlayCount", totalPlayCount}});
}

}  // namespace quorrel::Analytics
