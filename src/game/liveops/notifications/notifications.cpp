/*
 * Builds the texts and fire times of the game's local notifications and passes them to the
 * notifications module on request. At start the component registers two callbacks: the module
 * calls one for a dated list and the other for retention templates, which it dates itself. The
 * dated list joins entries computed here from the profile, store, gifts, daily bonus and reward
 * boosts with those returned by INotificationScheduler objects, the interface that the two
 * scheduler components further down implement. Authored lists hold localization keys or message
 * ids, which become text only when a list is built.
 */
#include "game/liveops/notifications/notifications.h"

#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/type.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/device_utilities.h"
#include "game/core/utils/sampling.h"
#include "game/core/utils/texts.h"
#include "game/liveops/daily/comeback_gifts.h"
#include "game/liveops/daily/daily_bonus.h"
#include "game/liveops/daily/reward_boosts.h"
#include "game/persistence/profile/profile.h"
#include "game/services/device/build_info.h"
#include "game/services/time/trusted_clock.h"
#include "game/shooter/powerups.h"
#include "game/store/store.h"
#include "game/store/store_order.h"
#include "game/weapons/upgradable_part.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

namespace Localization = widgets::Localization;
using Module = Ovix::Modules::Notifications;
using GameNotification = Module::GameNotification;

const engine::Registered<Notifications> registered;
const engine::Registered<CloudSaveReminderScheduler> registeredReminder;
const engine::Registered<AggressiveNotificationsScheduler> registeredAggressive;

constexpr double PermissionDelay = 10;  // seconds
// Inclusive: at level 22 emojis are stripped, at level 23 they are kept.
constexpr int LastApiLevelWithoutEmojis = 22;
constexpr double ReminderDays = 5;
constexpr int IdsADay = 3;
// Ten days of three ids make 30 positions before the calendar-based start index repeats.
constexpr int DaysInIdCycle = 10;
constexpr int RetentionHours[IdsADay] = {10, 14, 18};
constexpr const char* MissingAnalyticsId = "MissingAnalyticsId";
constexpr const char* ModuleSchedulerName = "Notifications";

// A version that cannot be read counts as new enough, so the texts keep their emojis and the error
// does not stop the whole list.
bool StripsEmojis() {
    try {
        return AndroidVersionGetter::GetSdkVersion() <= LastApiLevelWithoutEmojis;
    } catch (const engine::Error&) {
        return false;
    }
}

engine::DateTime TrustedNow() {
    return App::DateTime().UtcNow();
}

// The arguments come in another order than the fields: the braces fill GameNotification by
// position as message, title, analytics id and fire time, so reordering the struct's fields would
// break this. The time is marked as UTC here, so that the callers in ScheduleNotifications need
// not do it.
GameNotification Make(std::string message, std::optional<std::string> title, engine::DateTime fire,
                      std::string analyticsId) {
    return {std::move(message), std::move(title), std::move(analyticsId), fire.WithKind(engine::DateTimeKind::Utc)};
}

std::string ProductName() {
    const std::optional<Ovix::Core::BuildInfoData> build = Ovix::Core::BuildInfo::Data();
    return build ? build->productName : std::string();
}

// The localization key follows from the enumerator's name, so renaming an enumerator changes the
// key that the texts must carry.
std::string PowerupKey(Player::Powerup::Powerups kind) {
    return engine::EnumName(kind) + "Powerup";
}

}  // namespace

void Notifications::Describe(engine::Type<Notifications>& type) {
    type.Field("androidEnergyRechargedTitles", &Notifications::_androidEnergyRechargedTitles).Required();
    type.Field("androidEnergyRechargedMessages", &Notifications::_androidEnergyRechargedMessages).Required();
    type.Field("storeDeliveredTitles", &Notifications::_storeDeliveredTitles).Required();
    type.Field("storeItemDeliveredTitles", &Notifications::_storeItemDeliveredTitles).Required();
    type.Field("storeDeliveredMessages", &Notifications::_storeDeliveredMessages).Required();
    type.Field("retentionMessages", &Notifications::_retentionMessages);
    type.Field("energyRechargedTitles", &Notifications::_energyRechargedTitles);
    type.Field("energyRechargedMessages", &Notifications::_energyRechargedMessages);
}

void NullSettingsPresenter::Present() {
    engine::Log::Info("The system's settings of the game cannot be opened on this platform");
}

