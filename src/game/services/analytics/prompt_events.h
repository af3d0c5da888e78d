#pragma once

#include <string>

/// Events about the prompts around starting a mission, and the most-wanted mode.
namespace quorrel::Analytics {

// What the player did about a recommended weapon.
void PressedStartMissionFromRecommended();
void PressedUpgradesFromRecommmended();
void PressedArsenalFromRecommended();
void SeenPopupPressedStartAnywayWithMoney();
void SeenPopupPressedStartAnywayWithoutMoney();
void SeenWantedTutorialAfterTryingToBuy();
void SeenWantedTutorialAfterEnteringUpgradesWithoutMoney();
void SeenUpgradesRecommendedPopupAfterEnteringUpgradesWithMoney();

void WantedResearchDone(int count);
/// `who` is the name of the target's object.
void WantedTargetKiled(const std::string& who);

}  // namespace quorrel::Analytics
