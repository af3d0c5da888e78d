/*
 * Writes a save tree as a flat run of bytes and rebuilds it. An object is a count followed by its
 * entries, each a key, a kind byte and the value's own bytes; arrays are the same without keys.
 * Writer and Reader walk the tree in the same order, each with its own KeyStore, so key references
 * agree. Reader trusts no number in its input: it checks the bytes left, the depth and the total
 * size as it goes.
 */
#include "game/persistence/save/save_encoding.h"

#include <algorithm>
#include <bit>
#include <map>

#include "engine/base/error.h"
#include "game/persistence/save/key_store.h"

namespace quorrel::Ovix::Core {
namespace {

// Reading recurses once per level, so this bounds the use of the stack.
constexpr int MaxDepth = 64;
constexpr size_t MaxDecodedBytes = 32 << 20;

// A text's length is stored in groups of seven bits, the lowest first.
constexpr int GroupBits = 7;
constexpr uint8_t MoreGroups = 0x80;
// Five groups carry 35 bits, more than a 32-bit number holds, so the reader gathers the length in
// 64 bits.
constexpr int MaxGroups = 5;

class Writer {
public:
    // Moves the bytes out, so this is the last call on a writer.
    std::string Take() { return std::move(_bytes); }

    void WriteObject(const SaveObject& object) {
        // The count must skip the same entries as the loop below, or the reader would take the
        // bytes that follow for further entries.
        WriteCount(std::ranges::count_if(object, [](const auto& entry) { return !entry.second.IsAbsent(); }));
        for (const auto& [key, value] : object) {
            if (!value.IsAbsent()) {
                // The key is registered before the value is written, so keys nested in the value
                // get later indexes. Reader::ReadObject keeps the same order.
                WriteText(_keys.Add(key));
                WriteValue(value);
            }
        }
    }

private:
    void WriteArray(const SaveArray& array) {
        // Counts the items whose IsAbsent is false. Left-out items close the gap: 1, absent, 3 is
        // read back as 1, 3.
        WriteCount(std::ranges::count(array, false, &SaveValue::IsAbsent));
        for (const SaveValue& item : array) {
            if (!item.IsAbsent()) {
                WriteValue(item);
            }
        }
    }

    void WriteValue(const SaveValue& value) {
        // The enumerator's number goes into the file, so changing the numbers of SaveValueType
        // would make existing saves unreadable.
        _bytes += static_cast<char>(value.GetSaveValueType());
        if (value.IsObject()) {
            WriteObject(value.AsObject());
        } else if (value.IsArray()) {
            WriteArray(value.AsArray());
        } else if (value.IsString()) {
            WriteText(value.AsString());
        } else if (value.IsNumber()) {
            // The number is kept bit for bit, its low word first.
            const auto bits = std::bit_cast<uint64_t>(value.AsDouble());
            _bytes += EncodeWord(static_cast<uint32_t>(bits)) + EncodeWord(static_cast<uint32_t>(bits >> 32));
        } else {
            // Absent values don't get here, as both callers skip them.
            _bytes += static_cast<char>(value.AsBool());
        }
    }

    void WriteCount(std::ptrdiff_t count) { _bytes += EncodeWord(static_cast<uint32_t>(count)); }

    void WriteText(std::string_view text) {
        size_t length = text.size();
        // The cast keeps the low byte, and the mark says that more follow. A length of 300 is
        // written as 0xAC, 0x02 and read back as 44 + (2 << 7) = 300.
        for (; length >= MoreGroups; length >>= GroupBits) {
            _bytes += static_cast<char>(length | MoreGroups);
        }
        _bytes += static_cast<char>(length);
        _bytes += text;
    }

    std::string _bytes;
    KeyStore _keys;
};

/// Allocates for what it has read, never for what a count claims.
class Reader {
public:
    // Only a view is kept, so the bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : _rest(bytes) {}

