/*
 * Turns the outcome of a cloud fetch into an upload, a question or silence, and carries out the
 * answer. FetchReady picks the case; its questions go to one banner, whose buttons run a member
 * through Bound. A download reports back to OnDownloaded, which keeps the tree and offers a single
 * button that either restarts the game from it or just closes. While the restoring flag is set,
 * StartFetching does nothing.
 */
#include "game/ui/menu_flow/cloud_save_ui.h"

#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/persistence/cloud/cloud_save.h"
#include "game/persistence/save/save_document.h"
#include "game/services/analytics/application_events.h"
#include "game/ui/widgets/banner_conflict.h"
#include "game/ui/widgets/presenters.h"
#include "widgets/localization.h"

namespace quorrel::Menu {

namespace Localization = widgets::Localization;

const engine::Registered<CloudSaveUI> registered;

void CloudSaveUI::Describe(engine::Type<CloudSaveUI>& type) {
    type.Base<PopupWindow>();
    type.Field("bannerConflict", &CloudSaveUI::_bannerConflict).Required();
}

void CloudSaveUI::OnCreate() {
    PopupWindow::OnCreate();
    App::CloudSave()->Initialize();
}

void CloudSaveUI::OnDisable() {
    // Lets StartFetching work again once the window has gone, however it was closed.
    _restoring = false;
    PopupWindow::OnDisable();
}

void CloudSaveUI::StartFetching() {
    if (!_restoring) {
        Fetch();
    }
}

void CloudSaveUI::Fetch() {
    Leave();
    App::CloudSave()->Fetch();
}

void CloudSaveUI::FetchReady() {
    using Verdict = CloudSaveFetchResult::CloudSaveFetchResultType;
    const CloudSaveFetchResult result = App::CloudSave()->FetchResult();
    if (result.type == Verdict::Ahead) {
        Upload();
    }
    // Ahead ends here too, after its upload; the server's metadata is read only for the two
    // verdicts that go on.
    if (result.type != Verdict::CanFastForward && result.type != Verdict::Conflict) {
        return;
    }
    // When the app is out of date, the right button leads to an update in place of the download;
    // the left choice stays the same.
    const auto ask = [&](std::string_view key, std::string_view outOfDateKey, Choice keep, std::string_view takeKey) {
        const std::string level = result.serverMetadata->LevelString();
        if (result.isAppUpToDate) {
            Ask(Localization::Format(key, level), keep, {takeKey, &CloudSaveUI::Download});
        } else {
            Ask(Localization::Format(outOfDateKey, level), keep, {"Update", &CloudSaveUI::UpdateApp});
        }
    };
    Show();
    if (result.type == Verdict::Conflict) {
        ask("CloudSaveConflict", "CloudSaveConflictOutOfDate", {"KeepCurrent", &CloudSaveUI::AskToOverride},
            "Download");
    } else if (App::CloudSave()->IsFreshInstall()) {
        ask("CloudSaveNewOrRecover", "CloudSaveNewOrRecoverOutOfDate", {"StartANewGame", &CloudSaveUI::StartNewGame},
            "Recover");
    } else {
        ask("CloudSaveYouMadeProgress", "CloudSaveYouMadeProgressOutOfDate", {"PlayOffline", &CloudSaveUI::Leave},
            "Ok");
    }
}

void CloudSaveUI::Ask(const std::string& question, Choice left, Choice right) {
    _bannerConflict->SetupAsConflict(question, Localization::Get(left.key), Bound(left.action),
                                     Localization::Get(right.key), Bound(right.action));
}

std::function<void()> CloudSaveUI::Bound(Action action) {
    // The check runs at the press, not when the button is set up, so a second press while the
    // window closes starts no further action.
    return [this, action] {
        if (!IsDismissing()) {
            (this->*action)();
        }
    };
}

void CloudSaveUI::Upload() {
    App::UploadGame(false);
    Leave();
}

void CloudSaveUI::UpdateApp() {
    App::StorePresenter().Present();
    Leave();
}

void CloudSaveUI::AskToOverride() {
    // Nothing is sent yet: this replaces the first question with a second, so overriding the
    // cloud's data takes two presses.
    Ask(Localization::Get("CloudSaveOverrideCloudData"), {"CloudSaveDontOverride", &CloudSaveUI::Leave},
        {"CloudSaveOverride", &CloudSaveUI::Override});
}

void CloudSaveUI::Override() {
    App::UploadLocalData(true);
    Leave();
}

void CloudSaveUI::StartNewGame() {
    App::ResetUserId();
    App::CloudSave()->Reset();
    Leave();
}

void CloudSaveUI::Download() {
    const std::string text = Localization::Get("CloudSaveDownloadingProgress");
    _bannerConflict->SetupAsInfo(text);
    // Either callback may come after the window or the banner is destroyed, so each captures a
    // reference and tests it before use.
    App::CloudSave()->Download(
        [self = engine::Ref(this)](const Tree& root) {
            if (self) {
                self->OnDownloaded(root, "CloudSaveDownloadFailedTryAgainLater");
            }
        },
        [banner = _bannerConflict, text](int64_t received, int64_t total) {
            if (banner) {
                banner->SetupAsInfo(engine::Format("{0} {1} / {2}", text, received, total));
            }
        });
}

void CloudSaveUI::OnDownloaded(const Tree& root, std::string_view failureKey) {
    // Stored even when empty; only the button of a successful download leads to
    // RestartFromDownload, which dereferences it without a test.
    _downloadedObject = root;
    _bannerConflict->SetupAsConfirm(Localization::Get(root ? "CloudSaveDownloadSuccess" : failureKey),
                                    Localization::Get("Ok"),
                                    Bound(root ? &CloudSaveUI::RestartFromDownload : &CloudSaveUI::Leave));
}

void CloudSaveUI::RestartFromDownload() {
    Leave();
    const Ovix::Core::SaveDocument document(0, *_downloadedObject);
    App::SetCloudSaveLogging();
    App::SaveAndReset(&document);
}

void CloudSaveUI::RestoreFromSocialPlatform(const std::string& /*platformId*/) {
    // Does nothing while the window is already open, so a question on display is not overwritten.
    if (!Owner().IsActive()) {
        Show();
        _restoring = true;
        _bannerConflict->SetupAsInfo(Localization::Get("CloudSaveCheckingSocialPlatform"));
    }
}

void CloudSaveUI::OnDownloadOtherSocialPlatformPressed() {
    _bannerConflict->SetupAsInfo(Localization::Get("CloudSaveDownloadingOther"));
    Analytics::CloudSaveDownloadProfile();
    App::CloudSave()->DownloadOther([self = engine::Ref(this)](const Tree& root) {
        // Reported before the test of the window, so the outcome is counted even if the window is
        // gone.
        Analytics::CloudSaveDownloadProfileResponse(root.has_value());
        if (self) {
            self->OnDownloaded(root, "CloudSaveDownloadFailed");
        }
    });
}

}  // namespace quorrel::Menu
