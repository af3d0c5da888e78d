/*
 * Keeps named texts in a settings file of its own, with a backup path beside it. Reads and writes
 * go through the same system object, and a write changes the value in memory before it saves.
 */
#include "engine/platform/key_store.h"

#include "engine/base/log.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "engine/scene/system.h"

namespace engine::KeyStore {
namespace {

struct Secrets : System {
    // Must stay declared before values, whose initialiser reads it.
    std::filesystem::path file = Runtime::Current().Options().folders.data / "key_store.json";
    StoredSettings values{file, file.string() + ".bkp"};
};

}  // namespace

std::string Get(std::string_view key, std::string_view fallback) {
    return System::Get<Secrets>().values.GetString(key, fallback);
}

void Set(std::string_view key, std::string_view value) {
    StoredSettings& values = System::Get<Secrets>().values;
    values.SetString(key, value);
    Log::Guard([&] { values.Save(); });
}

}  // namespace engine::KeyStore
