/*
 * Fills, breaks, expires and reloads the piggy bank, which takes diamonds from won story missions
 * up to a ceiling and pays them out when its tier is bought. The fixture is a template over its
 * base, so the same Play() and Break() serve both the tests with the payment sheet and the one
 * whose config comes from a loopback server. The config opens the bank and sets its ceilings, so
 * it has to arrive before an amount can go in.
 */
#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/mission/level_controller.h"
#include "game/mission/screens/briefing.h"
#include "game/persistence/profile/profile.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/piggy_bank/piggy_bank_interactor.h"
#include "game/store/piggy_bank/piggy_bank_store_item_data.h"
#include "game/store/store.h"
#include "game_support/levels.h"
#include "game_support/recorded_analytics.h"
#include "game_support/services_test.h"
#include "game_support/shopping_test.h"
#include "game_support/weapons.h"
#include "support/http_server.h"

namespace quorrel {
namespace {

using engine::Ref;
using support::ReceiveRemoteConfig;
using testing::ElementsAre;

// One ceiling for each break: 60 at first, then 80. The last entry also holds for the breaks after
// it.
constexpr const char* Enabled =
    R"({"PiggyBankConfig": {"IsPiggyBankEnabled": true, "MaxAmountPerBreakList": [60, 80]}})";

/// A player past the first city's tutorial missions, who owns the first rifle. The services answer as the fixture
/// says: only the loopback server, or the desktop's payment sheet.
template <class Services>
class PiggyBankFixture : public Services {
protected:
    using Services::FinishSceneChange;
    using Services::RunFrames;
    using Services::RunSeconds;
    using Services::RunUntil;
    using Services::WaitUntil;

    // StartApp() needs this-> because the base depends on the template parameter, and a bare name
    // would not be looked up there.
    PiggyBankFixture() {
        this->StartApp();
        support::GiveWeapon("Harrow");
        support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 14);
        RunFrames(2);
    }

    static PiggyBankInteractor& Bank() { return *App::PiggyBankInteractor(); }

    /// Plays a story mission of the first city to its end.
    void Play(bool win) {
        // The mission is not played out: the event decides it, and the seconds after it let the
        // ending run.
        this->BeginLevel("HarbourStory04");
        EventManager::ThrowEvent(win ? EventManager::EventType::WinMission : EventManager::EventType::FailMission);
        RunSeconds(4);
    }

    /// Buys the tier on sale with real money, as the payment sheet lets a player.
    BuyResult Break() {
        std::optional<BuyResult> answer;
        App::Store()->Buy(
            Bank().GetCurrentPiggyTier().Pointer(), [&](BuyResult result) { answer = result; }, StoreCurrency::Iap);
        RunFrames(2);
        // A purchase refused at once opens no sheet, so there may be nothing to press.
        if (const Ref<engine::SceneObject> sheet = engine::Scenes::Find("PaymentSheet(Clone)")) {
            sheet->SendMessage("Pay");
        }
        // The callback writes to a local, so the answer has to be in before this returns.
        EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
        return answer.value_or(BuyResult::FailedIap);
    }
};

using PiggyBankTest = PiggyBankFixture<support::ShoppingTest>;
using PiggyBankServedTest = PiggyBankFixture<support::ServicesTest>;

TEST_F(PiggyBankServedTest, TheServedSectionOpensTheBankAndWonStoryMissionsFillItUpToItsCeiling) {
    support::HttpServer server{support::JsonAnswer(Enabled), support::Tls::PinnedNeedsClient};
    // Without a config the bank is closed, and a won mission adds nothing.
    Play(true);
    EXPECT_EQ(Bank().CurrentAmount(), 0);

    SetService("configurationUrl", server.Url());
    // The new address is used from the next launch on.
    Relaunch();
    Settle();
    ASSERT_TRUE(Bank().IsEnabled());
    const auto analytics = support::RecordedAnalytics::Install();
    // Each win adds 25: 25, 50, then 75 cut to 60, and a full bank stays at 60.
    for (const int expected : {25, 50, 60, 60}) {
        Play(true);
        EXPECT_EQ(Bank().CurrentAmount(), expected);
    }
    EXPECT_TRUE(Bank().IsFull());
    std::vector<std::string> stages;
    for (const std::string& event : analytics->Take()) {
        if (event.starts_with("PiggyBank")) {
            stages.push_back(event.substr(0, event.find(' ')));
        }
    }
    // Of a ceiling of 60, 75% is 45 and 90% is 54. The win that reaches 50 passes the first mark
    // and the one that reaches 60 the second; the win at the ceiling reports nothing.
    EXPECT_THAT(stages, ElementsAre("PiggyBank75Full", "PiggyBank90Full"));

    Bank().SetCurrentAmount(10);
    Play(false);
    EXPECT_EQ(Bank().CurrentAmount(), 10);
}

TEST_F(PiggyBankTest, BreakingPaysOutTheDiamondsAndMovesToTheNextTierUntilTheLastBreak) {
    ReceiveRemoteConfig(Enabled);
    // The bank is open but empty, so there is nothing to buy.
    EXPECT_EQ(Break(), BuyResult::FailedCantBuyApply);

    const int diamonds = App::User()->HardCurrency();
    std::vector<std::string> tiers;
    for (int round = 0; round < 3; ++round) {
        tiers.push_back(Bank().GetCurrentPiggyTier()->Name());
        // Far above any ceiling, so each round pays out exactly the ceiling: 60, 80 and 80 again.
        Bank().SetCurrentAmount(1000);
        ASSERT_EQ(Break(), BuyResult::Succeeded) << round;
        EXPECT_EQ(Bank().CurrentAmount(), 0);
        // An empty bank has no expiry, which MinValue stands for.
        EXPECT_EQ(Bank().AmountExpireDate(), engine::DateTime::MinValue());
    }
    EXPECT_THAT(tiers, ElementsAre("PiggyBank0", "PiggyBank1", "PiggyBank2"));
    EXPECT_EQ(App::User()->HardCurrency(), diamonds + 60 + 80 + 80);
    EXPECT_EQ(Bank().TimesBroken(), 3);
    EXPECT_FALSE(Bank().IsPiggyBankOpen());

    // Closed for good: nothing goes in, and nothing can be bought.
    Play(true);
    EXPECT_EQ(Bank().CurrentAmount(), 0);
    Bank().SetCurrentAmount(5);
    EXPECT_EQ(Break(), BuyResult::FailedCantBuyApply);
    // Called directly, without a purchase, it must not count a fourth break.
    Bank().BreakPiggyBank();
    EXPECT_EQ(Bank().TimesBroken(), 3);
}

TEST_F(PiggyBankTest, TheEndOfLevelPopupIsDueEveryFewLevelsAndANegativeIntervalMakesItDueEachTime) {
    // Each row gives a config and the counter after each level load. By default it runs from 1 to
    // 5 and is back at 0, when the popup is due, on the sixth load.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {R"({})", {1, 2, 3, 4, 5, 0, 1}},
        {R"({"PiggyBankConfig": {"LevelDelayBetweenPopup": 1}})", {1, 0, 1}},
        {R"({"PiggyBankConfig": {"LevelDelayBetweenPopup": -1}})", {0, 0}},
    };
    for (const auto& [config, expected] : cases) {
        ReceiveRemoteConfig(config);
        std::vector<int> counted;
        for (size_t load = 0; load < expected.size(); ++load) {
            App::LevelLoaded("HarbourStory04", 4);
            counted.push_back(Bank().PopupDelayCounter());
        }
        EXPECT_EQ(counted, expected) << config;
        // The same bank goes on to the next row, whose counts hold only from a counter at 0.
        while (Bank().PopupDelayCounter() != 0) {
            App::LevelLoaded("HarbourStory04", 4);
        }
    }
}

