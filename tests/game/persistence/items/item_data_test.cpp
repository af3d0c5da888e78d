/*
 * Tests a plain currency, an expiring pass and a fuel that recharges with time, all loaded from
 * small JSON files that the fixture writes. The pass is the subscription that raises the fuel's
 * maximum, so the two are tested together. Time moves when a test calls Wait or skips the clock,
 * and Wait then lets both timed items catch up. Events are collected in vectors to check their
 * order and number.
 */
#include "game/persistence/items/item_data.h"

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "game/core/app.h"
#include "game/persistence/items/temporary_item_data.h"
#include "game/persistence/items/time_rechargeable_item_data.h"
#include "game/persistence/save/save_document.h"
#include "game/services/time/trusted_clock.h"
#include "game_support/game_test.h"

namespace quorrel {
namespace {

using engine::Ref;
using engine::TimeSpan;
using testing::ElementsAre;

class ItemTest : public support::GameTest {
protected:
    ItemTest() {
        StartApp();
        coins = Make<CurrencyItemData>("coins", R"("type": "CurrencyItemData")");
        // Made before the fuel, whose content names test/pass, so that file is there when the fuel
        // is loaded.
        pass = Make<TemporaryItemData>("pass", R"("type": "TemporaryItemData")");
        fuel = Make<TimeRechargeableItemData>("fuel", R"("type": "TimeRechargeableItemData", "maxQuantity": 5,
            "timePerItem": {"minutes": 10}, "subscriptionToBoost": "test/pass")");
    }

    // The members are pasted into the object as they are, so they must be valid JSON without a
    // trailing comma. All items share the same title and uniqueId.
    template <class Item>
    Ref<Item> Make(const std::string& name, const std::string& members) {
        WriteContent("data/test/" + name + ".json", R"({"title": "ItemEnergy", "uniqueId": "x", )" + members + "}");
        return engine::Assets::Load<Item>("test/" + name);
    }

    // Counts from the moment of the call, so the same argument means a later date after a Wait.
    static engine::DateTime In(double minutes) { return App::DateTime().UtcNow().AddMinutes(minutes); }

    // Skips the whole time at once and checks once, so a long wait has to be made up in a single
    // check.
    void Wait(double minutes) {
        clock.Skip(minutes * 60);
        fuel->CheckRecharge();
        pass->CheckSubscriptionEnded();
    }

    /// With the check against the network on, and no server to answer it.
    void DistrustClock() {
        App::DateTime().SetIsEnabled(true);
        ASSERT_FALSE(App::DateTime().Validated());
    }

