#pragma once

#include "art/weapons/weapon.h"

namespace art {

/// Every weapon and weapon part, from the recipes of the weapons group.
class Armoury {
public:
    explicit Armoury(const Job& job);
    Armoury(const Armoury&) = delete;
    Armoury& operator=(const Armoury&) = delete;

    /// The parts, projectiles and other loose models.
    const Catalogue& Parts() const { return _parts; }
    const std::map<std::string, Weapon>& Weapons() const { return _weapons; }

private:
    Catalogue _parts;
    std::map<std::string, Weapon> _weapons;
};

}  // namespace art
