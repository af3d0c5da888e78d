#pragma once

#include <functional>
#include <optional>

#include "engine/base/temporary_folder.h"
#include "game/campaign/region_list.h"
#include "game/clans/clans_interactor.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game_support/services_content.h"
#include "game_support/services_test.h"
#include "services/server.h"

namespace quorrel {

/// The game with squads on against a real stand-in on loopback, the local player Ann registered, in the second city.
class SquadsTest : public support::ServicesTest {
protected:
    ~SquadsTest() override { Edition::Current() = Edition(); }

    /// Starts the stand-in on the game's services content (and what `more` adds to it), then the game, with its menus
    /// or without, pointed at it.
    void StartWithSquads(bool menus, bool chatTls = false,
                         const std::function<void(const std::filesystem::path&)>& more = {}) {
        support::WriteServicesContent(content.Path());
        if (more) {
            more(content.Path());
        }
        server.emplace(services::ServerOptions{.dataFolder = data.Path(),
                                               .contentFolder = content.Path(),
                                               .picturesFolder = data.Path(),
                                               .chatTls = chatTls});
        SetService("environments",
                   engine::Json::Object{{"pvp", engine::Json::Object{{"staging", server->Url() + "pvp/"}}}});
        Edition::Current().clans = true;
        Reboot();
        if (menus) {
            StartGame();
        } else {
            StartApp();
        }
        User::RegionList& regions = App::User()->Regions();
        regions.UnlockNextRegion(*regions.Top());
        App::PvpManager()->RegisterPlayer("Ann", [](auto) {});
        Settle();
    }

    /// Ann founds Owls, a squad that asks for applications.
    void FoundOwls() {
        Game::Clans::ClansInteractor& clans = *App::ClansInteractor();
        clans.Sync([](bool) {});
        Settle();
        clans.CreateClan("Owls", "CN", ClanEmblem::Emblem3, Game::Clans::ClanColor::Red, "", false, true,
                         [](auto, auto) {});
        Settle();
    }

    engine::TemporaryFolder content;
    engine::TemporaryFolder data;
    std::optional<services::Server> server;
};

}  // namespace quorrel
