/*
 * Holds the save tree's objects and arrays and reads its values leniently. A missing key gives an
 * absent value, and asking for the wrong kind gives that kind's empty value, so loading code needs
 * few checks. Only an array index out of range throws. Entries stay in a vector in the order they
 * were added, and lookups search it from the front.
 */
#include "game/persistence/save/save_value.h"

#include <algorithm>

#include "engine/base/encoding.h"
#include "engine/base/error.h"
#include "engine/base/scalar.h"
#include "game/persistence/save/save_encoding.h"

namespace quorrel::Ovix::Core {

SaveObject::SaveObject() = default;

SaveObject::SaveObject(std::vector<Entry> entries) : _entries(std::move(entries)) {}

const SaveValue& SaveObject::operator[](const SaveKey& key) const {
    // One shared value serves all misses, so a lookup adds no entry and the reference stays valid.
    // A reference to a found entry lasts only until Set adds another key.
    static const SaveValue absent;
    const auto entry = std::ranges::find(_entries, key.text, &Entry::first);
    return entry == _entries.end() ? absent : entry->second;
}

SaveValue SaveObject::Get(const SaveKey& key, SaveValue fallback) const {
    // The fallback stands in for a missing key only; a key that is present with an absent value
    // gives that absent value.
    return Has(key) ? (*this)[key] : fallback;
}

bool SaveObject::Has(const SaveKey& key) const {
    return std::ranges::find(_entries, key.text, &Entry::first) != _entries.end();
}

void SaveObject::Set(const SaveKey& key, SaveValue value) {
    const auto entry = std::ranges::find(_entries, key.text, &Entry::first);
    if (entry == _entries.end()) {
        // A new key goes to the end, while a replaced value keeps its place.
        _entries.emplace_back(key.text, std::move(value));
    } else {
        entry->second = std::move(value);
    }
}

std::vector<SaveObject::Entry>::const_iterator SaveObject::begin() const {
    return _entries.begin();
}

std::vector<SaveObject::Entry>::const_iterator SaveObject::end() const {
    return _entries.end();
}

std::string SaveObject::ToBase64String() const {
    return engine::ToBase64(EncodeSaveObject(*this));
}

std::optional<SaveObject> SaveObject::FromBase64String(std::string_view text) {
    // Empty text means that there is no object. Passed on, it would make DecodeSaveObject throw
    // for want of a count.
    if (text.empty()) {
        return std::nullopt;
    }
    const std::optional<std::string> bytes = engine::FromBase64(text);
    if (!bytes) {
        throw engine::Error("The save data is not Base64");
    }
    return DecodeSaveObject(*bytes);
}

// Compares the entries in order, so the same keys and values added in another order are not equal.
bool SaveObject::operator==(const SaveObject&) const = default;

SaveArray::SaveArray() = default;

SaveArray::SaveArray(std::vector<SaveValue> items) : _items(std::move(items)) {}

void SaveArray::Add(SaveValue value) {
    _items.push_back(std::move(value));
}

const SaveValue& SaveArray::operator[](int index) const {
    if (index < 0 || index >= Count()) {
        throw engine::Error("A saved array of {} has no item {}", Count(), index);
    }
    return _items[index];
}

int SaveArray::Count() const {
    return static_cast<int>(_items.size());
}

std::vector<SaveValue>::const_iterator SaveArray::begin() const {
    return _items.begin();
}

std::vector<SaveValue>::const_iterator SaveArray::end() const {
    return _items.end();
}

bool SaveArray::operator==(const SaveArray&) const = default;

template <class Kind>
const Kind& SaveValue::As() const {
    // One empty value for each kind outlives all callers, so a reference to it can be returned.
    // Asking a text "12" for AsInt gives 0, as texts are not parsed.
    static const Kind empty{};
    // With a pointer, get_if gives null for another kind, where std::get would throw.
    const Kind* held = std::get_if<Kind>(&_value);
    return held ? *held : empty;
}

const SaveObject& SaveValue::AsObject() const {
    return As<SaveObject>();
}

const SaveArray& SaveValue::AsArray() const {
    return As<SaveArray>();
}

const SaveString& SaveValue::AsString() const {
    return As<SaveString>();
}

SaveBool SaveValue::AsBool() const {
    return As<SaveBool>();
}

SaveNumber SaveValue::AsDouble() const {
    return As<SaveNumber>();
}

float SaveValue::AsFloat() const {
    return static_cast<float>(AsDouble());
}

int SaveValue::AsInt() const {
    return engine::ToInt(AsDouble());
}

int64_t SaveValue::AsLong() const {
    // The number comes through a double, so whole numbers beyond 2^53 may not be exact.
    return engine::ToLong(AsDouble());
}

}  // namespace quorrel::Ovix::Core
