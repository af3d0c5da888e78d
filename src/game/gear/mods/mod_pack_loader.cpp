/*
 * Ties a store card to the mods' bundle through the mod manager. Creation reads the card's pack,
 * starts a download loop if the bundle is absent, then hands over the optional status view and
 * picture without waiting for the loop.
 */
#include "game/gear/mods/mod_pack_loader.h"

#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "game/content/widgets/bundle_download_status_view.h"
#include "game/core/app.h"
#include "game/gear/mods/mod_manager.h"
#include "game/gear/mods/store_mod_pack_data.h"
#include "game/store/ui/store_item_pack.h"
#include "widgets/picture.h"

namespace quorrel {
namespace {

const engine::Registered<ModPackLoader> registered;

/// How long the card waits before it asks for the bundle again.
constexpr float CacheRetry = 3;  // seconds

}  // namespace

void ModPackLoader::Describe(engine::Type<ModPackLoader>& type) {
    type.Field("modDownloader", &ModPackLoader::_modDownloader);
    type.Field("modPack", &ModPackLoader::_modPack).Required();
    type.Field("modPackUiIcon", &ModPackLoader::_modPackUiIcon);
}

void ModPackLoader::OnCreate() {
    // A card without data and a card with another kind of pack both end up as none here, so one
    // check covers them.
    const engine::Ref<Player::Mods::StoreModPackData> box =
        _modPack->Data() ? _modPack->Data().As<Player::Mods::StoreModPackData>() : nullptr;
    if (!box) {
        engine::Log::Error("ModPaclLoader: Error! StoreItem is no a ModPack!");
        return;
    }
    const engine::Ref<Player::Mods::ModManager> manager = App::ModManager();
    if (!manager) {
        return;
    }
    if (!manager->IsCached() && !_hasRequested) {
        // The manager runs the routine, which uses no field of the card after its first line.
        manager->Start(CacheBundle());
    }
    if (_modDownloader) {
        manager->InjectDownloader(*_modDownloader);
    }
    if (_modPackUiIcon) {
        box->SetModPackUiIcon(*_modPackUiIcon);
    }
}

engine::Routine ModPackLoader::CacheBundle() {
    _hasRequested = true;
    while (true) {
        // Looked up anew on each pass, since the manager may be gone after the wait; that ends the
        // loop too.
        const engine::Ref<Player::Mods::ModManager> manager = App::ModManager();
        if (!manager || manager->IsCached()) {
            co_return;
        }
        manager->Cache();
        co_await engine::Seconds(CacheRetry);
    }
}

}  // namespace quorrel
