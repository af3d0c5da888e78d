/*
 * Runs a calendar of daily prizes in weeks, each a sequence of currency bonuses followed by one
 * weapon day. A return from pause sets _checkPending, and OnUpdate makes the check once the clock
 * is validated and the feature may show. That check opens the prize, or first goes back to the
 * start of the week if a day was missed. CollectBonus pays and then lets ScheduleNext move the day
 * on, close the prize until the next UTC midnight and save. The day and week index the bonus
 * tables, so they must be kept in range.
 */
#include "game/liveops/daily/daily_bonus.h"

#include "engine/scene/time.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_utils.h"
#include "game/services/analytics/economy_events.h"
#include "game/services/analytics/store_events.h"
#include "game/services/config/remote_config.h"
#include "game/services/time/trusted_clock.h"
#include "game/ui/guide/guide_rules.h"
#include "game/weapons/weapon_data.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

namespace Localization = widgets::Localization;

const engine::Registered<DailyBonus> registered;

constexpr std::string_view WeaponNotificationKey = "DailyBonusNotificationWeapon";
constexpr std::string_view NotificationKey = "DailyBonusNotification";

engine::DateTime TodayUtcMidnight() {
    return App::DateTime().UtcNow().Date().WithKind(engine::DateTimeKind::Utc);
}

}  // namespace

void DailyBonus::Bonus::Describe(engine::Type<Bonus>& type) {
    type.Field("prizeType", &Bonus::_prizeType);
    type.Field("value", &Bonus::_value);
}

void DailyBonus::BonusSequence::Describe(engine::Type<BonusSequence>& type) {
    type.Field("bonusSequence", &BonusSequence::_bonusSequence);
}

void DailyBonus::DailyBonusConfig::Describe(engine::Type<DailyBonusConfig>& type) {
    type.Field("Enabled", &DailyBonusConfig::Enabled);
    type.Field("LevelNumberToStart", &DailyBonusConfig::LevelNumberToStart);
}

void DailyBonus::Describe(engine::Type<DailyBonus>& type) {
    type.Field("bonuses", &DailyBonus::_bonuses).Required();
    type.Field("weaponSequence", &DailyBonus::_weaponSequence);
    type.Field("lastBonus", &DailyBonus::_lastBonus);
}

DailyBonus::Prize::Prize(WeaponData& weapon) : Bonus(PrizeType::Weapon, 0), WeaponPrize(&weapon) {}

DailyBonus::DailyBonus() = default;
DailyBonus::~DailyBonus() = default;

DailyBonus::DailyBonusConfig DailyBonus::Config() {
    return *Ovix::Modules::RemoteConfig::Get<DailyBonusConfig>("DailyBonus");
}

bool DailyBonus::CanShow() const {
    return Config().Enabled && Menu::Guide::StoryProgress() >= Config().LevelNumberToStart;
}

bool DailyBonus::CanGetPrize() const {
    return _canGetPrize && !App::IsFirstSession();
}

// A week past the end is held at the last one, which therefore repeats: with 4 weeks, indices 0 to
// 3, moving on from 3 asks for 4 and stays at 3.
void DailyBonus::SetCurrentWeek(int week) {
    _currentWeek = std::clamp(week, 0, static_cast<int>(_bonuses.size()) - 1);
}

const std::vector<DailyBonus::Bonus>& DailyBonus::CurrentBonusSequence() const {
    // Static, so that the reference returned for an empty table stays valid after the call.
    static const std::vector<Bonus> none;
    return _bonuses.empty() ? none : _bonuses[std::clamp<size_t>(_currentWeek, 0, _bonuses.size() - 1)].Sequence();
}

engine::Ref<WeaponData> DailyBonus::CurrentWeaponPrize() const {
    for (const engine::Ref<WeaponData>& weapon : _weaponSequence) {
        // The first weapon in the sequence that the player does not own yet; null once all of them
        // are owned.
        if (weapon && weapon->Amount() == 0) {
            return weapon;
        }
    }
    return nullptr;
}

bool DailyBonus::IsWeaponDay() const {
    // Days count from 0, so with 6 bonuses days 0 to 5 pay currency and day 6 is the weapon day.
    // An empty sequence makes day 0 a weapon day, which keeps CollectBonus from indexing into it.
    return _currentDay >= static_cast<int>(CurrentBonusSequence().size());
}

std::optional<DailyBonus::Prize> DailyBonus::CollectBonus() {
    if (!_canGetPrize || !App::DateTime().Validated()) {
        return std::nullopt;
    }
    std::optional<Prize> prize;
    if (IsWeaponDay()) {
        if (const engine::Ref<WeaponData> weapon = CurrentWeaponPrize()) {
            prize.emplace(*weapon);
            weapon->SetAmount(1);
            Analytics::LogDailyBonus(weapon->Name(), 1, _currentDay, _currentWeek);
        } else {
            // On a weapon day with no weapon left to win, the separate last bonus is paid instead.
            prize = GiveCurrencyPrize(_lastBonus);
        }
    } else {
        prize = GiveCurrencyPrize(CurrentBonusSequence()[_currentDay]);
    }
    // Comes after the payment, because the prize and its analytics read the day and week that this
    // call changes.
    ScheduleNext();
    return prize;
}

