#pragma once

#include <memory>
#include <string>

#include "engine/base/json.h"
#include "engine/base/ref.h"
#include "game/persistence/profile/patent.h"

namespace quorrel {

class ArenaCharacterMessenger;
class FlagData;
class WeaponData;
namespace Game::Multiplayer {
class InGameSocketHandler;
}

/// One opponent of an arena match, as the matchmaker's match found (or a game server's room) lists it: what a bot is
/// made from. Owns the opponent's messenger; read by the briefing, the spawn manager, the match drivers and the bots.
///
/// An entry reads its members from "metadata", or from itself when that is absent. A member that is missing or does
/// not read takes its default; a weapon the player does not own becomes the player's first selectable one, and a
/// country without a flag the hub's default flag.
class ArenaPlayerInfo {
public:
    static constexpr int DefaultGearRating = 280;
    static constexpr int DefaultWeaponDamage = 1;

    /// Main thread: reads the player's inventory and the hub's flags and switch. The bounds are the smallest and the
    /// largest upgraded shot damage of the player's weapons.
    ArenaPlayerInfo(const engine::Json& entry, int minDamage, int maxDamage);
    ArenaPlayerInfo(std::string publicId, std::string name, int gearRating, double weaponDamage,
                    engine::Ref<WeaponData> weapon, quorrel::Patent patent, int rank = -1);
    ~ArenaPlayerInfo();
    ArenaPlayerInfo(ArenaPlayerInfo&&) noexcept;
    ArenaPlayerInfo& operator=(ArenaPlayerInfo&&) noexcept;

    /// The value's text form as a decimal integer, or the default when it is absent or does not read.
    static int FetchInt(const engine::Json& dictionary, std::string_view key, int defaultValue);

    /// Empty when the entry has none.
    const std::string& PublicId() const { return _publicId; }
    void SetPublicId(std::string id) { _publicId = std::move(id); }
    ArenaCharacterMessenger& ArenaMessenger() const { return *_arenaMessenger; }
    /// The messenger sends through this game socket from now on, as if the opponent played on this device.
    void SetupArenaMessenger(Game::Multiplayer::InGameSocketHandler& inGameSocket);
    const engine::Ref<FlagData>& Flag() const { return _flag; }
    void SetFlag(engine::Ref<FlagData> flag) { _flag = std::move(flag); }

    std::string _name;
    int _gearRating = DefaultGearRating;
    /// A whole number.
    double _weaponDamage = DefaultWeaponDamage;
    engine::Ref<WeaponData> _weaponData;
    int _rank = -1;
    Patent _patent = Patent::CopperRaven;
    /// The entry's equipped-gear text ("gear_set") as an object, for the gear hub to decode; empty without one.
    engine::Json::Object _gearSet;

private:
    std::string _publicId;
    engine::Ref<FlagData> _flag;
    std::unique_ptr<ArenaCharacterMessenger> _arenaMessenger;
};

}  // namespace quorrel
