/*
 * Gives the player mods and starts the menus with mods allowed.
 */
#include "game_support/mods.h"

#include <fmt/format.h>

#include "engine/base/error.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/mods/mod_manager.h"

namespace support {

using quorrel::Player::Mods::ModData;
using quorrel::Player::Mods::ModItem;

ModItem& GiveMod(std::string_view name, int level) {
    ModData& kind = *ModKind(name);
    const engine::Ref<quorrel::Player::Mods::ModManager> manager = quorrel::App::ModManager();
    manager->AddOwnedMod(kind, level);
    for (const engine::Ref<ModItem>& item : manager->OwnedMods()) {
        // Copies are matched by the address of their kind, and the first match is returned,
        // whatever its level.
        if (item->ModInfo() == &kind) {
            return *item;
        }
    }
    throw engine::Error(fmt::format("no copy of {} is owned", name));
}

void ModsMenuTest::SetUp() {
    GameTest::SetUp();
    // The edition is set before `StartGame`, so that the game starts with it; the manager is
    // fetched afterwards, from the running application.
    quorrel::Edition::Current().allowMods = true;
    quorrel::Edition::Current().tournaments = withTournaments;
    StartGame();
    manager = quorrel::App::ModManager();
}

}  // namespace support
