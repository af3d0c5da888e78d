#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// Small values that the device keeps between runs, in one JSON file. The runtime owns the program's, for the main
/// thread. A key holds one type at a time: read as another, it gives the fallback.
class StoredSettings {
public:
    /// Reads the file if it is there. A damaged one is reported in the log and set aside under the added extension
    /// ".damaged", and the settings start empty.
    explicit StoredSettings(std::filesystem::path file);
    /// The same, keeping a second copy of the file, which is read when the file is missing or damaged.
    StoredSettings(std::filesystem::path file, std::filesystem::path copy);

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    std::vector<std::string> Keys() const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file atomically if anything has changed. A failure is an `Error`, and the changes stay pending.
    void Save();
    const std::filesystem::path& File() const { return _file; }

private:
    using Value = std::variant<int, float, std::string>;

    /// Whether the file was there and could be read.
    bool TryLoad(const std::filesystem::path& file);
    void Set(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const;

    std::filesystem::path _file;
    std::filesystem::path _copy;
    std::map<std::string, Value, std::less<>> _values;
    bool _changed = false;
};

}  // namespace engine
