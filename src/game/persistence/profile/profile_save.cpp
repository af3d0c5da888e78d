#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/base/log.h"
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

/// Bounds of a saved arena report: one beyond them no match could have made.
constexpr size_t MaxArenaMatchIdLength = 128;
/// The fewest and the most players an arena match takes, the player included: a match may be found without opponents.
constexpr int FewestArenaPlayers = 1;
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

std::optional<int> WholeNumber(const SaveValue& value) {
    const double number = value.AsDouble();
    if (!value.IsNumber() || std::trunc(number) != number || std::abs(number) > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

/// The report of an arena match as the game saves it: of a simulated match with its id, of an online one without.
/// None when no match could have made it.
std::optional<ArenaReport> ReadArenaReport(const SaveObject& object) {
    const SaveValue& match = object[Profile::SaveTag::PendingArenaMatch];
    const std::optional<int> place = WholeNumber(object[Profile::SaveTag::PendingArenaPlace]);
    const std::optional<int> players = WholeNumber(object[Profile::SaveTag::PendingArenaPlayers]);
    const bool fits = (match.IsAbsent() || (match.IsString() && !match.AsString().empty() &&
                                            match.AsString().size() <= MaxArenaMatchIdLength)) &&
                      players && *players >= FewestArenaPlayers && *players <= MaxArenaPlayers && place &&
                      (*place == -1 || (*place >= 1 && *place <= *players));
    if (!fits) {
        return std::nullopt;
    }
    return ArenaReport{.matchId = match.IsString() ? match.AsString() : "", .place = *place, .players = *players};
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
        }
        if (_pendingArenaReport.players > 0) {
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
    LoadPendingArenaPay(object);
    CheckLoad();
    LegacyLoad(object, document);
}

void Profile::LoadPendingArenaPay(const SaveObject& object) {
    SetPendingArenaPay(0, 0);
    const int savedTokens = object[SaveTag::PendingArenaTokens].AsInt();
    const int savedRank = object[SaveTag::PendingArenaRank].AsInt();
    if (savedTokens <= 0 && savedRank <= 0) {
        return;
    }
    // An older version saved the pay alone, with nothing to tell its match by: it pays what the least match can.
    std::optional<ArenaReport> report = ArenaReport{.players = FewestArenaPlayers};
    if (object.Has(SaveTag::PendingArenaMatch) || object.Has(SaveTag::PendingArenaPlace) ||
        object.Has(SaveTag::PendingArenaPlayers)) {
        report = ReadArenaReport(object);
    }
    if (!report) {
        engine::Log::Warning("[Profile]The pending pay of an arena match that no match could have made is dropped");
        return;
    }
    const int mostRank = MostArenaMatchRank(report->players);
    const int tokens = std::clamp(savedTokens, 0, ArenaPassMultiplier * mostRank);
    const int rank = std::clamp(savedRank, 0, mostRank);
    // The game stopped between the match's report and its result. A simulated match's report waits to go to the
    // ranking again, which pays on its answer; an online match's server has counted it, so it is paid now, and
    // once, as the next save no longer holds it.
    if (!report->matchId.empty()) {
        SetPendingArenaPay(tokens, rank, std::move(*report));
        return;
    }
    SetPVPCurrency(PVPCurrency() + tokens);
    RankData()->SetAmount(RankData()->Amount() + rank);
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
