/*
 * Buys packs with real money, from the tap to the delivery, by two routes: PaymentTest presses
 * buttons on the publisher's payment sheet, and InHouseBillingTest scripts the answers of a Java
 * billing class. On both routes the outcome comes back as a message, so a test starts a purchase,
 * lets the answer arrive and runs frames before it looks at the balance. Much of it guards one
 * rule: a payment is delivered once, through double taps, repeated answers, lost orders and
 * restarts.
 */
#include <gmock/gmock.h>

#include "desktop/phone/publisher.h"
#include "engine/platform/java_bridge.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/profile/profile.h"
#include "game/publisher/zantho_payment.h"
#include "game/services/analytics/economy_events.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/billing/android_billing_binding.h"
#include "game/store/iap/iap.h"
#include "game/store/subscriptions/subscription_store_item_pack_data.h"
#include "game_support/levels.h"
#include "game_support/recorded_analytics.h"
#include "game_support/shopping_test.h"

namespace quorrel {
namespace {

using engine::JavaArguments;
using engine::JavaValue;
using support::Pack;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using widgets::Localization::Get;
using enum BuyResult;

int Gems() {
    return App::User()->HardCurrency();
}

class PaymentTest : public support::ShoppingTest {
protected:
    // The balance starts at zero, so that Gems() is exactly what the payments delivered.
    PaymentTest() {
        StartStore();
        App::User()->SetHardCurrency(0);
    }

    /// Gives the message that the player sees.
    std::string Pay(std::string_view pack, std::string_view button = "Pay") {
        // The store's BuyResult lands in answers, apart from the message that is returned here.
        Buy(Pack(pack), StoreCurrency::Iap);
        PressOnSheet(button);
        return FinishProcessing();
    }