// A presenter is in place from the start, so HasRejectedNotifications and OpenSettings use the
// pointer without testing it.
Notifications::Notifications() : _settingsPresenter(std::make_unique<NullSettingsPresenter>()) {}
Notifications::~Notifications() = default;

void Notifications::OnStart() {
    Start(AskForPermission());
    // The module keeps the callbacks after this call, so they hold a reference and test it each
    // time: a null one yields an empty list or no templates.
    const engine::Ref<Notifications> self = this;
    Module::RegisterLocalScheduler(
        ModuleSchedulerName, [self] { return self ? self->ScheduleNotifications() : std::vector<GameNotification>(); });
    Module::RegisterCustomRetentationMessages([self] { return self ? self->GetRetentionMessages() : std::nullopt; });
}

// Runs as a coroutine, so that OnStart goes on to register the callbacks while the ten seconds
// pass.
engine::Routine Notifications::AskForPermission() {
    co_await engine::Seconds(PermissionDelay);
    Module::AskForPermission();
}

bool Notifications::HasRejectedNotifications() const {
    return _settingsPresenter->HasRejectedNotifications();
}

void Notifications::OpenSettings() {
    _settingsPresenter->Present();
}

// Appends each source's entries to one list, then fills in ids and adjusts texts in a final pass
// over all of them. Entries computed here are not compared with the clock; the module drops those
// already due when it schedules.
std::vector<GameNotification> Notifications::ScheduleNotifications() const {
    std::vector<GameNotification> list;
    User::Profile& profile = *App::User();
    // Texts are drawn from a source of their own, so that leaving the game changes none of its other draws.
    Framework::RandomGenerator random(0);

    // A player with full energy has no recharge to wait for.
    if (App::NotifyEnergyRecharged() && profile.Energy() < profile.MaxEnergy() &&
        !_androidEnergyRechargedMessages.empty()) {
        // The draw gives a localization key. It is translated for the player but goes out
        // unchanged as the analytics id, so that the id does not vary with the language.
        const std::string message = VantorUtils::Sample(_androidEnergyRechargedMessages, random);
        const std::string title = VantorUtils::Sample(_androidEnergyRechargedTitles, random);
        list.push_back(
            Make(Localization::Get(message), Localization::Get(title), profile.FullRechargeEnergyTime(), message));
    }

    if (App::NotifyStoreDeliver() && !_storeDeliveredMessages.empty()) {
        for (const engine::Ref<StoreOrder>& order : App::Store()->PendingOrders()) {
            // An order that is ready has nothing left to announce; only those still on their way
            // have a future moment.
            if (order->IsReady()) {
                continue;
            }
            // Weapon parts and other items draw from different title lists but share the messages.
            const bool part = dynamic_cast<const UpgradableWeaponPart*>(order->Item().Pointer()) != nullptr;
            const std::string message = VantorUtils::Sample(_storeDeliveredMessages, random);
            const std::string title =
                VantorUtils::Sample(part ? _storeDeliveredTitles : _storeItemDeliveredTitles, random);
            // An item that is not an ITitled puts an empty string into the message, so the
            // delivery is still announced.
            const auto* titled = dynamic_cast<const ITitled*>(order->Item().Pointer());
            list.push_back(Make(Localization::Format(message, titled ? titled->Title() : std::string()),
                                Localization::Get(title), order->ReadyTime(), message));
        }
    }

    if (const engine::Ref<Gifts> gifts = App::Gifts()) {
        // This runs even when comeback gifts are disabled, and before the gift times and amounts
        // are read below.
        gifts->ScheduleGifts();
        if (App::ComebackGiftsEnabled()) {
            // One fire time serves all the gift entries: with 90 minutes left and the trusted
            // clock at 12:00, they are due at 13:30.
            const engine::DateTime fire = TrustedNow() + engine::TimeSpan::FromMinutes(gifts->MinutesToFreeGifts());
            const int64_t frustration = Gifts::CanReceiveFreePowerups();
            if (frustration == Gifts::PowerupDue && App::CurrentLevel()) {
                const std::string powerup = Localization::Get(PowerupKey(App::CurrentLevel()->RecommendedPowerup()));
                list.push_back(Make(Localization::Format("PowerUpNotificationMessage", powerup), std::nullopt, fire,
                                    "PowerUpNotificationMessage"));
            } else if (frustration > 0) {
                list.push_back(Make(Localization::Format("MoneyNotificationMessage", frustration),
                                    Localization::Get("MoneyNotificationTitle"), fire, "MoneyNotificationMessage"));
            }
            if (const int64_t missing = Gifts::CanReceiveFreeCurrency(); missing > 0) {
                list.push_back(Make(Localization::Format("MoneyNotificationMessage", std::to_string(missing)),
                                    std::nullopt, fire, "MoneyNotificationMessage"));
            }
        }
    }

    if (const engine::Ref<DailyBonus> bonus = App::DailyBonus(); bonus && App::NotifyDailyBonus()) {
        list.push_back(Make(bonus->NotificationMessage(), bonus->NotificationTitle(), bonus->LocalNotificationTime(),
                            bonus->NotificationAnalyticsId()));
    }

    // Fire times are UTC, so they are compared with the trusted clock's UTC, never with the device's wall clock.
    const engine::DateTime now = TrustedNow();
    for (const INotificationScheduler* scheduler : App::NotificationSchedulers()) {
        for (const SimpleNotification& notification : scheduler->Notifications()) {
            // A scheduler may return moments that have passed, such as the earlier slots of the
            // current day. With now at 15:00, an entry for 14:00 is left out and one for 18:00
            // stays.
            if (notification.FireTime >= now) {
                list.push_back(
                    Make(notification.Message, notification.Title, notification.FireTime, notification.AnalyticsId));
            }
        }
    }

    const engine::Ref<RewardBoostInteractor> boost = App::RewardBoostInteractor();
    // While a reward boost is active, neither of the two reminders below is added. The headshot
    // one also needs its bar to be unavailable, since it announces when the next bar comes.
    const bool boosted = boost && boost->IsActive();
    if (const engine::Ref<HeadshotRewardBoost> headshot = App::HeadshotRewardBoost();
        headshot && headshot->IsEnabled() && !headshot->IsHeadshotBarAvailable() && !boosted) {
        list.push_back(Make(headshot->NextBarNotificationMessage(), std::nullopt, headshot->NextAvailableHeadshotBar(),
                            headshot->NextBarNotificationAnalyticsId()));
    }
    if (const engine::Ref<DailyRewardBoostInterval> daily = App::DailyRewardBoostInterval();
        daily && daily->IsEnabled() && !boosted) {
        list.push_back(Make(daily->BonusNotificationMessage(), std::nullopt, daily->NextBonusTime(),
                            daily->BonusNotificationAnalyticsId()));
    }

    const bool stripEmojis = StripsEmojis();
    for (GameNotification& notification : list) {
        // A substitute id keeps the entry in the list. The log quotes its text so that the source
        // can be found, and does so before emojis are taken out.
        if (notification.analyticsId.empty()) {
            notification.analyticsId = MissingAnalyticsId;
            engine::Log::Info("Missing analytics id for the following local notification: {}", notification.message);
        }
        if (stripEmojis) {
            notification.message = VantorUtils::WithoutEmojis(notification.message);
        }
        notification = notification.Validate();
    }
    return list;
}

