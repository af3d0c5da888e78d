#pragma once

#include <string>

namespace quorrel {
class LevelData;
}

/// Events that follow the player from level to level.
namespace quorrel::Analytics {

void StartLevel(const LevelData& level);
void WinLevel(const LevelData& level);
/// Won, and not completed before. Call it before the win is counted.
void CompletedLevel(const LevelData& level);
void LoseLevel(const LevelData& level, const std::string& failMessage);
/// The starts of a level that is not repeatable, on this install.
int GetAttempts(const LevelData& level, int fallback = 0);

// What stands between the player and the next level after a first win, and how they got past it. In between, the
// stored settings "PPEnergy", "PPDelivery", "PPNewWeapons", "PPIAPs" and "PPUpgrades" collect their purchases.
void LogPPStatus(const LevelData& level);
void LogPPSolution(const LevelData& level);
/// An upgrade of the selected rifle has to be waited for.
void LogPPDelivery();

/// Starting the selected level took the last of the energy.
void OutOfEnergy();

/// The game is going to the background. Sends nothing until a level has been selected.
void DoPauseEvents();

void SilencerReminderShow();
/// The headshot bar filled and its reward boost began.
void RewardBonusStarted();
void SilencerReminderAccepted();
void SilencerReminderRejected();

}  // namespace quorrel::Analytics
