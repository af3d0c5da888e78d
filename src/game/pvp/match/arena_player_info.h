#pragma once

#include <memory>
#include <string>

#include "engine/base/ref.h"
#include "game/persistence/profile/patent.h"

namespace quorrel {

class ArenaCharacterMessenger;
class WeaponData;

/// One opponent of an arena match as matchmaking describes it: what a bot is made from. Owns the opponent's messenger.
class ArenaPlayerInfo {
public:
    ArenaPlayerInfo(std::string publicId, std::string name, int gearRating, double weaponDamage,
                    engine::Ref<WeaponData> weapon, quorrel::Patent patent, int rank = -1);
    ~ArenaPlayerInfo();
    ArenaPlayerInfo(ArenaPlayerInfo&&) noexcept;
    ArenaPlayerInfo& operator=(ArenaPlayerInfo&&) noexcept;

    const std::string& PublicId() const { return _publicId; }
    void SetPublicId(std::string id) { _publicId = std::move(id); }
    ArenaCharacterMessenger& ArenaMessenger() const { return *_arenaMessenger; }

    std::string _name;
    int _gearRating = 280;
    double _weaponDamage = 1;
    engine::Ref<WeaponData> _weaponData;
    int _rank = -1;
    Patent _patent = Patent::CopperRaven;
    /// The outfit as matchmaking tells it ("gear_set"); empty for the default one.
    std::string _gearSet;

private:
    std::string _publicId;
    std::unique_ptr<ArenaCharacterMessenger> _arenaMessenger;
};

}  // namespace quorrel
