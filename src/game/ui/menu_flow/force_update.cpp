/*
 * Reads the two update switches from the remote configuration and sends the player to the store
 * from a popup. GetConfig returns a copy, so a caller keeps the values it read even if the
 * configuration changes later.
 */
#include "game/ui/menu_flow/force_update.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/services/config/remote_config.h"
#include "game/ui/widgets/presenters.h"

namespace quorrel {

const engine::Registered<Menu::ForceUpdatePopup> registered;

void ForceUpdate::Describe(engine::Type<ForceUpdate>& type) {
    type.Field("UpdateEnabled", &ForceUpdate::updateEnabled);
    type.Field("ForceArenaUpdate", &ForceUpdate::forceArenaUpdate);
}

ForceUpdate ForceUpdate::GetConfig() {
    return *Ovix::Modules::RemoteConfig::Get<ForceUpdate>("ForceUpdate");
}

void Menu::ForceUpdatePopup::Describe(engine::Type<ForceUpdatePopup>& type) {
    type.Base<DialogPopup>();
    type.Method("ShowUpdate", &ForceUpdatePopup::ShowUpdate);
}

void Menu::ForceUpdatePopup::ShowUpdate() {
    App::StorePresenter().Present();
}

}  // namespace quorrel
