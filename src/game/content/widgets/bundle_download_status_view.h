#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "game/content/bundles/bundle_downloader.h"

namespace widgets {
class Label;
class ProgressBar;
}  // namespace widgets

namespace quorrel {

/// Shows how the download of some content stands: a button to begin it, its progress, or why it fails. It shows nothing
/// for content that is on the device. Its template is "content/DownloadStatus".
class BundleDownloadStatusView final : public engine::Component {
public:
    static void Describe(engine::Type<BundleDownloadStatusView>& type);

    /// "1.50 / 4.0 MB", in the unit that suits the total. Empty if either is negative.
    static std::string FormatBytes(int64_t available, int64_t total);

    /// Raised once the content is on the device, and then emptied.
    engine::Event<> OnDownloadDone;

    engine::Ref<IBundleDownloader> SelectedBundle() const { return _selectedBundle; }
    /// Shows at the next refresh. The view does not own it, and counts one that is gone as none.
    void SetSelectedBundle(engine::Ref<IBundleDownloader> content) { _selectedBundle = std::move(content); }

    bool ShowDownloadButton() const;
    void SetShowDownloadButton(bool show);
    bool IsDownloading() const;
    bool ErrorShowing() const;

    void UpdateUI();
    void OnDownloadPressed();

private:
    void OnUpdate() override { UpdateUI(); }
    void ShowPanels(bool progress, bool error) const;
    void ShowTitle(const std::string& key) const;

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<widgets::Label> _titleLabel;
    engine::Ref<engine::SceneObject> _progressRoot;
    engine::Ref<widgets::ProgressBar> _progressBar;
    engine::Ref<widgets::Label> _progressLabel;
    engine::Ref<engine::SceneObject> _errorRoot;
    engine::Ref<engine::SceneObject> _errorNoConnectionLabel;
    engine::Ref<engine::SceneObject> _errorDownloadLabel;
    engine::Ref<engine::SceneObject> _downloadButton;
    engine::Ref<IBundleDownloader> _selectedBundle;
};

}  // namespace quorrel
