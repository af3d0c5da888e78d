#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/component.h"

namespace quorrel {

class CurrencyItemData;

namespace Player::Powerup {
class PowerupData;
}

/// Comeback gifts for a player who is stuck: on going to the background it promises a power-up (coins while power-ups
/// are off) to one who keeps failing the current mission, and the missing coins to one short of the selected rifle's
/// best upgrade. A return after the wait pays the promise, which the menus then show once.
///
/// It lives on the application root; the promises and counters are kept in the profile. With the edition's switch off
/// nothing is promised or paid.
class Gifts final : public engine::Component {
public:
    struct Gift {
        engine::Ref<Player::Powerup::PowerupData> Powerup;
        engine::Ref<CurrencyItemData> Currency;
        int64_t Amount = 0;
    };

    /// The answers of the two tests below when nothing is due.
    static constexpr int64_t NothingDue = -1;
    static constexpr int64_t PowerupDue = -2;

    static void Describe(engine::Type<Gifts>& type);

    int MaxFreePowerupsGifts() const { return _maxFreePowerupsGifts; }
    int MaxFreeCurrencyGifts() const { return _maxFreeCurrencyGifts; }
    int FreeSoftCurrencyToReceive() const { return _freeSoftCurrencyToReceive; }
    int MinutesToFreeGifts() const { return _minutesToReceiveGifts; }

    /// The coins the player lacks for the selected rifle's best upgrade, or `NothingDue`.
    static int64_t CanReceiveFreeCurrency();
    /// `PowerupDue`, the coins that stand in for a power-up, or `NothingDue`.
    static int64_t CanReceiveFreePowerups();

    /// Replaces the promise with one for the player's situation now, paid from `MinutesToFreeGifts` minutes on.
    void ScheduleGifts();
    /// Pays what is promised once its moment has passed.
    void RescueGifts();

    const std::optional<Gift>& PendingGift() const { return _pendingGift; }
    void SetPendingGift(std::optional<Gift> gift) { _pendingGift = std::move(gift); }

private:
    void OnStart() override { RescueGifts(); }
    void OnPause(bool paused) override;

    int _maxFreePowerupsGifts = 0;
    int _maxFreeCurrencyGifts = 0;
    int _freeSoftCurrencyToReceive = 0;
    int _minutesToReceiveGifts = 0;
    engine::Ref<CurrencyItemData> _softCurrencyData;

    std::optional<Gift> _pendingGift;
};

}  // namespace quorrel
