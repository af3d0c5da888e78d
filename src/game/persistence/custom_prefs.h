#pragma once

#include <string>
#include <string_view>

#include "engine/base/ordered_map.h"
#include "game/persistence/save/saveable.h"

namespace quorrel {

/// The player's small settings, kept in the save so that they travel with it. They last as long as the runtime: a
/// restart of the game keeps them, and loading merges into them. Each type has its own keys.
class CustomPrefs {
public:
    enum class SaveTag { Ints = 0, Strings = 1, Floats = 2 };

    template <class Value>
    using Map = engine::OrderedMap<std::string, Value>;

    static Map<int>& Ints();
    static Map<std::string>& Strings();
    static Map<float>& Floats();

    /// These write nothing to disk until the game is next saved.
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string value);
    static void SetFloat(std::string_view key, float value);

    static int GetInt(std::string_view key, int fallback = 0);
    static std::string GetString(std::string_view key, std::string fallback = {});
    static float GetFloat(std::string_view key, float fallback = 0);
    static bool HasKey(std::string_view key);
    /// Of every type.
    static void DeleteKey(std::string_view key);

    static SaveValue Save();
    /// Skips whatever is not an object.
    static void Load(const SaveValue& value);

private:
    struct Maps;

    static Maps& Instance();
};

}  // namespace quorrel
