#include <algorithm>

#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/profile/profile_data.h"
#include "game/persistence/save/save_document.h"
#include "game/persistence/save/save_utils.h"
#include "game/persistence/save_files.h"
#include "game/services/time/trusted_clock.h"
#include "game/weapons/weapon_data.h"

namespace quorrel::User {
namespace {

using Player::Powerup::Powerups;

/// Bounds of a saved arena report that may go to the ranking again; a save beyond them pays its match at once.
constexpr size_t MaxArenaMatchIdLength = 128;
/// The most players an arena match takes, the player included.
constexpr int MaxArenaPlayers = 6;

/// What an arena match pays in rank points: the level's base reward and the match's score, which a pass doubles in
/// tokens. No match scores more than a kill of the best worth (a top-tier rifle's kill, the full streak, a revenge and
/// a headshot) of every other player in every second of its length.
constexpr int ArenaBaseReward = 150;
constexpr int BestArenaKillPoints = 70;
constexpr int ArenaMatchSeconds = 90;
constexpr int ArenaPassMultiplier = 2;

int MostArenaMatchRank(int players) {
    return ArenaBaseReward + BestArenaKillPoints * ArenaMatchSeconds * (players - 1);
}

SaveValue ToSaved(auto value) {
    return value;
}

SaveValue ToSaved(Powerups kind) {
    return SaveUtils::SaveEnum(kind);
}

void FromSaved(const SaveValue& saved, bool& flag) {
    flag = saved.AsBool();
}

void FromSaved(const SaveValue& saved, int& count) {
    count = saved.AsInt();
}

void FromSaved(const SaveValue& saved, int64_t& amount) {
    amount = saved.AsLong();
}

/// A save restored from another version may name a power-up that this one lacks.
void FromSaved(const SaveValue& saved, Powerups& kind) {
    kind = SaveUtils::TryLoadEnum<Powerups>(saved).value_or(Powerups::None);
}

}  // namespace

/// The counters, gifts and flags, in their order in the save.
template <class Self, class Visit>
void Profile::VisitPlainValues(Self& profile, Visit visit) {
    visit(SaveTag::NumberOfOutOfEnergy, profile._numberOfOutOfEnergy);
    visit(SaveTag::NumberOfEnergyRefills, profile._numberOfEnergyRefills);
    visit(SaveTag::NumberOfGiftedSC, profile._numberOfGiftedSC);
    visit(SaveTag::NumberOfGiftedPowerUps, profile._numberOfGiftedPowerUps);
    visit(SaveTag::PendingSCGift, profile._pendingSCGift);
    visit(SaveTag::PendingUpgradeGift, profile._pendingUpgradeGift);
    visit(SaveTag::PendingFrustrationGift, profile._pendingFrustrationGift);
    visit(SaveTag::PendingPowerupGift, profile._pendingPowerupGift);
    visit(SaveTag::BetterWeaponNeededNotify, profile._betterWeaponNeededNotify);
    visit(SaveTag::ArsenalNotify, profile._arsenalNotify);
    visit(SaveTag::StarterPackNotify, profile._starterPackNotify);
    visit(SaveTag::UltraDiscountNotify, profile._ultraDiscountNotify);
    visit(SaveTag::MultiKillNotify, profile._multiKillNotify);
    visit(SaveTag::DailyMissionNotify, profile._dailyMissionNotify);
    visit(SaveTag::SpecOpsNotify, profile._specOpsNotify);
    visit(SaveTag::NumberOfHeadshots, profile._numberOfHeadShots);
    visit(SaveTag::HasSeenWantedTutorialPopup, profile._hasSeenWantedTutorialPopup);
    visit(SaveTag::HasSeenSilencerTutorial, profile._hasSeenSilencerTutorial);
    visit(SaveTag::HasSeenSilencerReminder, profile._hasSeenSilencerReminder);
    visit(SaveTag::HasSeenSilencerReminder2, profile._hasSeenSilencerReminder2);
    visit(SaveTag::NumberOfConsecutiveLosses, profile._numberOfConsecutiveLosses);
    visit(SaveTag::HasSeenModsTutorial, profile._hasSeenModsTutorial);
}

SaveValue Profile::Save(const SaveDocument& document) const {
    SaveObject object;
    object.Set(SaveTag::Regions, _regions->Save(document));
    object.Set(SaveTag::Inventory, _inventory.Save(document));
    if (_selectedWeapon) {
        object.Set(SaveTag::SelectedWeapon, _selectedWeapon->UniqueId());
    }
    object.Set(SaveTag::TimeToReceiveGifts, SaveUtils::SaveDateTime(_timeToReceiveGifts));
    object.Set(SaveTag::TotalPlayingTime, SaveUtils::SaveTimeSpan(_totalPlayingTime));
    object.Set(SaveTag::XPLevel, _xpLevel);
    object.Set(SaveTag::XP, _xp);
    object.Set(SaveTag::CreationDateTime, SaveUtils::SaveDateTime(_creationDateTime));
    if (_regionUnlockNotify) {
        object.Set(SaveTag::RegionUnlockNotify, _regionUnlockNotify->UniqueId());
    }
    VisitPlainValues(*this, [&](SaveTag tag, auto field) { object.Set(tag, ToSaved(field)); });
    object.Set(SaveTag::BoughtItemsKeeper, _boughtItemsKeeper.Save(document));
    if (_pendingArenaTokens > 0 || _pendingArenaRank > 0) {
        object.Set(SaveTag::PendingArenaTokens, _pendingArenaTokens);
        object.Set(SaveTag::PendingArenaRank, _pendingArenaRank);
        if (!_pendingArenaReport.matchId.empty()) {
            object.Set(SaveTag::PendingArenaMatch, _pendingArenaReport.matchId);
            object.Set(SaveTag::PendingArenaPlace, _pendingArenaReport.place);
            object.Set(SaveTag::PendingArenaPlayers, _pendingArenaReport.players);
        }
    }
    if (_defaultNameNumber != 0) {
        object.Set(SaveTag::DefaultNameNumber, _defaultNameNumber);
    }
    return object;
}

void Profile::Load(const SaveValue& value, const SaveDocument& document) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    _regions->Load(object[SaveTag::Regions], document);
    _inventory.Load(object[SaveTag::Inventory], document);
    _selectedWeapon = _inventory.FindUniqueId(object[SaveTag::SelectedWeapon].AsString()).As<WeaponData>();
    _timeToReceiveGifts = SaveUtils::LoadDateTime(object[SaveTag::TimeToReceiveGifts], _timeToReceiveGifts);
    _totalPlayingTime = SaveUtils::LoadTimeSpan(object[SaveTag::TotalPlayingTime]);
    _xpLevel = object[SaveTag::XPLevel].AsInt();
    _xp = object[SaveTag::XP].AsInt();
    _creationDateTime = SaveUtils::LoadDateTime(object[SaveTag::CreationDateTime], _creationDateTime);
    _regionUnlockNotify = Regions()[object[SaveTag::RegionUnlockNotify].AsString()];
    VisitPlainValues(*this, [&](SaveTag tag, auto& field) { FromSaved(object[tag], field); });
    _boughtItemsKeeper.Load(object[SaveTag::BoughtItemsKeeper], document);
    // A number that no draw gives is drawn again when the name is next shown.
    const int number = object[SaveTag::DefaultNameNumber].AsInt();
    _defaultNameNumber = number >= 1 && number <= MostDefaultNameNumber ? number : 0;
    // The game stopped between an arena match's report and its result. A report that can go again waits for the
    // ranking's answer to it; else the match is paid now, and once, as the next save no longer holds it.
    // No more than one match of that many players pays; one without its report, as many as any match has.
    ArenaReport report{.matchId = object[SaveTag::PendingArenaMatch].AsString(),
                       .place = object[SaveTag::PendingArenaPlace].AsInt(),
                       .players = object[SaveTag::PendingArenaPlayers].AsInt()};
    const bool resendable = !report.matchId.empty() && report.matchId.size() <= MaxArenaMatchIdLength &&
                            report.players >= 1 && report.players <= MaxArenaPlayers &&
                            (report.place == -1 || (report.place >= 1 && report.place <= report.players));
    const int mostRank = MostArenaMatchRank(resendable ? report.players : MaxArenaPlayers);
    const int tokens = std::clamp(object[SaveTag::PendingArenaTokens].AsInt(), 0, ArenaPassMultiplier * mostRank);
    const int rank = std::clamp(object[SaveTag::PendingArenaRank].AsInt(), 0, mostRank);
    SetPendingArenaPay(0, 0);
    if (tokens > 0 || rank > 0) {
        if (resendable) {
            SetPendingArenaPay(tokens, rank, std::move(report));
        } else {
            SetPVPCurrency(PVPCurrency() + tokens);
            RankData()->SetAmount(RankData()->Amount() + rank);
        }
    }
    CheckLoad();
    LegacyLoad(object, document);
}

void Profile::CheckLoad() {
    if (_selectedWeapon && !_selectedWeapon->Owned()) {
        _selectedWeapon = FirstSelectableWeapon();
    }
    _xpLevel = std::clamp(_xpLevel, 1, _data->maxXPLevel);
    _xp = std::clamp(_xp, 0, XPToNextLevel() - 1);
}

void Profile::LegacyLoad(const SaveObject& object, const SaveDocument& document) {
    LegacyLoadLevels(object, document);
    if (!object.Has(SaveTag::XPLevel)) {
        RebuildExperience();
    }
    if (!object.Has(SaveTag::CreationDateTime)) {
        _creationDateTime =
            SaveDocument::GetCreationDateUtc(SaveFiles::TraditionalFilePath(), App::DateTime().UtcNow());
    }
}

}  // namespace quorrel::User
