/*
 * Redraws the whole view from the selected downloader on every update, so no progress is stored
 * here. UpdateUI picks one of four outcomes: hidden, button, progress or error. The button's own
 * active flag is the only record that the player has yet to start the download, and pressing it
 * clears that flag and refreshes at once.
 */
#include "game/content/widgets/bundle_download_status_view.h"

#include "engine/base/format.h"
#include "engine/scene/type.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/label.h"

namespace quorrel {

const engine::Registered<BundleDownloadStatusView> registered;

void BundleDownloadStatusView::Describe(engine::Type<BundleDownloadStatusView>& type) {
    using View = BundleDownloadStatusView;
    type.Field("root", &View::_root).Required();
    type.Field("titleLabel", &View::_titleLabel);
    type.Field("progressRoot", &View::_progressRoot).Required();
    type.Field("progressBar", &View::_progressBar).Required();
    type.Field("progressLabel", &View::_progressLabel).Required();
    type.Field("errorRoot", &View::_errorRoot).Required();
    type.Field("errorNoConnectionLabel", &View::_errorNoConnectionLabel).Required();
    type.Field("errorDownloadLabel", &View::_errorDownloadLabel).Required();
    type.Field("downloadButton", &View::_downloadButton);
    type.Method("OnDownloadPressed", &View::OnDownloadPressed);
}

std::string BundleDownloadStatusView::FormatBytes(int64_t available, int64_t total) {
    constexpr int64_t Kilo = 1024;
    // A unit takes over at half its size: a total of 511 is still given in bytes, while 512
    // becomes "0.5 KB". Only the total decides, so both amounts share one unit.
    constexpr int64_t Half = Kilo / 2;
    // Counts whole steps of the next smaller unit, so that the amount never rounds up to more than has come.
    const auto format = [&](std::string_view pattern, int64_t step) {
        const auto amount = [step](int64_t bytes) {
            const int64_t steps = bytes / step;
            return static_cast<double>(steps) / Kilo;
        };
        return engine::Format(pattern, amount(available), amount(total));
    };
    if (available < 0 || total < 0) {
        return "";
    }
    if (total < Half) {
        return engine::Format("{0} / {1} B", available, total);
    }
    if (total < Half * Kilo) {
        return format("{0:0.00} / {1:0.0} KB", 1);
    }
    // For 1572864 of 4194304 bytes the step is 1024, which gives 1536 and 4096 steps, and so "1.50
    // / 4.0 MB".
    return total < Half * Kilo * Kilo ? format("{0:0.00} / {1:0.0} MB", Kilo)
                                      : format("{0:0.00} / {1:0.00} GB", Kilo * Kilo);
}

// The button is optional in the template. Without one the view goes straight to the download's
// state.
bool BundleDownloadStatusView::ShowDownloadButton() const {
    return _downloadButton && _downloadButton->ActiveSelf();
}

void BundleDownloadStatusView::SetShowDownloadButton(bool show) {
    _downloadButton->SetActive(show);
    // The button's branch in UpdateUI returns without activating the root, so it is done here. If
    // the content is already cached, the refresh hides it again.
    _root->SetActive(true);
    UpdateUI();
}

bool BundleDownloadStatusView::IsDownloading() const {
    // Finishing hides only the root and can leave the progress panel's own flag set, so both are
    // asked.
    return _root->ActiveSelf() && _progressRoot->ActiveSelf();
}

bool BundleDownloadStatusView::ErrorShowing() const {
    return _errorRoot->IsActive();
}

void BundleDownloadStatusView::UpdateUI() {
    if (!_selectedBundle || _selectedBundle->IsCached()) {
        _root->SetActive(false);
        // The event is emptied before its handlers run, so one that refreshes the view does not
        // raise it again, and one that subscribes anew is kept. An empty selection comes this way
        // too.
        std::exchange(OnDownloadDone, {})();
        return;
    }
    if (ShowDownloadButton()) {
        ShowPanels(false, false);
        ShowTitle("NotDownloadedRegionText");
        return;
    }
    const BundlesDownloadState state = _selectedBundle->DownloadState();
    ShowPanels(!state.IsError(), state.IsError());
    if (state.IsError()) {
        const bool offline = state.currentStatus == BundlesDownloadState::Status::ErrorNoInternetConnection;
        _errorNoConnectionLabel->SetActive(offline);
        _errorDownloadLabel->SetActive(!offline);
    } else {
        _progressBar->SetValue(state.Progress());
        _progressLabel->SetText(FormatBytes(state.availableSize, state.totalSize));
        ShowTitle("DownloadingContentText");
    }
    _root->SetActive(true);
}

void BundleDownloadStatusView::OnDownloadPressed() {
    _selectedBundle->UserCache();
    // While the button is active UpdateUI stops at its branch, so it must be hidden before the
    // refresh for the progress to appear.
    _downloadButton->SetActive(false);
    UpdateUI();
}

void BundleDownloadStatusView::ShowPanels(bool progress, bool error) const {
    _progressRoot->SetActive(progress);
    _errorRoot->SetActive(error);
}

void BundleDownloadStatusView::ShowTitle(const std::string& key) const {
    if (_titleLabel) {
        _titleLabel->SetKey(key);
    }
}

}  // namespace quorrel