TEST_F(PiggyBankTest, AnExpiredAmountIsEmptiedOrGivenAnotherDay) {
    ReceiveRemoteConfig(R"({"PiggyBankConfig": {"IsPiggyBankEnabled": true, "UseTimeout": true, "IsTimeoutReal": true,
        "TimeoutDurationDays": 2}})");
    // Putting an amount into an empty bank starts its expiry.
    Bank().SetCurrentAmount(30);
    EXPECT_EQ(Bank().AmountExpireDate(), App::DateTime().UtcNow().AddDays(2));
    clock.Skip(2 * 86400 + 1);
    // Expiry is not acted on as the clock passes it, but checked when the menus or a level load.
    App::MenusLoaded();
    EXPECT_EQ(Bank().CurrentAmount(), 0);

    // Without IsTimeoutReal an expired amount is kept, and its expiry moves to a day from the
    // check.
    ReceiveRemoteConfig(R"({"PiggyBankConfig": {"IsPiggyBankEnabled": true, "UseTimeout": true}})");
    Bank().SetCurrentAmount(30);
    clock.Skip(8 * 86400);
    App::LevelLoaded("HarbourStory04", 4);
    EXPECT_EQ(Bank().CurrentAmount(), 30);
    EXPECT_EQ(Bank().AmountExpireDate(), App::DateTime().UtcNow().AddDays(1));
}

TEST_F(PiggyBankTest, TheSavedBankLoadsWithTheFeatureOnOrOffAndIsClampedToItsCeiling) {
    ReceiveRemoteConfig(R"({"PiggyBankConfig": {"IsPiggyBankEnabled": true, "UseTimeout": true,
        "MaxAmountPerBreakList": [60, 300]}})");
    // Broken once, the bank moves from the ceiling of 60 to that of 300, which leaves room for
    // 250.
    Bank().SetCurrentAmount(1000);
    Bank().BreakPiggyBank();
    // Moves the clock by part of a second, so that the expiry can have a fraction for the save to
    // drop.
    clock.Skip(0.75);
    Bank().SetCurrentAmount(250);
    const engine::DateTime expiry = Bank().AmountExpireDate();
    App::SaveGame();

    // Switched off, the bank keeps what it holds.
    ReceiveRemoteConfig("{}");
    Relaunch();
    EXPECT_FALSE(Bank().IsEnabled());
    EXPECT_EQ(Bank().TimesBroken(), 1);
    // The empty config names no ceilings, and the amount must not be cut for that.
    EXPECT_EQ(Bank().CurrentAmount(), 250);
    EXPECT_FALSE(Bank().IsPiggyBankOpen());

    // On again, under a lower ceiling.
    ReceiveRemoteConfig(R"({"PiggyBankConfig": {"IsPiggyBankEnabled": true, "UseTimeout": true,
        "MaxAmountPerBreakList": [60, 100]}})");
    Relaunch();
    // One break is remembered, so the second ceiling applies and 250 is cut to 100.
    EXPECT_EQ(Bank().CurrentAmount(), 100);
    // The expiry is saved in whole seconds: one that ends in 10.75 s loads as 10 s.
    EXPECT_EQ(Bank().AmountExpireDate().Ticks(), expiry.Ticks() - expiry.Ticks() % engine::TicksPerSecond);
    EXPECT_TRUE(Bank().IsPiggyBankOpen());
}

}  // namespace
}  // namespace quorrel
