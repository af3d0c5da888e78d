/*
 * Lets the store treat one part of a weapon as something to buy, where the thing on sale is the
 * part's next upgrade step. The part holds no level of its own: it reads and writes the weapon's
 * upgrade levels under its name, and picks the step, and so the price, from that level. Bind must
 * come first, since most queries go through the weapon and throw without it. A purchase sets a new
 * level, whose change event comes back to the part and is passed on as BuyApplyChanged.
 */
#include "game/weapons/upgradable_part.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/type.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {

void UpgradableWeaponPart::Describe(engine::Type<UpgradableWeaponPart>& type) {
    type.Field("name", &UpgradableWeaponPart::_name).Required();
    type.Field("title", &UpgradableWeaponPart::_title).Required();
    type.Field("uniqueId", &UpgradableWeaponPart::_uniqueId);
    type.Field("upgrades", &UpgradableWeaponPart::_upgrades);
}

// Bind to another weapon only after Unbind, or the listener on the old weapon stays.
void UpgradableWeaponPart::Bind(quorrel::WeaponData& weapon) {
    _weaponData = &weapon;
    // The part's name is ignored, so a new level of another part of the same weapon raises the
    // event too.
    weapon.Upgrades().Changed.Add(this, [this](const std::string&, int, int) { BuyApplyChanged(); });
    for (Upgrade& step : _upgrades) {
        step.Bind(_name, weapon);
    }
}

void UpgradableWeaponPart::Unbind() {
    if (_weaponData) {
        _weaponData->Upgrades().Changed.RemoveAll(this);
    }
    // Those who listen to the part are dropped as well and have to subscribe again after the next
    // Bind.
    BuyApplyChanged.Clear();
    _weaponData = nullptr;
}

engine::Ref<WeaponData> UpgradableWeaponPart::WeaponData() const {
    return _weaponData;
}

WeaponData& UpgradableWeaponPart::Weapon() const {
    if (!_weaponData) {
        throw engine::Error("The weapon of the part \"{}\" is not loaded", _name);
    }
    return *_weaponData;
}

std::string UpgradableWeaponPart::Name() const {
    return Weapon().Name() + _name;
}

std::string UpgradableWeaponPart::UniqueId() const {
    if (_uniqueId.empty()) {
        throw engine::Error("Invalid Upgrade UniqueId: {} {}", Name(), _uniqueId);
    }
    return Weapon().UniqueId() + _uniqueId;
}

// An untouched part counts as level 1, so at Level() 0 the next step leads to 2.
std::string UpgradableWeaponPart::Title() const {
    return widgets::Localization::Format(_title, Weapon().Title(), Level() + 2);
}

int UpgradableWeaponPart::Level() const {
    return Weapon().Upgrades()[_name];
}

// Level() is also the index of the next step: with five steps, level 4 gives the last one and
// level 5 gives null.
const WeaponUpgrade* UpgradableWeaponPart::NextUpgrade() const {
    return Level() < std::ssize(_upgrades) ? &_upgrades[Level()] : nullptr;
}

// The order matters, because a step works on what the steps before it left in `params`. A level
// beyond the last step applies them all.
void UpgradableWeaponPart::ComputeUpgrades(WeaponParams& params, int level) const {
    for (int i = 0; i < level && i < std::ssize(_upgrades); ++i) {
        _upgrades[i].Compute(params, _name);
    }
}

void UpgradableWeaponPart::ResetPart() {
    Weapon().Upgrades().SetLevel(_name, 0);
}

IapDefinition* UpgradableWeaponPart::IapId() {
    // NextUpgrade only gives a const step, while its IapId is not const, hence the second lookup
    // by level.
    return NextUpgrade() ? _upgrades[Level()].IapId() : nullptr;
}

std::vector<IapDefinition*> UpgradableWeaponPart::AllIapIds() {
    IapDefinition* id = IapId();
    return id ? std::vector{id} : std::vector<IapDefinition*>();
}

std::optional<int64_t> UpgradableWeaponPart::SoftCurrencyCost() const {
    return NextUpgrade() ? NextUpgrade()->SoftCurrencyCost() : std::nullopt;
}

