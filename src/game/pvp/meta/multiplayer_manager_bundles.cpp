// The arena's content: its bundles, downloaded in the background once the player has reached far enough.

#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/campaign/scenery_data.h"
#include "game/content/bundles/bundle_downloader.h"
#include "game/content/bundles/bundles.h"
#include "game/content/widgets/bundle_download_status_view.h"
#include "game/core/app.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_bundle_downloader.h"
#include "game/pvp/meta/multiplayer_manager.h"

namespace quorrel::Game::Multiplayer {

void MultiplayerManager::MakeDownloader() {
    // Made whatever the scenery: a match needs the gear's bundle even where the scenes are missing.
    _downloader = std::make_unique<MultiplayerBundleDownloader>(*App::Bundles(), _scenery);
}

bool MultiplayerManager::IsCached() const {
    // Before the manifest there is nothing to have.
    return _downloader && App::Bundles()->ManifestReady() && _downloader->IsCached();
}

bool MultiplayerManager::IsReady() const {
    return _downloader && _downloader->IsReady();
}

void MultiplayerManager::Cache() const {
    if (_downloader) {
        _downloader->Cache();
    }
}

bool MultiplayerManager::Request() const {
    return _downloader && _downloader->Request();
}

void MultiplayerManager::InjectDownloader(BundleDownloadStatusView& view) const {
    if (_downloader) {
        view.SetSelectedBundle(_downloader.get());
    }
}

bool MultiplayerManager::CanDownload() const {
    return App::Bundles() && App::Bundles()->ManifestReady() && App::State() != AppState::Level && !IsCached();
}

void MultiplayerManager::CheckDownloadPvp() {
    const engine::Ref<User::Profile> profile = App::User();
    if (!CanDownload() || !profile) {
        return;
    }
    const User::RegionList& regions = profile->Regions();
    if (regions.Count() == 0) {
        return;
    }
    const int index =
        UnlockRegion() >= 0 && UnlockRegion() <= regions.Count() - 2 ? UnlockRegion() : regions.Count() - 1;
    const engine::Ref<RegionData> region = regions[index];
    if (region && region->IsCached()) {
        Cache();
    }
}

}  // namespace quorrel::Game::Multiplayer
