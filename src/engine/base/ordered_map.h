#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/base/error.h"

namespace engine {

/// A small map that keeps its entries in the order of their insertion, for whatever is saved or sent.
/// Finding a key walks the entries, and adding or removing one invalidates pointers to the others.
template <typename Key, typename Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using Entry = std::pair<Key, Value>;

    OrderedMap() = default;

    OrderedMap(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) {
            Set(entry.first, entry.second);
        }
    }

    /// Null when the key is absent.
    template <typename Like>
    const Value* Find(const Like& key) const {
        return FindIn(_entries, key);
    }

    template <typename Like>
    Value* Find(const Like& key) {
        return FindIn(_entries, key);
    }

    template <typename Like>
    bool Contains(const Like& key) const {
        return Find(key) != nullptr;
    }

    /// An absent key is an `Error`.
    template <typename Like>
    const Value& At(const Like& key) const {
        const Value* value = Find(key);
        if (value == nullptr) {
            throw Error("The key is not in the map");
        }
        return *value;
    }

    /// Adds a default value under an absent key.
    Value& operator[](const Key& key) {
        Value* value = Find(key);
        return value != nullptr ? *value : _entries.emplace_back(key, Value()).second;
    }

    /// A key that is present keeps its place.
    void Set(Key key, Value value) {
        if (Value* present = Find(key)) {
            *present = std::move(value);
        } else {
            _entries.emplace_back(std::move(key), std::move(value));
        }
    }

    /// Says whether the key was there.
    template <typename Like>
    bool Remove(const Like& key) {
        return std::erase_if(_entries, [&](const Entry& entry) { return entry.first == key; }) > 0;
    }

    void Clear() { _entries.clear(); }
    size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    friend bool operator==(const OrderedMap&, const OrderedMap&) = default;

private:
    template <typename Entries, typename Like>
    static auto* FindIn(Entries& entries, const Like& key) {
        const auto found = std::ranges::find_if(entries, [&](const Entry& entry) { return entry.first == key; });
        return found == entries.end() ? nullptr : &found->second;
    }

    std::vector<Entry> _entries;
};

}  // namespace engine
