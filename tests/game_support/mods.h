#pragma once

#include <string_view>

#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game_support/game_test.h"

namespace support {

/// One of the game's own mod kinds, by the name of its file.
template <class T = quorrel::Player::Mods::ModData>
engine::Ref<T> ModKind(std::string_view name) {
    return engine::Assets::Load<T>(fmt::format("mods/{}", name));
}

/// Adds a copy of that kind at that level to the player's mods, and answers the copy that holds it now, which may be
/// an older one that it merged into.
quorrel::Player::Mods::ModItem& GiveMod(std::string_view name, int level);

/// The menus with mods allowed, and tournaments too where a test asks for them before `SetUp`.
class ModsMenuTest : public GameTest {
protected:
    void SetUp() override;

    bool withTournaments = false;
    engine::Ref<quorrel::Player::Mods::ModManager> manager;
};

}  // namespace support