// Turns the templates' keys into text in the current language. Analytics id and fire time stay as
// authored, because the module overwrites both for each retention day.
std::optional<std::vector<GameNotification>> Notifications::GetRetentionMessages() const {
    if (_retentionMessages.empty()) {
        return std::nullopt;
    }
    const bool stripEmojis = StripsEmojis();
    std::vector<GameNotification> messages;
    for (const GameNotification& entry : _retentionMessages) {
        // Works on a copy: the authored entry must keep its keys for the next call.
        GameNotification message = entry;
        message.message = Localization::Get(entry.message);
        const std::string titleKey = entry.title.value_or("");
        // A missing title and an empty one are treated alike, and both give the product name. The
        // title therefore always holds a value, which the dereference below relies on.
        message.title = titleKey.empty() ? ProductName() : Localization::Get(titleKey);
        if (stripEmojis) {
            message.message = VantorUtils::WithoutEmojis(message.message);
            message.title = VantorUtils::WithoutEmojis(*message.title);
        }
        messages.push_back(std::move(message));
    }
    return messages;
}

void CloudSaveReminderScheduler::Describe(engine::Type<CloudSaveReminderScheduler>&) {}

void CloudSaveReminderScheduler::OnStart() {
    // The subscription covers levels completed from now on; the direct call after it covers one
    // completed before this component started.
    App::User()->Regions().RegionLevelCompleted.Add(this, [this](auto&&...) { Check(); });
    Check();
}

