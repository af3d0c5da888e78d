/*
 * Keeps the player's group in each A/B test and puts it in force. CheckABTests hands out groups,
 * from the configuration if a test is finished and by a draw if the player has none.
 * SetABTestGroup stores a group and, if it is a new one, passes it through UpdateABTestGroup to
 * the shared flags, the services and Analytics. ABTestLegacy is the group of players who are
 * outside a test: it is stored, but switches nothing.
 */
#include "engine/base/enums.h"
#include "game/app/app_config.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/utils/sampling.h"
#include "game/gear/gear/gear_manager.h"
#include "game/liveops/partners/cross_rewards.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/ab_tests/ab_test_module.h"
#include "game/services/analytics/analytics.h"
#include "game/services/device/haptics.h"
#include "game/shooter/aiming/force_touch.h"
#include "game/store/pricing/pricing_test.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"

namespace quorrel {
namespace {

// ApplyToFlags casts these numbers to ABTestHex and ABTestTriple and uses one as an index, so
// renumbering them changes what those flags hold.
constexpr int GroupA = 1;
constexpr int GroupB = 2;
constexpr int GroupC = 3;
constexpr int GroupD = 4;

// Tests that a player who has completed the first level no longer enters by a draw. A finished
// test still reaches such a player, as CheckABTests looks at the finish value first.
constexpr std::array NewUserOnlyTests{
    ABTest::Interstitials,
    ABTest::ShowMemorialDayOfferOnWorldOps,
    ABTest::UseNewOneTimeOffer,
    ABTest::Subscription,
    ABTest::RegionResorting,
    ABTest::NonPayerPacks,
    ABTest::DifferentStoreLayouts,
    ABTest::MultiplayerSubscription,
    ABTest::EquippableGearGacha,
    ABTest::HapticFeedback,
    ABTest::ForceTouch,
    ABTest::OverpoweredHardWeapons,
    ABTest::BombermanDoesntExplode,
    ABTest::DisplayPackageValues,
    ABTest::DynamicInvertY,
    ABTest::ShowDollarPrices,
    ABTest::StoreResorting,
};

// Yes/no flags are written both ways: going from group 2 to group 1 sets them back to false.
void ApplyToFlags(ABTest test, int group, ABTestFlags& flags) {
    const bool isB = group == GroupB;
    switch (test) {
        case ABTest::Interstitials:
            flags.interstitialConfigIndex = group;
            break;
        case ABTest::ShowMemorialDayOfferOnWorldOps:
            flags.showMemorialDayOfferForWorldOps = isB;
            break;
        case ABTest::SplashPromo:
            flags.lasting.isSplashPromoEnabled = isB;
            break;
        case ABTest::UseNewOneTimeOffer:
            // Group 1 gives false, false, true; group 2 gives true, false, true; group 3 gives
            // false, true, true. The last flag is thus set for whoever is in the test.
            flags.lasting.useNewOneTimeOfferComparingUsability = isB;
            flags.lasting.useNewOneTimeOfferComparingWeaponParams = group == GroupC;
            flags.lasting.shouldTryToDownloadOneTimeOffer = true;
            break;
        case ABTest::ShowCustomerSupport:
            flags.lasting.showCustomerSupport = isB;
            break;
        case ABTest::RegionResorting:
            flags.regionResorting = static_cast<ABTestHex>(group);
            break;
        case ABTest::NonPayerPacks:
            flags.nonPayerPacks = static_cast<ABTestHex>(group);
            break;
        case ABTest::WeaponUpgradeDelay:
            flags.lasting.isWeaponUpgradeDelayEnabled = isB;
            break;
        case ABTest::IapSoftCurrencyMultiplier:
            // Groups 2 and 3 count as off here, unlike in the tests that go by isB.
            flags.higherWorldInflation = group == GroupD;
            break;
        case ABTest::OverpoweredHardWeapons:
            flags.overpoweredHardWeapons = isB;
            break;
        case ABTest::BombermanDoesntExplode:
            flags.bombermanDoesntExplode = isB;
            break;
        case ABTest::DisplayPackageValues:
            flags.displayPackageValues = isB;
            break;
        case ABTest::StoreResorting:
            flags.storeResorting = static_cast<ABTestTriple>(group);
            break;
        case ABTest::DynamicInvertY:
            flags.dynamicInvertY = isB;
            break;
        case ABTest::ShowDollarPrices:
            flags.showDollarPrices = isB;
            break;
        // UpdateABTestGroup passes each test to ApplyToServices as well, so those whose switch is
        // in a service end up here.
        default:
            break;
    }
}

/// The tests whose switch belongs to a service.
void ApplyToServices(ABTest test, int group) {
    if (test == ABTest::HapticFeedback) {
        App::HapticShooter()->SetIsAbTestOn(group == GroupB);
    } else if (test == ABTest::ForceTouch) {
        App::ForceTouch()->SetIsAbTestOn(group == GroupB);
    } else if (test == ABTest::CrossReward) {
        App::CrossRewardAdvertiserInteractor().SetIsAbTestOn(group == GroupB);
    } else if (test == ABTest::EquippableGearGacha) {
        if (const engine::Ref<Player::Gear::GearManager> gear = App::GearManager(); gear && group >= GroupA) {
            gear->SetUseGachaAbTest(group == GroupB);
        }
    } else if (test == ABTest::Subscription) {
        // The second and third groups are offered it, the third at its higher price.
        if (const engine::Ref<SinglePlayerSubscriptionInteractor> subscription =
                App::SinglePlayerSubscriptionInteractor()) {
            // Group 1 gets neither switch, group 2 the first alone and group 3 both.
            subscription->SetIsAbTestEnabled(group == GroupB || group == GroupC);
            subscription->SetIsAbTestHigherPrice(group == GroupC);
        }
    } else if (test == ABTest::Pvp) {
        if (const engine::Ref<Game::Multiplayer::MultiplayerManager> pvp = App::PvpManager()) {
            pvp->PvpLegacyAbTestEnabled = group == GroupB;
        }
    } else if (test == ABTest::MultiplayerSubscription) {
        const engine::Ref<Game::Subscription::MultiplayerSubscriptionInteractor> subscription =
            App::MultiplayerSubscriptionInteractor();
        if (subscription && group >= GroupA) {
            subscription->SetIsAbTestEnabled(group == GroupB);
        }
    }
}

}  // namespace

int App::GetABTestGroup(ABTest test) {
    const auto& groups = Instance()->_abTestsGroups;
    // A test without an entry counts as unassigned, and asking about it does not add one.
    return groups.contains(test) ? groups.at(test) : ABTestUnassigned;
}

void App::SetABTestGroup(ABTest test, int group) {
    App& root = *Instance();
    // Stores the group and compares it with the one it replaces, so setting the same group again
    // causes no report to Analytics and no change notice.
    if (std::exchange(root._abTestsGroups[test], group) != group) {
        root.UpdateABTestGroup(test);
    }
}

void App::UpdateABTestGroup(ABTest test) {
    const int group = _abTestsGroups[test];
    // The legacy group stops here: flags and services stay as they are, and Analytics is not told.
    if (group <= ABTestLegacy) {
        return;
    }
    ApplyToFlags(test, group, Flags());
    ApplyToServices(test, group);
    Analytics::SetABTestGroup(engine::EnumName(test), group);
    // Comes last, so that whatever reacts to the change finds the flags and services already
    // switched.
    OnABTestsChanged();
}

void App::CheckABTests() {
    // Has to come before the loop: it moves experienced players from unassigned to legacy in the
    // new-user tests, and the draw below then passes them over.
    CheckABTestOldUser();
    for (const ABTest test : engine::EnumValues<ABTest>()) {
        // A finish value other than 0 overrides even a group that the player already has; 0 leaves
        // the test running.
        if (const int finish = CheckABFinish(test); finish != 0) {
            SetABTestGroup(test, finish);
        } else if (_abTestsGroups[test] == ABTestUnassigned) {
            // A draw of 2 puts the player in GroupB. Results below ABTestLegacy are raised to it,
            // so the player counts as assigned and is not drawn again at the next check.
            SetABTestGroup(test, std::max(GetABTestRandomGroup(test), ABTestLegacy));
        }
    }
}

int App::CheckABFinish(ABTest test) {
    // The key is the enumerator's name, so renaming a test in ABTest cuts it off from its entry in
    // the configuration.
    return GetConfig().ABFinish[engine::EnumName(test)];
}

int App::GetABTestRandomGroup(ABTest test) {
    // The sampled index is the group number itself, so the order of the chances matters: the one
    // at index 2 belongs to GroupB.
    return VantorUtils::SampleIndex(GetConfig().GetABTestChances(test));
}

// A player is an old one once the first normal level of the first region is completed. Without a
// user or such a level nothing changes.
void App::CheckABTestOldUser() {
    const engine::Ref<RegionData> first = User() ? User()->Regions()[0] : nullptr;
    const engine::Ref<LevelData> firstLevel = first ? first->NormalLevels()[0] : nullptr;
    if (firstLevel && firstLevel->IsCompleted()) {
        ResetNewUserOnlyTests();
    }
}

void App::ResetNewUserOnlyTests() {
    Ovix::Modules::ABTest::DisableNewTests();
    PricingTest().ResetNewUserOnly();
    for (const ABTest test : NewUserOnlyTests) {
        // A player who entered a test while new keeps the group after completing the first level.
        if (_abTestsGroups[test] == ABTestUnassigned) {
            SetABTestGroup(test, ABTestLegacy);
        }
    }
}

void App::ResetSubscriptionIfUserHasMultSubEnabled() {
    if (GetABTestGroup(ABTest::MultiplayerSubscription) == GroupB) {
        SetABTestGroup(ABTest::Subscription, ABTestLegacy);
        if (const engine::Ref<quorrel::SinglePlayerSubscriptionInteractor> subscription =
                SinglePlayerSubscriptionInteractor()) {
            // The legacy group set above never reaches ApplyToServices, so the single-player
            // subscription has to be switched on directly.
            subscription->SetIsAbTestEnabled(true);
        }
    }
}

void App::ResetNewOffersTestToLegacy() {
    // Unlike ResetNewUserOnlyTests, this replaces a group that was already assigned.
    SetABTestGroup(ABTest::UseNewOneTimeOffer, ABTestLegacy);
}

}  // namespace quorrel