std::optional<int> UpgradableWeaponPart::HardCurrencyCost() const {
    return NextUpgrade() ? NextUpgrade()->HardCurrencyCost() : std::nullopt;
}

std::optional<int> UpgradableWeaponPart::PVPCurrencyCost() const {
    return NextUpgrade() ? NextUpgrade()->PVPCurrencyCost() : std::nullopt;
}

Patent UpgradableWeaponPart::PatentRequired() const {
    return Weapon().PatentRequired();
}

engine::TimeSpan UpgradableWeaponPart::DeliveryTime() const {
    return NextUpgrade() ? NextUpgrade()->DeliveryTime() : engine::TimeSpan::Zero();
}

std::optional<int> UpgradableWeaponPart::SkipDeliveryCost() const {
    return NextUpgrade() ? NextUpgrade()->SkipDeliveryCost() : std::nullopt;
}

std::optional<int> UpgradableWeaponPart::RemainingSkipDeliveryCost(engine::TimeSpan remainingTime) const {
    // The current level picks the formula.
    return RemainingSkipDeliveryCost(remainingTime, Level());
}

std::optional<int> UpgradableWeaponPart::RemainingSkipDeliveryCost(engine::TimeSpan remainingTime, int level) const {
    // Time that has run out has no price, which is not the same as a price of 0.
    if (remainingTime < engine::TimeSpan::Zero()) {
        return {};
    }
    if (level >= OrdinarySteps) {
        return engine::CeilToInt(
            Game::Scripts::PvpSkipDeliveryCalculator::GetSkipCostMultiplier(remainingTime.TotalSeconds()));
    }
    // Ordinary steps charge the share of the delivery that is left, rounded up: 30 minutes out of
    // 2 hours at a full price of 10 give 0.25 * 10 = 2.5, so 3. The clamp keeps the price from
    // exceeding the full one.
    const double share = static_cast<double>(remainingTime.Ticks()) / static_cast<double>(DeliveryTime().Ticks());
    return engine::CeilToInt(static_cast<float>(SkipDeliveryCost().value_or(0)) *
                             engine::Clamp01(static_cast<float>(share)));
}

bool UpgradableWeaponPart::CanBuyApply(int quantity) const {
    return Weapon().Owned() && Weapon().Upgrades().CanUpgrade(_name, quantity);
}

void UpgradableWeaponPart::BuyApply(int quantity) {
    // Does nothing when unbound, unlike the queries, which throw. SetLevel cuts off steps beyond
    // the maximum, so ask CanBuyApply first.
    if (_weaponData) {
        _weaponData->Upgrades().SetLevel(_name, Level() + quantity);
    }
}

double Game::Scripts::PvpSkipDeliveryCalculator::GetSkipCostMultiplier(double secondsRemaining) {
    struct Band {
        double belowSeconds;
        double rate;
    };
    static constexpr Band Bands[] = {{3'600, 0.0022222220432013273},
                                     {86'400, 0.0011111112544313073},
                                     {172'800, 0.0017361112727990557},
                                     {691'200, 0.006666666828095913}};
    constexpr double LastRate = 0.008333333767950535;

    // The limits are exclusive, so exactly 3'600 seconds falls in the second band. Times past the
    // last limit use LastRate.
    const Band* band = std::ranges::find_if(Bands, [&](const Band& b) { return secondsRemaining < b.belowSeconds; });
    // Half an hour costs 1800 * 1.5 * 0.00222, about 6.
    const double linear = secondsRemaining * 1.5 * (band == std::end(Bands) ? LastRate : band->rate);
    // The added 300 keeps the base above zero when no time is left, so the division below stays
    // finite.
    const double power = std::pow(double{static_cast<float>(secondsRemaining) + 300}, 0.07000000029802322);
    const double cap = (0.35 - 1 / power) * 16767 + 5300;
    // The cap takes over for long waits: at 691'200 seconds the linear price is about 8640 and the
    // cap about 4627. Near zero both fall below 1, and the floor applies.
    return std::max(std::min(linear, cap), 1.0);
}

}  // namespace quorrel
