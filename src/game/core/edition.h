#pragma once

#include <string>
#include <string_view>

#include "game/core/ab_test.h"

namespace quorrel {

/// Every switch that sets one edition of the game apart from another. The defaults are this edition's.
/// The host chooses before the game starts, and a test may set any member of `Current()`.
struct Edition {
    // Whole features, which `Full()` turns on.
    bool usePowerups = false;
    bool mostWantedEnabled = false;
    bool singlePlayerSubscription = false;
    bool multiplayerSubscription = false;
    bool augmentedReality = false;
    bool allowMods = false;
    bool gear = false;
    bool tournaments = false;
    bool clans = false;
    bool pvpArena = false;

    // Aiming and difficulty.
    bool useZoomSlider = true;
    bool disableBallistics = false;
    bool lessReloadAtStart = false;
    bool newWeaponEvolution = true;
    bool dynamicDifficultyEnabled = false;
    bool shouldShowWantedAggressiveTutorials = false;
    bool disableBlood = true;

    // Prices and the store.
    bool useNewWeaponCost = false;
    bool useNewUpgradeCost = false;
    bool blockBuyWeaponTiers = false;
    bool buyUpgradesWithHardCurrencyEnabled = false;
    bool showSuperiorTierWeaponsLock = true;
    float weaponUpgradeCostMultiplier = 1.0f;
    ABTestHex iapPricingGroup = ABTestHex::LegacyOff;
    ABTestHepta differentStoreLayouts = ABTestHepta::A;
    bool battleTokens = false;
    bool inHouseBilling = false;
    bool subscriptionBanners = false;
    bool subscriptionFreeWinStreak = false;

    // Rewards and menus.
    bool comebackGiftsEnabled = false;
    bool enabledHeadshotRewardBoost = false;
    bool enabledDailyRewardBoost = false;
    bool showSocialButtonOnMenu = false;
    bool showMoreGameOnMenu = false;
    /// The arena played against a game server rather than simulated; not a whole feature, so `Full()` leaves it.
    bool arenaOnline = false;

    // The build and where it is sold.
    bool isChina = true;
    bool isAmazon = false;
    bool isIPad = false;
    bool isDebug = false;
    bool isAudioMuted = false;
    bool appleTest = false;
    std::string language = "ChineseSoft";
    /// The name of a `Language`: what the game takes the device's language to be.
    std::string systemLanguage = "ChineseSimplified";
    std::string packageId = "com.quibbix.quorrel";
    std::string publisherPackageId = "com.quibbix.quorrel.zantho";

    /// The edition that is running.
    static Edition& Current();

    /// This edition with every whole feature turned on.
    static Edition Full();

    /// "standard" or "full"; any other name is an `Error`.
    static Edition Named(std::string_view name);

    /// Sets on `Current()` what the settings file's section "edition" holds: only "arenaOnline", a boolean, which
    /// the settings check has already read. Needs the runtime.
    static void ApplySettings();
};

namespace Utilities::ChinaRuntime {
bool IsChina();
/// Whether this is the publisher's own package.
bool IsOfficial();
}  // namespace Utilities::ChinaRuntime

namespace AmazonRuntime {
bool IsAmazon();
}  // namespace AmazonRuntime

namespace IsDebugGetter {
bool IsDebug();
bool IsRelease();
}  // namespace IsDebugGetter

}  // namespace quorrel
