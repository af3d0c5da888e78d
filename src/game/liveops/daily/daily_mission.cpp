/*
 * Picks the weapon for the daily mission, keeps the time at which the next mission opens, and
 * turns the time left at a win into a discount tier. GenerateDailyMissionWeapon sets the current
 * weapon and whether it will be offered for sale; the offered weapon is stored separately, is
 * saved, and is left out of the next choice. A win in DailyMissionData calls ScheduleNext, which
 * moves the date on and saves. GetDailyMissionResult reads the mission recorded by that same win,
 * so it belongs after it.
 */
#include "game/liveops/daily/daily_mission.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/type.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/core/utils/random_generator.h"
#include "game/core/utils/sampling.h"
#include "game/liveops/daily/daily_mission_data.h"
#include "game/persistence/profile/inventory.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_utils.h"
#include "game/services/config/remote_config.h"
#include "game/services/time/trusted_clock.h"
#include "game/ui/guide/guide_rules.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

const engine::Registered<DailyMission> registered;

// Inclusive: with exactly two wins on the first daily level the introduction still applies.
constexpr int MostWinsOfIntroduction = 2;
constexpr int IntroductionStep = 10;       // seconds
constexpr int IntroductionLongest = 60;    // seconds
constexpr int IntroductionThreshold = 61;  // seconds
constexpr float Percent = 100;

// A weapon with two prices is out of reach only if neither currency suffices. At 500 coins or 20
// diamonds, a player with 300 coins and 25 diamonds can afford it. A weapon with no price at all
// counts as unaffordable, since it cannot be bought.
bool Unaffordable(const WeaponData& weapon) {
    const User::Profile& profile = *App::User();
    const std::optional<int64_t> soft = weapon.IntegralSoftCurrencyCost();
    const std::optional<int> hard = weapon.IntegralHardCurrencyCost();
    if (!soft && !hard) {
        return true;
    }
    return (!soft || *soft > profile.SoftCurrency()) && (!hard || *hard > profile.HardCurrency());
}

/// Whether `candidate` should replace `choice`: the cheaper in diamonds, else in coins, else the weaker.
bool Cheaper(const WeaponData& candidate, const WeaponData& choice) {
    const std::optional<int> hard = candidate.IntegralHardCurrencyCost();
    const std::optional<int> choiceHard = choice.IntegralHardCurrencyCost();
    // A currency decides only when both weapons have a price in it. Equal prices return false, so
    // the weapon found earlier stays the choice.
    if (hard && choiceHard) {
        return *hard < *choiceHard;
    }
    const std::optional<int64_t> soft = candidate.IntegralSoftCurrencyCost();
    const std::optional<int64_t> choiceSoft = choice.IntegralSoftCurrencyCost();
    if (soft && choiceSoft) {
        return *soft < *choiceSoft;
    }
    return candidate.BaseParams().Damage() < choice.BaseParams().Damage();
}

}  // namespace

void DailyMission::DailyMissionConfig::Describe(engine::Type<DailyMissionConfig>& type) {
    type.Field("LevelToUnlock", &DailyMissionConfig::LevelToUnlock);
    type.Field("DiscountsPerTier", &DailyMissionConfig::DiscountsPerTier);
}

// With the table 50, 30, 10, tier 1 gives 0.3. A tier outside the table, or an empty table, gives
// no discount.
float DailyMission::DailyMissionResult::Discount() const {
    const bool fits = Tier >= 0 && Tier < static_cast<int>(Discounts.size());
    return fits ? static_cast<float>(Discounts[Tier]) / Percent : 0.0f;
}

void DailyMission::Describe(engine::Type<DailyMission>&) {}

DailyMission::DailyMission() = default;
DailyMission::~DailyMission() = default;

