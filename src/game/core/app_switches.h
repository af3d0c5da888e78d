/*
 * Gathers the game's switches as static functions from two sources. The first group is defined in
 * the source file and reads the current edition, which keeps "edition.h" out of this header. The
 * second is inline and reads the one shared object behind `Flags()`, so a write through that
 * reference shows in the next call of every such function.
 */
#pragma once

#include "game/core/ab_test.h"

namespace quorrel {

/// The switches that `App` answers for. They need no root and no runtime, so a plain rule may read them.
struct AppSwitches {
    // What `Edition::Current()` says.
    static bool UseZoomSlider();
    static bool DisableBallistics();
    static bool LessReloadAtStart();
    static bool UsePowerups();
    static bool AllowMods();
    static bool DynamicDifficultyEnabled();
    static bool ComebackGiftsEnabled();
    static bool UseNewWeaponCost();
    static bool UseNewUpgradeCost();
    static bool NewWeaponEvolution();
    static bool BlockBuyWeaponTiers();
    // An A/B group that belongs to the edition, unlike `RegionResorting()` and `NonPayerPacks()`
    // below, which come from the flags.
    static ABTestHex IAPPricingGroup();
    static bool ShowSocialButtonOnMenu();
    static bool ShowMoreGameOnMenu();
    static bool MostWantedEnabled();
    static bool BuyUpgradesWithHardCurrencyEnabled();
    static bool ShowSuperiorTierWeaponsLock();
    static bool IsIPad();
    static float WeaponUpgradeCostMultiplier();
    static ABTestHepta DifferentStoreLayouts();
    static bool ShouldShowWantedAggressiveTutorials();
    static bool EnabledHeadshotRewardBoost();
    static bool EnabledDailyRewardBoost();

    /// What the player's A/B groups say; all off while there is no root. Applying a group writes them.
    static ABTestFlags& Flags();
    // These readers return copies. Only the reference from `Flags()` can change a value, so a
    // caller that keeps a result does not see later writes.
    static int InterstitialConfigIndex() { return Flags().interstitialConfigIndex; }
    static bool ShowMemorialDayOfferForWorldOps() { return Flags().showMemorialDayOfferForWorldOps; }
    static ABTestHex RegionResorting() { return Flags().regionResorting; }
    static ABTestHex NonPayerPacks() { return Flags().nonPayerPacks; }
    static bool HigherWorldInflation() { return Flags().higherWorldInflation; }
    static bool OverpoweredHardWeapons() { return Flags().overpoweredHardWeapons; }
    static bool BombermanDoesntExplode() { return Flags().bombermanDoesntExplode; }
    static bool DisplayPackageValues() { return Flags().displayPackageValues; }
    static ABTestTriple StoreResorting() { return Flags().storeResorting; }
    static bool DynamicInvertY() { return Flags().dynamicInvertY; }
    static bool ShowDollarPrices() { return Flags().showDollarPrices; }
    // From here on the values sit in the nested `lasting` part of the same object. Code that
    // replaces the flags as a whole has to carry that part over if it is to stay.
    static bool IsSplashPromoEnabled() { return Flags().lasting.isSplashPromoEnabled; }
    static bool UseNewOneTimeOfferComparingUsability() { return Flags().lasting.useNewOneTimeOfferComparingUsability; }
    static bool UseNewOneTimeOfferComparingWeaponParams() {
        return Flags().lasting.useNewOneTimeOfferComparingWeaponParams;
    }
    static bool ShouldTryToDownloadOneTimeOffer() { return Flags().lasting.shouldTryToDownloadOneTimeOffer; }
    static bool ShowCustomerSupport() { return Flags().lasting.showCustomerSupport; }
    static bool IsWeaponUpgradeDelayEnabled() { return Flags().lasting.isWeaponUpgradeDelayEnabled; }
};

}  // namespace quorrel
