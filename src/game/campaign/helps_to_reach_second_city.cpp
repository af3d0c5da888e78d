/*
 * Decides whether a player held up at the first region's last special level gets help, and of
 * which kind. Both decisions read the wins on that region's main repetition level, and a saved
 * flag makes the help a one-time thing. The code that hands it out must call SetPrizeGiven, since
 * nothing here sets the flag on its own.
 */
#include "game/campaign/helps_to_reach_second_city.h"

#include "engine/scene/type.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

const engine::Registered<HelpsToReachSecondCity> registered;

// The more a player has earned by repeating missions, the less help they get.
constexpr int WinsThatEndFullUpgrades = 10;
constexpr int WinsThatEndHelp = 20;

int RepetitionWins() {
    return App::User()->Regions()[0]->MainRepetitionLevelData()->NumberOfWins();
}

}  // namespace

void HelpsToReachSecondCity::Describe(engine::Type<HelpsToReachSecondCity>& type) {
    type.Field("coinsPrizeAmount", &HelpsToReachSecondCity::_coinsPrizeAmount);
}

bool HelpsToReachSecondCity::ShouldGivePrizesToReachSecondCity() const {
    const User::RegionList& regions = App::User()->Regions();
    const LevelData& lastSpecOps = *regions[0]->SpecialLevels().Last();
    const engine::Ref<WeaponData> weapon = App::User()->SelectedWeapon();
    // HasRecommendedWeaponParams is true when the weapon falls short, so a player whose weapon is
    // good enough gets nothing. The null test on weapon must stay ahead of its use.
    return !_prizeGiven && !lastSpecOps.IsCompleted() && weapon &&
           lastSpecOps.HasRecommendedWeaponParams(weapon->UpgradedParams()) &&
           regions.Top()->NormalLevels().IsAllCompleted() && RepetitionWins() < WinsThatEndHelp;
}

// Does not check whether help is due at all. When it is, 0 to 9 wins give full upgrades and 10 to
// 19 give coins; from 20 on, ShouldGivePrizesToReachSecondCity refuses.
bool HelpsToReachSecondCity::ShouldGiveFullUpgrades() const {
    return RepetitionWins() < WinsThatEndFullUpgrades;
}

SaveValue HelpsToReachSecondCity::Save(const SaveDocument&) const {
    SaveObject object;
    object.Set(SaveTag::PrizeGiven, _prizeGiven);
    return object;
}

void HelpsToReachSecondCity::Load(const SaveValue& value, const SaveDocument&) {
    // A save without the tag keeps the present value.
    _prizeGiven = value.AsObject().Get(SaveTag::PrizeGiven, _prizeGiven).AsBool();
}

}  // namespace quorrel
