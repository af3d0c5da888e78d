/*
 * Builds an opponent's record from ready values or from a JSON entry whose members may be missing
 * or of another type. The JSON path rests on three helpers: one looks up a key without assuming an
 * object, one turns a value into text, and one parses that text or falls back to a default. Both
 * ways give the record a messenger of its own, which `SetupArenaMessenger` later binds to a game
 * socket.
 */
#include "game/pvp/match/arena_player_info.h"

#include <algorithm>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "game/core/app.h"
#include "game/core/utils/texts.h"
#include "game/persistence/profile/inventory.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/match/flags/flag_data.h"
#include "game/pvp/match/messengers/arena_character_messenger.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {
namespace {

/// A text as it is; anything else as its JSON.
std::string TextForm(const engine::Json& value) {
    // Null becomes an empty text, not the word that `Dump` would give. The number 7 and the string
    // "7" both come out as 7, so `FetchInt` takes either.
    return value.IsString() ? value.AsString() : value.IsNull() ? std::string() : value.Dump();
}

const engine::Json* Member(const engine::Json& object, std::string_view key) {
    return object.IsObject() ? object.Find(key) : nullptr;
}

/// The online arena's opponents send through the game server; the simulated ones are scored on the device.
std::unique_ptr<ArenaCharacterMessenger> MakeMessenger() {
    // The switch is read once, as the record is made; changing it later leaves existing messengers
    // as they are. Without a hub the analyzed kind is used.
    const auto hub = App::PvpManager();
    if (hub && hub->IsArenaOnlineEnabled()) {
        return std::make_unique<ArenaCharacterMessenger>();
    }
    return std::make_unique<ArenaCharacterMessengerAnalyzed>();
}

}  // namespace

int ArenaPlayerInfo::FetchInt(const engine::Json& dictionary, std::string_view key, int defaultValue) {
    const engine::Json* value = Member(dictionary, key);
    if (value == nullptr) {
        return defaultValue;
    }
    return engine::TryParseInt(TextForm(*value)).value_or(defaultValue);
}

ArenaPlayerInfo::ArenaPlayerInfo(std::string publicId, std::string name, int gearRating, double weaponDamage,
                                 engine::Ref<WeaponData> weapon, quorrel::Patent patent, int rank)
    : _name(std::move(name)),
      _gearRating(gearRating),
      _weaponDamage(weaponDamage),
      _weaponData(std::move(weapon)),
      _rank(rank),
      _patent(patent),
      _publicId(std::move(publicId)),
      _arenaMessenger(MakeMessenger()) {}

// Defined here, like the move members below, because the header only declares
// `ArenaCharacterMessenger` and `unique_ptr` needs the whole type to delete it.
ArenaPlayerInfo::~ArenaPlayerInfo() = default;

// Not for a record that was moved from: its messenger pointer is null.
void ArenaPlayerInfo::SetupArenaMessenger(Game::Multiplayer::InGameSocketHandler& inGameSocket) {
    _arenaMessenger->Init(&inGameSocket);
}
ArenaPlayerInfo::ArenaPlayerInfo(ArenaPlayerInfo&&) noexcept = default;
ArenaPlayerInfo& ArenaPlayerInfo::operator=(ArenaPlayerInfo&&) noexcept = default;

ArenaPlayerInfo::ArenaPlayerInfo(const engine::Json& entry, int minDamage, int maxDamage)
    : _arenaMessenger(MakeMessenger()) {
    // Only a string counts here. A numeric id leaves `_publicId` empty, unlike the members read
    // through `TextForm`.
    if (const engine::Json* id = Member(entry, "public_id"); id != nullptr && id->IsString()) {
        _publicId = id->AsString();
    }
    const engine::Json* nested = Member(entry, "metadata");
    const engine::Json& metadata = nested != nullptr && nested->IsObject() ? *nested : entry;

    if (const engine::Json* name = Member(metadata, "name")) {
        if (std::string text = TextForm(*name);
            VantorUtils::FitsPeerLimit(text, VantorUtils::PeerTextLimit::Name, "an opponent's name")) {
            _name = std::move(text);
        }
    }
    _gearRating = FetchInt(metadata, "gear_rating", DefaultGearRating);
    // `std::clamp` needs an upper bound no smaller than the lower, so bounds of 50 and 20 become
    // 50 and 50. With bounds of 10 and 90, a listed 500 counts as 90 and a missing value, 1 by
    // default, as 10.
    _weaponDamage =
        std::clamp(FetchInt(metadata, "weapon_damage", DefaultWeaponDamage), minDamage, std::max(minDamage, maxDamage));

    const auto user = App::User();
    if (user) {
        if (const engine::Json* weapon = Member(metadata, "current_weapon")) {
            _weaponData = user->Inventory().FindUniqueId(TextForm(*weapon)).As<WeaponData>();
        }
        // Without a user this is never reached and the weapon stays empty.
        if (!_weaponData) {
            _weaponData = user->FirstSelectableWeapon();
        }
    }
    _rank = FetchInt(metadata, "rank", -1);
    _patent = static_cast<Patent>(FetchInt(metadata, "current_patent", 0));

    if (const engine::Json* gear = Member(metadata, "gear_set"); gear != nullptr && !gear->IsNull()) {
        try {
            // The gear may come as JSON text inside the JSON or as a plain object. Text that does
            // not parse throws; catching it here keeps the opponent, with an empty gear set,
            // instead of losing the whole entry.
            const engine::Json parsed = gear->IsString() ? engine::Json::Parse(gear->AsString()) : *gear;
            if (parsed.IsObject()) {
                _gearSet = parsed.AsObject();
            }
        } catch (const std::exception& error) {
            engine::Log::Warning("The arena opponent {} wears gear that does not read: {}", _name, error.what());
        }
    }

    if (const auto hub = App::PvpManager()) {
        const engine::Json* country = Member(metadata, "country_code");
        if (country != nullptr && country->IsString() && !country->AsString().empty()) {
            _flag = hub->GetFlagByCountryCode(country->AsString());
        } else {
            _flag = hub->RandomFlag();
        }
    }
}

}  // namespace quorrel