    SaveObject ReadObject(int depth) {
        std::vector<SaveObject::Entry> entries;
        std::map<std::string, size_t> places;
        for (int left = ReadCount(); left > 0; --left) {
            const std::string key = _keys.Get(ReadText());
            Charge(key.size());
            // If a key comes twice in one object, the later value replaces the earlier one in its
            // place, so the keys stay unique.
            const auto [place, isNew] = places.try_emplace(key, entries.size());
            if (isNew) {
                entries.emplace_back(key, SaveValue());
            }
            entries[place->second].second = ReadValue(depth + 1);
        }
        return SaveObject(std::move(entries));
    }

private:
    SaveArray ReadArray(int depth) {
        SaveArray array;
        for (int left = ReadCount(); left > 0; --left) {
            array.Add(ReadValue(depth + 1));
        }
        return array;
    }

    SaveValue ReadValue(int depth) {
        // The root object has depth 0 and its values depth 1, so a value at depth 64 is still read
        // and one at 65 is refused.
        if (depth > MaxDepth) {
            throw engine::Error("The save data is nested too deep");
        }
        // Charged for each value whatever its kind, because a Bool of two bytes in the input still
        // takes up a whole element in memory.
        Charge(sizeof(SaveObject::Entry));
        const uint8_t kind = ReadByte();
        switch (static_cast<SaveValueType>(kind)) {
            case SaveValueType::Object:
                return ReadObject(depth);
            case SaveValueType::Array:
                return ReadArray(depth);
            case SaveValueType::String:
                return ReadText();
            case SaveValueType::Number:
                return ReadNumber();
            case SaveValueType::Bool:
                return ReadByte() != 0;
            default:
                throw engine::Error("The save data holds a value of the unknown kind {}", kind);
        }
    }

    std::string ReadText() {
        uint64_t length = 0;
        for (int group = 0; group < MaxGroups; ++group) {
            const uint8_t byte = ReadByte();
            length |= static_cast<uint64_t>(byte & ~MoreGroups) << (group * GroupBits);
            if ((byte & MoreGroups) == 0) {
                return std::string(Take(length));
            }
        }
        // Reached when the fifth byte still claims that more follow.
        throw engine::Error("The save data holds a malformed text length");
    }

    double ReadNumber() {
        const uint64_t low = ReadWord();
        const uint64_t high = ReadWord();
        return std::bit_cast<double>(high << 32 | low);
    }

    int ReadCount() { return static_cast<int>(ReadWord()); }
    uint32_t ReadWord() { return DecodeWord(Take(sizeof(uint32_t))); }
    uint8_t ReadByte() { return static_cast<uint8_t>(Take(1).front()); }

    std::string_view Take(uint64_t count) {
        // Each read goes through this check, so no other method needs to look at the bytes left. A
        // huge length is refused before anything is allocated for it.
        if (count > _rest.size()) {
            throw engine::Error("The save data is cut short");
        }
        const std::string_view taken = _rest.substr(0, count);
        _rest.remove_prefix(count);
        return taken;
    }

    /// A few bytes can name a long key again and again, so the input's size does not bound the tree's.
    void Charge(size_t bytes) {
        _decodedBytes += bytes;
        if (_decodedBytes > MaxDecodedBytes) {
            throw engine::Error("The save data is too large");
        }
    }

    std::string_view _rest;
    size_t _decodedBytes = 0;
    KeyStore _keys;
};

}  // namespace

std::string EncodeSaveObject(const SaveObject& object) {
    Writer writer;
    writer.WriteObject(object);
    return writer.Take();
}

SaveObject DecodeSaveObject(std::string_view bytes) {
    return Reader(bytes).ReadObject(0);
}

std::string EncodeWord(uint32_t word) {
    std::string bytes;
    for (size_t i = 0; i < sizeof(word); ++i) {
        // Shifting makes the order independent of the machine: 0x12345678 gives 78 56 34 12.
        bytes += static_cast<char>(word >> (8 * i));
    }
    return bytes;
}

uint32_t DecodeWord(std::string_view bytes) {
    if (bytes.size() < sizeof(uint32_t)) {
        throw engine::Error("The save data is cut short");
    }
    uint32_t word = 0;
    for (size_t i = 0; i < sizeof(word); ++i) {
        // Going through uint8_t keeps bytes from 0x80 up from being sign-extended where char is
        // signed.
        word |= uint32_t{static_cast<uint8_t>(bytes[i])} << (8 * i);
    }
    return word;
}

}  // namespace quorrel::Ovix::Core
