#pragma once

#include <memory>

#include "game/campaign/rewards_data.h"
#include "game/persistence/profile/energy_holder.h"
#include "game/persistence/profile/inventory.h"
#include "game/persistence/profile/patent.h"
#include "game/persistence/profile/player_names.h"
#include "game/shooter/powerups.h"
#include "game/store/refunds.h"

namespace quorrel {
class IBuyable;
class IapIdChooserFactory;
class LevelData;
class Store;
class RegionData;
class SpecialLevelData;
class WeaponData;
}  // namespace quorrel

namespace quorrel::User {

class RegionList;
struct ProfileData;
struct XPLevelInfo;

/// The report of a simulated arena match, as it went to the ranking: the ranking counts a match once, however often it
/// hears it, so it may go again.
struct ArenaReport {
    std::string matchId;
    /// 1-based, -1 when unknown.
    int place = -1;
    int players = 0;
};

/// The one record of the player's progress and wallet: `App::User()`. The application root owns it, and makes a new
/// one for each new or loaded game. A write that is out of range is corrected, never refused. Events give the old value
/// and the new one, and are raised after the change.
class Profile final : public engine::Tracked, public ISaveable, public IEnergyHolder {
public:
    enum class SaveTag {
        Regions,
        Inventory,
        SelectedWeapon,
        TimeToReceiveGifts,
        TotalPlayingTime,
        XPLevel,
        XP,
        CreationDateTime,
        RegionUnlockNotify,
        NumberOfOutOfEnergy,
        NumberOfEnergyRefills,
        BetterWeaponNeededNotify,
        ArsenalNotify,
        StarterPackNotify,
        MultiKillNotify,
        NumberOfHeadshots,
        DailyMissionNotify,
        SpecOpsNotify,
        NumberOfGiftedSC,
        NumberOfGiftedPowerUps,
        PendingSCGift,
        PendingPowerupGift,
        PendingUpgradeGift,
        PendingFrustrationGift,
        HasSeenWantedTutorialPopup,
        HasSeenSilencerTutorial,
        HasSeenSilencerReminder,
        HasSeenSilencerReminder2,
        NumberOfConsecutiveLosses,
        HasSeenModsTutorial,
        BoughtItemsKeeper,
        UltraDiscountNotify,
        PendingArenaTokens,
        PendingArenaRank,
        PendingArenaMatch,
        PendingArenaPlace,
        PendingArenaPlayers,
        DefaultNameNumber,
    };

    using ProfileData = User::ProfileData;
    using XPLevelInfo = User::XPLevelInfo;

    /// The rank points between which an insignia is held.
    struct RankBounds {
        float previousRank = 0;
        float nextRank = 0;
    };

    /// A new player's profile. The items of `data` are reset to their initial amounts.
    explicit Profile(const ProfileData& data);
    ~Profile() override;

    engine::Event<int64_t, int64_t> SoftCurrencyChanged;
    engine::Event<int, int> HardCurrencyChanged;
    engine::Event<int, int> PVPCurrencyChanged;
    engine::Event<int, int> PvPWinStreakChanged;
    engine::Event<int, int> ArenaRespawnBought;
    engine::Event<int, int> RankChanged;
    engine::Event<quorrel::Patent, quorrel::Patent> PatentChanged;
    /// After a new level, the new value may be the lower.
    engine::Event<int, int> XPChanged;
    /// With the sum of the rewards that were paid.
    engine::Event<int, int, const RewardsData::Info&> XPLevelChanged;
    /// The new total.
    engine::Event<int> HeadShotScored;
    /// Either may be none.
    engine::Event<WeaponData*, WeaponData*> SelectedWeaponChanged;

    /// Regains energy and counts the time played; for every frame.
    void Update();
    /// From now on the profile hears of nothing.
    void Clear();

    const ProfileData& Data() const { return *_data; }
    User::Inventory& Inventory() { return _inventory; }
    const User::Inventory& Inventory() const { return _inventory; }
    engine::Ref<RewardsData> HeadshotReward() const;
    engine::Ref<ItemData> DoNothingItem() const;

