/*
 * Checks how remote configuration picks a player's pricing group, and who is offered the packs for
 * players who do not pay. A configuration is fed in as JSON, the group is worked out from it, and
 * the result is read either directly or through the price tier of a pack. The offer rule is tested
 * first on plain values and then through the app's own counters.
 */
#include "game/store/pricing/pricing_test.h"

#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/liveops/ads/ads_control.h"
#include "game/persistence/profile/profile.h"
#include "game/store/pricing/store_experiments.h"
#include "game_support/shopping_test.h"

namespace quorrel {
namespace {

using PricingTestTest = support::ShoppingTest;

TEST_F(PricingTestTest, GivesTheGroupThatTheConfigurationHasForTheCountry) {
    struct Case {
        std::string section;
        int group;
        bool legacy;
    };
    const std::string running = R"("Groups": [{"Countries": ["US"], "Values": [3], "Probabilities": [0, 1]}])";
    // A running group wins over FallbackFinishedValue, but a Finished entry for the country wins
    // over the running group. Countries match by exact case, so "us" leaves the defaults of 5 and
    // legacy. With no Values the group stays 5, and the second probability decides the legacy
    // flag.
    const Case cases[] = {
        {"", 5, true},
        {running, 3, false},
        {running + R"(, "FallbackFinishedValue": 7)", 3, false},
        {running + R"(, "Finished": [{"Countries": ["US"], "Value": 7}])", 7, false},
        {R"("Finished": [{"Countries": ["us"], "Value": 7}])", 5, true},
        {R"("FallbackFinishedValue": 7)", 7, false},
        {R"("FallbackGroup": {"Probabilities": [0, 0]})", 5, false},
        {R"("FallbackGroup": {"Probabilities": [0, 1]})", 5, true},
    };
    StartStore();
    for (const Case& expected : cases) {
        support::ReceiveRemoteConfig(R"({"PricingTest": {)" + expected.section + "}}");
        PricingTest test;
        test.ProcessGroup();
        EXPECT_EQ(test.PricingGroup(), expected.group) << expected.section;
        EXPECT_EQ(test.Legacy(), expected.legacy) << expected.section;
    }
}

TEST_F(PricingTestTest, APlayerKeepsTheGroupAndIsSoldItsVariant) {
    StartStore();
    EXPECT_EQ(support::Pack("StarterPack").IapId()->ExpectedPriceTier(), 5);
    support::ReceiveRemoteConfig(R"({"PricingTest": {"FallbackGroup": {"Values": [3], "Probabilities": [0, 1]}}})");
    Relaunch();
    App::PricingTest().ResetNewUserOnly();
    // The empty configuration no longer mentions group 3, so a tier of 3 below can come only from
    // what the player was given earlier.
    support::ReceiveRemoteConfig("{}");
    EXPECT_EQ(support::Pack("StarterPack").IapId()->ExpectedPriceTier(), 3);
    EXPECT_EQ(support::Pack("Gems2").IapId()->ExpectedPriceTier(), 2);
}

TEST(NonPayerPacks, AreForWatchersOfVideosWhoHaveComeFarEnoughWithoutPaying) {
    using enum ABTestHex;
    // Group B accepts 1 and 10 where group C needs 2 and 10; A and F refuse even 9 and 10.
    const std::pair<NonPayerPacksInteractor::Player, bool> cases[] = {
        {{B, 1, 10, false}, true},  {{B, 1, 9, false}, false}, {{B, 1, 10, true}, false},  {{D, 0, 10, false}, false},
        {{C, 1, 10, false}, false}, {{C, 2, 10, false}, true}, {{A, 9, 10, false}, false}, {{F, 9, 10, false}, false}};
    for (const auto& [player, offered] : cases) {
        EXPECT_EQ(NonPayerPacksInteractor::IsOfferedTo(player), offered);
    }
}

TEST_F(PricingTestTest, TheUltraDiscountCountsThePlayersVideosAndPayments) {
    StartStore();
    App::Flags().nonPayerPacks = ABTestHex::B;
    App::User()->Regions()[1]->Unlock();
    Ads::Control& ads = *App::Ads();
    // Nine videos is one short of the limit, so the next count shows the exact edge.
    ads.DebugSetVideoCount(9);
    EXPECT_FALSE(App::NonPayerPacksInteractor().IsUltraDiscountAvailable());
    ads.DebugSetVideoCount(10);
    EXPECT_TRUE(App::NonPayerPacksInteractor().IsUltraDiscountAvailable());
    ads.SetPayingUser(true);
    EXPECT_FALSE(App::NonPayerPacksInteractor().IsUltraDiscountAvailable());
}

}  // namespace
}  // namespace quorrel