    // Both queries go out before a frame runs, so an outstanding order can be reported twice
    // before the first report is dealt with. The balance must still rise only once.
    void QueryLostOrdersTwice() {
        ZanthoDovkPayment::QueryLossOrder();
        ZanthoDovkPayment::QueryLossOrder();
        RunFrames(2);
    }
};

TEST_F(PaymentTest, OnlyPayingDelivers) {
    EXPECT_EQ(Pay("Gems2", "Cancel"), Get("PurchaseCanceled"));
    EXPECT_EQ(App::Store()->LastIapBuyResult(), IapBuyResult::Cancelled);
    EXPECT_EQ(Pay("Gems2", "Fail"), Get("PurchaseFailed"));
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(Pay("Gems2"), Get("PurchaseSuccess"));
    // A cancelled and a failed payment give the same BuyResult; only LastIapBuyResult tells them
    // apart.
    EXPECT_THAT(answers, ElementsAre(FailedIap, FailedIap, Succeeded));
    QueryLostOrdersTwice();
    EXPECT_EQ(Gems(), 20);
}

TEST_F(PaymentTest, ADoubleTapAndADoubleAnswerDeliverOnce) {
    Buy(Pack("Gems2"), StoreCurrency::Iap);
    // Refused at once while the first purchase is still open, which is why the failure stands
    // before the success in answers.
    EXPECT_EQ(Buy(Pack("Gems2"), StoreCurrency::Iap), FailedIap);
    PressOnSheet("Pay");
    // A second success for the same product, on top of the one from the sheet. Were both counted,
    // the balance would be 40.
    desktop::Publisher::Post(ZanthoProtocol::ResultType::Payment, ZanthoProtocol::SuccessCode,
                             engine::Json::Object{{"productId", "quorrel.gems.2"}});
    FinishProcessing();
    EXPECT_THAT(answers, ElementsAre(FailedIap, Succeeded));
    EXPECT_EQ(Gems(), 20);
}

TEST_F(PaymentTest, AOneTimePackIsOwnedForGood) {
    Pay("StarterPack");
    Relaunch();
    RunFrames(2);
    EXPECT_EQ(Buy(Pack("StarterPack"), StoreCurrency::Iap), FailedIapAlreadyOwned);
    // A lost order for a pack already owned must add nothing to the 80 diamonds of the first
    // purchase.
    App::Store()->checkPaymentLossOrder("quorrel.starter");
    EXPECT_EQ(Gems(), 80);
}

TEST_F(PaymentTest, APaymentThatCannotBeDeliveredIsNoSuccess) {
    Buy(Pack("Gems5"), StoreCurrency::Iap);
    // The pricing group changes while the sheet is open, so the payment is answered under another
    // group than it was started under. The sheet reports it as paid, yet the player must not be
    // told of a success.
    Edition::Current().iapPricingGroup = ABTestHex::B;
    PressOnSheet("Pay");
    EXPECT_EQ(FinishProcessing(), Get("PurchaseFailed"));
    EXPECT_THAT(answers, ElementsAre(FailedIap));
}

TEST_F(PaymentTest, AnOrderPaidAsTheGameEndedIsDeliveredOnce) {
    Buy(Pack("Gems2"), StoreCurrency::Iap);
    PressOnSheet("Pay");
    // Relaunched before the purchase is finished, so the store that asked never handles the
    // answer.
    Relaunch();
    RunFrames(2);
    // Starting the game delivers nothing by itself; the order waits until it is queried.
    EXPECT_EQ(Gems(), 0);
    QueryLostOrdersTwice();
    EXPECT_EQ(Gems(), 20);
    // A second restart shows that the delivery itself is remembered, not just held in memory.
    Relaunch();
    RunFrames(2);
    QueryLostOrdersTwice();
    EXPECT_EQ(Gems(), 20);
}

TEST_F(PaymentTest, ProcessingEndsWhateverThePublisherDoes) {
    // No sheet opens and no result is posted, so only giving up after a time can end the purchase.
    desktop::Publisher::Class().Answer("pay", [](const JavaArguments&) { return JavaValue(); });
    Buy(Pack("Gems2"), StoreCurrency::Iap);
    StayAway(601);
    EXPECT_EQ(FinishProcessing(), Get("PurchaseFailed"));

    // The silent "pay" is still in place, so this message has to come from the spending check,
    // before any payment.
    desktop::Publisher::Class().Answer("verifySpending", [](const JavaArguments&) { return "Too young"; });
    Buy(Pack("Gems2"), StoreCurrency::Iap);
    EXPECT_EQ(FinishProcessing(), "TOO YOUNG");

    // The spending check still refuses as well; that the player reads of the connection shows that
    // the network is checked first.
    desktop::Publisher::Class().Answer("isNetworkAvailable", [](const JavaArguments&) { return false; });
    Buy(Pack("Gems2"), StoreCurrency::Iap);
    EXPECT_EQ(FinishProcessing(), Get("PurchaseFailedConnection"));

    // The payment sheet delivers as it is paid, so a restore has nothing to bring back, and says so long enough to
    // be read: no failure, and no success of a restore that never ran.
    App::Store()->RestoreIapPurchases();
    RunSeconds(3);
    EXPECT_TRUE(App::Store()->Processing());
    EXPECT_EQ(FinishProcessing(), Get("RestoreNothingToRestore"));
}

TEST_F(PaymentTest, TheNextLevelReportsWhatTheMoneyWentOn) {
    const auto analytics = support::RecordedAnalytics::Install();
    Pay("Gems2");
    // Take() hands over the events so far and empties the record, so the next call sees only what
    // came later.
    EXPECT_THAT(analytics->Take(),
                ElementsAre(StartsWith("IAP_01_BuyProduct"), StartsWith("HardCurrencyVar"), StartsWith("BuyItem"),
                            StartsWith("IAP_02_PaymentOK_Gems2"), HasSubstr(R"("IAPsTotal":1,"MoneyTotal":2)")));
    App::User()->SetEnergy(0);
    Buy(Pack("EnergyRefillPaid"), StoreCurrency::Hard);
    Analytics::LogEconomySummary(support::Level("HarbourStory01"));
    // The money is followed through the diamonds: 2 paid for 20 of them, and the part that went on
    // the refill is reported as 1 under EnergyUSD. Contains is used because buying the refill may
    // log events of its own.
    EXPECT_THAT(analytics->Take(),
                Contains(AllOf(StartsWith("Economy Summary"), HasSubstr(R"("IAP":"quorrel.gems.2,","EnergyUSD":1)"))));
    // The first summary used up the tally, so a second one has nothing to report.
    Analytics::LogEconomySummary(support::Level("HarbourStory01"));
    EXPECT_TRUE(analytics->Take().empty());
}

TEST_F(PaymentTest, AProductHasAStoreIdForEachQuantity) {
    const auto product = engine::FromJson<IapDefinition>(engine::Json::Parse(
        R"({"defaultId": "other", "platformIds": [{"platform": "Android", "id": "p{0}", "quantities": [1, 5]}]})"));
    // The quantity takes the place of {0}, and the bare "p" is listed too. A quantity that is not
    // listed, such as 3, falls back to "p", while an id with an unlisted quantity, such as "p7",
    // gives 0.
    EXPECT_THAT(product.GetProductsIds(), ElementsAre("p", "p1", "p5"));
    EXPECT_EQ(product.Item(5) + product.Item(3), "p5p");
    EXPECT_EQ(product.ExtractQuantity("p5"), 5);
    EXPECT_EQ(product.ExtractQuantity("p"), 1);
    EXPECT_EQ(product.ExtractQuantity("p7"), 0);
}

/// An edition with its own billing service, whose player owns the starter pack.
class InHouseBillingTest : public support::ShoppingTest {
protected:
    using Binding = Ovix::Modules::IAPModule::AndroidBillingBinding;