// Works on a copy, so the fallback does not alter the shared remote section. Only the discounts
// are replaced; LevelToUnlock keeps its remote value even when the table is rejected.
DailyMission::DailyMissionConfig DailyMission::Config() {
    DailyMissionConfig config = *Ovix::Modules::RemoteConfig::Get<DailyMissionConfig>("DailyMission");
    // The result popup has a label for each tier, and the tier indexes the table: only a whole table will do.
    const bool whole = config.DiscountsPerTier.size() == DailyMissionConfig::Tiers &&
                       std::ranges::all_of(config.DiscountsPerTier, [](int d) { return d >= 0 && d <= Percent; });
    if (!whole) {
        config.DiscountsPerTier = DailyMissionConfig().DiscountsPerTier;
    }
    return config;
}

// Strictly greater: with the built-in 7, a progress of 7 is not yet enough.
bool DailyMission::DailyMissionsEnabled() const {
    return Menu::Guide::StoryProgress() > Config().LevelToUnlock;
}

// Looks at the date alone; whether the player has come far enough is the separate question of
// DailyMissionsEnabled.
bool DailyMission::CanPlayDailyMission() const {
    return App::DateTime().UtcNow() > _currentDailyMissionDate;
}

// Once the date has passed the difference is negative, so the text makes sense only while
// CanPlayDailyMission is false.
std::string DailyMission::FormatedTimeLeft() const {
    return VantorUtils::FormatTimeSpanShorter(_currentDailyMissionDate - App::DateTime().UtcNow());
}

void DailyMission::ScheduleNext() {
    ++_currentDaily;
    // Date() drops the time of day before the day is added, so the wait runs to midnight and not
    // for 24 hours: after a win at 23:50 UTC the next mission opens ten minutes later.
    _currentDailyMissionDate =
        App::DateTime().UtcNow().Date().WithKind(engine::DateTimeKind::Utc) + engine::TimeSpan::FromDays(1);
    App::SaveGame();
}

void DailyMission::SetOfferedWeapon(engine::Ref<WeaponData> weapon) {
    _offeredWeapon = std::move(weapon);
}

// The level being played comes first; the selected level of the selected region serves before a
// mission starts. The result is null when neither is a daily level.
engine::Ref<DailyMissionData> DailyMission::DailyLevel() {
    if (const engine::Ref<DailyMissionData> current = App::CurrentLevel().As<DailyMissionData>()) {
        return current;
    }
    const engine::Ref<RegionData> region = App::User()->Regions().Selected();
    return region ? region->SelectedLevel().As<DailyMissionData>() : nullptr;
}

engine::Ref<WeaponData> DailyMission::GenerateDailyMissionWeapon() {
    const engine::Ref<DailyMissionData> level = DailyLevel();
    if (!level) {
        return nullptr;
    }
    std::vector<engine::Ref<WeaponData>> usable = level->UsableWeaponList();
    // Leaves out the last offered weapon so that it is not chosen twice running. If that empties
    // the list, the sample from all weapons below can still return it.
    std::erase(usable, _offeredWeapon);
    _currentDailyWeapon = nullptr;

    engine::Ref<WeaponData> choice;
    for (const engine::Ref<WeaponData>& weapon : usable) {
        if (weapon->CandidateForSales() && Unaffordable(*weapon) && (!choice || Cheaper(*weapon, *choice))) {
            choice = weapon;
        }
    }
    // Nothing is worth offering, but the mission still needs a weapon. The draw from the usable
    // list is seeded by the level, so the same seed and list give the same weapon; the draw from
    // all weapons takes no such seed. Clearing _willOfferWeapon records that no sale follows.
    if (!choice) {
        Framework::RandomGenerator random(level->RepetitionSeed());
        _currentDailyWeapon =
            usable.empty() ? VantorUtils::Sample(App::User()->AllWeapons()) : VantorUtils::Sample(usable, random);
        _willOfferWeapon = false;
        return _currentDailyWeapon;
    }
    _currentDailyWeapon = choice;
    _willOfferWeapon = true;
    return _currentDailyWeapon;
}

void DailyMission::ApplyDailyWeapon() {
    _offeredWeapon = _currentDailyWeapon;
}

