/*
 * Checks which analytics events the game sends when gems are spent and when the amount of a
 * power-up changes. The fixture opens the store with the features switched on and then installs a
 * recorder; each test makes its changes and compares what the recorder took in.
 */
#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/scene/type_info.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/gear/gear_data.h"
#include "game/gear/gear/store_gear_pack_data.h"
#include "game/gear/mods/store_mod_pack_data.h"
#include "game/persistence/items/item_data.h"
#include "game/persistence/profile/profile.h"
#include "game/tournament/tournament_manager.h"
#include "game_support/recorded_analytics.h"
#include "game_support/shopping_test.h"

namespace quorrel {
namespace {

using engine::Ref;
using support::Pack;
using testing::ElementsAre;
using testing::HasSubstr;

/// The store of the whole game, with gems to spend.
class EconomyEvents : public support::ShoppingTest {
protected:
    EconomyEvents() {
        // The features are switched on before the store starts, so that it is built with them.
        Edition::Current().tournaments = true;
        Edition::Current().allowMods = true;
        Edition::Current().gear = true;
        Edition::Current().usePowerups = true;
        StartStore();
        App::User()->SetHardCurrency(100'000);
        App::User()->SetEnergy(1);
        App::TournamentManager()->SetEnergy(0);
        // Installed last, so that the balances set above leave no events in the record.
        analytics = support::RecordedAnalytics::Install();
    }

    /// The kind that the currency variation and the purchase report, once bought with gems.
    std::vector<std::string> KindsReported(IBuyable& item) {
        EXPECT_EQ(Buy(item, StoreCurrency::Hard), BuyResult::Succeeded) << item.BuyableName();
        std::vector<std::string> kinds;
        // Take hands over the events gathered since the last call, which lets one test check
        // several purchases in turn.
        for (const std::string& event : analytics->Take()) {
            // The searched text is 8 characters long, so the value starts at kind + 8 and runs to
            // the next quote. An event that starts with BuyItem and holds the kind Gear becomes
            // "BuyItem Gear". Other events are passed over.
            const size_t kind = event.find(R"("Kind":")");
            if (event.starts_with("HardCurrencyVar") || event.starts_with("BuyItem")) {
                kinds.push_back(event.substr(0, event.find(' ')) + " " +
                                event.substr(kind + 8, event.find('"', kind + 8) - kind - 8));
            }
        }
        return kinds;
    }

    std::shared_ptr<support::RecordedAnalytics> analytics;
};

TEST_F(EconomyEvents, GemsSpentOnTheOnlineFeaturesAreReportedByTheirOwnKinds) {
    // Pairs each item with the kind it must report. A gear pack and a single piece of gear share
    // one kind.
    const struct {
        IBuyable* item;
        const char* kind;
    } purchases[] = {
        {&Pack("TournamentEnergyRefill"), "TournamentEnergy"},
        {&Pack("EnergyRefillPaid"), "Energy"},
        {&Pack("mods/ModBox"), "TournamentMods"},
        {engine::Assets::Load<StoreGearPackData>("gear/GearBox").Pointer(), "Gear"},
        {engine::Assets::Load<Player::Gear::GearData>("gear/AmmoRig").Pointer(), "Gear"},
    };
    for (const auto& purchase : purchases) {
        // Exactly two events are expected, the currency change before the purchase.
        EXPECT_THAT(KindsReported(*purchase.item), ElementsAre(std::string("HardCurrencyVar ") + purchase.kind,
                                                               std::string("BuyItem ") + purchase.kind))
            << purchase.item->BuyableName();
    }
}

TEST_F(EconomyEvents, AModPackKeptOutOfTheReportsSendsNothing) {
    const Ref<Player::Mods::StoreModPackData> box =
        engine::Assets::Load<Player::Mods::StoreModPackData>("packs/mods/ModBox");
    // Reaches the flag by its field name through the type information and changes the loaded pack
    // in place, so the purchase below sees it. The cast holds only while the field is a bool.
    engine::TypeInfo::Of(typeid(Player::Mods::StoreModPackData))
        .ForEachField(box.Pointer(), [](const engine::FieldInfo& field, void* value) {
            if (field.name == "logAnalytics") {
                *static_cast<bool*>(value) = false;
            }
        });
    ASSERT_EQ(Buy(*box, StoreCurrency::Hard), BuyResult::Succeeded);
    // Other events may still be sent; none of them may carry a kind.
    EXPECT_THAT(analytics->Take(), testing::Not(testing::Contains(HasSubstr("Kind"))));
}

TEST_F(EconomyEvents, APowerUpReportsEachChangeOfItsAmount) {
    ItemData& slowMotion = *engine::Assets::Load<ItemData>("items/PowerupSlowMo");
    const int before = slowMotion.Amount();
    // The amount goes up by 3 and then down by 1. The rise is reported with the source "IAP" and
    // the fall with "Ingame", each with the balance after it.
    slowMotion.SetAmount(before + 3);
    slowMotion.SetAmount(before + 2);
    // A change of soft currency in between must add no event, since the list below is exact.
    App::User()->SetSoftCurrency(App::User()->SoftCurrency() + 1);
    // Both events carry the same level fields, so the text is written once.
    const std::string level =
        R"("LevelDesc":"None","TopLevelDesc":"0_N000S000R000M000_000-000-000-000","ModeDesc":"None")";
    EXPECT_THAT(analytics->Take(),
                ElementsAre("PowerUpPowerupSlowMoVar {" + level + R"(,"Source":"IAP","Delta":3,"BalanceAfter":)" +
                                std::to_string(before + 3) + "}",
                            "PowerUpPowerupSlowMoVar {" + level + R"(,"Source":"Ingame","Delta":-1,"BalanceAfter":)" +
                                std::to_string(before + 2) + "}"));
}

}  // namespace
}  // namespace quorrel
