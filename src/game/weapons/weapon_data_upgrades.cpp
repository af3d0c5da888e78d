/*
 * Derives a weapon's parameters from its base values and the levels of its parts, changes those
 * levels, and picks parts, weapons and missions by the result. The part definitions come from one
 * of two lists, chosen anew at each access, while the levels sit in a separate object that is
 * built on first use. Current parameters apply each part up to its level; maxed ones ignore the
 * levels and apply a fixed number of steps to every part.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "game/campaign/level_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_manager.h"
#include "game/persistence/profile/profile.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

// Exceeds the steps of any part, and relies on `ComputeUpgrades` and `SetLevel` to stop at the
// last one.
constexpr int AllSteps = std::numeric_limits<int>::max();

/// How useful the next step of a part is; the lowest is the best.
auto RankNextUpgrade(const WeaponData& weapon, const UpgradableWeaponPart& part, const WeaponParams* target) {
    const WeaponParams now = weapon.UpgradedParams();
    const WeaponParams next = weapon.GetUpgradedParamsForPart(part.PartName(), 1);
    int madeEnough = 0;
    int broughtCloser = 0;
    int changed = 0;
    for (const WeaponParam param : WeaponData::ParamsTypesToCompare) {
        // Dereferenced unchecked, so `ParamsTypesToCompare` may hold only parameters for which
        // `GetParamValue` has a number.
        const float before = *now.GetParamValue(param);
        const float after = *next.GetParamValue(param);
        changed += before != after;
        if (target && !WeaponData::ParamIsEnough(param, before, *target->GetParamValue(param))) {
            const float wanted = *target->GetParamValue(param);
            madeEnough += WeaponData::ParamIsEnough(param, after, wanted);
            broughtCloser += before != after && !WeaponData::ParamIsDefault(param, wanted);
        }
    }
    // Compared from left to right, with the counts negated so that more ranks lower. A part that
    // satisfies one more requirement has -1 against 0 and wins whatever its level. Without a
    // target both of those counts are 0, and the lower level decides, then the number of changed
    // parameters.
    return std::tuple(weapon.Upgrades().IsMaxedOut(part.PartName()), -madeEnough, -broughtCloser, part.Level(),
                      -changed);
}

}  // namespace

WeaponUpgradesLevels& WeaponData::Levels() const {
    // Built from the part list in use at the first call and kept from then on, until `SetUpgrades`
    // replaces it.
    if (!_upgradeLevels) {
        std::vector<UpgradesLevels::Entry> entries;
        for (const UpgradablePart& part : PartsUpgrades()) {
            entries.push_back({part.PartName(), static_cast<int>(part.Upgrades().size())});
        }
        _upgradeLevels = std::make_unique<UpgradesLevels>(std::move(entries));
    }
    return *_upgradeLevels;
}

std::unique_ptr<LongItemData::IUpgrades> WeaponData::SetUpgrades(std::unique_ptr<IUpgrades> levels) {
    std::unique_ptr<IUpgrades> previous = std::move(_upgradeLevels);
    // The type is checked before ownership is released. Null or another kind of levels leaves the
    // member empty, and the next `Levels` call builds a fresh set; the rejected object dies with
    // the parameter.
    if (dynamic_cast<UpgradesLevels*>(levels.get())) {
        _upgradeLevels.reset(static_cast<UpgradesLevels*>(levels.release()));
    }
    return previous;
}

std::vector<UpgradableWeaponPart>& WeaponData::PartsUpgrades() {
    return UsesABParts() ? _ABPartsUpgrades : _partsUpgrades;
}

const std::vector<UpgradableWeaponPart>& WeaponData::PartsUpgrades() const {
    return UsesABParts() ? _ABPartsUpgrades : _partsUpgrades;
}

bool WeaponData::UsesABParts() const {
    return !_ABPartsUpgrades.empty() && App::OverpoweredHardWeapons();
}

engine::Ref<UpgradableWeaponPart> WeaponData::GetPartUpgrade(std::string_view partName) {
    const auto part = std::ranges::find(PartsUpgrades(), partName, &UpgradablePart::PartName);
    return part == PartsUpgrades().end() ? nullptr : &*part;
}

void WeaponData::ComputeUpgradeForPart(Params& params, std::string_view partName, int count) const {
    const auto part = std::ranges::find(PartsUpgrades(), partName, &UpgradablePart::PartName);
    if (part != PartsUpgrades().end()) {
        part->ComputeUpgrades(params, count);
    }
}

WeaponParams WeaponData::GetUpgradedParamsForPart(std::string_view partName, int numUpgrades) const {
    Params params = BaseParams();
    for (const UpgradesLevels::Entry& entry : Upgrades()) {
        // Each part counts at its own level, and only the named one gets the extra steps: at level
        // 2 with `numUpgrades` 1 it is computed with 3. A name that matches no entry gives the
        // current parameters.
        ComputeUpgradeForPart(params, entry.part, entry.level + (entry.part == partName ? numUpgrades : 0));
    }
    return params;
}

WeaponParams WeaponData::UpgradedParamsMods() const {
    const engine::Ref<Player::Mods::ModManager> mods = App::ModManager();
    return mods ? mods->ApplyStatMods(UpgradedParams()) : UpgradedParams();
}

// Silencer parts are included here, unlike in `SetAllPartsButSilencers`, so the maxed parameters
// can differ from those after `MaximizeUpgrades`.
WeaponParams WeaponData::ParamsWithSteps(int steps) const {
    Params params = BaseParams();
    for (const UpgradablePart& part : PartsUpgrades()) {
        part.ComputeUpgrades(params, steps);
    }
    return params;
}

WeaponParams WeaponData::MaxedParams() const {
    return ParamsWithSteps(UpgradablePart::OrdinarySteps);
}

WeaponParams WeaponData::AbsoluteMaxedParams() const {
    return ParamsWithSteps(AllSteps);
}

void WeaponData::ResetParts() {
    for (const UpgradablePart& part : PartsUpgrades()) {
        Upgrades().SetLevel(part.PartName(), 0);
    }
}

void WeaponData::SetAllPartsButSilencers(int level) {
    for (const UpgradablePart& part : PartsUpgrades()) {
        // Matches part of the name, so longer names that contain the silencer's are skipped as
        // well; `GetBestPartUpgrade` compares the whole name.
        if (part.PartName().find(UpgradablePart::Silencer) == std::string::npos) {
            Upgrades().SetLevel(part.PartName(), level);
        }
    }
}

void WeaponData::MaximizeUpgrades() {
    SetAllPartsButSilencers(AllSteps);
}

void WeaponData::MaximizeNonPvPUpgrades() {
    SetAllPartsButSilencers(UpgradablePart::OrdinarySteps);
}

bool WeaponData::HasAnyUpgradeWithDeliveryTime() const {
    return std::ranges::any_of(PartsUpgrades(), [](const UpgradablePart& part) {
        // Looks only at the steps already taken: a part at level 2 of 5 has its first two
        // examined, and one at level 0 none.
        return std::ranges::any_of(part.Upgrades() | std::views::take(part.Level()), [](const WeaponUpgrade& step) {
            return step.DeliveryTime() != engine::TimeSpan::Zero();
        });
    });
}

engine::Ref<UpgradableWeaponPart> WeaponData::GetBestPartUpgrade(const Params* forParams) {
    UpgradablePart* best = nullptr;
    for (UpgradablePart& part : PartsUpgrades()) {
        // The strict comparison keeps the earlier part on a tie. Maxed out parts rank last but
        // aren't excluded, so when nothing is left to upgrade the result is a maxed part, not
        // null.
        if (part.PartName() != UpgradablePart::Silencer &&
            (!best || RankNextUpgrade(*this, part, forParams) < RankNextUpgrade(*this, *best, forParams))) {
            best = &part;
        }
    }
    return best;
}

std::vector<WeaponParam> WeaponData::MostDifferentParams(const WeaponData& w1, const WeaponData& w2) {
    std::vector params{Param::NormalizedStability, Param::Range, Param::Damage, Param::MaxZoom};
    // Sorts by the first weapon's value over the second's, lowest first: damage 100 against 200
    // gives 0.5 and precedes range 60 against 50 at 1.2. Zero over zero is NaN, which has no place
    // in an ordering and would break the sort, so it becomes minus infinity and goes first.
    std::ranges::stable_sort(params, {}, [&](Param param) {
        const float ratio = *w1.BaseParams().GetParamValue(param) / *w2.BaseParams().GetParamValue(param);
        return std::isnan(ratio) ? -engine::Infinity : ratio;
    });
    return params;
}

engine::Ref<WeaponData> WeaponData::StrongestOwned(const std::vector<engine::Ref<WeaponData>>& weapons) {
    engine::Ref<WeaponData> best;
    for (WeaponData* weapon : weapons) {
        // Judges by damage after the ordinary steps, not by the current level, so a barely
        // upgraded weapon can win. None owned gives null.
        if (weapon->Owned() && (!best || weapon->MaxedParams().Damage() > best->MaxedParams().Damage())) {
            best = weapon;
        }
    }
    return best;
}

engine::Ref<LevelData> WeaponData::LastUsableSpecOps() const {
    const Params maxed = MaxedParams();
    engine::Ref<LevelData> found;
    for (const engine::Ref<LevelData>& level : App::User()->Regions().AllSpecialLevels()) {
        // Keeps the last level in list order that the maxed weapon satisfies. The first level is
        // taken without a test, so a weapon too weak for all of them still gets that one, and null
        // means there are no special levels.
        if (!found || level->IsWeaponEnough(maxed)) {
            found = level;
        }
    }
    return found;
}

}  // namespace quorrel
