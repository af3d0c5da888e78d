#pragma once

#include <string>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {

class StoreItemPackData;
class TemporaryItemData;

namespace Game::Subscription {

/// The subscription of the arena and the tournaments, on the application root
/// (`App::MultiplayerSubscriptionInteractor()`). Its state is one subscription item, which the subscription store
/// drives. A subscriber collects one pack a UTC day: the weekday pack from Monday to Friday, and packs of their own on
/// Saturday and Sunday; a day without collecting is lost. What it does follows `IsSubscriber` whether or not the
/// edition sells it; with the trusted clock not validated no pack is due, and a clock set back pays no day twice.
class MultiplayerSubscriptionInteractor : public engine::Component, public ISaveable {
public:
    enum class SaveTag {
        LastDailyRewardDate = 0,
        DisplayedBannerAfterWorldOps = 1,
        DisplayedBannerAfterPvp = 2,
        DisplayedBannerAfterFirstBoost = 3,
        GavePerks = 4
    };

    /// The remote section "MultiplayerSubscriptionInteractor".
    struct Config {
        static void Describe(engine::Type<Config>& type);

        bool ShowWeeklyPrice = true;
    };

    static void Describe(engine::Type<MultiplayerSubscriptionInteractor>& type);

    /// The subscription state changed.
    engine::Event<> OnChanged;

    bool IsSubscriber() const;
    std::string IapId() const;
    engine::DateTime EndsAt() const;
    /// Any date, an earlier one included, which ends a renewal check.
    void SetEndsAt(engine::DateTime date);
    /// Whether this edition sells it.
    static bool IsEnabled();
    /// Whether the arena's win-streak pack is free to a subscriber.
    static bool HasFreeWinStreak();
    static bool ShowWeeklyPrice();

    bool IsAbTestEnabled() const { return _isAbTestEnabled; }
    void SetIsAbTestEnabled(bool enabled) { _isAbTestEnabled = enabled; }
    bool DisplayedBannerAfterWorldOps() const { return _displayedBannerAfterWorldOps; }
    void SetDisplayedBannerAfterWorldOps(bool displayed) { _displayedBannerAfterWorldOps = displayed; }
    bool DisplayedBannerAfterPvp() const { return _displayedBannerAfterPvp; }
    void SetDisplayedBannerAfterPvp(bool displayed) { _displayedBannerAfterPvp = displayed; }
    bool DisplayedBannerAfterFirstBoost() const { return _displayedBannerAfterFirstBoost; }
    void SetDisplayedBannerAfterFirstBoost(bool displayed) { _displayedBannerAfterFirstBoost = displayed; }
    bool GavePerks() const { return _gavePerks; }
    void SetGavePerks(bool gave) { _gavePerks = gave; }

    /// Today at 00:00 UTC, on the trusted clock.
    engine::DateTime CurrentDateTimeDay() const;
    engine::DayOfWeek CurrentDayOfWeek() const;
    /// Today's pack; none if the template lacks it.
    StoreItemPackData* GetDailyReward() const;
    std::string GetDailyRewardWeekdayText() const;
    bool HasDailyReward() const;
    /// Today's pack, given to the player, or none when nothing is due.
    StoreItemPackData* CollectDailyReward();
    /// Whether the last pack was collected on this day of the month. For the developer menu.
    bool HasDeliveredReward() const;
    void ResetLastRewardDelivery() { _lastDailyRewardDate = engine::DateTime::MinValue(); }
    engine::DateTime LastDailyRewardDate() const { return _lastDailyRewardDate; }

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnExpirationChanged(TemporaryItemData& item, bool valid);

    engine::Ref<TemporaryItemData> _item;
    engine::Ref<StoreItemPackData> _weekdayReward;
    engine::Ref<StoreItemPackData> _saturdayReward;
    engine::Ref<StoreItemPackData> _sundayReward;
    /// For trying the packs of other days.
    bool _useCustomWeekday = false;
    engine::DayOfWeek _customWeekday = engine::DayOfWeek::Sunday;

    bool _isAbTestEnabled = false;
    bool _displayedBannerAfterWorldOps = false;
    bool _displayedBannerAfterPvp = false;
    bool _displayedBannerAfterFirstBoost = false;
    bool _gavePerks = false;
    engine::DateTime _lastDailyRewardDate = engine::DateTime::MinValue();
};

}  // namespace Game::Subscription
}  // namespace quorrel