    /// Registers the packs, and what the items bring to sell, and follows the player's purchases from then on.
    void JoinStore(Store& store, const IapIdChooserFactory& choosers);
    const std::vector<engine::Ref<StoreItemPackData>>& StoreItemPacks() const;
    /// The pack that skips a random mission.
    engine::Ref<StoreItemPackData> SkipData() const;
    BoughtItemsKeeper& BoughtItems() { return _boughtItemsKeeper; }
    RegionList& Regions() const { return *_regions; }
    /// 1 in the first city.
    int CurrentProgressTier() const;
    bool IsTutorialCompleted() const;
    bool TutorialBlockMenuAccess() const { return !IsTutorialCompleted(); }
    /// The wins of all repeatable levels.
    int NumberOfPlayedWanteds() const;
    /// A city that has opened, or the placeholder after the last one, and is still to be announced.
    const engine::Ref<RegionData>& RegionUnlockNotify() const { return _regionUnlockNotify; }
    void ClearUnlockRegion() { _regionUnlockNotify = nullptr; }
    /// The Spec Ops level that has just been won. It is not saved.
    const engine::Ref<SpecialLevelData>& SpecialFinished() const { return _specialFinished; }
    void SetSpecialFinished(engine::Ref<SpecialLevelData> level) { _specialFinished = std::move(level); }

    int64_t SoftCurrency() const;
    void SetSoftCurrency(int64_t amount);
    int HardCurrency() const;
    void SetHardCurrency(int amount);
    int PVPCurrency() const;
    void SetPVPCurrency(int amount);
    engine::Ref<CurrencyItemData> SoftCurrencyData() const;
    engine::Ref<CurrencyItemData> HardCurrencyData() const;
    engine::Ref<CurrencyItemData> PVPCurrencyData() const;
    engine::Ref<CurrencyItemData> RankData() const;
    void ApplyReward(const RewardsData::Info& reward);
    /// Takes back all but the experience, as far as the player still has it.
    void ReturnReward(const RewardsData::Info& reward);

    /// The equipped weapon, or none. After the tutorial, a weapon that the player gains is equipped at once.
    const engine::Ref<WeaponData>& SelectedWeapon() const { return _selectedWeapon; }
    /// One that `CanSelectWeapon` refuses is an `Error`.
    void SetSelectedWeapon(WeaponData* weapon);
    bool CanSelectWeapon(const WeaponData* weapon) const;
    engine::Ref<WeaponData> FirstWeapon() const;
    /// Owned or not, in the arsenal's order.
    std::vector<engine::Ref<WeaponData>> AllWeapons() const;
    engine::Ref<WeaponData> FirstSelectableWeapon() const;
    /// By damage when fully upgraded; none if there is no such weapon. The last leaves out special rifles.
    engine::Ref<WeaponData> BestWeaponOwned() const;
    engine::Ref<WeaponData> BestRifleOwned() const;
    engine::Ref<WeaponData> BestVantorOwned() const;
    /// The equipped weapon is not what the selected level asks for.
    bool HasAnyRecommendedParam() const;
    bool IsUpgradeRequired() const;
    bool IsUpgradeRecommended() const;
    bool HasMadeAnyUpgrade() const;
    bool HasBoughtAnyUpgradeWithDeliveryTime() const;
    /// Whether the coins pay for the upgrades that the equipped weapon needs, with something left over.
    bool HasMoneyForLevel(const LevelData& level) const;
    bool HasMoneyForSelectedLevel() const;

    int Energy() const override;
    void SetEnergy(int amount);
    int MaxEnergy() const override;
    bool IsEnergyFull() const;
    void RefillEnergy();
    engine::DateTime NextEnergyTime() const;
    engine::TimeSpan TimeToNextEnergy() const;
    /// When the player will have that much; the present if they have it already.
    engine::DateTime GetRechargeEnergyTime(int amount) const;
    engine::TimeSpan GetTimeToRechargeEnergy(int amount) const;
    engine::DateTime FullRechargeEnergyTime() const { return GetRechargeEnergyTime(MaxEnergy()); }
    engine::TimeSpan TimeToFullRechargeEnergy() const { return GetTimeToRechargeEnergy(MaxEnergy()); }
    bool HasSubscriptionExtraFill() const override;
    bool IsOnSubscriptionExtraFillGroup() const override;

    /// The experience within the present level.
    int XP() const { return _xp; }
    /// Passes as many levels as the experience reaches. A lower value is ignored.
    void SetXP(int xp);
    int XPLevel() const { return _xpLevel; }
    /// The player's display name, filtered (`PlayerNameInteractor`). Setting it tells `App::OnNameChanged` and saves;
    /// `refused` hears of each service that answers the rename without taking the name.
    std::string PlayerName() const;
    void SetPlayerName(const std::string& name, PlayerNames::Refused refused = {});
    /// The number in a new player's name: drawn once, from 1 to `MostDefaultNameNumber`, and kept in the save until
    /// the player renames, so that the name reads the same at every start until a service holds the player's own.
    int DefaultNameNumber();
    static constexpr int MostDefaultNameNumber = 9998;
    /// Pays the rewards of the levels passed. A lower value is ignored.
    void SetXPLevel(int level);
    int XPToNextLevel() const { return GetXPToNextLevel(_xpLevel); }
    int GetXPToNextLevel(int level) const;

