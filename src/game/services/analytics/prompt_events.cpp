/*
 * Reports the player's answers to the mission prompts and the progress of the wanted mode, one
 * Send call per function and no state kept here. The eight prompt events are EventType values
 * without parameters, while the two wanted events give their name as text and carry one value.
 */
#include "game/services/analytics/prompt_events.h"

#include "game/services/analytics/analytics.h"

namespace quorrel::Analytics {

void PressedStartMissionFromRecommended() {
    Send(EventType::PressedStartMissionFromRecommended);
}

void PressedUpgradesFromRecommmended() {
    Send(EventType::PressedUpgradesFromRecommmended);
}

void PressedArsenalFromRecommended() {
    Send(EventType::PressedArsenalFromRecommended);
}

void SeenPopupPressedStartAnywayWithMoney() {
    Send(EventType::SeenPopupPressedStartAnywayWithMoney);
}

void SeenPopupPressedStartAnywayWithoutMoney() {
    Send(EventType::SeenPopupPressedStartAnywayWithoutMoney);
}

void SeenWantedTutorialAfterTryingToBuy() {
    Send(EventType::SeenWantedTutorialAfterTryingToBuy);
}

void SeenWantedTutorialAfterEnteringUpgradesWithoutMoney() {
    Send(EventType::SeenWantedTutorialAfterEnteringUpgradesWithoutMoney);
}

void SeenUpgradesRecommendedPopupAfterEnteringUpgradesWithMoney() {
    Send(EventType::SeenUpgradesRecommendedPopupAfterEnteringUpgradesWithMoney);
}

void WantedResearchDone(int count) {
    Send("WantedResearch", Parameters{{"count", count}});
}

// The text is the event's name as passed to Send, so respelling it changes which event is
// reported.
void WantedTargetKiled(const std::string& who) {
    Send("WantedTargetKiled", Parameters{{"who", who}});
}

}  // namespace quorrel::Analytics
