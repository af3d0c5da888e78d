/*
 * Decides which pack is due today, pays it at most once a day and passes on changes of the
 * subscription. Whether the player subscribes is read from the item on each call, while the last
 * collected day, the banner flags and the perks flag are this object's own saved state. Collecting
 * checks, pays, stamps the day and saves, in that order. A change of the item's expiration arrives
 * as an event that may grant the perks, tells listeners and saves.
 */
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"

#include <utility>

#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/gear/gear_manager.h"
#include "game/gear/mods/mod_manager.h"
#include "game/persistence/items/temporary_item_data.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/analytics/economy_events.h"
#include "game/services/config/remote_config.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/tournament/tournament_manager.h"
#include "widgets/localization.h"

namespace quorrel::Game::Subscription {
namespace {

const engine::Registered<MultiplayerSubscriptionInteractor> registered;

}  // namespace

void MultiplayerSubscriptionInteractor::Config::Describe(engine::Type<Config>& type) {
    type.Field("ShowWeeklyPrice", &Config::ShowWeeklyPrice);
}

void MultiplayerSubscriptionInteractor::Describe(engine::Type<MultiplayerSubscriptionInteractor>& type) {
    type.Field("item", &MultiplayerSubscriptionInteractor::_item).Required();
    type.Field("weekdayReward", &MultiplayerSubscriptionInteractor::_weekdayReward);
    type.Field("saturdayReward", &MultiplayerSubscriptionInteractor::_saturdayReward);
    type.Field("sundayReward", &MultiplayerSubscriptionInteractor::_sundayReward);
    type.Field("useCustomWeekday", &MultiplayerSubscriptionInteractor::_useCustomWeekday);
    type.Field("customWeekday", &MultiplayerSubscriptionInteractor::_customWeekday);
}

bool MultiplayerSubscriptionInteractor::IsSubscriber() const {
    return _item->IsSubscriber();
}

std::string MultiplayerSubscriptionInteractor::IapId() const {
    return _item->IapId();
}

engine::DateTime MultiplayerSubscriptionInteractor::EndsAt() const {
    return _item->ExpiresAt();
}

void MultiplayerSubscriptionInteractor::SetEndsAt(engine::DateTime date) {
    _item->OverrideExpiration(date);
}

bool MultiplayerSubscriptionInteractor::IsEnabled() {
    return Edition::Current().multiplayerSubscription;
}

bool MultiplayerSubscriptionInteractor::HasFreeWinStreak() {
    return IsEnabled() && Edition::Current().subscriptionFreeWinStreak;
}

bool MultiplayerSubscriptionInteractor::ShowWeeklyPrice() {
    return Ovix::Modules::RemoteConfig::Get<Config>("MultiplayerSubscriptionInteractor")->ShowWeeklyPrice;
}

engine::DateTime MultiplayerSubscriptionInteractor::CurrentDateTimeDay() const {
    // Cutting off the time makes 00:01 and 23:59 of one day equal, so HasDailyReward can compare
    // whole days. The kind is set to UTC, as it is for the date that Load restores.
    return App::DateTime().UtcNow().Date().WithKind(engine::DateTimeKind::Utc);
}

engine::DayOfWeek MultiplayerSubscriptionInteractor::CurrentDayOfWeek() const {
    // The custom weekday changes the pack and its text but not the date that is stamped, so
    // collecting another day's pack still uses up today.
    return _useCustomWeekday ? _customWeekday : CurrentDateTimeDay().DayOfWeek();
}

StoreItemPackData* MultiplayerSubscriptionInteractor::GetDailyReward() const {
    // Monday to Friday share the default case. GetDailyRewardWeekdayText splits the days in the
    // same way, and the two must stay in step or the popup would name the wrong day for its pack.
    switch (CurrentDayOfWeek()) {
        case engine::DayOfWeek::Sunday:
            return _sundayReward.Pointer();
        case engine::DayOfWeek::Saturday:
            return _saturdayReward.Pointer();
        default:
            return _weekdayReward.Pointer();
    }
}

std::string MultiplayerSubscriptionInteractor::GetDailyRewardWeekdayText() const {
    switch (CurrentDayOfWeek()) {
        case engine::DayOfWeek::Sunday:
            return widgets::Localization::Get("MultiplayerSubscriptionDailyBonusSunday");
        case engine::DayOfWeek::Saturday:
            return widgets::Localization::Get("MultiplayerSubscriptionDailyBonusSaturday");
        default:
            return widgets::Localization::Get("MultiplayerSubscriptionDailyBonusWeekday");
    }
}

bool MultiplayerSubscriptionInteractor::HasDailyReward() const {
    // The app is tested before its clock is read, and an unvalidated clock stops everything that
    // depends on the date.
    if (!IsSubscriber() || !App::IsValid() || !App::DateTime().Validated()) {
        return false;
    }
    // The packs show mods and gear, whose models come in their bundles.
    const engine::Ref<Player::Mods::ModManager> mods = App::ModManager();
    const engine::Ref<Player::Gear::GearManager> gear = App::GearManager();
    if (!mods || !mods->IsCached() || !gear || !gear->IsBundleCached()) {
        return false;
    }
    // Only a later day passes: after collecting on the 5th, the 5th and a clock set back to the
    // 4th are refused, and the 6th is due. The minimum date, used when nothing was collected, lets
    // the first pack through.
    if (CurrentDateTimeDay() <= _lastDailyRewardDate) {
        return false;
    }
    StoreItemPackData* pack = GetDailyReward();
    // The pack has the last word, asked with the same quantity that CollectDailyReward applies.
    return pack && pack->CanBuyApply(1);
}

StoreItemPackData* MultiplayerSubscriptionInteractor::CollectDailyReward() {
    // Makes the whole check again whatever the caller tested, so a second call on the same day
    // returns none and pays nothing.
    StoreItemPackData* pack = HasDailyReward() ? GetDailyReward() : nullptr;
    if (!pack) {
        return nullptr;
    }
    pack->BuyApply(1);
    // Stamped after paying and before SaveGame, so one save holds both the pack and its day. A
    // save made before the stamp would offer the same day again after loading.
    _lastDailyRewardDate = CurrentDateTimeDay();
    Analytics::LogItemRewarded(*pack);
    App::SaveGame();
    return pack;
}

bool MultiplayerSubscriptionInteractor::HasDeliveredReward() const {
    return CurrentDateTimeDay().Day() == _lastDailyRewardDate.Day();
}

SaveValue MultiplayerSubscriptionInteractor::Save(const SaveDocument& /*document*/) const {
    SaveObject object;
    // The date is written as UTC so that converting it in Load does not shift it to a neighbouring
    // day.
    object.Set(SaveTag::LastDailyRewardDate,
               engine::ToText(_lastDailyRewardDate.WithKind(engine::DateTimeKind::Utc), "O"));
    object.Set(SaveTag::DisplayedBannerAfterWorldOps, _displayedBannerAfterWorldOps);
    object.Set(SaveTag::DisplayedBannerAfterPvp, _displayedBannerAfterPvp);
    object.Set(SaveTag::DisplayedBannerAfterFirstBoost, _displayedBannerAfterFirstBoost);
    object.Set(SaveTag::GavePerks, _gavePerks);
    return object;
}

void MultiplayerSubscriptionInteractor::Load(const SaveValue& value, const SaveDocument& /*document*/) {
    // Anything but an object leaves every field as it was.
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    // Reset first, so a missing or unreadable date means never collected instead of keeping the
    // date held before loading.
    _lastDailyRewardDate = engine::DateTime::MinValue();
    if (const SaveValue date = object.Get(SaveTag::LastDailyRewardDate, {}); date.IsString()) {
        if (const std::optional<engine::DateTime> parsed = engine::TryParseDateTime(date.AsString())) {
            _lastDailyRewardDate = parsed->ToUniversalTime().WithKind(engine::DateTimeKind::Utc);
        }
    }
    // A flag missing from the save reads as false, so its banner may be shown again and the perks
    // may be given again.
    _displayedBannerAfterWorldOps = object.Get(SaveTag::DisplayedBannerAfterWorldOps, false).AsBool();
    _displayedBannerAfterPvp = object.Get(SaveTag::DisplayedBannerAfterPvp, false).AsBool();
    _displayedBannerAfterFirstBoost = object.Get(SaveTag::DisplayedBannerAfterFirstBoost, false).AsBool();
    _gavePerks = object.Get(SaveTag::GavePerks, false).AsBool();
}

void MultiplayerSubscriptionInteractor::OnCreate() {
    _item->ExpirationChanged.Add(this, &MultiplayerSubscriptionInteractor::OnExpirationChanged);
}

void MultiplayerSubscriptionInteractor::OnDestroy() {
    // The item may already be gone when this component is destroyed.
    if (_item) {
        _item->ExpirationChanged.RemoveAll(this);
    }
}

void MultiplayerSubscriptionInteractor::OnExpirationChanged(TemporaryItemData& item, bool valid) {
    if (&item != _item.Pointer()) {
        return;
    }
    // Testing valid first keeps an expiry from using up the perks. The exchange then sets the flag
    // and returns its old value: the first valid change reads false and refills both energies,
    // later ones read true and skip. The flag is saved, so this holds across sessions.
    if (valid && !std::exchange(_gavePerks, true)) {
        if (const engine::Ref<TournamentManager> tournament = App::TournamentManager()) {
            tournament->RefillEnergy();
        }
        if (const engine::Ref<Multiplayer::MultiplayerManager> arena = App::PvpManager()) {
            arena->RefillEnergy();
        }
    }
    // Runs for renewals and expiries too, not only when the perks are given.
    OnChanged();
    App::SaveGame();
}

}  // namespace quorrel::Game::Subscription