DailyBonus::Prize DailyBonus::GiveCurrencyPrize(const Bonus& bonus) const {
    User::Profile& profile = *App::User();
    // A table may hold a negative amount by mistake; it is never taken from the player.
    const int value = std::max(bonus.PrizeValue(), 0);
    if (bonus.PrizeType() == PrizeType::Soft) {
        profile.SetSoftCurrency(profile.SoftCurrency() + value);
        Analytics::LogDailyBonus(profile.SoftCurrencyData()->Name(), value, _currentDay, _currentWeek);
        Analytics::CurrencyVariation("Soft", "DailyBonus", value, profile.SoftCurrency());
        return {PrizeType::Soft, value};
    }
    // Any type other than Soft ends up here and is paid in hard currency.
    profile.SetHardCurrency(profile.HardCurrency() + value);
    Analytics::LogDailyBonus(profile.HardCurrencyData()->Name(), value, _currentDay, _currentWeek);
    Analytics::CurrencyVariation("Hard", "DailyBonus", value, profile.HardCurrency());
    return {PrizeType::Hard, value};
}

void DailyBonus::ScheduleNext() {
    // The comparison is strict so that the weapon day gets its turn: with 6 bonuses day 5 moves to
    // 6, and only the step to 7 wraps to day 0 of the next week.
    if (++_currentDay > static_cast<int>(CurrentBonusSequence().size())) {
        _currentDay = 0;
        SetCurrentWeek(_currentWeek + 1);
    }
    _canGetPrize = false;
    _nextPrizeDate = TodayUtcMidnight() + engine::TimeSpan::FromDays(1);
    App::SaveGame();
}

void DailyBonus::Reset() {
    // Today's midnight already lies behind, so the second test in CheckDailyEntrance can open day
    // 0 in the same call. The week is kept: a missed day costs only the progress within it.
    _nextPrizeDate = TodayUtcMidnight();
    _currentDay = 0;
    _canGetPrize = false;
}

void DailyBonus::OnUpdate() {
    // The flag stays set while the clock is not validated or the feature may not show, so the
    // check is tried again each frame until it can run.
    if (_checkPending && App::DateTime().Validated() && CanShow()) {
        CheckDailyEntrance();
    }
}

void DailyBonus::OnPause(bool paused) {
    if (!paused) {
        _checkPending = true;
    }
}

void DailyBonus::CheckDailyEntrance() {
    if (!App::DateTime().Validated()) {
        return;
    }
    const engine::DateTime now = App::DateTime().UtcNow();
    // A prize collected on Monday sets the date to Tuesday 00:00 UTC. Any time on Tuesday after
    // that opens the next day; later than Wednesday 00:00 the week starts over.
    if (now > _nextPrizeDate + engine::TimeSpan::FromDays(1)) {
        Reset();
    }
    // The date does not move when a prize opens, only on collecting or resetting. A prize still
    // uncollected therefore passes this test at each later check, and WillGivePrize is called
    // again.
    if (now > _nextPrizeDate) {
        _canGetPrize = true;
        App::SaveGame();
        WillGivePrize();
    }
    _checkPending = false;
}

std::string DailyBonus::NotificationTitle() const {
    return Localization::Get("DailyBonusNotificationTitle");
}

std::string DailyBonus::NotificationMessage() const {
    const engine::Ref<WeaponData> weapon = IsWeaponDay() ? CurrentWeaponPrize() : nullptr;
    if (!weapon) {
        return Localization::Get(NotificationKey);
    }
    return Localization::Format(WeaponNotificationKey, weapon->Title() + " " + weapon->WeaponCategoryText());
}

std::string DailyBonus::NotificationAnalyticsId() const {
    // Chooses by the same condition as NotificationMessage, so the id reported matches the text
    // shown; keep the two in step.
    return std::string(IsWeaponDay() && CurrentWeaponPrize() ? WeaponNotificationKey : NotificationKey);
}

engine::DateTime DailyBonus::LocalNotificationTime() const {
    // A full day from the moment of the call, not the UTC midnight at which the next prize opens.
    return engine::Time::UtcNow() + engine::TimeSpan::FromDays(1);
}

SaveValue DailyBonus::Save(const SaveDocument&) const {
    SaveObject object;
    object.Set(SaveTag::CurrentDay, _currentDay);
    object.Set(SaveTag::CurrentWeek, _currentWeek);
    // Zero ticks stand for a date that was never set; the tag is left out and Load keeps the value
    // it already has.
    if (_nextPrizeDate.Ticks() != 0) {
        object.Set(SaveTag::NextPrizeDate, SaveUtils::SaveDateTime(_nextPrizeDate.WithKind(engine::DateTimeKind::Utc)));
    }
    object.Set(SaveTag::CanGetPrize, _canGetPrize);
    return object;
}

void DailyBonus::Load(const SaveValue& value, const SaveDocument&) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    // A day or week out of range, from an edited file or an older table, starts that week again.
    const int day = object.Get(SaveTag::CurrentDay, _currentDay).AsInt();
    // Set before the day is checked, because the length of CurrentBonusSequence depends on the
    // week.
    SetCurrentWeek(object.Get(SaveTag::CurrentWeek, _currentWeek).AsInt());
    // A day equal to the sequence's size is valid, being the weapon day.
    _currentDay = day >= 0 && day <= static_cast<int>(CurrentBonusSequence().size()) ? day : 0;
    _nextPrizeDate = SaveUtils::LoadDateTime(object.Get(SaveTag::NextPrizeDate, {}), _nextPrizeDate);
    _canGetPrize = object.Get(SaveTag::CanGetPrize, _canGetPrize).AsBool();
}

}  // namespace quorrel
