/*
 * Turns the list of tests into a stream of tagged records and back. Writer puts down a header, a
 * library record, an array of references and then one object per test, handing out ids as it goes.
 * Reader consumes the same sequence from the front of a view, and a failed check throws, so a
 * partial list is never returned. Both share the constants below: changing a member's name, type
 * or place makes lists that are already stored unreadable.
 */
#include "game/services/ab_tests/known_tests_format.h"

#include <array>
#include <map>

#include "engine/base/error.h"

namespace quorrel {
namespace {

using Test = Ovix::Modules::ABTest::Test;

enum Record : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
};

constexpr std::string_view LibraryName = "Quorrel";
constexpr std::string_view ClassName = "Ovix.Modules.ABTest+Test";
constexpr std::array<std::string_view, 4> MemberNames = {"name", "group", "version", "state"};
/// String, string, primitive, string; and then which primitive: a 32-bit integer.
constexpr std::array<uint8_t, 5> MemberTypes = {1, 1, 0, 1, 8};
constexpr uint8_t SingleDimension = 0;
constexpr uint8_t ClassType = 4;
constexpr int32_t RootId = 1;
constexpr int32_t LibraryId = 2;
// Tests take consecutive ids from here, and their texts take the ids after the last test.
constexpr int32_t FirstTestId = 3;

class Writer {
public:
    std::string Write(const std::vector<Test>& tests) {
        const auto count = static_cast<int32_t>(tests.size());
        Byte(SerializedStreamHeader).Int(RootId).Int(-1).Int(1).Int(0);
        Byte(BinaryLibrary).Int(LibraryId).Text(LibraryName);
        Byte(BinaryArray).Int(RootId).Byte(SingleDimension).Int(1).Int(count);
        Byte(ClassType).Text(ClassName).Int(LibraryId);
        // The array holds references alone and the objects follow it, so the ids of all tests must
        // be fixed before the first is written.
        for (int32_t index = 0; index < count; ++index) {
            Byte(MemberReference).Int(FirstTestId + index);
        }
        // Two tests have ids 3 and 4, so texts start at 5: the first test uses 5 to 7 and the
        // second 8 to 10.
        _nextId = FirstTestId + count;
        for (int32_t id = FirstTestId; const Test& test : tests) {
            ClassHeader(id++);
            // The values carry no names, so this order must match MemberNames and MemberTypes.
            String(test.name).String(test.group).Int(test.version).String(test.state);
        }
        Byte(MessageEnd);
        return _bytes;
    }

private:
    void ClassHeader(int32_t id) {
        // Only the first test spells out the class. Later ones name the first test's id and take
        // their layout from it.
        if (id != FirstTestId) {
            Byte(ClassWithId).Int(id).Int(FirstTestId);
            return;
        }
        Byte(ClassWithMembersAndTypes).Int(id).Text(ClassName).Int(MemberNames.size());
        for (const std::string_view name : MemberNames) {
            Text(name);
        }
        _bytes.append(MemberTypes.begin(), MemberTypes.end());
        Int(LibraryId);
    }

    Writer& Byte(uint8_t value) {
        _bytes.push_back(static_cast<char>(value));
        return *this;
    }

    // Lowest byte first, with the narrowing to `uint8_t` dropping the higher bits: 258 becomes 02
    // 01 00 00.
    Writer& Int(int32_t value) { return Byte(value).Byte(value >> 8).Byte(value >> 16).Byte(value >> 24); }

    Writer& Text(std::string_view text) {
        // The length goes out seven bits at a time, lowest first, with the high bit set on every
        // byte but the last. A length of 300 becomes AC 02.
        size_t length = text.size();
        for (; length >= 0x80; length >>= 7) {
            Byte(length | 0x80);
        }
        Byte(length);
        _bytes += text;
        return *this;
    }

    Writer& String(std::string_view text) { return Byte(BinaryObjectString).Int(_nextId++).Text(text); }

    std::string _bytes;
    int32_t _nextId = 0;
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : _rest(bytes) {}

    std::vector<Test> Read() {
        Expect(SerializedStreamHeader);
        Take(4 * sizeof(int32_t));
        Expect(BinaryLibrary);
        Int();
        Text();
        std::vector<Test> tests;
        for (int32_t left = ArrayHeader(); left > 0; --left) {
            ClassHeader();
            // Braced initializers are evaluated from left to right, so the reads follow the order
            // of the stream. Ordinary call arguments would not guarantee that.
            tests.push_back({.name = String(), .group = String(), .version = Int(), .state = String()});
        }
        Expect(MessageEnd);
        return tests;
    }

private:
    int32_t ArrayHeader() {
        Expect(BinaryArray);
        Int();
        Expect(SingleDimension);
        Require(Int() == 1);
        const int32_t count = Int();
        Expect(ClassType);
        Text();
        Int();
        // A count larger than the data runs out of bytes here and throws before any test is built.
        for (int32_t index = 0; index < count; ++index) {
            Expect(MemberReference);
            Int();
        }
        return count;
    }

    void ClassHeader() {
        const uint8_t record = Byte();
        Int();
        if (record != ClassWithId) {
            Require(record == ClassWithMembersAndTypes);
            Text();
            Require(Int() == std::ssize(MemberNames));
            for (const std::string_view name : MemberNames) {
                Require(Text() == name);
            }
            for (const uint8_t type : MemberTypes) {
                Expect(type);
            }
        }
        // The library's id after a full header, or the id of the object that describes the class
        // after a short one. Neither is needed to read the values.
        Int();
    }

    std::string String() {
        const uint8_t record = Byte();
        // A null record has no id, so this must return before one is read.
        if (record == ObjectNull) {
            return "";
        }
        const int32_t id = Int();
        if (record == BinaryObjectString) {
            // The map keeps views into the input, which stays alive throughout the read; the
            // caller gets a copy. A reference is accepted just for a text that came earlier in the
            // stream.
            _strings[id] = Text();
        } else {
            Require(record == MemberReference && _strings.contains(id));
        }
        return std::string(_strings[id]);
    }

    std::string_view Text() {
        size_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Shifts run 0, 7, 14, 21, 28, so a length has at most five bytes and a sixth throws.
            // AC 02 gives 44 + (2 << 7) = 300.
            Require(shift <= 28);
            const uint8_t piece = Byte();
            length |= size_t{piece & 0x7Fu} << shift;
            if (piece < 0x80) {
                return Take(length);
            }
        }
    }

    int32_t Int() {
        uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            value |= uint32_t{Byte()} << shift;
        }
        return static_cast<int32_t>(value);
    }

    uint8_t Byte() { return static_cast<uint8_t>(Take(1)[0]); }
    void Expect(uint8_t value) { Require(Byte() == value); }

    std::string_view Take(size_t count) {
        // All reads come through here, so this one check turns a stream that is cut short into an
        // error.
        Require(count <= _rest.size());
        const std::string_view taken = _rest.substr(0, count);
        _rest.remove_prefix(count);
        return taken;
    }

    static void Require(bool condition) {
        if (!condition) {
            throw engine::Error("The stored A/B tests are damaged");
        }
    }

    std::string_view _rest;
    std::map<int32_t, std::string_view> _strings;
};

}  // namespace

std::string WriteKnownTests(const std::vector<Test>& tests) {
    return Writer().Write(tests);
}

std::vector<Test> ReadKnownTests(std::string_view bytes) {
    return Reader(bytes).Read();
}

}  // namespace quorrel
