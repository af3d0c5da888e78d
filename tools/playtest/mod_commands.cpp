// The commands that prepare a player's weapon mods.

#include "engine/assets/assets.h"
#include "engine/base/error.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_manager.h"
#include "playtest/command.h"
#include "playtest/session.h"

namespace playtest {
namespace {

// As a box would give it: an upgradable kind merges into the one owned, a timed one stacks.
const Command ownMod("own-mod", "KIND LEVEL", [](Session& session, const Arguments& arguments) {
    session.RunFrames(2);
    const engine::Ref<quorrel::Player::Mods::ModManager> mods = quorrel::App::ModManager();
    if (!mods) {
        throw engine::Error("the game has no mods");
    }
    mods->AddOwnedMod(*engine::Assets::Load<quorrel::Player::Mods::ModData>("mods/" + arguments[0]),
                      engine::ParseInt(arguments[1]));
});

}  // namespace
}  // namespace playtest
