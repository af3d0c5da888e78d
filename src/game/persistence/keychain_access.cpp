#include "game/persistence/keychain_access.h"

#include "engine/base/log.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"

namespace quorrel::KeychainAccess {

constexpr std::string_view Key = "ludraplugin.keychain";

std::string GetKeychainString() {
    return engine::Settings().GetString(Key);
}

void SaveKeychainString(std::string_view text) {
    engine::Settings().SetString(Key, text);
    engine::Log::Guard([] { engine::Settings().Save(); });
}

}  // namespace quorrel::KeychainAccess
