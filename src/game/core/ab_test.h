#pragma once

namespace quorrel {

/// The game's own A/B tests. These names are also those in the remote configuration, in saves and in analytics.
enum class ABTest {
    Interstitials,
    ShowMemorialDayOfferOnWorldOps,
    SplashPromo,
    Pvp,
    UseNewOneTimeOffer,
    ShowCustomerSupport,
    Subscription,
    RegionResorting,
    NonPayerPacks,
    MultiplayerSubscription,
    EquippableGearGacha,
    HapticFeedback,
    ForceTouch,
    CrossReward,
    WeaponUpgradeDelay,
    IapSoftCurrencyMultiplier,
    OverpoweredHardWeapons,
    BombermanDoesntExplode,
    DifferentStoreLayouts,
    DisplayPackageValues,
    StoreResorting,
    DynamicInvertY,
    ShowDollarPrices,
};

/// A group is one of these two, or 1 for A, 2 for B and so on.
constexpr int ABTestUnassigned = -1;
constexpr int ABTestLegacy = 0;

enum class ABTestToggle { LegacyOff, A, B };
enum class ABTestTriple { LegacyOff, A, B, C };
enum class ABTestQuad { LegacyOff, A, B, C, D };
enum class ABTestHex { LegacyOff, A, B, C, D, E, F };
enum class ABTestHepta { LegacyOff, A, B, C, D, E, F, G };

/// What the player's groups have switched on.
struct ABTestFlags {
    int interstitialConfigIndex = 0;
    bool showMemorialDayOfferForWorldOps = false;
    ABTestHex regionResorting = ABTestHex::LegacyOff;
    ABTestHex nonPayerPacks = ABTestHex::LegacyOff;
    bool higherWorldInflation = false;
    bool overpoweredHardWeapons = false;
    bool bombermanDoesntExplode = false;
    bool displayPackageValues = false;
    ABTestTriple storeResorting = ABTestTriple::LegacyOff;
    bool dynamicInvertY = false;
    bool showDollarPrices = false;

    /// These outlast a soft restart.
    struct Lasting {
        bool isSplashPromoEnabled = false;
        bool useNewOneTimeOfferComparingUsability = false;
        bool useNewOneTimeOfferComparingWeaponParams = false;
        bool shouldTryToDownloadOneTimeOffer = false;
        bool showCustomerSupport = false;
        bool isWeaponUpgradeDelayEnabled = false;
    } lasting;
};

}  // namespace quorrel
