#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// The values among which an enumeration's names are looked for. Specialise it for one that lies elsewhere.
template <class Enum>
constexpr std::pair<int, int> EnumRange = {std::is_signed_v<std::underlying_type_t<Enum>> ? -8 : 0, 127};

/// The names of one scoped enumeration, in order of value. The compiler supplies them, so no list is kept by hand.
class EnumTable {
public:
    struct Entry {
        int value;
        std::string_view name;
    };

    template <class Enum>
    static const EnumTable& Of() {
        constexpr auto Range = EnumRange<Enum>;
        static const EnumTable table(
            Spell<Enum, Range.first>(std::make_integer_sequence<int, Range.second - Range.first + 1>()), Range.first);
        return table;
    }

    std::span<const Entry> Entries() const { return _entries; }
    std::string NameOf(int value) const;
    std::optional<int> Parse(std::string_view name, bool ignoreCase) const;

private:
    EnumTable(std::string_view spelling, int firstValue);

    template <auto... Values>
    static std::string_view SpellValues() {
        return __PRETTY_FUNCTION__;
    }

    template <class Enum, int First, int... Offsets>
    static std::string_view Spell(std::integer_sequence<int, Offsets...>) {
        return SpellValues<static_cast<Enum>(First + Offsets)...>();
    }

    std::vector<Entry> _entries;
};

/// The enumerator's name, or the number for a value that has none.
template <class Enum>
std::string EnumName(Enum value) {
    return EnumTable::Of<Enum>().NameOf(static_cast<int>(value));
}

/// None for an unknown name.
template <class Enum>
std::optional<Enum> ParseEnum(std::string_view name, bool ignoreCase = false) {
    const std::optional<int> value = EnumTable::Of<Enum>().Parse(name, ignoreCase);
    return value ? std::optional(static_cast<Enum>(*value)) : std::nullopt;
}

template <class Enum>
std::vector<Enum> EnumValues() {
    std::vector<Enum> values;
    for (const EnumTable::Entry& entry : EnumTable::Of<Enum>().Entries()) {
        values.push_back(static_cast<Enum>(entry.value));
    }
    return values;
}

}  // namespace engine
