/*
 * Works out what a stuck player is owed, stores it in the profile as a promise and pays it after a
 * delay. ScheduleGifts overwrites the earlier promise, sets the due time and saves. RescueGifts
 * runs at start and on each return from pause, and clears each promise as it pays, so a second
 * call finds nothing left. The two tests change nothing themselves: a positive answer is an amount
 * of coins, a negative one is a marker.
 */
#include "game/liveops/daily/comeback_gifts.h"

#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/persistence/items/item_data.h"
#include "game/persistence/profile/profile.h"
#include "game/services/time/trusted_clock.h"
#include "game/shooter/powerups/powerup_data.h"
#include "game/weapons/upgradable_part.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

using Player::Powerup::PowerupData;
using Player::Powerup::Powerups;

const engine::Registered<Gifts> registered;

/// What the best upgrade of the selected rifle costs in coins, towards the furthest city's top story mission.
int64_t BestUpgradePrice(WeaponData& weapon) {
    const engine::Ref<RegionData> region = App::User()->Regions().Top();
    const engine::Ref<LevelData> level = region ? region->NormalLevels().Top() : nullptr;
    // A price of 0 is covered by any balance from 0 up, so CanReceiveFreeCurrency then answers
    // NothingDue.
    if (!level) {
        return 0;
    }
    const WeaponParams requirements = level->WeaponRequirements();
    const engine::Ref<UpgradableWeaponPart> part = weapon.GetBestPartUpgrade(&requirements);
    return part ? part->SoftCurrencyCost().value_or(0) : 0;
}

}  // namespace

void Gifts::Describe(engine::Type<Gifts>& type) {
    // While the two caps stay at their default of 0 neither kind of gift is due, because the
    // number already given must be below the cap.
    type.Field("maxFreePowerupsGifts", &Gifts::_maxFreePowerupsGifts);
    type.Field("maxFreeCurrencyGifts", &Gifts::_maxFreeCurrencyGifts);
    type.Field("freeSoftCurrencyToReceive", &Gifts::_freeSoftCurrencyToReceive);
    type.Field("minutesToReceiveGifts", &Gifts::_minutesToReceiveGifts);
    type.Field("softCurrencyData", &Gifts::_softCurrencyData).Required();
}

int64_t Gifts::CanReceiveFreeCurrency() {
    User::Profile& profile = *App::User();
    const engine::Ref<WeaponData> weapon = profile.SelectedWeapon();
    if (!weapon) {
        return NothingDue;
    }
    const int64_t price = BestUpgradePrice(*weapon);
    const engine::Ref<LevelData> level = App::CurrentLevel();
    const engine::Ref<Gifts> gifts = App::Gifts();
    // A rifle that already meets the mission needs no money to get there.
    if (!level || !gifts || level->IsWeaponEnough(weapon->UpgradedParams()) || profile.Energy() <= 0 ||
        weapon->HasAnyUpgradeWithDeliveryTime() || profile.SoftCurrency() >= price ||
        profile.NumberOfGiftedSC() >= gifts->MaxFreeCurrencyGifts()) {
        return NothingDue;
    }
    // Above zero here, since a balance that covers the price has already returned: a price of 500
    // with 380 coins gives 120.
    return price - profile.SoftCurrency();
}

int64_t Gifts::CanReceiveFreePowerups() {
    const User::Profile& profile = *App::User();
    const engine::Ref<LevelData> level = App::CurrentLevel();
    const engine::Ref<Gifts> gifts = App::Gifts();
    // Takes at least two recent fails. The currency test has to come out negative, so a player who
    // is due upgrade coins gets those and not this gift as well.
    if (level && gifts && level->NumberOfRecentFails() > 1 && profile.Energy() > 0 &&
        profile.NumberOfGiftedPowerUps() < gifts->MaxFreePowerupsGifts() && CanReceiveFreeCurrency() < 0) {
        return App::UsePowerups() ? PowerupDue : gifts->FreeSoftCurrencyToReceive();
    }
    return NothingDue;
}

void Gifts::ScheduleGifts() {
    if (!App::ComebackGiftsEnabled()) {
        return;
    }
    User::Profile& profile = *App::User();
    // Emptied first because coins are added to this value below; otherwise promises not yet paid
    // would pile up from call to call.
    profile.SetPendingSCGift(0);
    profile.SetPendingPowerupGift(Powerups::None);
    const int64_t frustration = CanReceiveFreePowerups();
    // Has to be tested before the branch for amounts below 1, as PowerupDue is -2 and would be
    // taken for nothing due.
    if (frustration == PowerupDue) {
        profile.SetPendingFrustrationGift(true);
        // The level cannot be null here: PowerupDue is answered only when there is a current one.
        profile.SetPendingPowerupGift(App::CurrentLevel()->RecommendedPowerup());
    } else if (frustration < 1) {
        // Covers both NothingDue and a configured coin amount of 0.
        profile.SetPendingFrustrationGift(false);
    } else {
        profile.SetPendingFrustrationGift(true);
        profile.SetPendingSCGift(profile.PendingSCGift() + frustration);
    }
    const int64_t upgrade = CanReceiveFreeCurrency();
    profile.SetPengingUpgradeGift(upgrade > 0);
    if (upgrade > 0) {
        profile.SetPendingSCGift(profile.PendingSCGift() + upgrade);
    }
    // Set even when nothing was promised; RescueGifts then passes the date and finds nothing to
    // pay.
    profile.SetTimeToReceiveGifts(App::DateTime().UtcNow() + engine::TimeSpan::FromMinutes(_minutesToReceiveGifts));
    App::SaveGame();
}

void Gifts::RescueGifts() {
    if (!App::ComebackGiftsEnabled() || App::DateTime().UtcNow() <= App::User()->TimeToReceiveGifts()) {
        return;
    }
    User::Profile& profile = *App::User();
    if (profile.PendingSCGift() > 0) {
        profile.SetSoftCurrency(profile.SoftCurrency() + profile.PendingSCGift());
        _pendingGift = Gift{nullptr, _softCurrencyData, profile.PendingSCGift()};
        profile.SetPendingSCGift(0);
    }
    if (profile.PendingPowerupGift() != Powerups::None) {
        if (const engine::Ref<PowerupData> powerup = PowerupData::GetDataFromEnum(profile.PendingPowerupGift())) {
            powerup->SetAmount(powerup->Amount() + 1);
            _pendingGift = Gift{powerup, nullptr, 1};
        }
        // Cleared even when no data was found for the enum, so the same promise is not tried again
        // on every return.
        profile.SetPendingPowerupGift(Powerups::None);
    }
    if (profile.PengingUpgradeGift()) {
        // Counted on payment and not on promise, so a promise that is replaced before it falls due
        // does not use up the cap.
        profile.SetNumberOfGiftedSC(profile.NumberOfGiftedSC() + 1);
        profile.SetPengingUpgradeGift(false);
    }
    if (profile.PendingFrustrationGift()) {
        profile.SetNumberOfGiftedPowerUps(profile.NumberOfGiftedPowerUps() + 1);
        profile.SetPendingFrustrationGift(false);
    }
}

void Gifts::OnPause(bool paused) {
    if (!paused) {
        RescueGifts();
    }
}

}  // namespace quorrel