DailyMission::DailyMissionResult DailyMission::GetDailyMissionResult(const WeaponData*, float totalTime,
                                                                     float timeSpent) const {
    const User::RegionList& regions = App::User()->Regions();
    const RegionData& first = *regions[0];
    const engine::Ref<LevelData> firstDaily = first.DailyLevels().Count() > 0 ? first.DailyLevels()[0] : nullptr;
    // Holds only while the first region is also the top one, so reaching a later region ends the
    // introduction whatever the wins.
    const bool introduction =
        regions.Top() == regions[0] && firstDaily && firstDaily->NumberOfWins() <= MostWinsOfIntroduction;

    DailyMissionResult result;
    // A mission without a clock has no time left rather than less than none.
    const int left = std::max(static_cast<int>(totalTime - timeSpent), 0);
    result.Timeleft = static_cast<float>(left);
    result.Discounts = Config().DiscountsPerTier;
    const engine::Ref<DailyMissionData> level = App::CurrentLevel().As<DailyMissionData>();
    if (introduction || !level) {
        // The bounds follow the time left, which makes the introduction generous. With 47 seconds
        // left they are 40 and 20, so the tier is 0, as it is for any time from 10 seconds up.
        // With 7 left, the rounded 0 becomes 10 and the lower bound 5, giving tier 1; with 5 left
        // it is tier 2.
        const int rounded = static_cast<int>(static_cast<float>(left) / IntroductionStep) * IntroductionStep;
        result.MaxTier = rounded == 0                       ? IntroductionStep
                         : rounded >= IntroductionThreshold ? IntroductionLongest
                                                            : rounded;
        result.MinTier = result.MaxTier / 2;
    } else {
        // Win has already moved the index to the next mission, so the bounds come from the last
        // one played. They are shares of the whole time, cut down to tens: 0.2 and 0.5 of 90
        // seconds give 10 and 40.
        const VantorUtils::Range& tiers = level->LastMissionInfo()._relativeTimeTiers;
        result.MinTier = static_cast<int>(tiers.Min * totalTime / IntroductionStep) * IntroductionStep;
        result.MaxTier = static_cast<int>(tiers.Max * totalTime / IntroductionStep) * IntroductionStep;
    }
    // Tier 0 is the best. Exactly MaxTier seconds left still earns it, while exactly MinTier falls
    // to tier 2.
    result.Tier = left >= result.MaxTier ? 0 : left > result.MinTier ? 1 : 2;
    return result;
}

// The current weapon and _willOfferWeapon are not written; they last for the session only.
SaveValue DailyMission::Save(const SaveDocument&) const {
    SaveObject object;
    object.Set(SaveTag::CurrentDay, _currentDaily);
    if (_currentDailyMissionDate.Ticks() != 0) {
        object.Set(SaveTag::CurrentDailyMissionDate,
                   SaveUtils::SaveDateTime(_currentDailyMissionDate.WithKind(engine::DateTimeKind::Utc)));
    }
    if (_offeredWeapon) {
        object.Set(SaveTag::LastOfferedWeapon, _offeredWeapon->UniqueId());
    }
    return object;
}

void DailyMission::Load(const SaveValue& value, const SaveDocument&) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    // A missing entry keeps the present count, and a negative one is raised to 0.
    _currentDaily = std::max(object.Get(SaveTag::CurrentDay, _currentDaily).AsInt(), 0);
    _currentDailyMissionDate =
        SaveUtils::LoadDateTime(object.Get(SaveTag::CurrentDailyMissionDate, {}), _currentDailyMissionDate);
    // Weapons are stored by unique id and looked up in the profile's inventory, so the profile
    // must exist by now. An entry that is no string leaves no offered weapon.
    const SaveValue offered = object.Get(SaveTag::LastOfferedWeapon, {});
    _offeredWeapon =
        offered.IsString() ? App::User()->Inventory().FindUniqueId(offered.AsString()).As<WeaponData>() : nullptr;
}

}  // namespace quorrel
