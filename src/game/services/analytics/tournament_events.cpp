#include "game/services/analytics/tournament_events.h"

#include "engine/base/json.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/event_type.h"
#include "game/services/analytics/level_descriptors.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Analytics::TournamentAnalytics {

void TournamentPinClicked() {
    Send(EventType::TournamentPinClicked);
}

void TournamentDifficultyChanged(int difficultyLevel) {
    Send(EventType::TournamentDifficultyChanged, engine::Json::Object{{"DifficultyLevel", int64_t{difficultyLevel}}});
}

void TournamentMissionStartClicked(const LevelData* level, int difficultyLevel, const std::string& reason) {
    Send(EventType::TournamentMissionStartedClicked,
         engine::Json::Object{
             {"DifficultyLevel", int64_t{difficultyLevel}}, {"LevelDesc", GetLevelDesc(level)}, {"Reason", reason}});
}

void TournamentEventStart(const std::string& tournamentId) {
    Send(EventType::TournamentStarted, engine::Json::Object{{"TournamentId", tournamentId}});
}

void TournamentMissionStarted(const LevelData* level, const std::string& tournamentId, int difficultyLevel,
                              int playCount, int playCountTotal, int userTotalScore, int rankPosition) {
    // With no mod equipped or owned the counts are 0 and the list is "none".
    const engine::Ref<WeaponData> weapon = App::User()->SelectedWeapon();
    Send(EventType::TournamentMissionStarted,
         engine::Json::Object{{"Weapon", weapon ? weapon->Name() : std::string("none")},
                              {"TournamentId", tournamentId},
                              {"DifficultyLevel", int64_t{difficultyLevel}},
                              {"Points", int64_t{userTotalScore}},
                              {"RankingPosition", int64_t{rankPosition}},
                              {"LevelDesc", GetLevelDesc(level)},
                              {"LevelOrder", int64_t{playCount}},
                              {"LevelOrderTotal", int64_t{playCountTotal}},
                              {"NumMods", int64_t{0}},
                              {"NumAvbMods", int64_t{0}},
                              {"Mods", "none"}});
}

void TournamentEventEnded(const std::string& tournamentId, int numberOfMissionsPlayed) {
    Send(EventType::TournamentFinished,
         engine::Json::Object{{"TournamentId", tournamentId}, {"PlayCount", int64_t{numberOfMissionsPlayed}}});
}

void TournamentRegisteredName(const std::string& tournamentId, const std::string& playerName) {
    Send(EventType::TournamentRegisteredName,
         engine::Json::Object{{"TournamentId", tournamentId}, {"PlayerName", playerName}});
}

}  // namespace quorrel::Analytics::TournamentAnalytics
