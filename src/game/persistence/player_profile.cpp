/*
 * Caches one stored text per object over the engine's settings: the first read fills the cache,
 * and a real change updates the cache, the settings and the disk before listeners hear of it. The
 * player id functions go through `PerRun<PlayerIdInfo>()` for the text and its event.
 */
#include "game/persistence/player_profile.h"

#include "engine/base/log.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "game/core/per_run.h"
#include "game/persistence/settings_file.h"

namespace quorrel::Ovix::PlayerProfile {
namespace {

struct PlayerIdInfo : PlayerInfo {
    PlayerIdInfo() : PlayerInfo("Ovix.Core.PlayerProfile.PlayerId") {}
};

}  // namespace

const std::string& PlayerInfo::Info() {
    // An empty cache means "not read yet", so a key with no stored text is looked up again at each
    // call.
    if (_currentInfo.empty()) {
        _currentInfo = engine::Settings().GetString(_key);
    }
    return _currentInfo;
}

void PlayerInfo::SetInfo(std::string_view info) {
    if (info.empty() || info == _currentInfo) {
        return;
    }
    _currentInfo = info;
    engine::Settings().SetString(_key, info);
    SaveStoredSettings();
    // Raised last, so a listener that calls `Info()` gets the new text.
    Changed();
}

bool PlayerInfo::InfoAsBool() {
    // Exact match: a missing text, "true" or "1" all read as false.
    return Info() == "True";
}

void PlayerInfo::SetInfoAsBool(bool value) {
    SetInfo(value ? "True" : "False");
}

const std::string& PlayerId() {
    return PerRun<PlayerIdInfo>().Info();
}

void SetPlayerId(std::string_view id) {
    PerRun<PlayerIdInfo>().SetInfo(id);
}

engine::Event<>& PlayerIdChanged() {
    return PerRun<PlayerIdInfo>().Changed;
}

}  // namespace quorrel::Ovix::PlayerProfile

namespace quorrel::UserDefaultsKeyGetter {

std::string GetUserDefaultsKey(std::string_view /*filter*/) {
    return {};
}

}  // namespace quorrel::UserDefaultsKeyGetter
