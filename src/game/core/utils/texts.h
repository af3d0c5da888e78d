#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/text.h"

namespace quorrel::VantorUtils {

using engine::Split;

/// Without any character beyond the basic multilingual plane.
std::string WithoutEmojis(std::string_view text);

/// In lower case, but for the first letter of each word.
std::string Capitalize(std::string_view text);

std::optional<std::string> NullIfEmpty(std::string text);

constexpr bool XOR(bool a, bool b) {
    return a != b;
}

}  // namespace quorrel::VantorUtils
