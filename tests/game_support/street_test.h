#pragma once

#include <string_view>

#include "game_support/game_test.h"

namespace quorrel::Person {
class Person;
}

namespace support {

/// A running mission with the real controller, screens and player, round objects that the test lists in JSON. The
/// player looks north from (0, 20, -100).
class StreetTest : public GameTest {
protected:
    /// Amounts of damage.
    static constexpr double Graze = 1e-3;
    static constexpr double Lethal = 1e9;

    /// On a bare floor at height 0, with no navigation mesh.
    void Stage(std::string_view objects);
    void StageInCity(std::string_view city, std::string_view objects);

    /// The component of the active object with that name.
    template <class T>
    static T& Find(std::string_view name) {
        return *engine::Scenes::Find(name)->Get<T>();
    }

    /// Hits the body, and shows it at once.
    static void Shoot(quorrel::Person::Person& person, double damage);

private:
    void StartMission(std::string_view scenery, std::string_view city, std::string_view objects);
};

}  // namespace support
