/*
 * Keeps typed values in a map that is loaded from JSON once, at construction, and written back
 * only by Save. The setters and deletions touch memory alone and raise `_changed`, which Save
 * needs to see before it writes. All setters go through Set and all getters through Find, so the
 * rules for types and changes each live in one place.
 */
#include "engine/base/stored_settings.h"

#include <cmath>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/json_reader.h"
#include "engine/base/log.h"
#include "engine/base/scalar.h"

namespace engine {

StoredSettings::StoredSettings(std::filesystem::path file) : _file(std::move(file)) {
    TryLoad(_file);
}

StoredSettings::StoredSettings(std::filesystem::path file, std::filesystem::path copy)
    : _file(std::move(file)), _copy(std::move(copy)) {
    if (!TryLoad(_file) && TryLoad(_copy)) {
        // Written again at the next save, so that both copies are whole.
        _changed = true;
    }
}

// Fills `_values` from one file. A missing file is no error and is not logged, while an `Error`
// from reading or parsing moves the file out of the way.
bool StoredSettings::TryLoad(const std::filesystem::path& file) {
    if (!FileExists(file)) {
        return false;
    }
    try {
        for (const JsonReader& member : JsonReader::Parse(ReadFile(file), file.string()).Members()) {
            Value& value = _values[std::string(member.Name())];
            // The type comes from how the number is written in the file, and it decides which
            // getter will find the value.
            if (member.Value().IsInteger()) {
                value = member.Int();
            } else if (member.Value().IsFloat()) {
                value = member.Float();
            } else {
                value = member.String();
            }
        }
        return true;
    } catch (const Error& error) {
        const std::filesystem::path aside = file.string() + ".damaged";
        Log::Error("The stored settings are set aside as {}: {}", aside.string(), error.what());
        std::error_code ignored;
        // The error code keeps a failed rename from throwing, so the settings can still start.
        std::filesystem::rename(file, aside, ignored);
        // Members read before the failure are dropped, so that a second copy loads into an empty
        // map.
        _values.clear();
        return false;
    }
}

template <typename T>
const T* StoredSettings::Find(std::string_view key) const {
    const auto found = _values.find(key);
    // get_if gives null when the key holds another type, which the getters treat like a missing
    // key. The pointer leads into the map, so it must not outlive the entry.
    return found == _values.end() ? nullptr : std::get_if<T>(&found->second);
}

int StoredSettings::GetInt(std::string_view key, int fallback) const {
    const int* value = Find<int>(key);
    return value != nullptr ? *value : fallback;
}

float StoredSettings::GetFloat(std::string_view key, float fallback) const {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : fallback;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(fallback);
}

void StoredSettings::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void StoredSettings::SetFloat(std::string_view key, float value) {
    // JSON holds finite numbers only, and one bad value must not cost the whole file.
    constexpr float Largest = 1e38f;
    // NaN is tested first because Clamp would let it through. Infinity becomes 1e38.
    Set(key, std::isnan(value) ? 0.0f : Clamp(value, -Largest, Largest));
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool StoredSettings::HasKey(std::string_view key) const {
    return _values.contains(key);
}

std::vector<std::string> StoredSettings::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : _values) {
        keys.push_back(key);
    }
    return keys;
}

void StoredSettings::DeleteKey(std::string_view key) {
    // The erase must stand before `||`: the other way round, a change already pending would skip
    // it.
    _changed = _values.erase(std::string(key)) > 0 || _changed;
}

void StoredSettings::DeleteAll() {
    // Looks at the map before it is emptied, so that clearing an empty one leaves nothing to save.
    _changed = !_values.empty() || _changed;
    _values.clear();
}

void StoredSettings::Save() {
    if (!_changed) {
        return;
    }
    Json::Object members;
    for (const auto& [key, value] : _values) {
        members.emplace_back(key, std::visit([](const auto& held) { return Json(held); }, value));
    }
    const std::string text = Json(std::move(members)).Dump(2) + "\n";
    // One after the other, so that a crash between the two leaves one whole copy.
    if (!_copy.empty()) {
        WriteFileAtomically(_copy, text);
    }
    WriteFileAtomically(_file, text);
    // Reached only when both writes succeed. If one throws, the flag stays up and the next Save
    // tries again.
    _changed = false;
}

// Storing an equal value changes nothing and causes no write. A new type counts as a change, even
// from int 1 to float 1.
void StoredSettings::Set(std::string_view key, Value value) {
    const auto found = _values.find(key);
    if (found == _values.end() || found->second != value) {
        _values.insert_or_assign(std::string(key), std::move(value));
        _changed = true;
    }
}

}  // namespace engine
