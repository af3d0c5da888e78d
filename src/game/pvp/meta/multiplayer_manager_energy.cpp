// The arena's energy, win streak and multipliers.

#include <algorithm>

#include "engine/scene/time.h"
#include "game/core/app.h"
#include "game/persistence/items/item_data.h"
#include "game/persistence/items/time_rechargeable_item_data.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::Game::Multiplayer {
namespace {

/// A win streak's price, by the streak; any other streak costs `WinStreakHighPrice`.
constexpr std::pair<int, int> WinStreakCostTable[] = {{2, 15}, {3, 30}, {4, 50}, {5, 100}, {6, 200}, {7, 500}};
// Caps the factor in GetWinStreakPackPrice, so repeated buying raises the price no further than
// four times the table's cost.
constexpr int MaxStreakPurchases = 4;
/// What boost mode multiplies the rewards by; a subscriber of the arena's pass gets more.
constexpr float BoostModifier = 2;
constexpr float SubscriberBoostModifier = 3;

}  // namespace

// Passes the saved items' and the profile's changes on through the manager's own events. The
// energy item and the profile must be there before the call: one that is null is skipped, and its
// changes are not forwarded.
void MultiplayerManager::StartEnergy() {
    if (_energyData) {
        _energyData->AmountChanged.Add(this, &MultiplayerManager::OnEnergyAmountChanged);
        _energyData->OnRechargeTimeChanged.Add(this, &MultiplayerManager::OnEnergyRechargeTimeChanged);
    }
    if (App::User()) {
        App::User()->PvPWinStreakChanged.Add(this, &MultiplayerManager::OnProfileWinStreakChanged);
    }
}

void MultiplayerManager::OnEnergyAmountChanged(int oldAmount, int newAmount) {
    EnergyChanged(oldAmount, newAmount);
}

void MultiplayerManager::OnEnergyRechargeTimeChanged(engine::TimeSpan left) {
    EnergyRechargeTimeChanged(left);
}

void MultiplayerManager::OnProfileWinStreakChanged(int oldStreak, int newStreak) {
    OnWinStreakChanged(oldStreak, newStreak);
}

int MultiplayerManager::Energy() const {
    return _energyData ? _energyData->Amount() : 0;
}

// Holds the amount between 0 and the item's maximum, so energy added to a full bar is dropped:
// with a maximum of 5, setting 6 stores 5.
void MultiplayerManager::SetEnergy(int energy) {
    if (_energyData) {
        _energyData->SetAmount(std::clamp(energy, 0, _energyData->MaxQuantity()));
    }
}

int MultiplayerManager::MaxEnergy() const {
    return _energyData ? _energyData->MaxQuantity() : 0;
}

engine::TimeSpan MultiplayerManager::TimeToNextEnergy() const {
    // A full bar has no next recharge to wait for, so it gives the same empty span as a missing
    // item. A caller that must tell the two apart has to look at MaxEnergy, which is 0 without the
    // item.
    if (!_energyData || _energyData->Amount() >= _energyData->MaxQuantity()) {
        return {};
    }
    return _energyData->NextRechargeDate() - App::DateTime().UtcNow();
}

engine::DateTime MultiplayerManager::DateToFullRechargeEnergy() const {
    return _energyData ? _energyData->FullRechargeDate() : engine::DateTime{};
}

void MultiplayerManager::RefillEnergy() {
    if (_energyData) {
        _energyData->Refill();
    }
}

bool MultiplayerManager::HasSubscriptionExtraFill() const {
    const engine::Ref<Subscription::MultiplayerSubscriptionInteractor> pass = App::MultiplayerSubscriptionInteractor();
    return pass && pass->IsSubscriber();
}

bool MultiplayerManager::IsOnSubscriptionExtraFillGroup() const {
    return Subscription::MultiplayerSubscriptionInteractor::IsEnabled();
}

// Reads BoostMode at the moment of the call, so a refund follows the mode that is set when
// ReturnPlayerEnergy runs.
int MultiplayerManager::EnergyCostModifier() const {
    return BoostMode ? GetConfig().BoostModeEnergyCost : 1;
}

void MultiplayerManager::ReturnPlayerEnergy() {
    if (HasReturnedEnergy) {
        return;
    }
    // Set before the energy is given back, so that a second call refunds nothing for as long as
    // the flag stands.
    HasReturnedEnergy = true;
    SetEnergy(Energy() + EnergyCostModifier());
}

int MultiplayerManager::WinStreak() const {
    return _winStreakData ? _winStreakData->Amount() : 0;
}

void MultiplayerManager::SetWinStreak(int streak) {
    if (_winStreakData) {
        _winStreakData->SetAmount(streak);
    }
}

int MultiplayerManager::GetWinStreakPackPrice() const {
    // Starts at the high price, which a streak outside the table, such as 1 or 8, then keeps.
    int price = WinStreakHighPrice;
    for (const auto& [streak, cost] : WinStreakCostTable) {
        if (streak == _lastMatchWinStreak) {
            price = cost;
        }
    }
    // The subscriber's free pack overrides both the table and the purchase factor.
    if (Subscription::MultiplayerSubscriptionInteractor::HasFreeWinStreak()) {
        return 0;
    }
    // A factor below 1 counts as 1, so the pack is never free by this path. A streak of 4 costs
    // 50: with a factor of 3 that makes 150, and with 9, capped at 4, it makes 200.
    return price * std::clamp(_streakBuyingStreak, 1, MaxStreakPurchases);
}

float MultiplayerManager::GetMultiplierForStreak(int streak) {
    if (streak <= 1) {
        return 1;
    }
    // Grows by one step for each win after the first: a streak of 3 gives 1 plus two steps, until
    // MAX_STREAK_MULT stops it. That maximum must not be below 1, since std::clamp needs its
    // bounds in order.
    return std::clamp(1 + WIN_STREAK_STEP * static_cast<float>(streak - 1), 1.0f, MAX_STREAK_MULT);
}

float MultiplayerManager::GetMultiplierForWeapon(int weaponTier) {
    // Tier 1 is the neutral one and gives exactly 1. WeaponTier falls back to that tier when there
    // is no user or no selected weapon.
    return 1 + WEAPON_STEP * static_cast<float>(weaponTier - 1);
}

float MultiplayerManager::GetBoostModifier() {
    if (!BoostMode) {
        return 1.0f;
    }
    const engine::Ref<Subscription::MultiplayerSubscriptionInteractor> pass = App::MultiplayerSubscriptionInteractor();
    // A missing interactor counts as no subscription and gets the ordinary boost.
    return pass && pass->IsSubscriber() ? SubscriberBoostModifier : BoostModifier;
}

int MultiplayerManager::WeaponTier() const {
    const auto user = App::User();
    return user && user->SelectedWeapon() ? user->SelectedWeapon()->MaxTier() : 1;
}

}  // namespace quorrel::Game::Multiplayer
