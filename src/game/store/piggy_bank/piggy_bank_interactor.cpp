/*
 * Runs the piggy bank's life cycle: winning a level deposits diamonds, breaking the bank pays them
 * out and moves on to the next ceiling, and a timeout may empty it. The number of breaks is the
 * central state, as it selects both the ceiling and the store tier. Amount changes come back from
 * the bank through OnAmountChanged, which keeps the expiry date in step and passes the change on.
 * Load either rebuilds the bank from the save or leaves it to OnStart to make an empty one.
 */
#include "game/store/piggy_bank/piggy_bank_interactor.h"

#include <algorithm>

#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/mission/level_controller.h"
#include "game/persistence/profile/profile.h"
#include "game/services/analytics/promotion_events.h"
#include "game/services/config/apple_test.h"
#include "game/services/config/remote_config.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/piggy_bank/piggy_bank_store_item_data.h"
#include "game/store/store.h"

namespace quorrel {
namespace {

const engine::Registered<PiggyBankInteractor> registered;

// Used when the configuration lists no ceilings.
constexpr int FallbackCeiling = 100;
// The bank opens once the player has gone this far into the first city, or has two of its Spec Ops behind them.
constexpr int FirstStoryNumberPastTutorial = 14;
// Counted from 0, so this is the second Spec Op.
constexpr int SpecOpsIndexPastTutorial = 1;

bool FillsTheBank(const LevelData& level) {
    return level.LevelType() == LevelData::Type::Normal || level.LevelType() == LevelData::Type::Special;
}

}  // namespace

void PiggyBankInteractor::PiggyBankConfig::Describe(engine::Type<PiggyBankConfig>& type) {
    type.Field("IsPiggyBankEnabled", &PiggyBankConfig::IsPiggyBankEnabled);
    type.Field("RewardPerLevelAmount", &PiggyBankConfig::RewardPerLevelAmount);
    type.Field("TotalTimesCanBeBroken", &PiggyBankConfig::TotalTimesCanBeBroken);
    type.Field("UseTimeout", &PiggyBankConfig::UseTimeout);
    type.Field("IsTimeoutReal", &PiggyBankConfig::IsTimeoutReal);
    type.Field("TimeoutDurationDays", &PiggyBankConfig::TimeoutDurationDays);
    type.Field("UseEndLevelPopup", &PiggyBankConfig::UseEndLevelPopup);
    type.Field("LevelDelayBetweenPopup", &PiggyBankConfig::LevelDelayBetweenPopup);
    type.Field("MaxAmountPerBreakList", &PiggyBankConfig::MaxAmountPerBreakList);
}

void PiggyBankInteractor::Describe(engine::Type<PiggyBankInteractor>& type) {
    type.Field("piggyTierList", &PiggyBankInteractor::_piggyTierList);
}

std::shared_ptr<PiggyBankInteractor::PiggyBankConfig> PiggyBankInteractor::GetConfig() {
    return Ovix::Modules::RemoteConfig::Get<PiggyBankConfig>("PiggyBankConfig");
}

int PiggyBankInteractor::LevelDelayBetweenPopups() const {
    // A negative interval would leave the counter nothing to count modulo.
    return std::max(GetConfig()->LevelDelayBetweenPopup, 0);
}

void PiggyBankInteractor::SetCurrentAmount(int amount) {
    if (_piggyBank) {
        _piggyBank->SetCurrentAmount(amount);
    }
}

void PiggyBankInteractor::SetAmountExpireDate(engine::DateTime date) {
    _amountExpireDate = date;
    AmountExpirationChanged(date);
}

int PiggyBankInteractor::GetCurrentMaxAmount() const {
    const std::shared_ptr<PiggyBankConfig> config = GetConfig();
    const std::vector<int>& ceilings = config->MaxAmountPerBreakList;
    if (ceilings.empty()) {
        return FallbackCeiling;
    }
    // Breaks beyond the end of the list keep its last ceiling: with 100, 200 and 300, a bank
    // broken five times still holds 300.
    return ceilings[std::clamp(_timesBroken, 0, static_cast<int>(ceilings.size()) - 1)];
}

// A ceiling of 0 or less counts as full, which also avoids dividing by zero.
float PiggyBankInteractor::FillRatio() const {
    const int ceiling = GetCurrentMaxAmount();
    return ceiling <= 0 ? 1.0f
                        : std::clamp(static_cast<float>(CurrentAmount()) / static_cast<float>(ceiling), 0.0f, 1.0f);
}

// The configured reward is read when first needed and then kept, so Deposit and OldAmount work
// with the same step.
int PiggyBankInteractor::IncreaseAmount() {
    if (!_increaseAmount) {
        _increaseAmount = GetConfig()->RewardPerLevelAmount;
    }
    return *_increaseAmount;
}

// Takes one deposit off the present amount: 30 with a step of 10 gives 20, and 5 gives 0.
int PiggyBankInteractor::OldAmount() {
    return std::clamp(CurrentAmount() - IncreaseAmount(), 0, std::max(GetCurrentMaxAmount(), 0));
}

bool PiggyBankInteractor::PastTutorialPhase() const {
    const engine::Ref<RegionData> firstCity = App::User()->Regions()[0];
    if (!firstCity) {
        return false;
    }
    const engine::Ref<LevelData> top = firstCity->NormalLevels().Top();
    if (top && top->Number() >= FirstStoryNumberPastTutorial) {
        return true;
    }
    const LevelList& specOps = firstCity->SpecialLevels();
    // The count is tested first, so a list with fewer than two entries is never indexed past its
    // end.
    return specOps.Count() > SpecOpsIndexPastTutorial && specOps[SpecOpsIndexPastTutorial]->IsCompleted();
}

// The Apple test stands in for both the switch and the tutorial condition, but CanBreakPiggy must
// hold in either case.
bool PiggyBankInteractor::IsPiggyBankOpen() const {
    return ((IsEnabled() && PastTutorialPhase()) || App::AppleTest().Enabled()) && CanBreakPiggy();
}

bool PiggyBankInteractor::ShouldShowOnLevel() const {
    return _lvlController && _lvlController->Level() && FillsTheBank(*_lvlController->Level());
}

// Prefers the tier whose number equals the breaks so far, otherwise the highest one: tiers 0 to 2
// with four breaks give tier 2. An empty list gives a null reference.
engine::Ref<PiggyBankStoreItemData> PiggyBankInteractor::GetCurrentPiggyTier() const {
    engine::Ref<PiggyBankStoreItemData> highest;
    for (const engine::Ref<PiggyBankStoreItemData>& tier : _piggyTierList) {
        if (tier->PiggyBankBreakTier() == _timesBroken) {
            return tier;
        }
        if (!highest || tier->PiggyBankBreakTier() > highest->PiggyBankBreakTier()) {
            highest = tier;
        }
    }
    return highest;
}

void PiggyBankInteractor::SubscribeLevelStateChanged(LevelController& controller) {
    if (!controller.Level() || !FillsTheBank(*controller.Level())) {
        return;
    }
    _lvlController = &controller;
    // Removing before adding keeps a single subscription when the same controller comes twice;
    // otherwise one win would deposit twice.
    controller.LevelEnded.Remove(this, &PiggyBankInteractor::OnLevelEnded);
    controller.OnWin.Remove(this, &PiggyBankInteractor::OnLevelWon);
    controller.LevelEnded.Add(this, &PiggyBankInteractor::OnLevelEnded);
    controller.OnWin.Add(this, &PiggyBankInteractor::OnLevelWon);
}

// Unsubscribes after the deposit, so that one subscription pays for one win.
void PiggyBankInteractor::OnLevelWon() {
    Deposit();
    if (_lvlController) {
        _lvlController->OnWin.Remove(this, &PiggyBankInteractor::OnLevelWon);
    }
}

void PiggyBankInteractor::OnLevelEnded() {
    if (!_lvlController) {
        return;
    }
    _lvlController->LevelEnded.Remove(this, &PiggyBankInteractor::OnLevelEnded);
    // After a win the OnWin handler stays, since that event may still follow this one, and
    // OnLevelWon removes it itself. After any other result it is removed here.
    if (_lvlController->MissionResult() != LevelController::MissionResultState::Win) {
        _lvlController->OnWin.Remove(this, &PiggyBankInteractor::OnLevelWon);
    }
}

void PiggyBankInteractor::Deposit() {
    if (!_piggyBank || CurrentAmount() >= GetCurrentMaxAmount() || !IsPiggyBankOpen()) {
        return;
    }
    // The bank cuts the sum at its ceiling, so 95 plus 10 becomes 100 when the ceiling is 100.
    SetCurrentAmount(CurrentAmount() + IncreaseAmount());
    // Logged after the deposit, so the ratio includes it.
    Analytics::PiggyBank::LogPiggyBankDeposit(FillRatio(), _timesBroken);
}

void PiggyBankInteractor::BreakPiggyBank() {
    if (_timesBroken >= TotalTimesCanBeBroken()) {
        return;
    }
    // The amount and the ceiling are read before the reset and the increment, since afterwards
    // they would be 0 and the ceiling of the next tier.
    const int awarded = CurrentAmount();
    const int ceiling = GetCurrentMaxAmount();
    App::User()->SetHardCurrency(App::User()->HardCurrency() + awarded);
    SetCurrentAmount(0);
    ++_timesBroken;
    Analytics::PiggyBank::LogPiggyBankBroke(awarded, ceiling, _timesBroken);
    // Raised last, so that listeners see the diamonds paid, the bank empty and the new count of
    // breaks.
    BrokePiggyBank();
}

// The moment of expiry itself already counts as expired. A real timeout empties the bank;
// otherwise the amount stays and the date moves to one day from now.
void PiggyBankInteractor::CheckAmountExpired() {
    if (!UseTimeOut() || App::DateTime().UtcNow() < _amountExpireDate) {
        return;
    }
    if (IsTimeoutReal()) {
        SetCurrentAmount(0);
    } else {
        SetAmountExpireDate(App::DateTime().UtcNow().AddDays(1));
    }
}

void PiggyBankInteractor::OnCreate() {
    for (const engine::Ref<PiggyBankStoreItemData>& tier : _piggyTierList) {
        App::Store()->Register(tier.Pointer());
    }
}

void PiggyBankInteractor::OnStart() {
    App::MenusLoaded.Add(this, &PiggyBankInteractor::CheckAmountExpired);
    App::LevelLoaded.Add(this, [this](const std::string& /*level*/, int /*number*/) { OnLevelLoaded(); });
    // A bank that Load has already built is kept, with its count of breaks. Without one, an empty
    // bank is made here and subscribed to in the same way.
    if (!_wasLoaded) {
        _timesBroken = 0;
        _piggyBank = std::make_unique<PiggyBank>();
        _piggyBank->CurrentAmountChanged.Add(this, &PiggyBankInteractor::OnAmountChanged);
    }
}

void PiggyBankInteractor::OnDestroy() {
    App::MenusLoaded.RemoveAll(this);
    App::LevelLoaded.RemoveAll(this);
}

void PiggyBankInteractor::OnLevelLoaded() {
    // Counts levels in a cycle of the delay plus one: a delay of 3 gives 0, 1, 2, 3 and then 0
    // again, while a delay of 0 keeps the counter at 0.
    _popupDelayCounter = (_popupDelayCounter + 1) % (LevelDelayBetweenPopups() + 1);
    CheckAmountExpired();
}

void PiggyBankInteractor::OnAmountChanged(int old, int amount) {
    // The clock starts only when an empty bank receives its first diamonds, so later deposits do
    // not extend the time.
    if (old < 1 && amount > 0) {
        SetAmountExpireDate(App::DateTime().UtcNow().AddDays(TimeoutDuration()));
    }
    if (amount < 1) {
        SetAmountExpireDate(engine::DateTime::MinValue());
    }
    // Passed on after the date is set, so that listeners find an expiry matching the new amount.
    StoredAmountChanged(old, amount);
}

SaveValue PiggyBankInteractor::Save(const SaveDocument& /*document*/) const {
    SaveObject object;
    object.Set(SaveTag::TimesBroken, _timesBroken);
    object.Set(SaveTag::LevelsPlayedCount, _popupDelayCounter);
    if (_piggyBank) {
        object.Set(SaveTag::PiggyBank, _piggyBank->Save());
    }
    // The date is stored as separate parts down to the second, and Load reads them back as UTC.
    SaveObject date;
    date.Set(ExpireDate::Year, _amountExpireDate.Year());
    date.Set(ExpireDate::Month, _amountExpireDate.Month());
    date.Set(ExpireDate::Day, _amountExpireDate.Day());
    date.Set(ExpireDate::Hour, _amountExpireDate.Hour());
    date.Set(ExpireDate::Minute, _amountExpireDate.Minute());
    date.Set(ExpireDate::Second, _amountExpireDate.Second());
    object.Set(SaveTag::AmountExpireDate, date);
    return object;
}

void PiggyBankInteractor::Load(const SaveValue& value, const SaveDocument& /*document*/) {
    // Cleared first, so that a save without a bank makes OnStart create a new one.
    _wasLoaded = false;
    if (!value.IsObject() || !value.AsObject().Has(SaveTag::PiggyBank)) {
        return;
    }
    const SaveObject& object = value.AsObject();
    // Must come before the bank loads, because the bank clamps to the ceiling that this count
    // selects. With ceilings of 100 and 200 and one break, a saved 150 would otherwise be cut to
    // 100.
    _timesBroken = std::max(object.Get(SaveTag::TimesBroken, _timesBroken).AsInt(), 0);
    _popupDelayCounter = std::max(object.Get(SaveTag::LevelsPlayedCount, _popupDelayCounter).AsInt(), 0);
    // The bank is heard only once it has loaded, so that loading raises nothing.
    _piggyBank = std::make_unique<PiggyBank>();
    _piggyBank->Load(object[SaveTag::PiggyBank]);
    if (_piggyBank->CurrentAmount() > 0 && object.Has(SaveTag::AmountExpireDate)) {
        const SaveObject& date = object[SaveTag::AmountExpireDate].AsObject();
        const int parts[] = {date[ExpireDate::Year].AsInt(),   date[ExpireDate::Month].AsInt(),
                             date[ExpireDate::Day].AsInt(),    date[ExpireDate::Hour].AsInt(),
                             date[ExpireDate::Minute].AsInt(), date[ExpireDate::Second].AsInt()};
        // Parts that the calendar does not know make no date, and leave the amount without an expiry.
        if (engine::DateTime::IsValid(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5])) {
            SetAmountExpireDate(engine::DateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5],
                                                 engine::DateTimeKind::Utc));
            // Handles an amount that ran out while the game was closed. OnAmountChanged is not
            // attached yet, so emptying the bank here does not reach it.
            CheckAmountExpired();
        }
    }
    _piggyBank->CurrentAmountChanged.Add(this, &PiggyBankInteractor::OnAmountChanged);
    // Set only once the bank is complete and subscribed, since OnStart takes it as leave to keep
    // the bank.
    _wasLoaded = true;
}

}  // namespace quorrel
