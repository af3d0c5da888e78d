#pragma once

#include <string>

namespace quorrel {
class LevelData;
}

/// Events about the weekly tournament: the map pin, the difficulty, the mission's start, the week's end and the
/// registration of the player's name. A level is described by its descriptor, and none for no level.
namespace quorrel::Analytics::TournamentAnalytics {

void TournamentPinClicked();
void TournamentDifficultyChanged(int difficultyLevel);
void TournamentMissionStartClicked(const LevelData* level, int difficultyLevel, const std::string& reason);
void TournamentEventStart(const std::string& tournamentId);
void TournamentMissionStarted(const LevelData* level, const std::string& tournamentId, int difficultyLevel,
                              int playCount, int playCountTotal, int userTotalScore, int rankPosition);
void TournamentEventEnded(const std::string& tournamentId, int numberOfMissionsPlayed);
void TournamentRegisteredName(const std::string& tournamentId, const std::string& playerName);

}  // namespace quorrel::Analytics::TournamentAnalytics
