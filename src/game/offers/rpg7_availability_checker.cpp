/*
 * Keeps a weapon's forced availability in step with the completion of one level, and discounts the
 * weapon when that level is about to be won. The win handler raises a flag for the popups to read;
 * showing the popup clears it and refreshes the availability.
 */
#include "game/offers/rpg7_availability_checker.h"

#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

const engine::Registered<RPG7AvailabilityChecker> registered;

}  // namespace

void RPG7AvailabilityChecker::Describe(engine::Type<RPG7AvailabilityChecker>& type) {
    type.Field("the500Level", &RPG7AvailabilityChecker::_the500Level).Required();
    type.Field("rpg7Weapon", &RPG7AvailabilityChecker::_rpg7Weapon).Required();
    type.Field("levelWonDiscount", &RPG7AvailabilityChecker::_levelWonDiscount);
}

void RPG7AvailabilityChecker::OnStart() {
    _the500Level->WillWin.Add(this, &RPG7AvailabilityChecker::OnWillWin);
    UpdateAvailability();
}

void RPG7AvailabilityChecker::OnDestroy() {
    if (_the500Level) {
        _the500Level->WillWin.Remove(this, &RPG7AvailabilityChecker::OnWillWin);
    }
}

void RPG7AvailabilityChecker::UpdateAvailability() const {
    _rpg7Weapon->SetForceAvailable(_the500Level->IsCompleted());
}

void RPG7AvailabilityChecker::OnWillWin() {
    const engine::Ref<User::Profile> user = App::IsValid() ? App::User() : nullptr;
    if (!user) {
        return;
    }
    // Completion is read as it stands while the event is raised, so winning an already completed
    // level clears the flag and leaves the discount alone.
    _shouldShowOffer = !_the500Level->IsCompleted() && user->Regions().SelectedLevel() == _the500Level;
    if (_shouldShowOffer) {
        _rpg7Weapon->SetDiscount(_levelWonDiscount);
    }
}

void RPG7AvailabilityChecker::OnPopupShow() {
    _shouldShowOffer = false;
    UpdateAvailability();
}

}  // namespace quorrel
