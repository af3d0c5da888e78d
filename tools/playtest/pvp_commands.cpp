// The commands of the arena, as its developer tools would give them.

#include <memory>

#include "engine/base/error.h"
#include "engine/base/format.h"
#include "game/core/app.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "playtest/command.h"
#include "playtest/session.h"

namespace playtest {
namespace {

using quorrel::App;

// The week's points of the player, set on the ranking service once the arena screen has registered them.
const Command pvpScore("pvp-score", "POINTS", [](Session& session, const Arguments& arguments) {
    const engine::Ref<quorrel::Game::Multiplayer::MultiplayerManager> manager = App::PvpManager();
    const bool registered =
        manager && session.RunUntil([manager] { return !manager || manager->Player().Registered(); });
    if (!registered || !manager || !manager->Client()) {
        throw engine::Error("the player is not registered on the arena's service");
    }
    const auto answer = std::make_shared<std::optional<bool>>();
    manager->Client()->DebugSetPlayerScore(manager->Player().Id(), engine::ParseInt(arguments[0]),
                                           [answer](bool success) { *answer = success; });
    if (!session.RunUntil([answer] { return answer->has_value(); }) || !**answer) {
        throw engine::Error("the ranking service did not take the points");
    }
});

}  // namespace
}  // namespace playtest
