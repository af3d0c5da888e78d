#pragma once

#include <string>

#include "engine/base/json.h"
#include "engine/base/ref.h"
#include "game/persistence/profile/patent.h"

namespace quorrel {

class FlagData;
class WeaponData;

/// One opponent of an arena match, as the matchmaker's match found (or a game server's room) lists it; built by the
/// arena's hub, then read by the briefing, the spawn manager, the match drivers and the simulated opponents.
///
/// An entry reads its members from "metadata", or from itself when that is absent. A member that is missing or
/// does not read takes its default; a weapon the player does not own becomes the player's first selectable one, and
/// a country without a flag the hub's default flag.
class ArenaPlayerInfo {
public:
    static constexpr int DefaultGearRating = 280;
    static constexpr int DefaultWeaponDamage = 1;

    /// Main thread: reads the player's inventory and the hub's flags. The bounds are the smallest and the largest
    /// upgraded shot damage of the player's weapons.
    ArenaPlayerInfo(const engine::Json& entry, int minDamage, int maxDamage);

    /// The value's text form as a decimal integer, or the default when it is absent or does not read.
    static int FetchInt(const engine::Json& dictionary, std::string_view key, int defaultValue);

    std::string _name;
    /// Empty when the entry has none.
    std::string PublicId;
    int _gearRating = DefaultGearRating;
    /// A whole number, within the caller's bounds.
    double _weaponDamage = DefaultWeaponDamage;
    engine::Ref<WeaponData> _weaponData;
    int _rank = -1;
    Patent _patent = Patent::CopperRaven;
    engine::Ref<FlagData> Flag;
    /// The entry's equipped-gear text ("gear_set") as an object, for the gear hub to decode; empty without one.
    engine::Json::Object _gearSet;
};

}  // namespace quorrel
