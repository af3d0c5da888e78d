/*
 * Builds the profile and gives access to its wallet and energy, whose amounts live in the item
 * assets of `ProfileData` rather than in the profile. A setter changes the item, and the item's
 * own event comes back through the listeners that `WatchItems` adds, to be raised again as the
 * profile's event. Rewards go through the same setters, so they are announced like any other
 * change.
 */
#include "game/persistence/profile/profile.h"

#include "engine/base/scalar.h"
#include "engine/scene/time.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/profile/profile_data.h"
#include "game/services/time/trusted_clock.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::User {

using engine::DateTime;
using engine::Ref;
using engine::TimeSpan;

// Puts a new profile's gift date so far ahead that it does not come due before
// `SetTimeToReceiveGifts` or a loaded save replaces it.
constexpr int YearsUntilUnscheduledGifts = 10;

// Building `_inventory` resets the item amounts before `WatchItems` adds its listeners, so the
// reset raises none of the profile's events. `_timeToReceiveGifts` reads `_creationDateTime`,
// which must therefore stay declared before it in the class.
Profile::Profile(const ProfileData& data)
    : _data(&data),
      _regions(std::make_unique<RegionList>(data.LoadRegions())),
      _inventory(data.inventoryData),
      _creationDateTime(App::DateTime().UtcNow()),
      _timeToReceiveGifts(_creationDateTime.AddYears(YearsUntilUnscheduledGifts)) {
    WatchItems();
    WatchRegions();
    SetUpWeapons();
}

// Defined here because the header only declares `RegionList`, and destroying the `unique_ptr` to
// it needs the full type.
Profile::~Profile() = default;

// Call it once a frame: a second call would add the same frame's time again.
void Profile::Update() {
    _data->energyItem->CheckRecharge();
    _totalPlayingTime += TimeSpan::FromSeconds(engine::Time::RealDelta());
}

void Profile::Clear() {
    // An event calls no listener that has expired.
    Expire();
    // The inventory tracks its own listeners, so expiring the profile does not silence it.
    _inventory.Clear();
    UnloadRegions();
}

Ref<RewardsData> Profile::HeadshotReward() const {
    return _data->headshotReward;
}

Ref<ItemData> Profile::DoNothingItem() const {
    return _data->doNothingItem;
}

int64_t Profile::SoftCurrency() const {
    return _data->softCurrencyData->LongAmount();
}

void Profile::SetSoftCurrency(int64_t amount) {
    _data->softCurrencyData->SetLongAmount(amount);
}

int Profile::HardCurrency() const {
    return _data->hardCurrencyData->Amount();
}

void Profile::SetHardCurrency(int amount) {
    _data->hardCurrencyData->SetAmount(amount);
}

int Profile::PVPCurrency() const {
    return _data->pvpCurrencyData->Amount();
}

void Profile::SetPVPCurrency(int amount) {
    _data->pvpCurrencyData->SetAmount(amount);
}

Ref<CurrencyItemData> Profile::SoftCurrencyData() const {
    return _data->softCurrencyData;
}

Ref<CurrencyItemData> Profile::HardCurrencyData() const {
    return _data->hardCurrencyData;
}

Ref<CurrencyItemData> Profile::PVPCurrencyData() const {
    return _data->pvpCurrencyData;
}

Ref<CurrencyItemData> Profile::RankData() const {
    return _data->rankData;
}

void Profile::ApplyReward(const RewardsData::Info& reward) {
    AddReward(reward, 1);
}

void Profile::ReturnReward(const RewardsData::Info& reward) {
    AddReward(reward, -1);
}

int Profile::Energy() const {
    return _data->energyItem->Amount();
}

void Profile::SetEnergy(int amount) {
    _data->energyItem->SetAmount(amount);
}

int Profile::MaxEnergy() const {
    return _data->energyItem->MaxQuantity();
}

bool Profile::IsEnergyFull() const {
    return _data->energyItem->IsMaxedOut();
}

void Profile::RefillEnergy() {
    _data->energyItem->Refill();
}

DateTime Profile::NextEnergyTime() const {
    return _data->energyItem->NextRechargeDate();
}

