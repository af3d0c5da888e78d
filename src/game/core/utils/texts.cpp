#include "game/core/utils/texts.h"

namespace quorrel::VantorUtils {

std::string WithoutEmojis(std::string_view text) {
    std::u32string characters = engine::ToUtf32(text);
    std::erase_if(characters, [](char32_t character) { return character > 0xFFFF; });
    return engine::ToUtf8(characters);
}

std::string Capitalize(std::string_view text) {
    std::string result;
    bool inWord = false;
    for (const char32_t character : engine::ToUtf32(engine::ToLower(text))) {
        const std::string lower = engine::ToUtf8(std::u32string_view(&character, 1));
        result += inWord ? lower : engine::ToUpper(lower);
        inWord = engine::IsLetter(character) || engine::IsDigit(character) || (inWord && character == U'\'');
    }
    return result;
}

std::optional<std::string> NullIfEmpty(std::string text) {
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

}  // namespace quorrel::VantorUtils
