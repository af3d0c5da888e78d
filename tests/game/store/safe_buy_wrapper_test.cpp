#include "game/store/ui/safe_buy_wrapper.h"

#include <filesystem>

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/base/stored_settings.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/custom_prefs.h"
#include "game/persistence/late_answers.h"
#include "game/persistence/profile/profile.h"
#include "game/store/ui/buy_popups.h"
#include "game/ui/windows/control.h"
#include "game_support/shopping_test.h"

namespace quorrel::Menu {
namespace {

using engine::Ref;

/// A rename for 500 coins, and one for 3 diamonds that also takes arena tokens, beside a buy panel of the menus.
class SafeBuyWrapperTest : public support::ShoppingTest {
protected:
    SafeBuyWrapperTest() {
        quorrel::Edition::Current().battleTokens = true;
        WriteContent("data/test/Rename.json", R"({"type": "StoreItemPackData", "title": "PackSkipMission",
            "uniqueId": "rename", "storeInfo": {"softCurrencyCost": 500, "hardCurrencyCost": 3, "pvpCurrencyCost": 4},
            "items": [{"item": "items/DoNothing", "amount": 1}]})");
        StartGame();
        pack = engine::Assets::Load<StoreItemPackData>("test/Rename");
        App::Store()->Register(pack.Pointer());
        root = &Control::Find()->Owner();
        popups = root->Get<BuyPopups>();
        const Ref<engine::SceneObject> object = Spawn(R"({"template": "store/BuyPanel"})");
        object->SetParent(root, false);
        wrapper = object->Add<SafeBuyWrapper>();
        wrapper->SetItem(pack.Pointer());
        App::User()->SetSoftCurrency(2000);
        App::User()->SetHardCurrency(10);
        App::User()->SetPVPCurrency(10);
    }

    /// Buys, confirming when asked, and gives the store's answer.
    std::optional<BuyResult> SafeBuy(void (SafeBuyWrapper::*buy)(const SafeBuyWrapper::BuyCallback&),
                                     bool confirm = true) {
        answers.clear();
        (*wrapper.*buy)([this](BuyResult answer) { answers.push_back(answer); });
        RunFrames(2);
        if (popups->buyConfirmation->Owner().IsActive()) {
            confirm ? popups->buyConfirmation->ConfirmPurchase() : popups->buyConfirmation->Close();
        }
        RunSeconds(1);
        return answers.empty() ? std::nullopt : std::optional(answers.back());
    }

    /// What the save holds under that key, or "-".
    static std::string Stored(const std::string& key) {
        return CustomPrefs::HasKey(key) ? CustomPrefs::GetString(key, std::to_string(CustomPrefs::GetInt(key))) : "-";
    }

