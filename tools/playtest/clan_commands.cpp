#include <memory>
#include <optional>

#include "engine/base/error.h"
#include "game/clans/clans_interactor.h"
#include "game/core/app.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "playtest/command.h"
#include "playtest/session.h"

namespace playtest {
namespace {

using quorrel::App;
using quorrel::Game::Clans::ClanActionMessages;

// A squad of that name founded by the player on the clans service, as the squad's create form would once paid for,
// once the arena screen has registered the player.
const Command squad("squad", "NAME", [](Session& session, const Arguments& arguments) {
    const engine::Ref<quorrel::Game::Multiplayer::MultiplayerManager> manager = App::PvpManager();
    const engine::Ref<quorrel::Game::Clans::ClansInteractor> clans = App::ClansInteractor();
    const bool registered =
        manager && session.RunUntil([manager] { return !manager || manager->Player().Registered(); });
    if (!registered || !clans || clans->ClanPlayer().UserId().empty()) {
        throw engine::Error("the player is not registered on the arena's service");
    }
    const auto answer = std::make_shared<std::optional<ClanActionMessages>>();
    clans->CreateClan(arguments[0], "CN", quorrel::ClanEmblem::Emblem7, quorrel::Game::Clans::ClanColor::Blue, "", true,
                      true, [answer](ClanActionMessages message, auto&&) { *answer = message; });
    if (!session.RunUntil([answer] { return answer->has_value(); }) || **answer != ClanActionMessages::Success) {
        throw engine::Error("the clans service did not found the squad");
    }
});

}  // namespace
}  // namespace playtest