TimeSpan Profile::TimeToNextEnergy() const {
    return NextEnergyTime() - App::DateTime().UtcNow();
}

// The first missing unit arrives at `NextEnergyTime()`, and each further one takes a full
// interval. With 2 units held, 5 wanted, 6 minutes per unit and the next due in 4, that is 4 + 6 *
// (5 - 2 - 1) = 16 minutes from now.
DateTime Profile::GetRechargeEnergyTime(int amount) const {
    if (Energy() >= amount) {
        return App::DateTime().UtcNow();
    }
    const TimeSpan perUnit = _data->timePerNextEnergy;
    return NextEnergyTime() + TimeSpan::FromTicks(perUnit.Ticks() * (amount - Energy() - 1));
}

TimeSpan Profile::GetTimeToRechargeEnergy(int amount) const {
    // Zero is returned directly because subtracting two separate readings of the clock could give
    // a slightly negative time.
    return Energy() >= amount ? TimeSpan::Zero() : GetRechargeEnergyTime(amount) - App::DateTime().UtcNow();
}

bool Profile::HasSubscriptionExtraFill() const {
    // A boosted energy item does not count in an edition that does not offer the subscription.
    return IsOnSubscriptionExtraFillGroup() && _data->energyItem->IsBoosted();
}

bool Profile::IsOnSubscriptionExtraFillGroup() const {
    return Edition::Current().singlePlayerSubscription;
}

void Profile::RegisterHeadShot() {
    HeadShotScored(++_numberOfHeadShots);
}

void Profile::WatchItems() {
    // Passes an event on with whatever values it carries, so one lambda serves the 64-bit, `int`
    // and `TimeSpan` events. The target is captured by reference, which holds because it is a
    // member of the same profile that the listener is tied to.
    const auto relay = [this](auto& from, auto& to) { from.Add(this, [&to](auto... values) { to(values...); }); };
    relay(_data->softCurrencyData->LongAmountChanged, SoftCurrencyChanged);
    relay(_data->hardCurrencyData->AmountChanged, HardCurrencyChanged);
    relay(_data->pvpCurrencyData->AmountChanged, PVPCurrencyChanged);
    relay(_data->pvpWinStreak->AmountChanged, PvPWinStreakChanged);
    relay(_data->energyItem->AmountChanged, EnergyChanged);
    relay(_data->energyItem->OnRechargeTimeChanged, EnergyRechargeTimeChanged);
    _data->rankData->AmountChanged.Add(this, &Profile::OnRankChanged);
    _data->arenaRespawnData->AmountChanged.Add(this, &Profile::OnArenaRespawnChanged);
}

void Profile::OnArenaRespawnChanged(int oldAmount, int newAmount) {
    // A respawn is used the moment it is bought.
    if (newAmount != 0) {
        ArenaRespawnBought(oldAmount, newAmount);
        // This raises the same event again. Buying one respawn calls the handler with (0, 1) and
        // then, from here, with (1, 0), where the check for zero ends the recursion.
        _data->arenaRespawnData->SetAmount(0);
    }
}

// `sum` works in `double`, so 2,000,000,000 held plus 500,000,000 reaches `ToInt` as 2.5 billion
// instead of overflowing an `int`. Each setter raises its events before the next one runs, so a
// listener to an early change still sees the old values of the later ones.
void Profile::AddReward(const RewardsData::Info& reward, int sign) {
    // A sum that wrapped round would be negative, and empty the balance.
    const auto sum = [sign](int held, double amount) { return engine::ToInt(held + sign * amount); };
    // Soft currency is held in 64 bits, so it does not go through `sum`, which would narrow it to
    // an `int`.
    SetSoftCurrency(SoftCurrency() + sign * reward.SoftCurrency());
    SetHardCurrency(sum(HardCurrency(), reward.HardCurrency()));
    SetPVPCurrency(sum(PVPCurrency(), reward.PVPCurrency()));
    SetEnergy(sum(Energy(), reward.Energy()));
    // With a sign of -1 this changes nothing, since `SetXP` ignores a lower value: returning 20
    // from 50 asks for 30 and leaves 50.
    SetXP(sum(XP(), reward.XP()));
    SetRank(sum(Rank(), reward.Rank()));
}

}  // namespace quorrel::User
