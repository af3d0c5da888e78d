/*
 * Loads the manifest at creation, makes a state for each entry, and then serves requests by
 * loading bundles from the shipped files or the cache, or by queueing a download. Callers repeat
 * Request until it returns true; the call that starts a load still returns false. OnUpdate drives
 * the queue and, when idle, the prefetch. Loaded bundles that did not ship with the game are kept
 * in order of use, so that the oldest can be unloaded when there are too many.
 */
#include "game/content/bundles/bundles.h"

#include <algorithm>

#include "engine/assets/streaming_assets.h"
#include "engine/base/format.h"
#include "engine/net/http.h"
#include "engine/net/reachability.h"
#include "engine/platform/device.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/qa/cheats.h"
#include "game/services/service_settings.h"

namespace quorrel {

std::unique_ptr<Bundles::Manifest> Bundles::CreateManifest(std::string_view text) {
    return text.empty() ? nullptr : std::make_unique<Manifest>(text);
}

std::string Bundles::IncludedBundlesPath() {
    return (engine::StreamingAssets::Path() / "Bundles").string() + "/";
}

std::string Bundles::PlatformUrl() {
    return ServiceSettings::Current().bundlesUrl;
}

std::string Bundles::BundlesUrl() {
    // The configured address is a pattern that takes the build number; PlatformUrl gives it
    // unfilled.
    return engine::Format(PlatformUrl(), App::BuildNumber());
}

std::string Bundles::BuildPlatformUrl() {
    switch (engine::Device().platform) {
        case engine::Platform::Android:
            return PlatformUrl() + "Android/";
        case engine::Platform::IPhone:
            return PlatformUrl() + "ios/";
        case engine::Platform::Windows:
            return PlatformUrl() + "windows/";
        default:
            throw engine::Error("Unsupported bundle platform");
    }
}

bool Bundles::IsConnectionAvailable() {
    return engine::NetworkReachability() != engine::Reachability::NotReachable;
}

void Bundles::Trace(std::string_view message, std::string_view name, std::string_view error) {
    if (Cheats::LogBundles) {
        engine::Log::Info("{} {}{}{}", message, name, error.empty() ? "" : " ", error);
    }
}

void Bundles::OnCreate() {
    engine::Scenes::Keep(Owner());
    Start(LoadManifest());
}

engine::Routine Bundles::LoadManifest() {
    App::SetExtraLoading(true);
    const auto request = engine::SendHttp({.url = IncludedBundlesUrl() + ManifestName});
    co_await engine::Until([&] { return request->IsDone(); });

    std::unique_ptr<Manifest> manifest;
    const std::string file = IncludedBundlesPath() + ManifestName;
    try {
        if (!request->ErrorText().empty()) {
            engine::Log::Error("The bundle manifest {} cannot be read: {}", file, request->ErrorText());
        }
        manifest = CreateManifest(request->ErrorText().empty() ? request->Response()->body : "");
    } catch (const engine::Error& error) {
        engine::Log::Error("The bundle manifest {} is broken: {}", file, error.what());
    }
    if (manifest) {
        // Started apart, so that the scene loader is let go even if it fails.
        co_await Start(SetupManifest(std::move(manifest)));
    }
    // Runs after a broken manifest too, since the parse error is caught above.
    App::SetExtraLoading(false);
}

engine::Routine Bundles::SetupManifest(std::unique_ptr<Manifest> manifest) {
    if (_manifest) {
        throw engine::Error("Changing manifest isn't supported");
    }
    DeleteOldBundles(*manifest);
    for (const Bundle& bundle : manifest->Entries()) {
        // States are keyed by the entry's address, which outlasts the later move of the unique_ptr
        // because the manifest object itself stays in place.
        BundleState& state = _bundlesStates.try_emplace(&bundle, bundle).first->second;
        if (bundle.preload && bundle.included) {
            co_await LoadIncludedBundle(state);
        }
    }
    // Stored only after the preloads, so until then lookups by name find nothing and OnUpdate
    // returns early.
    _manifest = std::move(manifest);
    _idleTime = LongIdleSeconds;
    // Comes after the manifest is stored, because UncacheBundles returns at once without one.
    DeleteUnusedBundles();
}

const Bundles::Bundle* Bundles::GetBundle(std::string_view name) const {
    return _manifest ? _manifest->Get(name) : nullptr;
}

const Bundles::Bundle* Bundles::FindBundleAsset(std::string_view assetName) const {
    return _manifest ? _manifest->FindBundleAsset(assetName) : nullptr;
}

bool Bundles::Request(const Bundle& bundle) {
    // Throws std::out_of_range for an entry that has no state, such as a copy of a manifest entry.
    BundleState& state = (*this)[bundle];
    state.requested = true;
    if (state.IsReady()) {
        state.Touch();
        BundleLoaded(state);
        return true;
    }
    // Included bundles count as cached, so they do not enter the download queue here.
    if (!state.IsCached()) {
        Trace("Queueing Bundle", bundle.name);
        QueueDownload(state);
        return false;
    }
    Trace("Bundle Cached, loading", bundle.name);
    // A damaged included bundle has no other source, so trying again would only repeat the error.
    if (!state.IsLoading() && !(bundle.included && state.LastError() == BundleState::Error::InvalidBundle)) {
        Start(bundle.included ? LoadIncludedBundle(state) : LoadFromCache(state));
    }
    return false;
}

bool Bundles::Cache(const Bundle& bundle) {
    BundleState& state = (*this)[bundle];
    if (state.IsCached()) {
        return true;
    }
    QueueDownload(state);
    return false;
}

bool Bundles::QueueDownload(BundleState& state) {
    // Repeated requests for a waiting bundle leave its place in the queue unchanged.
    if (std::ranges::find(_downloadQueue, &state) != _downloadQueue.end()) {
        return false;
    }
    _downloadQueue.push_back(&state);
    return true;
}

void Bundles::BundleLoaded(BundleState& state) {
    if (state.bundle.included) {
        return;
    }
    // Moves the bundle to the end, the place of the most recently used. With 30 others already
    // listed the size becomes 31, and the one at the front is unloaded.
    std::erase(_loadedList, &state);
    _loadedList.push_back(&state);
    if (_loadedList.size() > MaxLoadedBundles) {
        _loadedList.front()->Unload();
        _loadedList.erase(_loadedList.begin());
    }
}

void Bundles::CleanupBundles() {
    if (!_manifest) {
        return;
    }
    std::vector<BundleState*> ready;
    for (const Bundle& bundle : _manifest->Entries()) {
        if ((*this)[bundle].IsReady()) {
            ready.push_back(&(*this)[bundle]);
        }
    }
    std::ranges::stable_sort(ready, {}, &BundleState::LastUseTime);
    // The limit is added on the left because sizes are unsigned, and subtracting 30 from a smaller
    // size would wrap. With 33 ready, indexes 0, 1 and 2 are unloaded.
    for (size_t i = 0; i + MaxLoadedBundles < ready.size(); ++i) {
        ready[i]->Unload();
        std::erase(_loadedList, ready[i]);
    }
}

void Bundles::OnUpdate() {
    if (!App::IsValid() || !_manifest || !_manifest->IsLoaded()) {
        return;
    }
    // The order of the branches sets the priority: queued downloads wait until the loading list is
    // empty, and prefetching waits for both. A filled loading list also restarts the five-second
    // countdown.
    if (!_loadingList.empty()) {
        _idleTime = LongIdleSeconds;
    } else if (!_downloadQueue.empty()) {
        StartDownloads();
    } else if (_idleTime >= 0) {
        _idleTime -= engine::Time::RealDelta();
    } else if (App::State() == AppState::Menus &&
               engine::NetworkReachability() == engine::Reachability::ViaLocalAreaNetwork) {
        // Weapons get their turn only while the regions are marked as cached; CheckRegionCache
        // switches this back to regions.
        _allRegionsCached ? PrefetchWeapon() : PrefetchRegion();
    }
}

}  // namespace quorrel
