/*
 * Checks which downloaded weapon bundles the cache sweep leaves alone. The fixture takes the
 * listed bundles out of the streaming folder, starts the app on a carrier connection and gives
 * each weapon a cache folder, so that at first each counts as downloaded. The test then gives some
 * weapons a reason to stay, lets the remote configuration switch clearing on, sweeps, and compares
 * what is left with the expected names.
 */
#include <filesystem>
#include <set>
#include <string>

#include <gmock/gmock.h>

#include "engine/assets/streaming_assets.h"
#include "engine/net/reachability.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/kinds/one_time_offer.h"
#include "game/persistence/profile/profile.h"
#include "game_support/services_test.h"
#include "game_support/shipped_bundles.h"
#include "game_support/weapons.h"

namespace quorrel {
namespace {

using engine::Ref;
using testing::_;
using testing::ElementsAre;

/// The game with none of the rifles' models shipped and every one downloaded, and the remote configuration that
/// clears the rifles out of use from the cache.
class WeaponBundles : public support::GameTest {
protected:
    WeaponBundles() {
        const std::vector<std::string> names = {"Harrow", "Vesper", "Marlock", "Bastion", "Tarn",        "Cinder",
                                                "Drover", "Maul",   "Wren",    "Yew",     "Thunderhead", "Magistrate"};
        std::vector<std::string> bundles;
        for (const std::string& name : names) {
            bundles.push_back("Weapon" + name);
        }
        // The reduced folder, its path and the reachability are set before StartApp, so the app
        // already starts under them.
        support::ShipWithout(folder / "streaming", bundles);
        engine::StreamingAssets::SetPath(folder / "streaming");
        engine::OverrideReachability(engine::Reachability::ViaCarrierDataNetwork);
        StartApp();
        EXPECT_TRUE(WaitUntil([] { return App::Bundles()->ManifestReady(); }));
        support::GiveWeapon("Harrow");
        RunFrames(2);
        // An empty folder named by the bundle's code is enough to count as downloaded, since the
        // test expects true for the kept weapons with nothing written inside. GetBundle is asked
        // only once the manifest is ready.
        for (const Ref<WeaponData>& weapon : App::User()->AllWeapons()) {
            std::filesystem::create_directories(Bundles::CachePath() /
                                                Bundles::BundleCode(*App::Bundles()->GetBundle(Model(*weapon))));
        }
    }

    static std::string Model(const WeaponData& weapon) { return "Weapon" + weapon.Name(); }
};

TEST_F(WeaponBundles, TheSweepSparesTheRiflesInUseOnSaleAndOnOffer) {
    support::PutOnSale("Maul", 30);
    App::User()->SetSoftCurrency(1500);
    App::User()->SetHardCurrency(10);
    App::User()->SetXPLevel(4);
    // The one-time offer follows from the state set above; if another weapon came up, the expected
    // set below would be wrong, so the test stops here.
    ASSERT_EQ(App::Offers()->WeaponOneTimeOffer(), &support::Weapon("Marlock"));
    support::ReceiveRemoteConfig(R"({"WeaponsCache": {"ClearCacheEnabled": true}})");
    ASSERT_TRUE(Bundles::ClearWeaponsCache());
    // These three are neither given, on sale nor on offer here, so being selected is what keeps
    // them.
    for (const char* recent : {"Wren", "Yew", "Tarn"}) {
        support::Weapon(recent).WasSelected();
    }

    App::Bundles()->DeleteUnusedBundles();
    const std::set<std::string> kept = {"Harrow", "Maul", "Marlock", "Wren", "Yew", "Tarn"};
    for (const Ref<WeaponData>& weapon : App::User()->AllWeapons()) {
        // Compares in both directions: Wren must still be there, and a weapon outside the set,
        // such as Vesper, must be gone.
        EXPECT_EQ(App::Bundles()->HasDownloadedBundle(Model(*weapon)), kept.contains(weapon->Name())) << weapon->Name();
    }
    // No world-operations or arena offer runs, and the daily mission's rifle may be any.
    EXPECT_THAT(Bundles::GetImportantWeapons(), ElementsAre(&support::Weapon("Harrow"), &support::Weapon("Maul"),
                                                            &support::Weapon("Marlock"), nullptr, nullptr, _));
}

}  // namespace
}  // namespace quorrel
