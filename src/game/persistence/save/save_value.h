#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/enums.h"

namespace quorrel::Ovix::Core {

class SaveValue;

/// The numbers are stored in the file. `Invalid` is the kind of an absent value, which is never stored.
enum class SaveValueType : uint8_t { Invalid = 0, Object = 1, Array = 2, String = 3, Number = 4, Bool = 5 };

using SaveString = std::string;
using SaveNumber = double;
using SaveBool = bool;

/// The key of an entry, given as a text or as a member of a `SaveTag` enumeration, which stands for its name.
struct SaveKey {
    SaveKey(const char* key) : text(key) {}
    SaveKey(std::string_view key) : text(key) {}
    SaveKey(std::string key) : text(std::move(key)) {}
    template <class Tag>
        requires std::is_enum_v<Tag>
    SaveKey(Tag tag) : text(engine::EnumName(tag)) {}

    std::string text;
};

/// Values by key, in the order in which the keys were first set.
class SaveObject {
public:
    using Entry = std::pair<std::string, SaveValue>;

    SaveObject();
    /// No key may be given twice.
    explicit SaveObject(std::vector<Entry> entries);

    /// An absent value if the key is not there.
    const SaveValue& operator[](const SaveKey& key) const;
    SaveValue Get(const SaveKey& key, SaveValue fallback) const;
    bool Has(const SaveKey& key) const;
    /// A key that is already there keeps its place.
    void Set(const SaveKey& key, SaveValue value);

    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;

    std::string ToBase64String() const;
    /// None for the empty text. Anything else that is not a whole encoded object is an `engine::Error`.
    static std::optional<SaveObject> FromBase64String(std::string_view text);

    bool operator==(const SaveObject&) const;

private:
    std::vector<Entry> _entries;
};

class SaveArray {
public:
    SaveArray();
    explicit SaveArray(std::vector<SaveValue> items);

    void Add(SaveValue value);
    /// An index outside the array is an `engine::Error`.
    const SaveValue& operator[](int index) const;
    int Count() const;

    std::vector<SaveValue>::const_iterator begin() const;
    std::vector<SaveValue>::const_iterator end() const;

    bool operator==(const SaveArray&) const;

private:
    std::vector<SaveValue> _items;
};

/// A node of the tree in which every feature stores its state, or the absence of one. It owns what is below it.
/// Reading never fails: an absent value, or one of another kind, reads as empty, 0 or false.
class SaveValue {
public:
    SaveValue() = default;
    SaveValue(SaveObject object) : _value(std::move(object)) {}
    SaveValue(SaveArray array) : _value(std::move(array)) {}
    SaveValue(SaveString text) : _value(std::move(text)) {}
    SaveValue(std::string_view text) : _value(SaveString(text)) {}
    SaveValue(const char* text) : _value(SaveString(text)) {}
    SaveValue(SaveNumber number) : _value(number) {}
    SaveValue(int number) : _value(static_cast<SaveNumber>(number)) {}
    /// Exact up to 2^53.
    SaveValue(int64_t number) : _value(static_cast<SaveNumber>(number)) {}
    SaveValue(SaveBool flag) : _value(flag) {}
    /// Any other pointer would be stored as `true`.
    SaveValue(const void*) = delete;

    SaveValueType GetSaveValueType() const { return static_cast<SaveValueType>(_value.index()); }
    bool IsAbsent() const { return GetSaveValueType() == SaveValueType::Invalid; }
    bool IsObject() const { return GetSaveValueType() == SaveValueType::Object; }
    bool IsArray() const { return GetSaveValueType() == SaveValueType::Array; }
    bool IsString() const { return GetSaveValueType() == SaveValueType::String; }
    bool IsNumber() const { return GetSaveValueType() == SaveValueType::Number; }

    const SaveObject& AsObject() const;
    const SaveArray& AsArray() const;
    const SaveString& AsString() const;
    SaveBool AsBool() const;
    SaveNumber AsDouble() const;
    float AsFloat() const;
    /// These cut towards zero and saturate.
    int AsInt() const;
    int64_t AsLong() const;

    bool operator==(const SaveValue&) const = default;

private:
    template <class Kind>
    const Kind& As() const;

    // In the order of `SaveValueType`.
    std::variant<std::monostate, SaveObject, SaveArray, SaveString, SaveNumber, SaveBool> _value;
};

}  // namespace quorrel::Ovix::Core
