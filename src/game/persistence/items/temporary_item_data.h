#pragma once

#include "engine/base/date_time.h"
#include "game/persistence/items/item_data.h"

namespace quorrel {

/// An item, such as a subscription, that is valid until a date of the trusted clock. When it runs out, its holder
/// still counts as a subscriber while the store is asked whether it was renewed.
class TemporaryItemData : public ItemData {
public:
    enum class SaveTag { ExpiresAt = 0, WasValidOnLastSession = 1 };

    static constexpr std::string_view SubscriptionIdKey = "SubscriptionIapIdKey";

    /// The item, and whether it is valid.
    engine::Event<TemporaryItemData&, bool> ExpirationChanged;
    /// The subscription store should look for a renewal, and then set a new date or call `EndedRenewalRetries`.
    engine::Event<TemporaryItemData&> RenewalCheckDue;

    engine::DateTime ExpiresAt() const { return _expiresAt; }
    /// Ignores a date before the present expiry.
    void SetExpiresAt(engine::DateTime date);
    void OverrideExpiration(engine::DateTime date);

    /// Always true while the clock is not validated.
    bool IsExpired() const;
    bool IsValid() const { return !IsExpired(); }
    bool IsSubscriber() const { return _checkingRenewal || IsValid(); }
    bool CheckingRenewal() const { return _checkingRenewal; }
    bool WasValid() const { return _wasValid; }

    /// The store's product id while the player is a subscriber, else empty.
    std::string IapId() const;
    /// Ignored if `expiry` is before the present expiry.
    void SetIapId(engine::DateTime expiry, std::string_view id);

    /// From now on, runs `CheckExpiration` whenever the clock becomes validated.
    void Setup();
    /// To be called on every frame.
    void CheckSubscriptionEnded();
    void CheckExpiration();
    void EndedRenewalRetries();

protected:
    void OnDisable() override;
    void SaveTo(SaveObject& object, const SaveDocument& document) const override;
    void LoadFrom(const SaveObject& object, const SaveDocument& document) override;

private:
    static constexpr engine::DateTime NeverValid() {
        return engine::DateTime::MinValue().WithKind(engine::DateTimeKind::Utc);
    }
    void RaiseExpiration();

    /// In UTC, like every date that it is given, so that it reads back as it was written.
    engine::DateTime _expiresAt = NeverValid();
    bool _checkingRenewal = false;
    bool _wasValid = false;
};

}  // namespace quorrel