    int Rank() const;
    void SetRank(int rank);
    quorrel::Patent Patent() const { return RankToPatent(Rank()); }
    static quorrel::Patent RankToPatent(int rank);
    /// The bounds go on doubling beyond the highest insignia.
    RankBounds RankToNextLevel() const;

    engine::TimeSpan TotalPlayingTime() const { return _totalPlayingTime; }
    engine::DateTime CreationDateTime() const { return _creationDateTime; }
    int TotalHeadShots() const { return _numberOfHeadShots; }
    void RegisterHeadShot();
    int NumberOfOutOfEnergy() const { return _numberOfOutOfEnergy; }
    void SetNumberOfOutOfEnergy(int count) { _numberOfOutOfEnergy = count; }
    int NumberOfEnergyRefills() const { return _numberOfEnergyRefills; }
    void SetNumberOfEnergyRefills(int count) { _numberOfEnergyRefills = count; }
    int NumberOfConsecutiveLosses() const { return _numberOfConsecutiveLosses; }
    void SetNumberOfConsecutiveLosses(int count) { _numberOfConsecutiveLosses = count; }

    int NumberOfGiftedPowerUps() const { return _numberOfGiftedPowerUps; }
    void SetNumberOfGiftedPowerUps(int count) { _numberOfGiftedPowerUps = count; }
    int NumberOfGiftedSC() const { return _numberOfGiftedSC; }
    void SetNumberOfGiftedSC(int count) { _numberOfGiftedSC = count; }
    int64_t PendingSCGift() const { return _pendingSCGift; }
    void SetPendingSCGift(int64_t amount) { _pendingSCGift = amount; }
    Player::Powerup::Powerups PendingPowerupGift() const { return _pendingPowerupGift; }
    void SetPendingPowerupGift(Player::Powerup::Powerups kind) { _pendingPowerupGift = kind; }
    bool PendingFrustrationGift() const { return _pendingFrustrationGift; }
    void SetPendingFrustrationGift(bool pending) { _pendingFrustrationGift = pending; }
    /// The pay of an arena match whose place has gone to the ranking and whose result has not come back yet. With the
    /// report of a simulated match, a game stopped meanwhile keeps it until the ranking answers that report sent again
    /// (`PendingArenaReport`), since only the report makes the ranking count the match. An online match's report has
    /// no match id: its server counts it whatever the game does, so it is paid when the save is loaded again. Either
    /// way the save loads no more than one match of the report's players can pay, and nothing for a report that no
    /// match could have made.
    void SetPendingArenaPay(int tokens, int rank, ArenaReport report = {}) {
        _pendingArenaTokens = tokens;
        _pendingArenaRank = rank;
        _pendingArenaReport = std::move(report);
    }
    int PendingArenaTokens() const { return _pendingArenaTokens; }
    int PendingArenaRank() const { return _pendingArenaRank; }
    const ArenaReport& PendingArenaReport() const { return _pendingArenaReport; }
    bool PengingUpgradeGift() const { return _pendingUpgradeGift; }
    void SetPengingUpgradeGift(bool pending) { _pendingUpgradeGift = pending; }
    engine::DateTime TimeToReceiveGifts() const { return _timeToReceiveGifts; }
    void SetTimeToReceiveGifts(engine::DateTime date) { _timeToReceiveGifts = date; }

    bool BetterWeaponNeededNotify() const { return _betterWeaponNeededNotify; }
    void SetBetterWeaponNeededNotify(bool notify) { _betterWeaponNeededNotify = notify; }
    bool ArsenalNotify() const { return _arsenalNotify; }
    void SetArsenalNotify(bool notify) { _arsenalNotify = notify; }
    bool StarterPackNotify() const { return _starterPackNotify; }
    void SetStarterPackNotify(bool notify) { _starterPackNotify = notify; }
    bool UltraDiscountNotify() const { return _ultraDiscountNotify; }
    void SetUltraDiscountNotify(bool notify) { _ultraDiscountNotify = notify; }
    bool MultiKillNotify() const { return _multiKillNotify; }
    void SetMultiKillNotify(bool notify) { _multiKillNotify = notify; }
    bool DailyNotify() const { return _dailyMissionNotify; }
    void SetDailyNotify(bool notify) { _dailyMissionNotify = notify; }
    bool SpecOpsNotify() const { return _specOpsNotify; }
    void SetSpecOpsNotify(bool notify) { _specOpsNotify = notify; }

