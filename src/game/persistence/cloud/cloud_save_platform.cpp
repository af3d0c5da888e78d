/*
 * Ties a cloud profile to a platform account and remembers in the stored settings whether that
 * link was made. `Setup` loads the stored state, `SetId` changes the account in memory until
 * `Persist` stores it, and `SendMetadata` asks the service to make the link. The connected flag
 * changes on success alone, and then listeners of `OnMetadataSent` are told. Subclasses supply the
 * setting keys.
 */
#include "game/persistence/cloud/cloud_save_platform.h"

#include "engine/base/log.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "game/core/utils/dictionaries.h"
#include "game/core/utils/stored_values.h"
#include "game/persistence/cloud/cloud_save_rest.h"

namespace quorrel {
namespace {

// Passed to `Put` for the link request, in seconds.
constexpr float LinkTimeoutSeconds = 5;

}  // namespace

void CloudSavePlatformBase::Setup(std::string profileId) {
    _thisId = engine::Settings().GetString(GetCloudSaveIdKey());
    // Must come before the flag is read, because `ConnectedKey()` ends in the profile id: each
    // profile has its own connected flag.
    _profileId = std::move(profileId);
    _isConnected = VantorUtils::StoredSettingsGetBool(ConnectedKey(), false);
}

// Changes memory only. The first id set on an empty one returns false, as does setting the same id
// again; going from "a" to "b" returns true.
bool CloudSavePlatformBase::SetId(std::string id) {
    const std::string previous = std::exchange(_thisId, std::move(id));
    return !previous.empty() && previous != _thisId;
}

void CloudSavePlatformBase::Persist() const {
    engine::Settings().SetString(GetCloudSaveIdKey(), _thisId);
}

void CloudSavePlatformBase::SetIsConnected(bool connected) {
    _isConnected = connected;
    VantorUtils::StoredSettingsSetBool(ConnectedKey(), connected);
}

// Unlike the connected flag, this key carries no profile id, so the answer stays the same when the
// profile changes.
bool CloudSavePlatformBase::hasEverLogged() const {
    return VantorUtils::StoredSettingsGetBool(GetKeyHasEverLogged(), false);
}

void CloudSavePlatformBase::SetHasEverLogged(bool logged) const {
    VantorUtils::StoredSettingsSetBool(GetKeyHasEverLogged(), logged);
}

// The id is escaped so that characters with a meaning in URLs cannot alter the route.
std::string CloudSavePlatformBase::platformProfileRoute() const {
    return "acc/" + engine::UrlEscape(_thisId) + "/profiles";
}

void CloudSavePlatformBase::SendMetadata(std::string profileId, const CloudSaveRest& rest,
                                         const engine::Json& parameters) {
    // An early return sends nothing and raises no `OnMetadataSent`, so callers cannot count on the
    // event after each call.
    if (_thisId.empty() || _isConnected) {
        return;
    }
    _profileId = std::move(profileId);
    // The request may outlast this object, hence the tracked reference. The name and the sent
    // metadata are copied so that the callback does not need the object or the caller's
    // `parameters` for them.
    const auto complete = [self = engine::Ref<CloudSavePlatformBase>(this), name = PlatformName(),
                           sent = parameters["metadata"]](const RestError& error, const engine::Json& answer) {
        if (error) {
            engine::Log::Info("CloudSave Connect to {} Error: {} | Response: {}", name, *error,
                              VantorUtils::PlainText(answer));
        } else if (self) {
            engine::Log::Info("CloudSave connect succesfull: 200");
            // Set before the event is raised, so that listeners already see `IsConnected()` as
            // true.
            self->SetIsConnected(true);
            // Listeners receive what was sent, not the server's answer; metadata that cannot be
            // read becomes `Empty()`.
            self->OnMetadataSent(
                CloudSaveProfileMetadata::FromDictionary(sent).value_or(CloudSaveProfileMetadata::Empty()));
        }
    };
    rest.Put(platformProfileRoute() + "/" + engine::UrlEscape(_profileId), parameters, complete, LinkTimeoutSeconds);
}

}  // namespace quorrel
