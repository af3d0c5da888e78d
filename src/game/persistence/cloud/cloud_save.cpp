/*
 * Keeps a player's save in step with a copy on a server by comparing version numbers.
 * `_localMetadata` describes the copy on this device, `_fetchedMetadata` the server's as last
 * heard, and `_madeProgress` tells whether there is play that has not been uploaded; `FetchResult`
 * derives its verdict from these three. An upload needs an earlier fetch and raises the version by
 * one. A download changes nothing local until `AdoptDownload` accepts it. Linking an account
 * points `_otherMetadata` at another profile, which the next download then takes.
 */
#include "game/persistence/cloud/cloud_save.h"

#include <algorithm>

#include "engine/base/encoding.h"
#include "engine/base/format.h"
#include "engine/base/stored_settings.h"
#include "engine/base/text.h"
#include "engine/net/gzip.h"
#include "engine/scene/runtime.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/core/utils/dictionaries.h"
#include "game/core/utils/stored_values.h"
#include "game/persistence/cloud/cloud_save_platform.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_encoding.h"
#include "game/persistence/settings_file.h"
#include "game/services/device/build_info.h"
#include "game/services/service_settings.h"

namespace quorrel {
namespace {

using engine::Json;
using engine::Settings;
using Metadata = CloudSaveProfileMetadata;
using Verdict = CloudSaveFetchResult::CloudSaveFetchResultType;

// Names in the stored settings: under a renamed key a device would no longer find its id or the
// version it last had.
constexpr const char* DeviceIdKey = "CloudSave_DeviceId";
constexpr const char* CurrentHeadKey = "CloudSave_CurrentHead";
constexpr const char* LastProfileVersionKey = "CloudSave_LastProfileVersion";
constexpr const char* MadeProgressKey = "CloudSave_MadeProgress";
constexpr float UploadTimeoutSeconds = 30;

const engine::Registered<CloudSave> registered;

/// Empty unless the text is two to four numbers with dots between them.
std::vector<int> VersionNumbers(const std::string& text) {
    std::vector<int> numbers;
    for (const std::string& piece : engine::Split(text, ".")) {
        // A piece that is not a number becomes -1 and spoils the whole text: "1.x.2" gives 1, -1,
        // 2 and so an empty result.
        numbers.push_back(engine::TryParseInt(piece).value_or(-1));
    }
    // The size is tested first because the minimum of an empty range is undefined.
    const bool sound = numbers.size() >= 2 && numbers.size() <= 4 && std::ranges::min(numbers) >= 0;
    return sound ? numbers : std::vector<int>();
}

/// What orders the copies must survive a kill, or the next start would misjudge who is ahead.
void WriteSettings() {
    SaveStoredSettings();
}

}  // namespace

void CloudSave::Initialize() {
    Setup();
}

void CloudSave::Setup() {
    // `_rest` doubles as the mark that setup is done, so public methods can call this freely.
    // `Reset` clears it to have everything read again.
    if (_rest) {
        return;
    }
    _deviceId = Settings().GetString(DeviceIdKey, engine::NewGuid());
    // Written back so that an id generated just now is the one found next time.
    Settings().SetString(DeviceIdKey, _deviceId);
    ReadLocalMetadata();
    _madeProgress = VantorUtils::StoredSettingsGetBool(MadeProgressKey, false);
    _rest.emplace(UserDataApiUrl());
}

void CloudSave::ReadLocalMetadata() {
    _profileId = App::UserId();
    _localMetadata = {.level = App::User()->XPLevel(),
                      .head = Settings().GetString(CurrentHeadKey, _deviceId),
                      .version = Settings().GetInt(LastProfileVersionKey),
                      .appVersion = AppVersion(),
                      .profileId = _profileId};
}

void CloudSave::StoreLocalMetadata() const {
    Settings().SetString(CurrentHeadKey, _localMetadata.head);
    Settings().SetInt(LastProfileVersionKey, _localMetadata.version);
    WriteSettings();
}

void CloudSave::SetMadeProgress(bool madeProgress) {
    _madeProgress = madeProgress;
    VantorUtils::StoredSettingsSetBool(MadeProgressKey, madeProgress);
    WriteSettings();
}

void CloudSave::Fetch() {
    Setup();
    _isFetching = true;
    _rest->Get(CurrentProfileRoute() + "/metadata", WhileAlive(std::bind_front(&CloudSave::OnFetched, this)));
}

void CloudSave::OnFetched(const RestError& error, const Json& answer) {
    _isFetching = false;
    _hasEverFetched = true;
    // A missing record is an answer too: with metadata in place, a profile that was never uploaded
    // is not mistaken for being offline. Other failures keep what an earlier fetch brought.
    if (IsMissing(error)) {
        _fetchedMetadata = Metadata::ForDevice(_deviceId);
    } else if (const std::optional<Metadata> metadata = Metadata::FromDictionary(answer)) {
        _fetchedMetadata = metadata;
    }
    Fetched();
}

CloudSaveFetchResult CloudSave::FetchResult() const {
    if (!_fetchedMetadata) {
        return {.type = Verdict::Offline};
    }
    const bool isAppUpToDate = IsAppUpToDate(_fetchedMetadata->appVersion);
    // With both at version 5 the device is level, and unsent play makes it `Ahead`. Local 5
    // against 7 from another device gives `CanFastForward`, or `Conflict` with unsent play. If the
    // server's head is this device, the newer version came from here and nothing has to be
    // fetched.
    if (_localMetadata.version >= _fetchedMetadata->version || _fetchedMetadata->head == _deviceId) {
        return {_madeProgress ? Verdict::Ahead : Verdict::UpToDate, std::nullopt, isAppUpToDate};
    }
    return {_madeProgress ? Verdict::Conflict : Verdict::CanFastForward, _fetchedMetadata, isAppUpToDate};
}

bool CloudSave::MayUpload(bool solvingConflict) {
    if (_isFetching) {
        return false;
    }
    if (!_hasEverFetched) {
        Fetch();
        return false;
    }
    // Set before the verdict is asked for, which leaves only `Ahead` or `Conflict` once there is
    // metadata. The flag is also stored, so play that could not be sent is still known after a
    // restart.
    SetMadeProgress(true);
    if (!_fetchedMetadata) {
        // Asks again, so that a later upload can succeed once the server is reachable.
        Fetch();
        engine::Log::Info("CloudSave Upload Info: playing offline");
        return false;
    }
    if (const Verdict verdict = FetchResult().type; verdict != Verdict::Ahead && !solvingConflict) {
        engine::Log::Error("CloudSave Upload Error: player not ahead. Fetch result type is {}",
                           engine::EnumName(verdict));
        return false;
    }
    return true;
}

void CloudSave::Upload(const SaveObject& saveObject, int playerLevel, bool solvingConflict) {
    if (!MayUpload(solvingConflict)) {
        return;
    }
    const std::string data = ToCompressedBase64String(saveObject);
    _otherMetadata.reset();
    _localMetadata.head = _deviceId;
    // `MayUpload` has made sure that there is fetched metadata. With the server at 7 this sends 8.
    _localMetadata.version = _fetchedMetadata->version + 1;
    _localMetadata.level = playerLevel;
    // Stored before the request. Should it fail, local 8 against 7 with the progress flag still
    // set reads as `Ahead`, and the next upload sends 8 again.
    StoreLocalMetadata();

    const Json::Object metadata = {{"level", playerLevel},
                                   {"head", _deviceId},
                                   {"app_version", AppVersion()},
                                   {"version", _localMetadata.version}};
    _rest->Put(CurrentProfileRoute(), Json::Object{{"metadata", metadata}, {"data", data}, {"encoding", "gzip"}},
               WhileAlive([this, sent = _localMetadata](const RestError& error, const Json& answer) {
                   OnUploaded(error, answer, sent);
               }),
               UploadTimeoutSeconds);
}

void CloudSave::OnUploaded(const RestError& error, const Json& answer, const Metadata& sent) {
    if (error) {
        engine::Log::Info("CloudSave Upload Error: {} | Response: {}", *error, VantorUtils::PlainText(answer));
        return;
    }
    SetMadeProgress(false);
    // Follows the server's copy without another fetch, so the next upload counts on from here.
    _fetchedMetadata->version = sent.version;
    _fetchedMetadata->head = sent.head;
    _fetchedMetadata->level = sent.level;
    engine::Log::Info("CloudSave Upload Successful");
}

void CloudSave::UploadLocalData(const SaveObject& saveObject, int playerLevel, bool solvingConflict) {
    if (_fetchedMetadata) {
        ReadLocalMetadata();
        // Lets the local save win over a newer one: local 4 against 7 makes both 7, so the verdict
        // is `Ahead` and the upload goes out as 8. Rereading the metadata first also returns
        // `_profileId` to the current user after a linked profile was looked at.
        _localMetadata.version = std::max(_localMetadata.version, _fetchedMetadata->version);
        _fetchedMetadata = _localMetadata;
    }
    Upload(saveObject, playerLevel, solvingConflict);
}

void CloudSave::Download(DownloadResult result, CloudSaveRest::Progress progress) {
    Setup();
    // A linked profile comes first, then the server's copy, then the local description. Outside
    // linking the id is always the current profile's.
    Metadata copy = _otherMetadata.value_or(_fetchedMetadata.value_or(_localMetadata));
    if (!_otherMetadata) {
        copy.profileId = _profileId;
    }
    const auto complete = [this, copy, result = std::move(result)](const RestError&, const Json& answer) {
        // The body alone decides: an error without text, another type of answer or undecodable
        // text all give the caller an empty result.
        const auto root = answer.IsString() ? FromCompressedBase64String(answer.AsString()) : std::nullopt;
        // Set before the callback runs, so that the callback may call `AdoptDownload` directly.
        _downloadedMetadata = root ? std::optional(copy) : std::nullopt;
        result(root);
    };
    _rest->Get(ProfileRoute(copy.profileId) + "/data", WhileAlive(complete), nullptr, std::move(progress),
               {{{"Require-Data-Encoding", "gzip"}}});
}

void CloudSave::AdoptDownload() {
    if (!_downloadedMetadata) {
        return;
    }
    // Emptied as it is taken, so a second call does nothing. Both descriptions become the
    // downloaded one, and with equal versions this device is no longer behind.
    _localMetadata = *std::exchange(_downloadedMetadata, std::nullopt);
    _fetchedMetadata = _localMetadata;
    _otherMetadata.reset();
    _profileId = _localMetadata.profileId;
    StoreLocalMetadata();
    App::SetUserId(_profileId);
}

void CloudSave::Reset() {
    Setup();
    _localMetadata = Metadata::ForDevice(_deviceId);
    _fetchedMetadata = _localMetadata;
    _downloadedMetadata.reset();
    SetMadeProgress(false);
    _hasEverFetched = true;
    // Dropping the client makes the `Setup` below run in full. The metadata must be stored before
    // that, because `Setup` reads it back from the settings.
    _rest.reset();
    StoreLocalMetadata();
    Setup();
}

void CloudSave::ResetLocalMetadata() {
    // Forgets only the head and version; the device id, the progress flag and the fetched metadata
    // stay.
    Settings().DeleteKey(CurrentHeadKey);
    Settings().DeleteKey(LastProfileVersionKey);
    _localMetadata = Metadata::ForDevice(_deviceId);
}

void CloudSave::GetProfileMetadata(const std::string& platformId, CloudSavePlatformBase& platform, LinkResult result) {
    Setup();
    const bool accountChanged = platform.SetId(platformId);
    platform.Persist();
    platform.SetIsConnected(false);
    _rest->Get(platform.platformProfileRoute(), WhileAlive([this, accountChanged, result = std::move(result)](
                                                               const RestError& error, const Json& answer) {
                   if (answer.IsArray()) {
                       OnLinkedProfiles(answer.AsArray(), accountChanged, result);
                   } else {
                       result(NoLinkedProfile(IsMissing(error)));
                   }
               }));
}

void CloudSave::OnLinkedProfiles(const Json::Array& profiles, bool accountChanged, const LinkResult& result) {
    std::optional<Metadata> active;
    for (const Json& profile : profiles) {
        const std::optional<Metadata> listed = Metadata::FromDictionary(profile);
        // The highest version wins, and among equals the later entry: of 3, 7 and 7 the last is
        // taken.
        if (listed && (!active || listed->version >= active->version)) {
            active = listed;
        }
    }
    // For the same account, a profile no newer than the local one is not worth offering: 7 against
    // a local 7 ends here. After a change of account it is offered whatever its version.
    if (!active || (!accountChanged && active->version <= _localMetadata.version)) {
        result(NoLinkedProfile(true));
        return;
    }
    const auto take = [this, id = active->profileId, result](const RestError& error, const Json& answer) {
        // A blank body names no profile: taking it would lead the download to an empty record's copy.
        if (answer.IsNull() || (answer.IsString() && answer.AsString().empty())) {
            result(NoLinkedProfile(IsMissing(error)));
            return;
        }
        // Metadata that cannot be read still leaves a usable profile, as the id is known from the
        // list.
        Metadata other = Metadata::FromDictionary(answer).value_or(Metadata());
        other.profileId = _profileId = id;
        _fetchedMetadata = _otherMetadata = other;
        _hasEverFetched = true;
        result({other, true, IsAppUpToDate(other.appVersion), true});
    };
    _rest->Get(ProfileRoute(active->profileId) + "/metadata", WhileAlive(take));
}

std::string CloudSave::UserDataApiUrl() {
    const ServiceSettings& settings = ServiceSettings::Current();
    return IsDebugGetter::IsRelease() ? settings.cloudSaveUrl : settings.cloudSaveStagingUrl;
}

std::string CloudSave::AppVersion() {
    return Ovix::Core::BuildInfo::AppVersion();
}

bool CloudSave::IsAppUpToDate(const std::string& cloudAppVersion) {
    // Numbers are compared from the left, so 1.10 is newer than 1.9, while 1.2 counts as older
    // than 1.2.0. An unreadable cloud version is an empty list, which no version is below, so the
    // app then counts as up to date.
    return VersionNumbers(AppVersion()) >= VersionNumbers(cloudAppVersion);
}

std::string CloudSave::ProfileRoute(const std::string& profileId) {
    // The id fills both places: "abc" gives acc/abc/profiles/abc. Escaping keeps a slash in an id
    // from adding a segment.
    return fmt::format("acc/{0}/profiles/{0}", engine::UrlEscape(profileId));
}

bool CloudSave::IsCreated(const RestError& error) {
    // HTTP 409 reports a conflict with what exists, taken here as the record being there already.
    return !error || engine::Contains(*error, "409");
}

std::string CloudSave::ToCompressedBase64String(const SaveObject& saveObject) {
    return engine::ToBase64(engine::Gzip(Ovix::Core::EncodeSaveObject(saveObject)));
}

std::optional<CloudSave::SaveObject> CloudSave::FromCompressedBase64String(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    try {
        const std::optional<std::string> packed = engine::FromBase64(text);
        if (!packed) {
            // Thrown so that bad Base64 shares the log line and empty result of the unpacking and
            // decoding errors below.
            throw engine::Error("The text is not Base64");
        }
        return Ovix::Core::DecodeSaveObject(engine::Gunzip(*packed));
    } catch (const engine::Error& error) {
        engine::Log::Warning("Reading data threw exception: {}", error.what());
        return std::nullopt;
    }
}

}  // namespace quorrel
