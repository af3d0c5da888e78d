#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/save/save_value.h"
#include "game/ui/windows/window.h"

namespace quorrel {
class BannerConflict;
}

namespace quorrel::Menu {

/// Lets the player settle what the comparison with the cloud has found, and runs the download. The flow of the menus
/// decides when it may appear. A download that fails leaves the local save as it was.
class CloudSaveUI : public PopupWindow {
public:
    static void Describe(engine::Type<CloudSaveUI>& type);

    /// Fetches, unless a platform account is being restored.
    void StartFetching();
    void Fetch();
    /// Acts on the verdict: uploads in silence, asks, or does nothing.
    void FetchReady();
    void Upload();
    void UpdateApp();

    void RestoreFromSocialPlatform(const std::string& platformId);
    void OnDownloadOtherSocialPlatformPressed();

private:
    using Action = void (CloudSaveUI::*)();
    using Tree = std::optional<Ovix::Core::SaveObject>;

    struct Choice {
        std::string_view key;
        Action action;
    };

    void OnCreate() override;
    void OnDisable() override;
    void Ask(const std::string& question, Choice left, Choice right);
    /// For a button; it does nothing once the window is leaving.
    std::function<void()> Bound(Action action);
    void AskToOverride();
    void Override();
    void StartNewGame();
    void Download();
    void OnDownloaded(const Tree& root, std::string_view failureKey);
    void RestartFromDownload();
    void Leave() { Dismiss(false); }

    engine::Ref<BannerConflict> _bannerConflict;
    bool _restoring = false;
    Tree _downloadedObject;
};

}  // namespace quorrel::Menu
