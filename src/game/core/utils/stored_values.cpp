/*
 * Maps 64-bit integers to string entries and booleans to integer entries of the stored settings.
 */
#include "game/core/utils/stored_values.h"

#include "engine/base/format.h"
#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"

namespace quorrel::VantorUtils {

void StoredSettingsSetLong(std::string_view key, int64_t value) {
    engine::Settings().SetString(key, engine::ToText(value));
}

int64_t StoredSettingsGetLong(std::string_view key, int64_t fallback) {
    // The fallback is turned into text too, so one parse serves both a stored value and a missing
    // one.
    return engine::ParseLong(engine::Settings().GetString(key, engine::ToText(fallback)));
}

void StoredSettingsSetBool(std::string_view key, bool value) {
    engine::Settings().SetInt(key, value ? 1 : 0);
}

bool StoredSettingsGetBool(std::string_view key, bool fallback) {
    return engine::Settings().GetInt(key, fallback ? 1 : 0) > 0;
}

}  // namespace quorrel::VantorUtils
