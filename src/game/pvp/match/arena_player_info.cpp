#include "game/pvp/match/arena_player_info.h"

#include "game/pvp/match/messengers/arena_character_messenger.h"
#include "game/weapons/weapon_data.h"

namespace quorrel {

ArenaPlayerInfo::ArenaPlayerInfo(std::string publicId, std::string name, int gearRating, double weaponDamage,
                                 engine::Ref<WeaponData> weapon, quorrel::Patent patent, int rank)
    : _name(std::move(name)),
      _gearRating(gearRating),
      _weaponDamage(weaponDamage),
      _weaponData(std::move(weapon)),
      _rank(rank),
      _patent(patent),
      _publicId(std::move(publicId)),
      // Every match of this edition is simulated, so every opponent's shots are scored on the device.
      _arenaMessenger(std::make_unique<ArenaCharacterMessengerAnalyzed>()) {}

ArenaPlayerInfo::~ArenaPlayerInfo() = default;
ArenaPlayerInfo::ArenaPlayerInfo(ArenaPlayerInfo&&) noexcept = default;
ArenaPlayerInfo& ArenaPlayerInfo::operator=(ArenaPlayerInfo&&) noexcept = default;

}  // namespace quorrel
