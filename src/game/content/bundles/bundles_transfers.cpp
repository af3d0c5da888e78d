/*
 * Runs the transfers that bring bundles into the cache or into memory, as coroutines that each
 * work on one BundleState. StartDownloads takes states from _downloadQueue and starts Download,
 * which ends in FinishDownload or FailDownload. LoadIncludedBundle and LoadFromCache bring in
 * bundles that are already on the device, and a failed cache load falls back to the queue. A
 * loaded bundle is published through MakeReady. A set state.www marks a transfer in progress, so
 * each coroutine clears it on the way out.
 */
#include <algorithm>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_transfer.h"
#include "engine/base/error.h"
#include "engine/scene/runtime.h"
#include "game/content/bundles/bundles.h"
#include "game/content/bundles/www_disposer.h"
#include "game/core/app.h"
#include "game/services/analytics/application_events.h"

namespace quorrel {
namespace {

using Error = BundleState::Error;

/// A download whose progress has not moved for this long is abandoned.
constexpr double StallSeconds = 20.0;

engine::Wait UntilDone(const std::shared_ptr<engine::BundleTransfer>& transfer) {
    return engine::Until([transfer] { return transfer->IsDone(); });
}

}  // namespace

void Bundles::StartDownloads() {
    if (std::ranges::any_of(_downloadQueue, &BundleState::requested)) {
        _idleTime = LongIdleSeconds;
    }
    size_t running = std::ranges::count_if(_downloadQueue, &BundleState::IsDownloading);
    // Walks a copy, since Download can erase its own entry from _downloadQueue, which would break
    // the iterators of a walk over the queue itself.
    for (BundleState* state : std::vector(_downloadQueue)) {
        // The count goes up with each start, so one call cannot pass the limit: if MaxConnections
        // were 4 with 3 running, one more would start and the rest would wait for a later call.
        if (running < MaxConnections && !state->www && !state->Waiting()) {
            ++running;
            Start(Download(*state));
        }
    }
}

engine::Routine Bundles::Download(BundleState& state) {
    // The bundle may have been cached while it waited. This exit comes before the cleanup below is
    // set up, so it erases the entry itself, even for a requested bundle.
    if (!App::IsValid() || state.IsCached()) {
        std::erase(_downloadQueue, &state);
        co_return;
    }
    // A requested bundle stays in the queue after a failure, and so is tried again.
    const engine::Finally leave([&] {
        // Runs on every later exit. StartDownloads passes over a state whose www is set, so
        // without this reset a failed bundle could not be tried again.
        state.www.reset();
        if (!state.requested) {
            std::erase(_downloadQueue, &state);
        }
    });
    if (!IsConnectionAvailable()) {
        FailDownload(state, Error::NoInternetConnection, "NoInternet", "NoInternet");
        co_return;
    }

    state.www = engine::BundleTransfer::Start(BundlesUrl() + state.bundle.name, state.bundle.version, state.bundle.crc);
    WWWDisposer::AddWWWToDispose(state.www, state);
    // Wipes the error of an earlier attempt, so that GetDownloadState stops reporting it while the
    // new one runs.
    state.SetLastError(Error::None);
    Trace("Start Download", state.bundle.name);
    co_await WaitUnlessStalled(state);

    // The wait ends either with the transfer done or with it stalled, and only IsDone tells the
    // two apart. It has to be tested before the error text, which could still be empty after a
    // stall.
    if (!state.www->IsDone()) {
        FailDownload(state, Error::DownloadFailed, "Download Timeout ", "DownloadTimeout");
        Trace("Download Delay ", state.bundle.name);
        Trace("Download break ", state.bundle.name);
    } else if (state.www->ErrorText().empty()) {
        FinishDownload(state);
    } else {
        _idleTime = ShortIdleSeconds;
        if (IsConnectionAvailable()) {
            FailDownload(state, Error::DownloadFailed, "Download Failed", "DownloadFailed");
        } else {
            FailDownload(state, Error::NoInternetConnection, "NoInternet", "NoInternet");
        }
    }
}

// Returns when the transfer is done or has stalled, and leaves it to the caller to find out which.
// With the limit of 20 seconds, progress stuck since second 100 gives up at second 120; if it
// moves at second 115, the limit shifts to 135.
engine::Routine Bundles::WaitUnlessStalled(BundleState& state) {
    float lastProgress = state.www->Progress();
    double lastMoved = engine::Time::Real();
    while (!state.www->IsDone()) {
        const float progress = state.www->Progress();
        // At full progress the clock is reset in every frame, so a transfer that has everything
        // but is not yet done never counts as stalled.
        if (progress >= 1 || !engine::Approximately(progress, lastProgress)) {
            lastMoved = engine::Time::Real();
        } else if (engine::Time::Real() >= lastMoved + StallSeconds) {
            co_return;
        }
        lastProgress = progress;
        co_await engine::NextFrame();
    }
}

void Bundles::FailDownload(BundleState& state, Error error, std::string_view message, const std::string& reason) {
    state.SetLastError(error);
    Trace(message, state.bundle.name, state.www ? state.www->ErrorText() : "");
    Analytics::BundleDownloadError(state.bundle.name, reason);
}

void Bundles::FinishDownload(BundleState& state) {
    const std::string& name = state.bundle.name;
    BundleCached(name);
    // Only a requested bundle is opened. For one that was merely to be cached, null is the normal
    // result and not a failure.
    const auto loaded = state.requested ? state.www->Bundle() : nullptr;
    _idleTime = ShortIdleSeconds;
    if (state.requested && !loaded) {
        FailDownload(state, Error::InvalidBundle, "Bundle Invalid", "InvalidBundle");
        return;
    }
    Trace(loaded ? "Weapon Request Finished" : "Cache Finished", name);
    // The cleanup in Download keeps requested states in the queue, so success has to take them out
    // here.
    std::erase(_downloadQueue, &state);
    if (loaded) {
        MakeReady(state, loaded);
    }
    Analytics::BundleDownloaded(name);
}

engine::Routine Bundles::LoadIncludedBundle(BundleState& state) {
    const engine::Finally leave([&] { state.www.reset(); });
    state.www =
        engine::BundleTransfer::Start(IncludedBundlesUrl() + state.bundle.name, state.bundle.version, state.bundle.crc);
    co_await UntilDone(state.www);
    std::shared_ptr<engine::AssetBundle> loaded;
    std::string failure = state.www->ErrorText();
    // LoadBundle can throw, and the exception's text then replaces the transfer's own error text
    // in the final message.
    try {
        loaded = state.www->LoadBundle();
    } catch (const engine::Error& error) {
        failure = error.what();
    }
    if (loaded) {
        MakeReady(state, loaded);
        co_return;
    }
    // It came with the game, which has no other copy: a broken content file.
    state.SetLastError(Error::InvalidBundle);
    engine::Runtime::Current().Fail(
        fmt::format("The included bundle {} cannot be loaded: {}", IncludedBundlesPath() + state.bundle.name, failure));
}

// Waits without a stall limit, unlike Download. If no bundle comes out, the cached copy is deleted
// and the bundle is queued for download instead.
engine::Routine Bundles::LoadFromCache(BundleState& state) {
    const std::string& name = state.bundle.name;
    Trace("Load from cache", name);
    _loadingList.push_back(&state);
    const engine::Finally leave([&] {
        std::erase(_loadingList, &state);
        state.www.reset();
    });
    _idleTime = LongIdleSeconds;
    state.www = engine::BundleTransfer::Start(BundlesUrl() + name, state.bundle.version, state.bundle.crc);
    co_await UntilDone(state.www);

    if (const auto loaded = state.www->Bundle()) {
        Trace("Bundle loaded", name);
        MakeReady(state, loaded);
        co_return;
    }
    if (state.www->ErrorText().empty()) {
        state.SetLastError(Error::InvalidBundle);
        Trace("Load bundle invalid", name);
    } else {
        Trace("Load error", name, state.www->ErrorText());
    }
    // While the bad copy is there, the download would be dropped as needless.
    DeleteBundlesByCode({BundleCode(state.bundle)});
    // state.www is still set at this point and is cleared on leaving the coroutine; only then can
    // StartDownloads pick the state up.
    QueueDownload(state);
}

// The last step of all three ways to load. The state is made ready before the two notifications,
// so that code they reach finds the bundle in place.
void Bundles::MakeReady(BundleState& state, std::shared_ptr<engine::AssetBundle> loaded) {
    _idleTime = LongIdleSeconds;
    state.SetReady(std::move(loaded));
    BundleLoaded(state);
    BundleReady(state.bundle.name);
}

}  // namespace quorrel
