#pragma once

#include <optional>
#include <string>
#include <string_view>

// Bytes, held in a `std::string`, as printable text and back.

namespace engine {

/// Two lower-case digits to a byte.
std::string ToHex(std::string_view bytes);

/// Takes either case. An odd length or another character gives none.
std::optional<std::string> FromHex(std::string_view text);

/// The standard alphabet, padded, on one line.
std::string ToBase64(std::string_view bytes);

/// Skips white space. Wrong padding or another character gives none.
std::optional<std::string> FromBase64(std::string_view text);

enum class GuidForm { Digits, Hyphens };

/// A random identifier in lower case: 32 hexadecimal digits, or those in groups of 8-4-4-4-12. It comes from the
/// operating system, not from the seeded source, since two devices must never draw the same one.
std::string NewGuid(GuidForm form = GuidForm::Hyphens);

}  // namespace engine
