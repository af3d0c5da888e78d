#pragma once

#include <string>
#include <string_view>

#include "engine/base/event.h"

/// The player's id, kept among the stored settings for the modules that cannot read the save.
namespace quorrel::Ovix::PlayerProfile {

/// One stored text, with a cache. It is never set to the empty text.
class PlayerInfo {
public:
    explicit PlayerInfo(std::string key) : _key(std::move(key)) {}

    engine::Event<> Changed;

    const std::string& Key() const { return _key; }
    const std::string& Info();
    /// A real change is written to disk at once; a failure to write is logged.
    void SetInfo(std::string_view info);
    bool InfoAsBool();
    void SetInfoAsBool(bool value);

private:
    std::string _key;
    std::string _currentInfo;
};

const std::string& PlayerId();
void SetPlayerId(std::string_view id);
engine::Event<>& PlayerIdChanged();

}  // namespace quorrel::Ovix::PlayerProfile

namespace quorrel::UserDefaultsKeyGetter {

/// The key in the platform's user defaults that matches a filter. Android has none, so it is always empty.
std::string GetUserDefaultsKey(std::string_view filter);

}  // namespace quorrel::UserDefaultsKeyGetter
