#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "game/store/piggy_bank/piggy_bank.h"

namespace quorrel {

class LevelController;
class PiggyBankStoreItemData;

/// The piggy bank: every won story or Spec Ops mission drops diamonds into it, up to a ceiling that grows with each
/// break, and buying the pack of the present tier empties it into the player's balance. It sits on the application
/// root (`App::PiggyBankInteractor()`) and follows the remote section "PiggyBankConfig", which keeps it off unless it
/// says otherwise. A remote value out of range is taken at its nearest sensible one.
class PiggyBankInteractor : public engine::Component, public ISaveable {
public:
    enum class SaveTag { TimesBroken = 0, LevelsPlayedCount = 1, PiggyBank = 2, AmountExpireDate = 3 };
    enum class ExpireDate { Year = 0, Month = 1, Day = 2, Hour = 3, Minute = 4, Second = 5 };

    /// The remote section "PiggyBankConfig".
    struct PiggyBankConfig {
        static void Describe(engine::Type<PiggyBankConfig>& type);

        bool IsPiggyBankEnabled = false;
        int RewardPerLevelAmount = 25;
        int TotalTimesCanBeBroken = 3;
        bool UseTimeout = false;
        bool IsTimeoutReal = false;
        int TimeoutDurationDays = 7;
        bool UseEndLevelPopup = false;
        int LevelDelayBetweenPopup = 5;
        /// The ceiling of the first filling, the second, and of the third and every later one.
        std::vector<int> MaxAmountPerBreakList{250, 3000, 6000};
    };

    static void Describe(engine::Type<PiggyBankInteractor>& type);

    /// The old amount and the new, after the expiry has followed them.
    engine::Event<int, int> StoredAmountChanged;
    engine::Event<> BrokePiggyBank;
    engine::Event<engine::DateTime> AmountExpirationChanged;

    static std::shared_ptr<PiggyBankConfig> GetConfig();
    bool IsEnabled() const { return GetConfig()->IsPiggyBankEnabled; }
    bool UseTimeOut() const { return GetConfig()->UseTimeout; }
    bool IsTimeoutReal() const { return GetConfig()->IsTimeoutReal; }
    int TimeoutDuration() const { return GetConfig()->TimeoutDurationDays; }
    bool UseEndLevelPopup() const { return GetConfig()->UseEndLevelPopup; }
    /// Never below 0.
    int LevelDelayBetweenPopups() const;
    int TotalTimesCanBeBroken() const { return GetConfig()->TotalTimesCanBeBroken; }

    int TimesBroken() const { return _timesBroken; }
    int PopupDelayCounter() const { return _popupDelayCounter; }
    int CurrentAmount() const { return _piggyBank ? _piggyBank->CurrentAmount() : 0; }
    void SetCurrentAmount(int amount);
    engine::DateTime AmountExpireDate() const { return _amountExpireDate; }
    void SetAmountExpireDate(engine::DateTime date);

    int GetCurrentMaxAmount() const;
    int MaxAmount() const { return GetCurrentMaxAmount(); }
    bool IsFull() const { return CurrentAmount() >= GetCurrentMaxAmount(); }
    float FillRatio() const;
    /// Read once a run, so that a change of the remote value waits for the next start.
    int IncreaseAmount();
    /// The amount before the last deposit, for the animations.
    int OldAmount();
    bool CanBreakPiggy() const { return _timesBroken < TotalTimesCanBeBroken(); }
    bool PastTutorialPhase() const;
    bool IsPiggyBankOpen() const;
    /// Whether the level being played is one that fills the bank.
    bool ShouldShowOnLevel() const;
    bool MustShowPiggyPopup() const { return UseEndLevelPopup() && _popupDelayCounter == 0; }
    /// None only without tier packs.
    engine::Ref<PiggyBankStoreItemData> GetCurrentPiggyTier() const;

    /// Every level controller calls this as it is created.
    void SubscribeLevelStateChanged(LevelController& controller);
    /// Empties the bank into the player's diamonds, unless it is closed for good.
    void BreakPiggyBank();
    void CheckAmountExpired();

    SaveValue Save(const SaveDocument& document) const override;
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnLevelLoaded();
    void OnLevelWon();
    void OnLevelEnded();
    void Deposit();
    void OnAmountChanged(int old, int amount);

    std::vector<engine::Ref<PiggyBankStoreItemData>> _piggyTierList;
    std::optional<int> _increaseAmount;
    std::unique_ptr<PiggyBank> _piggyBank;
    int _timesBroken = 0;
    bool _wasLoaded = false;
    engine::DateTime _amountExpireDate;
    int _popupDelayCounter = 0;
    engine::Ref<LevelController> _lvlController;
};

}  // namespace quorrel