void CloudSaveReminderScheduler::Check() {
    const RegionData& city = *App::User()->Regions()[0];
    // A city without special levels gives null, and then nothing is recorded.
    const engine::Ref<LevelData> first = city.SpecialLevels().Count() == 0 ? nullptr : city.SpecialLevels()[0];
    // A time within the first second of MinValue means that no moment is recorded yet. Once a real
    // time is stored the condition fails, so later completions leave it alone. If the level was
    // finished earlier without a recorded moment, the time of this check is taken.
    if (first && first->IsCompleted() &&
        _firstSpecOpsCompletedTime < engine::DateTime::MinValue() + engine::TimeSpan::FromSeconds(1)) {
        _firstSpecOpsCompletedTime = TrustedNow().WithKind(engine::DateTimeKind::Utc);
    }
}

// Once the moment is set, each call returns the same entry: a level finished on Monday at noon
// gives a reminder due on Saturday at noon. After that the fire time is past and
// Notifications::ScheduleNotifications leaves it out, so no flag for a used reminder is kept.
std::vector<SimpleNotification> CloudSaveReminderScheduler::Notifications() const {
    if (_firstSpecOpsCompletedTime < engine::DateTime::MinValue() + engine::TimeSpan::FromSeconds(1)) {
        return {};
    }
    // The text is followed by an emoji on platforms that show them; this one shows none.
    return {{"", Localization::Get("CloudSaveReminder") + " ",
             _firstSpecOpsCompletedTime + engine::TimeSpan::FromDays(ReminderDays), "CloudSaveReminder"}};
}

SaveValue CloudSaveReminderScheduler::Save(const SaveDocument&) const {
    SaveObject object;
    // Written as UTC and converted to UTC again in Load, so that the moment does not shift with
    // the device's time zone.
    object.Set(SaveTag::FirstSpecOpsCompletedTime,
               engine::ToText(_firstSpecOpsCompletedTime.WithKind(engine::DateTimeKind::Utc), "O"));
    return object;
}

// A value that is no object, a missing tag or a text that does not parse leaves the field as it
// was.
void CloudSaveReminderScheduler::Load(const SaveValue& value, const SaveDocument&) {
    if (!value.IsObject()) {
        return;
    }
    const SaveValue text = value.AsObject().Get(SaveTag::FirstSpecOpsCompletedTime, {});
    if (text.IsString()) {
        if (const std::optional<engine::DateTime> date = engine::TryParseDateTime(text.AsString())) {
            _firstSpecOpsCompletedTime = date->ToUniversalTime().WithKind(engine::DateTimeKind::Utc);
        }
    }
}

void AggressiveNotificationsScheduler::Describe(engine::Type<AggressiveNotificationsScheduler>& type) {
    type.Field("aggressiveNotifications", &AggressiveNotificationsScheduler::_aggressiveNotifications).Required();
    type.Field("daysToSchedule", &AggressiveNotificationsScheduler::_daysToSchedule);
}

// Gives three entries for each day, today included: 294 with the default of 98 days. Today's slots
// may already be past; the caller sorts those out.
std::vector<SimpleNotification> AggressiveNotificationsScheduler::Notifications() const {
    std::vector<SimpleNotification> list;
    const int count = static_cast<int>(_aggressiveNotifications.size());
    // Without ids the modulo by count below would divide by zero.
    if (count == 0) {
        return list;
    }
    engine::DateTime day = TrustedNow().Date().WithKind(engine::DateTimeKind::Utc);
    // The start depends only on the date, so asking twice on one day gives the same ids. With 30
    // ids and a day number that leaves 7 when divided by 10, it is 7 * 3 % 30 = 21: today takes
    // positions 21, 22 and 23, and tomorrow starts at 24.
    int index = static_cast<int>((day - Day1).Days() % DaysInIdCycle) * IdsADay % count;
    for (int d = 0; d < _daysToSchedule; ++d) {
        for (int slot = 0; slot < IdsADay; ++slot) {
            // The modulo wraps within a day too: with 4 ids and index 3, the slots take positions
            // 3, 0 and 1.
            const std::string& id = _aggressiveNotifications[(index + slot) % count];
            // The id becomes part of both localization keys, so each authored id needs a title and
            // a message text under its name.
            list.push_back({Localization::Format("RetentionNotification{0}Title", id),
                            Localization::Format("RetentionNotification{0}Message", id),
                            day + engine::TimeSpan::FromHours(RetentionHours[slot]), id});
        }
        index = (index + IdsADay) % count;
        day = day + engine::TimeSpan::FromDays(1);
    }
    return list;
}

}  // namespace quorrel
