#pragma once

#include <string>

/// Events about the subscription offers: shown, pressed, bought and declined. Each carries the type and source of
/// the last offer that was about to show, and counts views and declines on the device for each of the two kinds.
namespace quorrel::Analytics {

enum class SubscriptionType { NotSpecified = 0, SinglePlayerSubscription = 1, MultiplayerSubscription = 2 };

/// The screen or button that opened an offer.
enum class SubscriptionSource {
    NotSpecified = 0,
    Store = 1,
    AfterRepetition = 2,
    FirstDefeatAfterRating = 3,
    BlockedWeapon = 4,
    PartUpgrade = 5,
    BuyEnergyPopup = 6,
    NotEnoughEnergyPopup = 7,
    TopBarPlusButton = 8,
    TopBarWorldOpsPlusButton = 9,
    TopBarPvpPlusButton = 10,
    BuyWorldOpsEnergyPopup = 11,
    NotEnoughWorldOpsEnergyPopup = 12,
    BuyPvpEnergyPopup = 13,
    NotEnoughPvpEnergyPopup = 14,
    BlockedModSlotGearStore = 15,
    BlockedModSlotModStore = 16,
    BlockedGear = 17,
    PvpEnergyBoostButton = 18,
    DailyRewardPopup = 19,
    ArenaEndGameScreen = 20,
};

void SetLastSubscriptionType(SubscriptionType type);
void SetLastSubscriptionSource(SubscriptionSource source);
/// The product whose buy button was pressed last.
void SetLastSubscriptionSKU(const std::string& productSKU);
SubscriptionType LastSubscriptionType();
SubscriptionSource LastSubscriptionSource();

void LogSubscriptionPrint();
void LogSubscriptionClick();
void LogSubscriptionAccepted();
void LogSubscriptionDeclined();
/// The arena pass's pack of the day was collected.
void LogSubscriptionCollectedDailyReward();

}  // namespace quorrel::Analytics
