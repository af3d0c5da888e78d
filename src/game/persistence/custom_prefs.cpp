/*
 * Holds key-value preferences in memory, in one map each for ints, strings and floats, and carries
 * them in and out of the save tree. The static accessors all reach the same `Maps` instance, so a
 * change made anywhere is seen by every later read and by the next `Save`. Setting a value writes
 * nothing to storage by itself. The types are separate namespaces: the same key may exist in
 * several maps at once.
 */
#include "game/persistence/custom_prefs.h"

#include "engine/base/stored_settings.h"
#include "engine/scene/runtime.h"
#include "game/core/per_run.h"

namespace quorrel {
namespace {

/// Older versions kept this one among the stored settings.
constexpr std::string_view ShowedControlsPopupKey = "ShowedControlsPopup";

// Looks in one map only, so a key stored under another type yields the fallback: after
// `SetString("a", "1")`, `GetInt("a", 7)` returns 7 although `HasKey("a")` is true.
template <class Value>
Value ValueOr(const CustomPrefs::Map<Value>& map, std::string_view key, Value fallback) {
    const Value* value = map.Find(key);
    return value ? *value : fallback;
}

template <class Value>
SaveObject SaveMap(const CustomPrefs::Map<Value>& map) {
    return SaveObject({map.begin(), map.end()});
}

// Merges into the map: a key in the section overwrites its present value, and keys that the
// section lacks stay. `read` is a member function pointer, hence `std::invoke`.
template <class Value, class Read>
void LoadMap(CustomPrefs::Map<Value>& map, const SaveValue& section, Read read) {
    for (const auto& [key, value] : section.AsObject()) {
        map.Set(key, std::invoke(read, value));
    }
}

}  // namespace

struct CustomPrefs::Maps {
    Map<int> ints;
    Map<std::string> strings;
    Map<float> floats;
};

// The one access point to the maps; `PerRun` owns them, so references must not be kept beyond its
// lifetime.
CustomPrefs::Maps& CustomPrefs::Instance() {
    return PerRun<Maps>();
}

CustomPrefs::Map<int>& CustomPrefs::Ints() {
    return Instance().ints;
}

CustomPrefs::Map<std::string>& CustomPrefs::Strings() {
    return Instance().strings;
}

CustomPrefs::Map<float>& CustomPrefs::Floats() {
    return Instance().floats;
}

// Leaves the other two maps alone, so an entry of the same name but another type remains.
void CustomPrefs::SetInt(std::string_view key, int value) {
    Ints().Set(std::string(key), value);
}

void CustomPrefs::SetString(std::string_view key, std::string value) {
    Strings().Set(std::string(key), std::move(value));
}

void CustomPrefs::SetFloat(std::string_view key, float value) {
    Floats().Set(std::string(key), value);
}

int CustomPrefs::GetInt(std::string_view key, int fallback) {
    return ValueOr(Ints(), key, fallback);
}

std::string CustomPrefs::GetString(std::string_view key, std::string fallback) {
    return ValueOr(Strings(), key, std::move(fallback));
}

float CustomPrefs::GetFloat(std::string_view key, float fallback) {
    return ValueOr(Floats(), key, fallback);
}

bool CustomPrefs::HasKey(std::string_view key) {
    return Ints().Contains(key) || Strings().Contains(key) || Floats().Contains(key);
}

// Clears the key from all three maps, since it may be in more than one; `HasKey` is false
// afterwards.
void CustomPrefs::DeleteKey(std::string_view key) {
    Ints().Remove(key);
    Strings().Remove(key);
    Floats().Remove(key);
}

// Writes all three sections, even empty ones. The tags must match those in `Load`.
SaveValue CustomPrefs::Save() {
    SaveObject object;
    object.Set(SaveTag::Ints, SaveMap(Ints()));
    object.Set(SaveTag::Strings, SaveMap(Strings()));
    object.Set(SaveTag::Floats, SaveMap(Floats()));
    return object;
}

void CustomPrefs::Load(const SaveValue& value) {
    // Anything but an object leaves the maps untouched and also skips the step for the controls
    // popup below.
    if (!value.IsObject()) {
        return;
    }
    const SaveObject& object = value.AsObject();
    // Each section is read with the accessor for its own type, which keeps an int from ending up
    // among the floats.
    LoadMap(Ints(), object[SaveTag::Ints], &SaveValue::AsInt);
    LoadMap(Strings(), object[SaveTag::Strings], &SaveValue::AsString);
    LoadMap(Floats(), object[SaveTag::Floats], &SaveValue::AsFloat);
    // Has to follow the loading, so that a value from the save wins over the stored setting. Once
    // copied, the key is an ordinary int that `Save` writes, and later loads of that save find it
    // there.
    if (!HasKey(ShowedControlsPopupKey)) {
        SetInt(ShowedControlsPopupKey, engine::Settings().GetInt(ShowedControlsPopupKey));
    }
}

}  // namespace quorrel
