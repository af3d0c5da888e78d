/*
 * Answers the edition's switches by reading one field of `Edition::Current()` per call, and owns
 * the single set of A/B flags. Nothing from the edition is remembered here, so an answer follows
 * whichever edition is current at the time of the call.
 */
#include "game/core/app_switches.h"

#include "game/core/edition.h"

namespace quorrel {

bool AppSwitches::UseZoomSlider() {
    return Edition::Current().useZoomSlider;
}

bool AppSwitches::DisableBallistics() {
    return Edition::Current().disableBallistics;
}

bool AppSwitches::LessReloadAtStart() {
    return Edition::Current().lessReloadAtStart;
}

bool AppSwitches::UsePowerups() {
    return Edition::Current().usePowerups;
}

bool AppSwitches::AllowMods() {
    return Edition::Current().allowMods;
}

bool AppSwitches::DynamicDifficultyEnabled() {
    return Edition::Current().dynamicDifficultyEnabled;
}

bool AppSwitches::ComebackGiftsEnabled() {
    return Edition::Current().comebackGiftsEnabled;
}

bool AppSwitches::UseNewWeaponCost() {
    return Edition::Current().useNewWeaponCost;
}

bool AppSwitches::UseNewUpgradeCost() {
    return Edition::Current().useNewUpgradeCost;
}

bool AppSwitches::NewWeaponEvolution() {
    return Edition::Current().newWeaponEvolution;
}

bool AppSwitches::BlockBuyWeaponTiers() {
    return Edition::Current().blockBuyWeaponTiers;
}

ABTestHex AppSwitches::IAPPricingGroup() {
    // This group comes from the edition, not from `Flags()`, so writing the flags does not change
    // it.
    return Edition::Current().iapPricingGroup;
}

bool AppSwitches::ShowSocialButtonOnMenu() {
    return Edition::Current().showSocialButtonOnMenu;
}

bool AppSwitches::ShowMoreGameOnMenu() {
    return Edition::Current().showMoreGameOnMenu;
}

bool AppSwitches::MostWantedEnabled() {
    return Edition::Current().mostWantedEnabled;
}

bool AppSwitches::BuyUpgradesWithHardCurrencyEnabled() {
    return Edition::Current().buyUpgradesWithHardCurrencyEnabled;
}

bool AppSwitches::ShowSuperiorTierWeaponsLock() {
    return Edition::Current().showSuperiorTierWeaponsLock;
}

bool AppSwitches::IsIPad() {
    // Also a field of the edition: the device is not asked here.
    return Edition::Current().isIPad;
}

float AppSwitches::WeaponUpgradeCostMultiplier() {
    return Edition::Current().weaponUpgradeCostMultiplier;
}

ABTestHepta AppSwitches::DifferentStoreLayouts() {
    return Edition::Current().differentStoreLayouts;
}

bool AppSwitches::ShouldShowWantedAggressiveTutorials() {
    return Edition::Current().shouldShowWantedAggressiveTutorials;
}

bool AppSwitches::EnabledHeadshotRewardBoost() {
    // Only reports the switch. `App::HeadshotRewardBoost()` looks up its component without
    // consulting it, so a caller that cares has to ask both.
    return Edition::Current().enabledHeadshotRewardBoost;
}

bool AppSwitches::EnabledDailyRewardBoost() {
    return Edition::Current().enabledDailyRewardBoost;
}

ABTestFlags& AppSwitches::Flags() {
    // Built on the first call, which makes it usable from other static initialisers, and kept
    // until the process ends. A soft restart does not rebuild it, so old values stay until they
    // are written over.
    static ABTestFlags flags;
    return flags;
}

}  // namespace quorrel
