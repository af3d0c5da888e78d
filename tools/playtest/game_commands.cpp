// The commands that know the game's own rules.

#include "engine/base/error.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/weapons/weapon_data.h"
#include "playtest/command.h"
#include "playtest/session.h"

namespace playtest {
namespace {

using quorrel::App;

/// Waits until no scene change is under way, and finds the level.
quorrel::LevelData& FindLevel(Session& session, const std::string& id) {
    session.RunFrames(2);
    if (!session.RunUntil([] { return App::IsValid() && !App::Instance()->ChangingScene(); })) {
        throw engine::Error("the game did not come to rest");
    }
    const engine::Ref<quorrel::LevelData> level = App::User()->Regions().FindUniqueIdLevel(id);
    if (!level) {
        throw engine::Error("there is no such level");
    }
    return *level;
}

const Command playLevel("play-level", "ID", [](Session& session, const Arguments& arguments) {
    quorrel::LevelData& level = FindLevel(session, arguments[0]);
    if (!App::User()->SelectedWeapon() && !level.HasWeaponOverride()) {
        App::User()->FirstWeapon()->SetAmount(1);
        App::User()->SetSelectedWeapon(App::User()->FirstWeapon());
    }
    bool loaded = false;
    const engine::Tracked listener;
    App::LevelLoaded.Add(&listener, [&](auto&...) { loaded = true; });
    App::PlayLevel(&level);
    if (!session.RunUntil([&] { return loaded; })) {
        throw engine::Error("the level did not load");
    }
});

}  // namespace
}  // namespace playtest
