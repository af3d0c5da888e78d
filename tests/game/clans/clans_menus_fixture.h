#pragma once

#include <optional>

#include "../ui/menus_fixture.h"
#include "engine/base/temporary_folder.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/ui/windows/control.h"
#include "game_support/services_content.h"
#include "services/server.h"

namespace quorrel {

/// The menus with squads on and the second city reached, the player registered as Ann with a real `services` on
/// loopback.
class ClansMenusFixture : public MenusFixture, protected support::LoopbackServices {
protected:
    ClansMenusFixture() {
        SetService("environments",
                   engine::Json::Object{{"pvp", engine::Json::Object{{"staging", server->Url() + "pvp/"}}}});
        Reboot();
        desktop::InstallServices();
        Edition::Current().clans = true;
        StartGame();
        App::User()->Regions()[1]->Unlock();
        App::PvpManager()->RegisterPlayer("Ann", [](auto) {});
        Settle();
    }

    void Open(const std::string& screen) {
        Menu::Control::Find()->ShowScreenByName(screen);
        FinishTransitions();
        Settle();
    }
};

}  // namespace quorrel
