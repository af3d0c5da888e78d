#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/enums.h"

namespace quorrel::VantorUtils {

/// In ascending order.
template <class Enum>
std::vector<Enum> GetEnumValues() {
    return engine::EnumValues<Enum>();
}

int PositionOfName(const engine::EnumTable& table, std::string_view name);

/// The position of the name, in any case, among the enumeration's; 0 if it is none of them.
template <class Enum>
int StringToEnum(std::string_view name) {
    return PositionOfName(engine::EnumTable::Of<Enum>(), name);
}

std::optional<int> ReadEnumText(const engine::EnumTable& table, std::string_view text);

/// Takes a name in any case, a number, or several of them between commas, which are combined as flags.
template <class Enum>
bool TryToEnum(std::string_view text, Enum fallback, Enum& value) {
    const std::optional<int> read = ReadEnumText(engine::EnumTable::Of<Enum>(), text);
    value = read ? static_cast<Enum>(*read) : fallback;
    return read.has_value();
}

template <class Enum>
Enum ToEnum(std::string_view text, Enum fallback) {
    Enum value = fallback;
    TryToEnum(text, fallback, value);
    return value;
}

}  // namespace quorrel::VantorUtils
