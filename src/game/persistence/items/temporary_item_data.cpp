/*
 * Tracks an expiry against the trusted clock and keeps a lapsed subscriber in a renewal check
 * until the store has answered. `CheckSubscriptionEnded` notices the step from valid to expired,
 * and `CheckExpiration` then raises `RenewalCheckDue`. A new date or `EndedRenewalRetries` ends
 * the check and raises `ExpirationChanged`.
 */
#include "game/persistence/items/temporary_item_data.h"

#include "engine/base/log.h"
#include "engine/base/stored_settings.h"
#include "engine/base/text.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/utils/dates.h"
#include "game/persistence/settings_file.h"
#include "game/services/time/trusted_clock.h"

namespace quorrel {

const engine::Registered<TemporaryItemData> registered;

void TemporaryItemData::SetExpiresAt(engine::DateTime date) {
    // An equal date passes too: it ends a renewal check and raises the event again.
    if (date >= _expiresAt) {
        OverrideExpiration(date);
    }
}

void TemporaryItemData::OverrideExpiration(engine::DateTime date) {
    _expiresAt = date;
    // Must be cleared before `RaiseExpiration`, which asks `IsSubscriber`: left set, an expired
    // date would keep the old product id.
    _checkingRenewal = false;
    RaiseExpiration();
}

bool TemporaryItemData::IsExpired() const {
    return !App::DateTime().Validated() || _expiresAt < App::DateTime().UtcNow();
}

std::string TemporaryItemData::IapId() const {
    return IsSubscriber() ? engine::Settings().GetString(SubscriptionIdKey) : "";
}

void TemporaryItemData::SetIapId(engine::DateTime expiry, std::string_view id) {
    if (expiry < _expiresAt) {
        return;
    }
    engine::Settings().SetString(SubscriptionIdKey, id);
    engine::Log::Info("New IapId: ----> {}", engine::OrNone(id));
    SaveStoredSettings();
}

void TemporaryItemData::Setup() {
    // Removing first keeps a repeated `Setup` from running the check twice for one change.
    App::DateTime().OnValidationChanged().RemoveAll(this);
    App::DateTime().OnValidationChanged().Add(this, [this](bool /*validated*/) { CheckExpiration(); });
}

void TemporaryItemData::CheckSubscriptionEnded() {
    if (_wasValid && IsExpired()) {
        _checkingRenewal = true;
        CheckExpiration();
    }
    // Turns false once the item has lapsed, so later frames do not raise the same check again.
    _wasValid = IsValid();
}

void TemporaryItemData::CheckExpiration() {
    // Without a validated clock `IsExpired` proves nothing, so the check stays pending until
    // validation calls this again.
    if (_checkingRenewal && App::DateTime().Validated() && IsExpired()) {
        RenewalCheckDue(*this);
    }
}

void TemporaryItemData::EndedRenewalRetries() {
    if (std::exchange(_checkingRenewal, false)) {
        RaiseExpiration();
    }
}

void TemporaryItemData::OnDisable() {
    _wasValid = false;
    _checkingRenewal = false;
    // Back to the earliest date, since `SetExpiresAt` would otherwise refuse an earlier expiry
    // from the next load.
    _expiresAt = NeverValid();
    ItemData::OnDisable();
}

void TemporaryItemData::SaveTo(SaveObject& object, const SaveDocument& /*document*/) const {
    object.Set(SaveTag::ExpiresAt, VantorUtils::Serialize(_expiresAt));
    object.Set(SaveTag::WasValidOnLastSession, IsValid());
}

void TemporaryItemData::LoadFrom(const SaveObject& object, const SaveDocument& /*document*/) {
    if (const auto expiry = engine::TryParseRoundTripDateTime(object[SaveTag::ExpiresAt].AsString())) {
        SetExpiresAt(expiry->ToUniversalTime());
    }
    _wasValid = object[SaveTag::WasValidOnLastSession].AsBool();
    // Has to follow `SetExpiresAt`, which clears the flag. An item saved as valid that expired
    // between sessions starts its check here.
    _checkingRenewal = _wasValid && IsExpired();
}

void TemporaryItemData::RaiseExpiration() {
    if (!IsSubscriber()) {
        SetIapId(_expiresAt, "");
    }
    ExpirationChanged(*this, IsValid());
}

}  // namespace quorrel
