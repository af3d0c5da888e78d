/*
 * Runs a timed discount on one weapon. ActivateOffer and Load both set the end and the active flag
 * first, then pass them on through Apply, which writes them to the weapon, and ScheduleDisable,
 * which tells the container how long is left. DisableOffer takes the discount off again.
 */
#include "game/offers/kinds/world_ops_thompson_offer.h"

#include "game/core/app.h"
#include "game/offers/ui/menu_one_time_offer.h"
#include "game/persistence/profile/profile.h"
#include "game/services/time/trusted_clock.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {

WorldOpsThompsonOffer::WorldOpsThompsonOffer() : _endTime(App::DateTime().UtcNow()) {}

// Switching off also goes through here: the discount becomes 0 and availability is no longer
// forced, while the expiry date is still written.
void WorldOpsThompsonOffer::Apply(bool active) const {
    const engine::Ref<WeaponData> weapon = App::User()->Inventory().FindUniqueId(_weaponID).As<WeaponData>();
    if (!weapon) {
        return;
    }
    weapon->SetForceAvailable(active);
    weapon->SetDiscount(active ? _discount : 0);
    weapon->SetDiscountExpireDate(_endTime);
}

void WorldOpsThompsonOffer::ScheduleDisable() const {
    if (Offers* offers = App::Offers()) {
        // Just after activation this is about 7200 seconds; once the end has passed it is
        // negative.
        offers->ScheduleThompsonDisable(static_cast<float>((_endTime - App::DateTime().UtcNow()).TotalSeconds()));
    }
}

// The end is set first because ScheduleDisable and Apply both read it. A second activation counts
// two hours from now and does not add to the time left. The save comes last, so it holds the new
// end and flag.
void WorldOpsThompsonOffer::ActivateOffer() {
    _endTime = App::DateTime().UtcNow() + _offerDuration;
    _offerActive = true;
    ScheduleDisable();
    Apply(true);
    if (const engine::Ref<Menu::OneTimeOfferMenuPopup> popup = Menu::OneTimeOfferMenuPopup::Instance()) {
        popup->Show(AnnouncementID);
    }
    App::SaveGame();
}

void WorldOpsThompsonOffer::DisableOffer() {
    _offerActive = false;
    Apply(false);
}

// The end is split into whole UTC fields, so fractions of a second are lost: 14:30:05.7 loads as
// 14:30:05.
SaveValue WorldOpsThompsonOffer::Save(const SaveDocument& /*document*/) const {
    SaveObject object;
    object.Set(SaveTag::EndTimeDay, _endTime.Day());
    object.Set(SaveTag::EndTimeYear, _endTime.Year());
    object.Set(SaveTag::EndTimeMinute, _endTime.Minute());
    object.Set(SaveTag::EndTimeHour, _endTime.Hour());
    object.Set(SaveTag::EndTimeSecond, _endTime.Second());
    object.Set(SaveTag::EndTimeMonth, _endTime.Month());
    object.Set(SaveTag::OfferActive, _offerActive);
    return object;
}

void WorldOpsThompsonOffer::Load(const SaveValue& value, const SaveDocument& /*document*/) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    // The year stands for the whole date: without it `_endTime` keeps its present value.
    if (object.Has(SaveTag::EndTimeYear)) {
        const int year = object[SaveTag::EndTimeYear].AsInt();
        const int month = object[SaveTag::EndTimeMonth].AsInt();
        const int day = object[SaveTag::EndTimeDay].AsInt();
        const int hour = object[SaveTag::EndTimeHour].AsInt();
        const int minute = object[SaveTag::EndTimeMinute].AsInt();
        const int second = object[SaveTag::EndTimeSecond].AsInt();
        // A date that cannot be is taken as an end long past.
        _endTime = engine::DateTime::IsValid(year, month, day, hour, minute, second)
                       ? engine::DateTime(year, month, day, hour, minute, second, engine::DateTimeKind::Utc)
                       : engine::DateTime::MinValue();
    }
    _offerActive = object.Has(SaveTag::OfferActive) && object[SaveTag::OfferActive].AsBool();
    // Needs the end and flag read above; an inactive save clears the discount from the weapon.
    Apply(_offerActive);
    ScheduleDisable();
}

}  // namespace quorrel