    Ref<CurrencyItemData> coins;
    Ref<TemporaryItemData> pass;
    Ref<TimeRechargeableItemData> fuel;
    SaveDocument document;
};

TEST_F(ItemTest, AmountsAreClampedAndOnlyRealChangesAreRaised) {
    std::vector<int64_t> heard;
    coins->LongAmountChanged.Add([&](int64_t, int64_t amount) { heard.push_back(amount); });
    coins->AmountChanged.Add([&](int, int amount) { heard.push_back(amount); });
    coins->SetAmount(-5);
    coins->SetLongAmount(3'000'000'000);
    coins->SetLongAmount(3'000'000'000);
    // Setting -5 is clamped to 0, which is no change, and the repeated 3 billion is none either.
    // The one real change raises the int event first, wrapped: 3,000,000,000 - 4,294,967,296 =
    // -1,294,967,296.
    EXPECT_THAT(heard, ElementsAre(-1'294'967'296, 3'000'000'000));

    int64_t excess = 0;
    // With 3 billion already held, this sum would overflow 64 bits, so the answer must not come
    // from simply adding.
    EXPECT_FALSE(coins->CanAdd(INT64_MAX));
    coins->SetLongAmount(INT64_MAX);
    EXPECT_EQ(coins->LongAmount(), CurrencyItemData::MaxAmount);
    EXPECT_FALSE(coins->CanAdd(7, &excess));
    EXPECT_EQ(excess, 7);
}

TEST_F(ItemTest, AHugeAmountIsSavedExactlyAndAnOldFormIsRead) {
    coins->SetLongAmount(CurrencyItemData::MaxAmount - 1);
    const SaveValue saved = coins->Save(document);
    // The long amount is text because a double cannot hold 18 digits exactly. Amount carries only
    // its low 32 bits, read as a signed number.
    EXPECT_EQ(saved, SaveValue(SaveObject({{"LongAmount", "999999999999999998"}, {"Amount", -1'486'618'626}})));
    coins->Load(SaveObject({{"Amount", 7}}), document);
    // Anything but an object is ignored and leaves the 7 in place.
    coins->Load("no object", document);
    EXPECT_EQ(coins->Amount(), 7);
    coins->Load(saved, document);
    EXPECT_EQ(coins->LongAmount(), CurrencyItemData::MaxAmount - 1);
}

TEST_F(ItemTest, RechargeCountsFromTheFirstUnitSpentAndStopsWhenFull) {
    fuel->Refill();
    Wait(100);
    fuel->SetAmount(4);
    Wait(4);
    // Spending more does not restart the running interval: 4 of its 10 minutes are gone, so 6
    // remain. Four units are missing, so the fuel is full after 6 + 3 * 10 = 36 minutes.
    fuel->SetAmount(1);
    EXPECT_EQ(fuel->NextRechargeDate(), In(6));
    EXPECT_EQ(fuel->FullRechargeDate(), In(36));
    // Units arrive after 6 and 16 minutes, giving 3, and the next is due at 26, which is 5 minutes
    // away.
    Wait(21);
    EXPECT_EQ(fuel->Amount(), 3);
    EXPECT_EQ(fuel->NextRechargeDate(), In(5));
    Wait(1000);
    EXPECT_EQ(fuel->Amount(), 5);
    EXPECT_EQ(fuel->NextRechargeDate(), In(0));
}

TEST_F(ItemTest, AClockSetBackLeavesOneIntervalToWaitAndTheTimeLeftIsReportedEachSecond) {
    std::vector<TimeSpan> reports;
    fuel->OnRechargeTimeChanged.Add([&](TimeSpan left) { reports.push_back(left); });
    // 30 minutes is more than one interval can last, as after a clock set back, so the first check
    // cuts it to 10. The half second at 599.5 is not reported.
    fuel->SetNextRechargeDate(In(30));
    for (const double seconds : {0.0, 0.5, 0.5}) {
        Wait(seconds / 60);
    }
    EXPECT_THAT(reports, ElementsAre(TimeSpan::FromSeconds(600), TimeSpan::FromSeconds(599)));
}

TEST_F(ItemTest, ASubscriptionRaisesTheMaximumAndItsExpiryNeverMovesBackByItself) {
    pass->SetExpiresAt(In(60));
    pass->SetExpiresAt(In(-1));
    EXPECT_EQ(fuel->MaxQuantity(), 6);
    pass->SetIapId(In(60), "monthly");
    // A purchase that ends earlier changes neither the expiry nor the id. Only OverrideExpiration
    // can shorten a subscription.
    pass->SetIapId(In(30), "older");
    EXPECT_EQ(pass->IapId(), "monthly");
    pass->OverrideExpiration(In(-1));
    EXPECT_EQ(fuel->MaxQuantity(), 5);
    pass->SetExpiresAt(In(60));
    EXPECT_EQ(pass->IapId(), "");
}

TEST_F(ItemTest, ASubscriberStaysOneUntilTheStoreHasLookedForARenewal) {
    std::vector<std::string> heard;
    pass->SetExpiresAt(In(60));
    pass->RenewalCheckDue.Add([&](TemporaryItemData&) { heard.emplace_back("check"); });
    pass->ExpirationChanged.Add([&](TemporaryItemData&, bool valid) { heard.emplace_back(valid ? "valid" : "over"); });
    // The checks fall at 59, 61 and 62 minutes. The second finds the pass expired and asks for the
    // renewal check, and the third does not ask again.
    for (const double minutes : {59, 2, 1}) {
        Wait(minutes);
    }
    EXPECT_TRUE(pass->IsExpired() && pass->IsSubscriber());
    pass->EndedRenewalRetries();
    // The second call changes nothing, so "over" is heard once.
    pass->EndedRenewalRetries();
    EXPECT_FALSE(pass->IsSubscriber());
    EXPECT_THAT(heard, ElementsAre("check", "over"));
}

TEST_F(ItemTest, ASubscriptionThatRanOutWhileTheGameWasClosedIsCheckedToo) {
    pass->SetExpiresAt(In(60));
    const SaveValue saved = pass->Save(document);
    // Unloading discards the expiry in memory, so what Load brings back comes from the save alone.
    engine::Assets::Unload(pass);
    clock.Skip(2 * 3600);
    EXPECT_FALSE(pass->IsSubscriber());
    pass->Load(saved, document);
    EXPECT_EQ(pass->ExpiresAt(), In(-60));
    EXPECT_TRUE(pass->CheckingRenewal());
}

TEST_F(ItemTest, NothingIsGrantedWhileTheClockIsNotTrusted) {
    pass->SetExpiresAt(In(600));
    fuel->SetNextRechargeDate(In(10));
    DistrustClock();
    // Enough time for several units, and well within the pass's 600 minutes, so only the
    // unvalidated clock holds both back.
    Wait(60);
    EXPECT_EQ(fuel->Amount(), 0);
    EXPECT_FALSE(pass->IsSubscriber());
}

}  // namespace
}  // namespace quorrel