    bool HasSeenWantedTutorialPopup() const { return _hasSeenWantedTutorialPopup; }
    void SetHasSeenWantedTutorialPopup(bool seen) { _hasSeenWantedTutorialPopup = seen; }
    bool HasSeenSilencerTutorial() const { return _hasSeenSilencerTutorial; }
    void SetHasSeenSilencerTutorial(bool seen) { _hasSeenSilencerTutorial = seen; }
    bool HasSeenSilencerReminder() const { return _hasSeenSilencerReminder; }
    void SetHasSeenSilencerReminder(bool seen) { _hasSeenSilencerReminder = seen; }
    bool HasSeenSilencerReminder2() const { return _hasSeenSilencerReminder2; }
    void SetHasSeenSilencerReminder2(bool seen) { _hasSeenSilencerReminder2 = seen; }
    bool HasSeenModsTutorial() const { return _hasSeenModsTutorial; }
    void SetHasSeenModsTutorial(bool seen) { _hasSeenModsTutorial = seen; }

    /// What a win of the level pays. The regions' levels are paid without asking; other owners of levels ask.
    void ApplyLevelRewards(const LevelData& level);

    SaveValue Save(const SaveDocument& document) const override;
    /// For a profile that has just been made. A value that is not an object leaves it new.
    void Load(const SaveValue& value, const SaveDocument& document) override;

private:
    void WatchItems();
    void OnItemBought(IBuyable& item, int quantity);
    void WatchRegions();
    void UnloadRegions();
    void OnRankChanged(int oldRank, int newRank);
    void OnArenaRespawnChanged(int oldAmount, int newAmount);
    void SetUpWeapons();
    void OnWeaponAmountChanged(ItemData& item, int oldAmount, int newAmount);
    void AddReward(const RewardsData::Info& reward, int sign);

    template <class Self, class Visit>
    static void VisitPlainValues(Self& profile, Visit visit);
    void LoadPendingArenaPay(const SaveObject& object);
    void CheckLoad();
    void LegacyLoad(const SaveObject& object, const SaveDocument& document);
    void LegacyLoadLevels(const SaveObject& object, const SaveDocument& document);
    void RebuildExperience();

    engine::Ref<const ProfileData> _data;
    std::unique_ptr<RegionList> _regions;
    User::Inventory _inventory;
    engine::Ref<RegionData> _regionUnlockNotify;
    engine::Ref<SpecialLevelData> _specialFinished;
    engine::Ref<WeaponData> _selectedWeapon;
    BoughtItemsKeeper _boughtItemsKeeper{*this};
    int _xpLevel = 1;
    int _xp = 0;
    engine::TimeSpan _totalPlayingTime;
    engine::DateTime _creationDateTime;
    int _numberOfHeadShots = 0;
    int _numberOfOutOfEnergy = 0;
    int _numberOfEnergyRefills = 0;
    int _numberOfConsecutiveLosses = 0;
    int _numberOfGiftedPowerUps = 0;
    int _numberOfGiftedSC = 0;
    int64_t _pendingSCGift = 0;
    int _pendingArenaTokens = 0;
    int _pendingArenaRank = 0;
    ArenaReport _pendingArenaReport;
    Player::Powerup::Powerups _pendingPowerupGift = Player::Powerup::Powerups::Precision;
    bool _pendingFrustrationGift = false;
    bool _pendingUpgradeGift = false;
    engine::DateTime _timeToReceiveGifts;
    bool _betterWeaponNeededNotify = false;
    bool _arsenalNotify = false;
    bool _starterPackNotify = false;
    bool _ultraDiscountNotify = false;
    bool _multiKillNotify = false;
    bool _dailyMissionNotify = false;
    bool _specOpsNotify = false;
    bool _hasSeenWantedTutorialPopup = false;
    bool _hasSeenSilencerTutorial = false;
    bool _hasSeenSilencerReminder = false;
    bool _hasSeenSilencerReminder2 = false;
    bool _hasSeenModsTutorial = false;
    int _defaultNameNumber = 0;  // none drawn
};

}  // namespace quorrel::User
