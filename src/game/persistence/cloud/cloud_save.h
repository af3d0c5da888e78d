#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "game/persistence/cloud/cloud_save_metadata.h"
#include "game/persistence/cloud/cloud_save_rest.h"
#include "game/persistence/save/save_value.h"

namespace quorrel {

class CloudSavePlatformBase;

/// On the application root: mirrors the save tree to the player's profile on the cloud save service, and tells whether
/// this device is ahead of the cloud, behind it or in conflict with another. Network errors never throw, and callbacks
/// are dropped once the root is gone.
class CloudSave : public engine::Component {
public:
    using SaveObject = Ovix::Core::SaveObject;
    /// Gets the downloaded save tree, or none if the download failed or does not decode.
    using DownloadResult = std::function<void(const std::optional<SaveObject>& root)>;

    /// What a platform account was found to hold.
    struct LinkedProfile {
        /// That of the profile taken, or else this device's.
        CloudSaveProfileMetadata metadata;
        /// The service gave a clear answer, if only that there is no such account.
        bool found = false;
        bool isAppUpToDate = false;
        /// A profile was taken, for `DownloadOther`.
        bool taken = false;
    };
    using LinkResult = std::function<void(const LinkedProfile&)>;

    /// A fetch has completed, successfully or not: the menus may now present `FetchResult`.
    engine::Event<> Fetched;

    /// Sets up once; the first frame does so too.
    void Initialize();

    /// Asks for the cloud's metadata. A failure keeps what was fetched before.
    void Fetch();
    bool IsFetching() const { return _isFetching; }
    CloudSaveFetchResult FetchResult() const;
    /// This device has never uploaded or downloaded.
    bool IsFreshInstall() const { return _localMetadata.version == 0; }
    /// There is progress here that the cloud lacks.
    bool MadeProgress() const { return _madeProgress; }
    void SetMadeProgress(bool madeProgress);

    /// Uploads if this device is ahead, or is `solvingConflict`. While the cloud's state is unknown it fetches instead.
    void Upload(const SaveObject& saveObject, int playerLevel, bool solvingConflict);
    /// Makes the local copy win over the fetched one, and uploads.
    void UploadLocalData(const SaveObject& saveObject, int playerLevel, bool solvingConflict);

    /// Changes nothing by itself: hand the tree to `App::SaveAndReset`, which calls `AdoptDownload`.
    void Download(DownloadResult result, CloudSaveRest::Progress progress = {});
    /// The downloaded tree is now the local save, so this device takes over its version and its user id.
    void AdoptDownload();

    /// Starts a fresh cloud history for the present user id.
    void Reset();
    /// Forgets what this device has uploaded.
    void ResetLocalMetadata();

    /// Looks for a newer profile among those linked to a platform account, and turns to it if there is one.
    void GetProfileMetadata(const std::string& platformId, CloudSavePlatformBase& platform, LinkResult result);
    void DownloadOther(DownloadResult result) { Download(std::move(result)); }

    static std::string UserDataApiUrl();
    static std::string AppVersion();
    static std::string ProfileRoute(const std::string& profileId);
    std::string CurrentProfileRoute() const { return ProfileRoute(_profileId); }
    /// Whether the profile exists after a request that ended with this error.
    static bool IsCreated(const RestError& error);

    static std::string ToCompressedBase64String(const SaveObject& saveObject);
    /// None for the empty text, and with a warning for one that does not decode.
    static std::optional<SaveObject> FromCompressedBase64String(std::string_view text);

private:
    /// Wraps a member as a completion that is dropped if this component has gone by then.
    template <class Function>
    CloudSaveRest::Completion WhileAlive(Function function) {
        return [self = engine::Ref<CloudSave>(this), function](const RestError& error, const engine::Json& answer) {
            if (self) {
                function(error, answer);
            }
        };
    }

    static bool IsMissing(const RestError& error) { return error == "404"; }
    /// A version that is not a dotted number holds nobody back.
    static bool IsAppUpToDate(const std::string& cloudAppVersion);

    void OnStart() override { Initialize(); }

    void Setup();
    void ReadLocalMetadata();
    void StoreLocalMetadata() const;
    void OnFetched(const RestError& error, const engine::Json& answer);
    bool MayUpload(bool solvingConflict);
    void OnUploaded(const RestError& error, const engine::Json& answer, const CloudSaveProfileMetadata& sent);
    void OnLinkedProfiles(const engine::Json::Array& profiles, bool accountChanged, const LinkResult& result);
    LinkedProfile NoLinkedProfile(bool found) const { return {_localMetadata, found, found, false}; }

    std::optional<CloudSaveRest> _rest;
    bool _madeProgress = false;
    bool _hasEverFetched = false;
    bool _isFetching = false;
    CloudSaveProfileMetadata _localMetadata;
    /// None while offline.
    std::optional<CloudSaveProfileMetadata> _fetchedMetadata;
    /// Of the profile that a platform account has led to.
    std::optional<CloudSaveProfileMetadata> _otherMetadata;
    /// Of the copy that has been downloaded but not yet written as the local save.
    std::optional<CloudSaveProfileMetadata> _downloadedMetadata;
    std::string _profileId;
    std::string _deviceId;
};

}  // namespace quorrel
