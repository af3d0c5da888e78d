/*
 * Reaches Android's Java classes through the bridge, to build a hash map from JSON and to read the
 * system's API level.
 */
#include "game/core/device_utilities.h"

#include "engine/platform/java_bridge.h"
#include "game/core/utils/dictionaries.h"

namespace quorrel {

engine::JavaObject Ovix::AndroidUtils::HashMapFromDictionary(const engine::Json& dictionary) {
    engine::JavaObject map = engine::Java::Class("java.util.HashMap").New();
    // Any other kind of JSON value yields an empty map, not an error.
    if (dictionary.IsObject()) {
        for (const auto& [key, value] : dictionary.AsObject()) {
            if (const std::string text = VantorUtils::PlainText(value); !key.empty() && !text.empty()) {
                map.Call("put", {key, text});
            }
        }
    }
    return map;
}

int AndroidVersionGetter::GetSdkVersion() {
    // The dollar sign is how Java's binary names join a nested class to its outer one.
    return static_cast<int>(engine::Java::Class("android.os.Build$VERSION").Field("SDK_INT").AsInteger());
}

}  // namespace quorrel
