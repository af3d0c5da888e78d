/*
 * Works out the bundles of each weapon, fetches missing weapons one at a time and drops those out
 * of use. The remote switch chooses between two modes: when it is off, the whole inventory is
 * fetched and nothing is dropped; when it is on, only the important weapons are fetched and old
 * ones can go. Both fetching and dropping use GetImportantWeapons, so a weapon worth fetching is
 * not one to drop.
 */
#include <algorithm>
#include <ranges>

#include "engine/net/reachability.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "game/liveops/daily/daily_mission.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/kinds/one_time_offer.h"
#include "game/offers/kinds/pvp_one_time_offer.h"
#include "game/offers/kinds/world_ops_one_time_offer.h"
#include "game/offers/sales/weapon_sale.h"
#include "game/persistence/profile/profile.h"
#include "game/services/config/remote_config.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

/// So many of the most recently used weapons stay in the cache, whatever else holds.
constexpr int KeptWeapons = 3;

/// The remote configuration's section "WeaponsCache".
struct WeaponsCacheConfig {
    static void Describe(engine::Type<WeaponsCacheConfig>& type) {
        type.Field("ClearCacheEnabled", &WeaponsCacheConfig::clearCacheEnabled);
    }

    bool clearCacheEnabled = false;
};

std::string MainBundleName(const WeaponData& weapon) {
    return "Weapon" + weapon.Name();
}

}  // namespace

Bundles::Names Bundles::GetWeaponBundlesNames(const WeaponData& weapon) const {
    const std::string variant = "WeaponVariant" + weapon.Name();
    // The high variant is taken on a local network, or when it has been downloaded already, so
    // that leaving the network does not call for a second, low copy. A weapon "Falcon" then gets
    // WeaponFalcon and WeaponVariantFalcon.high.
    const bool high = engine::NetworkReachability() == engine::Reachability::ViaLocalAreaNetwork ||
                      HasDownloadedBundle(variant + ".high");
    Names names{MainBundleName(weapon), variant + (high ? ".high" : ".low")};
    for (const std::string& part : weapon.AllPartsTemplatesNames()) {
        const Bundle* bundle = FindBundleAsset(part);
        // Several parts can lie in one bundle, which is named only once; a repeat would count its
        // size twice in GetDownloadState. Parts without a bundle are skipped.
        if (bundle && std::ranges::find(names, bundle->name) == names.end()) {
            names.push_back(bundle->name);
        }
    }
    return names;
}

// The choice between high and low is made when the group is first built, and holds for as long as
// the group is remembered.
BundleGroup Bundles::GetWeaponBundles(const WeaponData& weapon) {
    return Remembered(MainBundleName(weapon), [&] { return GetWeaponBundlesNames(weapon); });
}

// A weapon outside the inventory is reported as not cached, whatever bundles are there.
bool Bundles::IsWeaponCached(const WeaponData& weapon) {
    return App::User()->Inventory().Contains(&weapon) && IsCached(GetWeaponBundles(weapon));
}

BundlesDownloadState Bundles::GetWeaponDownloadState(const WeaponData& weapon) {
    return App::User()->Inventory().Contains(&weapon)
               ? GetDownloadState(GetWeaponBundles(weapon))
               : BundlesDownloadState{BundlesDownloadState::Status::ErrorDownloadFailed};
}

// Only the main bundle goes, which is enough for IsWeaponCached to turn false. The variant and
// part bundles stay, and the latter can belong to other weapons too.
void Bundles::UncacheWeapon(const WeaponData& weapon) {
    if (const Bundle* bundle = GetBundle(MainBundleName(weapon))) {
        UncacheBundles({bundle});
    }
}

bool Bundles::ClearWeaponsCache() {
    return Ovix::Modules::RemoteConfig::Get<WeaponsCacheConfig>("WeaponsCache")->clearCacheEnabled;
}

// The list may hold nulls, for instance when there is no daily mission. PrefetchWeapon skips them,
// and UncacheUnusedWeapons only searches the list.
std::vector<engine::Ref<WeaponData>> Bundles::GetImportantWeapons() {
    std::vector<engine::Ref<WeaponData>> weapons{App::User()->SelectedWeapon()};
    if (const engine::Ref<Offers> offers = App::Offers()) {
        weapons.push_back(offers->WeaponSale().GetBestDiscountWeapon());
        weapons.push_back(offers->OneTimeOffer().CurrentOffer());
        weapons.push_back(offers->WorldOpsOneTimeOffer().CurrentOffer());
        weapons.push_back(offers->PvpOneTimeOffer().CurrentOffer());
    } else {
        // Four nulls stand in for the four offers, so the list has six entries with or without
        // Offers.
        weapons.resize(weapons.size() + 4);
    }
    const engine::Ref<DailyMission> daily = App::DailyMission();
    weapons.push_back(daily ? daily->CurrentDailyWeapon() : nullptr);
    return weapons;
}

// Starts the first weapon that is not cached and returns; further calls pick the same one until it
// is cached. Once a pass finds nothing missing, the flag ends later calls at the first test.
void Bundles::PrefetchWeapon() {
    if (_allWeaponsCached) {
        return;
    }
    // Only the walk over the whole inventory is logged.
    const bool inventory = !ClearWeaponsCache();
    for (const auto& weapon : inventory ? App::User()->AllWeapons() : GetImportantWeapons()) {
        if (weapon && !IsWeaponCached(*weapon)) {
            if (inventory) {
                Trace("CacheWeapon ", weapon->Name());
            }
            CacheWeapon(*weapon);
            return;
        }
    }
    _allWeaponsCached = true;
    if (inventory) {
        Trace("_allWeaponsCached");
    }
}

void Bundles::UncacheUnusedWeapons() {
    if (!ClearWeaponsCache()) {
        return;
    }
    const std::vector<engine::Ref<WeaponData>> important = GetImportantWeapons();
    std::vector<engine::Ref<WeaponData>> weapons = App::User()->AllWeapons();
    // Puts the latest used first, so that drop passes over the ones to keep. With last uses at 50,
    // 40, 30, 20 and 10, only the weapons at 20 and 10 can go. Weapons with equal times keep their
    // inventory order, and with three or fewer none is considered.
    std::ranges::stable_sort(weapons, std::greater(), &WeaponData::LastTimeUsed);
    for (const engine::Ref<WeaponData>& weapon : weapons | std::views::drop(KeptWeapons)) {
        if (!weapon->WasRecentlyViewed() && std::ranges::find(important, weapon) == important.end()) {
            UncacheWeapon(*weapon);
        }
    }
}

}  // namespace quorrel
