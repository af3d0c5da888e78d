#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {

class WeaponData;

/// Pays one prize for each UTC calendar day on which the player comes back, following weekly tables: the ordinary days
/// pay coins or diamonds, and the day after them a rifle the player lacks (or `_lastBonus` once all are owned). A day
/// missed starts the week again at its first day; the week only ever moves on, and the last one repeats.
///
/// It lives on the application root. Days are read from the trusted clock only, so setting the device's clock back
/// pays nothing: while that clock is not validated no day is counted and nothing is paid. A remote section that cannot
/// be read leaves the built-in one.
class DailyBonus final : public engine::Component, public ISaveable {
public:
    enum class PrizeType { Soft, Hard, Weapon };
    enum class SaveTag { CurrentDay, CurrentWeek, NextPrizeDate, CanGetPrize };

    struct Bonus {
        static void Describe(engine::Type<Bonus>& type);

        Bonus() = default;
        Bonus(DailyBonus::PrizeType type, int value) : _prizeType(type), _value(value) {}

        DailyBonus::PrizeType PrizeType() const { return _prizeType; }
        int PrizeValue() const { return _value; }

    private:
        DailyBonus::PrizeType _prizeType = DailyBonus::PrizeType::Soft;
        int _value = 0;
    };

    /// What was paid.
    struct Prize : Bonus {
        Prize(DailyBonus::PrizeType type, int value) : Bonus(type, value) {}
        explicit Prize(WeaponData& weapon);

        engine::Ref<WeaponData> WeaponPrize;
    };

    struct BonusSequence {
        static void Describe(engine::Type<BonusSequence>& type);

        const std::vector<Bonus>& Sequence() const { return _bonusSequence; }

    private:
        std::vector<Bonus> _bonusSequence;
    };

    struct DailyBonusConfig {
        static void Describe(engine::Type<DailyBonusConfig>& type);

        bool Enabled = true;
        int LevelNumberToStart = 3;
    };

    static void Describe(engine::Type<DailyBonus>& type);

    DailyBonus();
    ~DailyBonus() override;

    /// Raised each time a prize falls due.
    engine::Event<> WillGivePrize;

    static DailyBonusConfig Config();

    /// The player has come far enough in the first city.
    bool CanShow() const;
    /// Never in the session in which the game was made.
    bool CanGetPrize() const;
    engine::DateTime NextPrizeDate() const { return _nextPrizeDate; }
    int CurrentDay() const { return _currentDay; }
    int CurrentWeek() const { return _currentWeek; }
    /// Never past the last week, which then repeats.
    void SetCurrentWeek(int week);
    const Bonus& LastBonus() const { return _lastBonus; }
    const std::vector<Bonus>& CurrentBonusSequence() const;
    /// The first rifle of the sequence that the player lacks; none when all are owned.
    engine::Ref<WeaponData> CurrentWeaponPrize() const;

    /// Pays the prize that is due; none when nothing is, or while the trusted clock is not validated.
    std::optional<Prize> CollectBonus();
    /// Back to the first day of the week, with nothing due until tomorrow.
    void Reset();
    /// The calendar check that runs on starting and on each return from the background.
    void CheckDailyEntrance();

    std::string NotificationTitle() const;
    std::string NotificationMessage() const;
    std::string NotificationAnalyticsId() const;
    /// The device's own clock, a day from now: the reminder follows the phone, not the server.
    engine::DateTime LocalNotificationTime() const;

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void OnStart() override { _checkPending = true; }
    void OnUpdate() override;
    void OnPause(bool paused) override;

    bool IsWeaponDay() const;
    Prize GiveCurrencyPrize(const Bonus& bonus) const;
    void ScheduleNext();

    std::vector<BonusSequence> _bonuses;
    std::vector<engine::Ref<WeaponData>> _weaponSequence;
    Bonus _lastBonus;

    int _currentDay = 0;
    int _currentWeek = 0;
    engine::DateTime _nextPrizeDate;
    bool _canGetPrize = false;
    bool _checkPending = false;
};

}  // namespace quorrel