    Ref<StoreItemPackData> pack;
    Ref<engine::SceneObject> root;
    Ref<BuyPopups> popups;
    Ref<SafeBuyWrapper> wrapper;
};

TEST_F(SafeBuyWrapperTest, AFailedServerActionGivesBackWhatWasPaidInItsCurrencyOnce) {
    struct Case {
        void (SafeBuyWrapper::*buy)(const SafeBuyWrapper::BuyCallback&);
        std::string stored;
        int64_t (*balance)();
        int64_t before;
    };
    const Case cases[] = {
        {&SafeBuyWrapper::SafeBuySoftCurrency, "500 0", [] { return App::User()->SoftCurrency(); }, 2000},
        {&SafeBuyWrapper::SafeBuyHardCurrency, "3 1", [] { return int64_t{App::User()->HardCurrency()}; }, 10},
        {&SafeBuyWrapper::SafeBuyPvpCurrency, "4 2", [] { return int64_t{App::User()->PVPCurrency()}; }, 10},
    };
    for (const Case& item : cases) {
        ASSERT_EQ(SafeBuy(item.buy), BuyResult::Succeeded) << item.stored;
        EXPECT_EQ(Stored("Rename_Key") + " " + Stored("Rename_CurrencyType_Key"), item.stored);
        EXPECT_TRUE(wrapper->PendingPurchaseResult());
        EXPECT_LT(item.balance(), item.before);
        wrapper->MarkPurchaseResultIfPending(false);
        EXPECT_EQ(item.balance(), item.before) << item.stored;
        EXPECT_EQ(Stored("Rename_Key") + Stored("Rename_CurrencyType_Key"), "--");
        wrapper->MarkPurchaseResultIfPending(false);
        EXPECT_EQ(item.balance(), item.before) << item.stored;
    }

    // A success keeps the money.
    SafeBuy(&SafeBuyWrapper::SafeBuySoftCurrency);
    wrapper->MarkPurchaseResultIfPending(true);
    EXPECT_EQ(App::User()->SoftCurrency(), 1500);
    EXPECT_FALSE(wrapper->PendingPurchaseResult());
}

TEST_F(SafeBuyWrapperTest, WhatWasNotPaidIsNeverGivenBack) {
    // Declined at the confirmation: the store is never asked.
    EXPECT_EQ(SafeBuy(&SafeBuyWrapper::SafeBuyHardCurrency, false), std::nullopt);
    EXPECT_FALSE(wrapper->PendingPurchaseResult());
    wrapper->MarkPurchaseResultIfPending(false);
    EXPECT_EQ(App::User()->HardCurrency(), 10);

    // Short of coins.
    App::User()->SetSoftCurrency(100);
    EXPECT_NE(SafeBuy(&SafeBuyWrapper::SafeBuySoftCurrency), BuyResult::Succeeded);
    EXPECT_FALSE(wrapper->PendingPurchaseResult());
    wrapper->MarkPurchaseResultIfPending(false);
    EXPECT_EQ(App::User()->SoftCurrency(), 100);

    // No price in that currency, or no pack at all.
    wrapper->SetItem(&support::Pack("SkipMission"));
    EXPECT_EQ(SafeBuy(&SafeBuyWrapper::SafeBuySoftCurrency), BuyResult::FailedIap);
    EXPECT_FALSE(CustomPrefs::HasKey("SkipMission_Key"));
    wrapper->SetItem(nullptr);
    EXPECT_EQ(SafeBuy(&SafeBuyWrapper::SafeBuyHardCurrency), BuyResult::FailedIap);
}

TEST_F(SafeBuyWrapperTest, APendingPriceIsSavedWithThePaymentAndAStrangeCurrencyGivesNothing) {
    SafeBuy(&SafeBuyWrapper::SafeBuySoftCurrency);
    CustomPrefs::SetInt("Rename_CurrencyType_Key", 7);
    EXPECT_EQ(wrapper->FullPurchasePrice(), 500);
    wrapper->MarkPurchaseResultIfPending(false);
    EXPECT_EQ(App::User()->SoftCurrency(), 1500);
    EXPECT_FALSE(wrapper->PendingPurchaseResult());

    // What is on disk when the buyer hears of the purchase, before the store's own save that follows: the buyer may
    // be stopped there at once.
    const std::filesystem::path atAnswer = folder / "at-answer";
    wrapper->SafeBuySoftCurrency([&](BuyResult answer) {
        if (answer == BuyResult::Succeeded) {
            std::filesystem::copy(options.folders.data, atAnswer, std::filesystem::copy_options::recursive);
        }
    });
    RunFrames(2);
    if (popups->buyConfirmation->Owner().IsActive()) {
        popups->buyConfirmation->ConfirmPurchase();
    }
    RunSeconds(1);
    ASSERT_TRUE(std::filesystem::exists(atAnswer));
    options.folders.data = atAnswer;
    Relaunch();
    EXPECT_EQ(App::User()->SoftCurrency(), 1000);
    EXPECT_EQ(Stored("Rename_Key") + " " + Stored("Rename_CurrencyType_Key"), "500 0");
}

TEST_F(SafeBuyWrapperTest, APriceLeftOverByAnEarlierRunIsSettledOnceAndOneOfThisRunWaitsForItsAnswer) {
    SafeBuy(&SafeBuyWrapper::SafeBuySoftCurrency);
    SafeBuyWrapper::SettleLeftOver(*pack, false);
    EXPECT_TRUE(wrapper->PendingPurchaseResult());
    EXPECT_EQ(App::User()->SoftCurrency(), 1500);

    Relaunch();
    pack = engine::Assets::Load<StoreItemPackData>("test/Rename");
    EXPECT_EQ(App::User()->SoftCurrency(), 1500);
    // Not done, it is given back only once its request could no longer be carried out late.
    SafeBuyWrapper::SettleLeftOver(*pack, false);
    EXPECT_EQ(App::User()->SoftCurrency(), 1500);
    RunSeconds(LateAnswers::Seconds + 1);
    SafeBuyWrapper::SettleLeftOver(*pack, false);
    SafeBuyWrapper::SettleLeftOver(*pack, false);
    EXPECT_EQ(App::User()->SoftCurrency(), 2000);
    EXPECT_EQ(Stored("Rename_Key"), "-");

    // One that an older version kept in the device's settings, settled as a success and then as a failure; and one
    // found in both places, as a stop while it moved into the save leaves it, which is given back once.
    struct Case {
        bool inSave;
        bool success;
        int hardAfter;
    };
    for (const Case& item : {Case{false, true, 10}, Case{false, false, 13}, Case{true, false, 16}}) {
        engine::Settings().SetString("Rename_Key", "3");
        engine::Settings().SetInt("Rename_CurrencyType_Key", 1);
        if (item.inSave) {
            CustomPrefs::SetString("Rename_Key", "3");
            CustomPrefs::SetInt("Rename_CurrencyType_Key", 1);
        }
        SafeBuyWrapper::SettleLeftOver(*pack, item.success);
        SafeBuyWrapper::SettleLeftOver(*pack, false);
        EXPECT_EQ(App::User()->HardCurrency(), item.hardAfter);
        EXPECT_FALSE(engine::Settings().HasKey("Rename_Key") || engine::Settings().HasKey("Rename_CurrencyType_Key"));
        EXPECT_EQ(Stored("Rename_Key"), "-");
    }
}

}  // namespace
}  // namespace quorrel::Menu
