#pragma once

#include <cstdint>
#include <string_view>

// Two more types in the device's stored settings. None of these writes the file.

namespace quorrel::VantorUtils {

/// Kept as decimal text. Reading a text that is no such number is an `Error`.
void StoredSettingsSetLong(std::string_view key, int64_t value);
int64_t StoredSettingsGetLong(std::string_view key, int64_t fallback);

/// Kept as 1 or 0; anything above 0 reads as true.
void StoredSettingsSetBool(std::string_view key, bool value);
bool StoredSettingsGetBool(std::string_view key, bool fallback);

}  // namespace quorrel::VantorUtils
