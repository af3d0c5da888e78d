/*
 * Works out from the player's progress and rifles whether a silencer offer is due, and keeps its
 * memory in two flags of the profile. The caller asks ShouldShowSilencerOffer first and reports
 * back through OnSilencerOfferShown once the offer has been shown, which moves the flags on by one
 * step. Without that report the same offer stays due.
 */
#include "game/weapons/arsenal/silencer_reminders.h"

#include <algorithm>

#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

/// The numbers of the levels of the first city that bring the first reminder, whichever opens first.
constexpr int ReminderStoryLevel = 16;
constexpr int ReminderSpecOps = 4;

}  // namespace

bool SilencerReminders::ShouldShowSilencerOffer() const {
    User::Profile& user = *App::User();
    const bool secondDue = SatifiesSecondOfferProgressCondition();
    // Asking can therefore change the profile, even when the answer is no because another kind of
    // weapon is selected. Once the first flag is set, the next offer shown counts as the second.
    if (secondDue) {
        user.SetHasSeenSilencerReminder(true);
    }
    return HasVantorSelected() && ((!user.HasSeenSilencerReminder() && SatifiesFirstOfferProgressCondition()) ||
                                   (!user.HasSeenSilencerReminder2() && secondDue));
}

void SilencerReminders::OnSilencerOfferShown() const {
    User::Profile& user = *App::User();
    // This test has to come before the first flag is set below. The flags go from neither, to the
    // first, to both; in the other order a single showing would use up both reminders.
    if (user.HasSeenSilencerReminder()) {
        user.SetHasSeenSilencerReminder2(true);
    }
    user.SetHasSeenSilencerReminder(true);
}

bool SilencerReminders::SatifiesFirstOfferProgressCondition() const {
    const RegionData& first = *App::User()->Regions()[0];
    // There may be no special level yet, hence the null test below. Story level 15 without one is
    // too early, while special level 4 is enough at any story level.
    const engine::Ref<LevelData> specOps = first.SpecialLevels().Top();
    return first.NormalLevels().Top()->Number() >= ReminderStoryLevel ||
           (specOps && specOps->Number() >= ReminderSpecOps);
}

bool SilencerReminders::SatifiesSecondOfferProgressCondition() const {
    return App::User()->Regions().Top()->Number() >= 1 && HasTier2Vantor();
}

bool SilencerReminders::HasVantorSelected() const {
    const engine::Ref<WeaponData> weapon = App::User()->SelectedWeapon();
    return weapon && weapon->WeaponCategory() == WeaponCategory::VantorRifle;
}

bool SilencerReminders::HasTier2Vantor() const {
    return std::ranges::any_of(App::User()->AllWeapons(), [](const WeaponData* weapon) {
        // The bar is the highest tier the rifle can have, not its current one: an owned rifle with
        // a MaxTier of 2 counts, one with 1 does not.
        return weapon->Owned() && weapon->WeaponCategory() == WeaponCategory::VantorRifle && weapon->MaxTier() > 1;
    });
}

}  // namespace quorrel
