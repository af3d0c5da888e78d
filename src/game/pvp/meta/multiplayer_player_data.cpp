/*
 * Keeps the player's ranking record, with its saving and loading, and the daily registration
 * check. The ids, name, points and flag belong to each object, while the next registration date
 * sits in the stored settings and is shared by all of them. SetRegistered writes that date,
 * ShouldRegister compares it with the trusted clock, and Registered also asks for the object's own
 * ids. Flags come from the arena's manager, so without one they can be neither filled in nor
 * restored.
 */
#include "game/pvp/meta/multiplayer_player_data.h"

#include <algorithm>

#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "game/core/app.h"
#include "game/names/shown_names.h"
#include "game/persistence/settings_file.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/services/time/trusted_clock.h"

namespace quorrel::Game::Multiplayer {

void MultiplayerPlayerData::SetName(const std::string& name) {
    _name = BoundedName(name);
}

void MultiplayerPlayerData::SetPvpScore(int points) {
    // Stored before the event is raised, so that a listener reading the score gets the new one.
    _rankPoints = points;
    OnPvpScoreChanged();
}

engine::Ref<FlagData> MultiplayerPlayerData::Flag() {
    // Filled in on the first read and kept, after which HasFlag is true and Save writes a country.
    // Without a manager the result is null, and the next read tries again.
    if (!_flag) {
        if (const engine::Ref<MultiplayerManager> manager = App::PvpManager()) {
            _flag = manager->ChinaFlag();
        }
    }
    return _flag;
}

void MultiplayerPlayerData::SetFlag(const engine::Ref<FlagData>&) {
    if (const engine::Ref<MultiplayerManager> manager = App::PvpManager()) {
        _flag = manager->ChinaFlag();
    }
}

engine::DateTime MultiplayerPlayerData::NextRegistrationDate() {
    const std::string stored = engine::Settings().GetString(NextRegistrationDateKey);
    // The text is month first on every device, so it is read as such rather than by the device's custom.
    const std::optional<engine::DateTime> date = engine::TryParseDateTime(stored);
    // The minimum date lies before any current time, which makes ShouldRegister answer true.
    return date ? *date : engine::DateTime::MinValue();
}

bool MultiplayerPlayerData::ShouldRegister() {
    return App::DateTime().UtcNow() > NextRegistrationDate();
}

void MultiplayerPlayerData::SetRegistered() {
    // The text form stops at minutes, so the seconds are lost: registering at 10:15:40 allows the
    // next one once the clock passes 10:15:00 a day later.
    const engine::DateTime next = App::DateTime().UtcNow().AddDays(1);
    engine::Settings().SetString(NextRegistrationDateKey, engine::ToText(next, RegistrationDatePattern));
    SaveStoredSettings();
}

void MultiplayerPlayerData::ResetRegistration() {
    engine::Settings().DeleteKey(NextRegistrationDateKey);
}

bool MultiplayerPlayerData::Registered() const {
    // The date is shared between the copies but the ids are not, so a copy without ids is
    // unregistered even when the other has registered today.
    return !ShouldRegister() && !_id.empty() && !_userId.empty() && !_publicId.empty();
}

SaveValue MultiplayerPlayerData::Save(const SaveDocument&) const {
    SaveObject object;
    object.Set(SaveTag::Id, _id);
    object.Set(SaveTag::UserId, _userId);
    object.Set(SaveTag::PublicId, _publicId);
    object.Set(SaveTag::ClanId, _clanId);
    object.Set(SaveTag::ClanName, _clanName);
    object.Set(SaveTag::Name, _name);
    object.Set(SaveTag::Patent, _patent);
    object.Set(SaveTag::Score, _rankPoints);
    object.Set(SaveTag::ScoreIndex, _scoreIndex);
    object.Set(SaveTag::Wins, _wins);
    object.Set(SaveTag::Losses, _losses);
    object.Set(SaveTag::MMR, _matchMakingRating);
    // Reads the field rather than Flag, so that saving does not itself give the player a flag. An
    // unset one leaves the tag out.
    if (_flag) {
        object.Set(SaveTag::Country, _flag->Code());
    }
    return object;
}

void MultiplayerPlayerData::Load(const SaveValue& value, const SaveDocument&) {
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    const auto text = [&](SaveTag tag, std::string& field) {
        if (object.Has(tag)) {
            field = object[tag].AsString();
        }
    };
    const auto number = [&](SaveTag tag, int& field) {
        if (object.Has(tag)) {
            field = object[tag].AsInt();
        }
    };
    text(SaveTag::Id, _id);
    text(SaveTag::UserId, _userId);
    text(SaveTag::PublicId, _publicId);
    text(SaveTag::ClanId, _clanId);
    text(SaveTag::ClanName, _clanName);
    text(SaveTag::Name, _name);
    // The text was written straight to the field, past SetName, so the limit is applied again here
    // for a save with a longer name.
    _name = BoundedName(_name);
    number(SaveTag::Patent, _patent);
    // Sets the points directly, so loading does not raise OnPvpScoreChanged.
    number(SaveTag::Score, _rankPoints);
    number(SaveTag::MMR, _matchMakingRating);
    number(SaveTag::Wins, _wins);
    number(SaveTag::Losses, _losses);
    // Counts of matches: none is below 0.
    _wins = std::max(0, _wins);
    _losses = std::max(0, _losses);
    number(SaveTag::ScoreIndex, _scoreIndex);
    if (object.Has(SaveTag::Country)) {
        // The saved code needs the manager's dictionary, so the manager must exist before the
        // record is loaded; otherwise the flag stays as it was. An unknown code gives the
        // manager's default flag.
        if (const engine::Ref<MultiplayerManager> manager = App::PvpManager()) {
            _flag = manager->GetFlagByCountryCode(object[SaveTag::Country].AsString());
        }
    }
}

}  // namespace quorrel::Game::Multiplayer
