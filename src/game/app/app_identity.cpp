#include "engine/base/encoding.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/platform/device.h"
#include "game/app/app_config.h"
#include "game/core/app.h"
#include "game/persistence/cloud/cloud_save.h"
#include "game/persistence/keychain_access.h"
#include "game/persistence/player_profile.h"
#include "game/persistence/profile/profile.h"
#include "game/tournament/tournament_manager.h"
#include "widgets/localization.h"

namespace quorrel {

std::string App::UserId() {
    return Instance()->_userId;
}

std::string App::UserIdShort() {
    const std::string id = UserId();
    return engine::Substring(id, 0, 4) + "-" + engine::Substring(id, 4, 4);
}

void App::SetUserId(std::string id) {
    Instance()->_userId = id;
    KeychainAccess::SaveKeychainString(id);
    OnUserIdChanged(id);
}

void App::ResetUserId() {
    SetUserId(CreateUserId());
}

std::string App::CreateUserId() {
    return engine::NewGuid(engine::GuidForm::Digits);
}

std::string App::TryGetDeviceUserName() {
    const std::string& name = engine::Device().name;
    if (!name.empty() && !engine::Contains(name, "unknown")) {
        return name;
    }
    // The profile keeps the number it drew; without one, as before a game is loaded, one is drawn for the run.
    static const int drawn =
        engine::RandomSource(engine::Random::FreshSeed()).Range(1, quorrel::User::Profile::MostDefaultNameNumber + 1);
    const engine::Ref<quorrel::User::Profile> profile = User();
    return widgets::Localization::Format("DefaultPlayerName", profile ? profile->DefaultNameNumber() : drawn);
}

void App::ResolveUserId() {
    _userId = KeychainAccess::GetKeychainString();
    if (_userId.empty()) {
        SetUserId(GetUniqueUserId());
    }
    // An id found in only one of its two places is put back in the other.
    KeychainAccess::SaveKeychainString(_userId);
    if (!_debugUserId.empty()) {
        _userId = _debugUserId;
    }
    Ovix::PlayerProfile::SetPlayerId(_userId);
    engine::Log::Info("User Id: {}", _userId);
}

void App::CheckBlacklistedIds() {
    if (std::ranges::count(GetConfig().BannedUserIds, _userId) > 0) {
        ResetUserId();
        CloudSave()->Reset();
        // The tournament's record belongs to the old identity, and would carry it on to the service.
        if (const engine::Ref<quorrel::TournamentManager> tournament = TournamentManager()) {
            tournament->Reset();
        }
        SaveGame();
    }
}

}  // namespace quorrel
