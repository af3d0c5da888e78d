/*
 * Redraws a small panel at every update from the state of the bundle download. With no card set,
 * or with the bundles cached, the whole panel is hidden; otherwise it shows either a bar with byte
 * counts or one of two error labels. It starts no download itself: WantedMenu requests the bundles
 * and sets the card.
 */
#include "game/campaign/wanted/wanted_download_status.h"

#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "game/campaign/wanted/wanted_card_data.h"
#include "game/content/bundles/bundle_downloader.h"
#include "game/content/bundles/bundles.h"
#include "game/core/app.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

using Status = BundlesDownloadState::Status;

const engine::Registered<WantedDownloadStatus> registered;

// Each unit takes over at half of itself: 512 bytes is the first total shown in KB, 524,288 the
// first in MB and 536,870,912 the first in GB.
constexpr int64_t LargestInBytes = 511;
constexpr int64_t SmallestInMegabytes = 524'288;
constexpr int64_t LargestInMegabytes = 536'870'911;
constexpr int64_t Kilobyte = 1024;
constexpr int64_t Megabyte = 1'048'576;

}  // namespace

void WantedDownloadStatus::Describe(engine::Type<WantedDownloadStatus>& type) {
    type.Field("root", &WantedDownloadStatus::_root).Required();
    type.Field("progressRoot", &WantedDownloadStatus::_progressRoot).Required();
    type.Field("progressBar", &WantedDownloadStatus::_progressBar).Required();
    type.Field("progressLabel", &WantedDownloadStatus::_progressLabel).Required();
    type.Field("errorRoot", &WantedDownloadStatus::_errorRoot).Required();
    type.Field("errorNoConnectionLabel", &WantedDownloadStatus::_errorNoConnectionLabel).Required();
    type.Field("errorDownloadLabel", &WantedDownloadStatus::_errorDownloadLabel).Required();
}

// The total alone picks the unit, so the available count does not switch units as it grows. For
// example, 512 of 2,048 bytes reads "0.50 / 2.0 KB".
std::string WantedDownloadStatus::FormatBytes(int64_t available, int64_t total) {
    if (available < 0 || total < 0) {
        return "";
    }
    if (total <= LargestInBytes) {
        return engine::Format("{0} / {1} B", available, total);
    }
    if (total < SmallestInMegabytes) {
        return engine::Format("{0:0.00} / {1:0.0} KB", static_cast<double>(available) / Kilobyte,
                              static_cast<double>(total) / Kilobyte);
    }
    if (total <= LargestInMegabytes) {
        // The first division is in whole numbers and drops the odd bytes; the second is in doubles
        // and keeps the fraction. 1,572,864 of 5,242,880 bytes becomes 1,536 and 5,120, and reads
        // "1.50 / 5.0 MB".
        return engine::Format("{0:0.00} / {1:0.0} MB", static_cast<double>(available / Kilobyte) / Kilobyte,
                              static_cast<double>(total / Kilobyte) / Kilobyte);
    }
    return engine::Format("{0:0.00} / {1:0.00} GB", static_cast<double>(available / Megabyte) / Kilobyte,
                          static_cast<double>(total / Megabyte) / Kilobyte);
}

void WantedDownloadStatus::SetSelectedCard(engine::Ref<Wanted::WantedCardData> card) {
    if (card != _selectedCard) {
        _selectedCard = std::move(card);
        Redraw();
    }
}

// Reads the flag that Redraw sets and does not ask the bundles again.
bool WantedDownloadStatus::ErrorShowing() const {
    return _errorRoot->ActiveSelf();
}

void WantedDownloadStatus::Redraw() {
    // The null test must come first, as the card itself is asked whether the bundles are cached.
    const bool shown = _selectedCard && !_selectedCard->IsCached();
    _root->SetActive(shown);
    if (!shown) {
        return;
    }
    const BundlesDownloadState state = App::Bundles()->GetDownloadState(
        App::Bundles()->GetBundlesByName({std::string(Wanted::WantedCardData::BundleGroupName)}));
    _progressRoot->SetActive(!state.IsError());
    _errorRoot->SetActive(state.IsError());
    if (state.IsError()) {
        // Just one of the two labels shows: a missing connection has its own, and every other
        // error shares the second.
        _errorNoConnectionLabel->Owner().SetActive(state.currentStatus == Status::ErrorNoInternetConnection);
        _errorDownloadLabel->Owner().SetActive(state.currentStatus != Status::ErrorNoInternetConnection);
        return;
    }
    _progressBar->SetValue(state.Progress());
    _progressLabel->SetText(FormatBytes(state.availableSize, state.totalSize));
}

}  // namespace quorrel
