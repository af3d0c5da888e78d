// The commands that prepare a player's weapon mods.

#include "engine/assets/assets.h"
#include "engine/base/error.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_data.h"
#include "game/gear/mods/mod_item.h"
#include "game/gear/mods/mod_manager.h"
#include "game/persistence/profile/profile.h"
#include "playtest/command.h"
#include "playtest/session.h"

namespace playtest {
namespace {

using quorrel::App;

// As a box would give it: an upgradable kind merges into the one owned, a timed one stacks. With "equipped", it goes
// into a slot as the mod's details would put it.
const Command ownMod("own-mod", "KIND LEVEL [equipped]", [](Session& session, const Arguments& arguments) {
    session.RunFrames(2);
    const engine::Ref<quorrel::Player::Mods::ModManager> mods = App::ModManager();
    if (!mods) {
        throw engine::Error("the game has no mods");
    }
    const engine::Ref<quorrel::Player::Mods::ModData> kind =
        engine::Assets::Load<quorrel::Player::Mods::ModData>("mods/" + arguments[0]);
    mods->AddOwnedMod(*kind, engine::ParseInt(arguments[1]));
    if (arguments.Count() > 2 && arguments[2] == "equipped") {
        for (const engine::Ref<quorrel::Player::Mods::ModItem>& item : mods->OwnedMods()) {
            if (item->ModInfo() == kind) {
                mods->EquipMod(*item);
                break;
            }
        }
    }
});

// Mods act in tournament levels alone, which the game has not yet: this makes one of its levels count as one.
const Command tournamentLevel("tournament-level", "ID", [](Session& session, const Arguments& arguments) {
    session.RunFrames(2);
    const engine::Ref<quorrel::LevelData> level = App::User()->Regions().FindUniqueIdLevel(arguments[0]);
    if (!level) {
        throw engine::Error("there is no such level");
    }
    level->SetLevelType(quorrel::LevelData::Type::WorldTour);
});

}  // namespace
}  // namespace playtest