    // The edition and the Java class have to be ready before StartStore(), since the billing is
    // called as the store starts.
    InHouseBillingTest() {
        Edition::Current().inHouseBilling = true;
        // Makes a method that posts its answer before it returns: either "True" alone, or its
        // first argument with the ending added, so consuming quorrel.gems.2 posts
        // "quorrel.gems.2;true".
        const auto answerWith = [](const char* method, std::string after) {
            return [=](const JavaArguments& arguments) {
                Send(method, (after == "True" ? "" : arguments.at(0).AsText()) + after);
                return JavaValue();
            };
        };
        engine::Java::DefineClass(std::string(Binding::JavaClass))
            .Answer("initialize", answerWith("onBillingStarted", "True"))
            .Answer("updatePurchases", answerWith("onPurchasesUpdateFinished", "True"))
            .Answer("consumeProduct", answerWith("onConsumeFinished", ";true"))
            .Answer("buyProduct", [](const JavaArguments&) { return JavaValue(); })
            .Answer("buySubscription",
                    [this](const JavaArguments& arguments) {
                        replaced = arguments.at(2).AsText();
                        return JavaValue();
                    })
            .Answer("getOrderId",
                    [](const JavaArguments& id) { return id.at(0).AsText() == "quorrel.starter" ? "7" : ""; });
        // The frames carry the messages of the start and of the first update, which restore the
        // starter pack: the one product with an order id.
        StartStore();
        RunFrames(4);
    }

    static void Send(const char* method, std::string text) {
        engine::Java::PostMessage(std::string(Binding::ReceiverName), method, std::move(text));
    }

    // Goes to Iap directly, past the store. The result is cleared first, so nullopt means that no
    // answer came within the four frames.
    std::optional<IapBuyResult> BuyGems(const std::string& message) {
        result.reset();
        App::Store()->Get<Iap>()->Buy(Pack("Gems2").IapId(), [this](IapBuyResult answer) { result = answer; });
        Send("onPurchaseFinished", message);
        RunFrames(4);
        return result;
    }

    // A member and not a local, because the callback may write it long after BuyGems() has
    // returned.
    std::optional<IapBuyResult> result;
    std::optional<std::string> replaced;  // what the last pass bought at the billing replaces
};

TEST_F(InHouseBillingTest, RestoresWhatIsOwnedOnceAndDeliversWhatIsConsumed) {
    EXPECT_EQ(Gems(), 85);
    App::Store()->RestoreIapPurchases();
    EXPECT_EQ(FinishProcessing(), Get("RestoreComplete"));
    // The product id comes first and the outcome last. Delivery follows the consuming, and 85 + 20
    // = 105 also shows that the restore just before did not give the starter pack again.
    EXPECT_EQ(BuyGems("quorrel.gems.2;o;t;False;0;success"), IapBuyResult::Succeeded);
    EXPECT_EQ(Gems(), 105);
    EXPECT_EQ(BuyGems("quorrel.gems.2;o;t;False;0;user_canceled"), IapBuyResult::Cancelled);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("USER_CANCELED")));
}

