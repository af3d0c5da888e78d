// The commands of the arena's match.

#include "engine/base/error.h"
#include "engine/base/random.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/match/level/arena_ingame_controller.h"
#include "game/pvp/match/level/arena_level_controller.h"
#include "game/qa/arena_tester.h"
#include "playtest/command.h"
#include "playtest/session.h"

namespace playtest {
namespace {

using quorrel::App;

// A simulated match against that many bots, as the arena's search would start it. The run's seed makes the bots.
const Command playArena("play-arena", "OPPONENTS [OUTFIT_TIER]", [](Session& session, const Arguments& arguments) {
    const auto settle = [&session] {
        session.RunFrames(2);
        if (!session.RunUntil([] { return App::IsValid() && !App::Instance()->ChangingScene(); })) {
            throw engine::Error("the game did not come to rest");
        }
    };
    settle();
    if (!App::User()->SelectedWeapon()) {
        App::SkipTutorial();
        settle();
    }
    quorrel::Game::Multiplayer::ArenaTester::StartMatch(
        engine::Random::Source().NextBits(), static_cast<int>(arguments.Number(0)),
        arguments.Count() > 1 ? static_cast<int>(arguments.Number(1)) : 0);
    if (!session.RunUntil([] {
            const engine::Ref<quorrel::ArenaLevelController> level = quorrel::ArenaLevelController::Current();
            return level && level->IsLoaded();
        })) {
        throw engine::Error("the arena did not load");
    }
});

}  // namespace
}  // namespace playtest
