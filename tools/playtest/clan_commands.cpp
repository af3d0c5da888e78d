// The commands that put the player in a squad, as the squad screens would (opening the second city, where squads
// begin, if need be), and steer the chat's broker.

#include <memory>

#include <httplib.h>

#include "engine/base/error.h"
#include "game/campaign/region_list.h"
#include "game/clans/clans_interactor.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_client.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "playtest/command.h"
#include "playtest/session.h"

namespace playtest {
namespace {

using quorrel::App;
using quorrel::Game::Clans::ClanActionMessages;
using quorrel::Game::Clans::ClanInfoFull;
using quorrel::Game::Clans::ClansInteractor;

/// The interactor, once the player is registered and the squads are in line with the service.
ClansInteractor& Synced(Session& session) {
    const engine::Ref<quorrel::Game::Multiplayer::MultiplayerManager> manager = App::PvpManager();
    const engine::Ref<ClansInteractor> clans = App::ClansInteractor();
    if (!manager || !clans || !ClansInteractor::IsEnabled()) {
        throw engine::Error("squads are off: play with --edition full and services");
    }
    // Squads open with the second city, which a script need not play its way to.
    if (!ClansInteractor::ClansEnabled()) {
        quorrel::User::RegionList& regions = App::User()->Regions();
        regions.UnlockNextRegion(*regions.Top());
    }
    if (!manager->Player().Registered()) {
        manager->RegisterPlayer(manager->Player().Name().empty() ? "Player" : manager->Player().Name(), [](auto) {});
    }
    if (!session.RunUntil([manager] { return manager && manager->Player().Registered(); })) {
        throw engine::Error("the player is not registered on the arena's service");
    }
    const auto synced = std::make_shared<std::optional<bool>>();
    clans->Sync([synced](bool success) { *synced = success; });
    if (!session.RunUntil([synced] { return synced->has_value(); }) || !**synced) {
        throw engine::Error("the squads did not sync");
    }
    return *clans;
}

// Founds a squad that takes members at once, with the player as its owner.
const Command create("clan-create", "NAME...", [](Session& session, const Arguments& arguments) {
    ClansInteractor& clans = Synced(session);
    const auto result = std::make_shared<std::optional<ClanActionMessages>>();
    clans.CreateClan(arguments.Rest(0), "CN", quorrel::ClanEmblem::Emblem3, quorrel::Game::Clans::ClanColor::Red, "",
                     true, true, [result](ClanActionMessages message, auto&&) { *result = message; });
    if (!session.RunUntil([result] { return result->has_value(); }) || **result != ClanActionMessages::Success) {
        throw engine::Error("the squad was not founded");
    }
});

// Joins the squad with that id, which takes members at once.
const Command join("clan-join", "CLANID", [](Session& session, const Arguments& arguments) {
    ClansInteractor& clans = Synced(session);
    const auto clan = std::make_shared<std::optional<ClanInfoFull>>();
    const auto answered = std::make_shared<bool>(false);
    clans.GetClanInfo(arguments[0], [clan, answered](bool, const std::optional<ClanInfoFull>& found) {
        *clan = found;
        *answered = true;
    });
    if (!session.RunUntil([answered] { return *answered; }) || !clan->has_value()) {
        throw engine::Error("there is no squad {}", arguments[0]);
    }
    const auto result = std::make_shared<std::optional<ClanActionMessages>>();
    clans.ApplyForMembership(**clan, "", (*clan)->AutoJoin(),
                             [result](ClanActionMessages message) { *result = message; });
    if (!session.RunUntil(
            [result, &clans] { return result->has_value() && clans.ClanPlayer().HasMembershipInClan(); })) {
        throw engine::Error("the squad {} did not take the player", arguments[0]);
    }
});

// Stops or starts the chat's broker of the services that the game talks to.
const Command broker("chat-broker", "stopped|running", [](Session&, const Arguments& arguments) {
    const engine::Ref<quorrel::Game::Multiplayer::MultiplayerManager> manager = App::PvpManager();
    if (!manager || !manager->Client()) {
        throw engine::Error("the game has no arena service to find the services by");
    }
    std::string base = manager->Client()->UrlStaging();  // "http://127.0.0.1:PORT/pvp/"
    base = base.substr(0, base.find('/', base.find("//") + 2));
    httplib::Client client(base);
    const httplib::Result result =
        client.Post("/control/broker", "state=" + arguments[0], "application/x-www-form-urlencoded");
    if (!result || result->status != 200) {
        throw engine::Error("the services did not {} the broker", arguments[0] == "stopped" ? "stop" : "start");
    }
});

}  // namespace
}  // namespace playtest
