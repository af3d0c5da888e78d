/*
 * Text helpers that convert UTF-8 to whole characters where single characters matter, and a length
 * check for texts received from the network.
 */
#include "game/core/utils/texts.h"

#include <algorithm>

#include "engine/base/log.h"

namespace quorrel::VantorUtils {

std::string WithoutEmojis(std::string_view text) {
    std::u32string characters = engine::ToUtf32(text);
    // UTF-32 holds one code point per element, so no half of a surrogate pair can be left behind.
    std::erase_if(characters, [](char32_t character) { return character > 0xFFFF; });
    return engine::ToUtf8(characters);
}

bool FitsPeerLimit(std::string_view text, int limit, std::string_view what) {
    // A 16-bit unit takes at most three bytes, so a text far too long is known without reading it.
    constexpr size_t MostBytesPerUnit = 3;
    const auto units = static_cast<size_t>(std::max(limit, 0));
    // Every 16-bit unit needs at least one byte, so this many bytes must fit. With a limit of 20,
    // only texts of 21 to 60 bytes are measured.
    if (text.size() <= units) {
        return true;
    }
    if (text.size() <= MostBytesPerUnit * units && engine::TextLength(text) <= limit) {
        return true;
    }
    engine::Log::Warning("Dropped {} of {} bytes from the network: longer than the {} characters a player can type",
                         what, text.size(), limit);
    return false;
}

std::string Capitalize(std::string_view text) {
    std::string result;
    bool inWord = false;
    for (const char32_t character : engine::ToUtf32(engine::ToLower(text))) {
        const std::string lower = engine::ToUtf8(std::u32string_view(&character, 1));
        result += inWord ? lower : engine::ToUpper(lower);
        // An apostrophe continues a word but cannot begin one: "don't" becomes "Don't", and "'tis"
        // becomes "'Tis".
        inWord = engine::IsLetter(character) || engine::IsDigit(character) || (inWord && character == U'\'');
    }
    return result;
}

std::optional<std::string> NullIfEmpty(std::string text) {
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

}  // namespace quorrel::VantorUtils
