/*
 * Keeps one text under the same key in two places, the device's key store and the stored settings.
 * Reading prefers the key store and turns to the settings only when that gives an empty text;
 * saving writes both.
 */
#include "game/persistence/keychain_access.h"

#include "engine/base/log.h"
#include "engine/base/stored_settings.h"
#include "engine/platform/key_store.h"
#include "engine/scene/runtime.h"
#include "game/persistence/settings_file.h"

namespace quorrel::KeychainAccess {

constexpr std::string_view Key = "ludraplugin.keychain";

std::string GetKeychainString() {
    const std::string stored = engine::KeyStore::Get(Key);
    // Older versions kept the id in the stored settings alone.
    return stored.empty() ? engine::Settings().GetString(Key) : stored;
}

void SaveKeychainString(std::string_view text) {
    engine::KeyStore::Set(Key, text);
    engine::Settings().SetString(Key, text);
    SaveStoredSettings();
}

}  // namespace quorrel::KeychainAccess