TEST_F(InHouseBillingTest, AFailedRestoreStaysLongEnoughToBeReadWithItsReason) {
    // Changed only now, as the update during the fixture's start had to succeed.
    engine::Java::DefineClass(std::string(Binding::JavaClass)).Answer("updatePurchases", [](const JavaArguments&) {
        Send("onPurchasesUpdateFinished", "False");
        return JavaValue();
    });
    App::Store()->RestoreIapPurchases();
    RunSeconds(3);
    EXPECT_TRUE(App::Store()->Processing());
    EXPECT_THAT(FinishProcessing(), StartsWith(Get("RestoreFailed") + "\n" + Get("RestoreRefused")));
}

TEST_F(InHouseBillingTest, APassBoughtWhileAnotherRunsReplacesIt) {
    auto& pass = dynamic_cast<SubscriptionStoreItemPackData&>(Pack("SinglePlayerSubscription"));
    Iap& iap = *App::Store()->Get<Iap>();
    iap.Buy(pass.IapId(), [](IapBuyResult) {});
    EXPECT_EQ(replaced, "");
    // Ends the first purchase without a pass, so that the second can start. Its logged error is
    // then taken away.
    Send("onPurchaseFinished", "quorrel.subscription.weekly.25;o;t;False;0;user_canceled");
    RunFrames(4);
    TakeErrors();

    // Now the pass has a week to run, so the billing is told which product the new purchase
    // replaces.
    pass.UpdateTime(App::DateTime().UtcNow().AddDays(7));
    iap.Buy(pass.IapId(), [](IapBuyResult) {});
    EXPECT_EQ(replaced, "quorrel.subscription.weekly.25");
}

TEST_F(InHouseBillingTest, IgnoresAnUnreadableMessageAndTimesOut) {
    // Too few fields. The messages below have a flag that is neither True nor False, a number for
    // an outcome and a "yes" for a true; none of them may end the purchase.
    EXPECT_EQ(BuyGems("quorrel.gems.2;o"), std::nullopt);
    Send("onPurchaseFinished", "quorrel.gems.2;o;t;perhaps;0;SUCCESS");
    Send("onPurchaseFinished", "quorrel.gems.2;o;t;False;0;0");
    Send("onConsumeFinished", "quorrel.gems.2;yes");
    RunSeconds(61);
    // One error for each unreadable message.
    EXPECT_EQ(TakeErrors().size(), 4U);
    EXPECT_EQ(result, IapBuyResult::Error);
    EXPECT_EQ(Gems(), 85);
}

TEST_F(PaymentTest, ALostOrderForAProductThatTwoDefinitionsListRaisesATransactionForEach) {
    auto first = engine::FromJson<IapDefinition>(engine::Json::Parse(R"({"defaultId": "quorrel.gems.2"})"));
    auto second = engine::FromJson<IapDefinition>(engine::Json::Parse(
        R"({"defaultId": "other", "platformIds": [{"platform": "Android", "id": "quorrel.gems.{0}", "quantities": [2]}]})"));
    Iap& iap = *Spawn(R"({"components": {"Iap": {}}})")->Get<Iap>();
    // Iap gets pointers to these locals, and their order decides which definition counts as the
    // first.
    iap.Init({&first, &second});
    std::vector<const IapDefinition*> raised;
    iap.TransactionSucceeded.Add([&](const Iap::Transaction& transaction) {
        // The second definition lists this id for a quantity of 2, but the transaction belongs to
        // the first, where it is the plain id and counts as 1.
        EXPECT_EQ(transaction.quantity, 1);
        raised.push_back(transaction.id);
    });
    iap.AndroidCheckPaymentLossOrder("quorrel.gems.2");
    // A transaction made from a product id is for the first definition that lists it.
    EXPECT_THAT(raised, ElementsAre(&first, &first));
    // It fits the pattern quorrel.gems.{0}, but 5 is not among the quantities, so nothing is
    // raised.
    iap.AndroidCheckPaymentLossOrder("quorrel.gems.5");
    EXPECT_EQ(raised.size(), 2);
}

}  // namespace
}  // namespace quorrel
