#pragma once

#include <string_view>

/// The classes of characters that text layout tells apart.
namespace widgets::Characters {

enum class Region { Other = 0, Cjk = 1, Arabic = 2 };

constexpr bool IsArabicPresentationForm(char32_t code) {
    return (code >= 0xFB50 && code <= 0xFDFF) || (code >= 0xFE70 && code <= 0xFEFF);
}

constexpr bool IsArabic(char32_t code) {
    return (code >= 0x0600 && code <= 0x06FF) || IsArabicPresentationForm(code);
}

constexpr Region RegionOf(char32_t code) {
    if (IsArabic(code)) {
        return Region::Arabic;
    }
    return code > 0x2FFF ? Region::Cjk : Region::Other;
}

constexpr bool IsSpace(char32_t code) {
    return code == 0x20 || code == 0x2009 || code == 0x200A || code == 0x200B;
}

/// Closing punctuation, brackets and quotation marks, which stay on the line of the character before them.
constexpr bool IsNoBreakBefore(char32_t code) {
    return std::u32string_view(
               U"\u3001\u3002\u2027\u30FB\uFF01\uFF0C\uFF1A\uFF1B\uFF1F\uFF09\uFF3D\uFF5D"
               U"\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u2019\u201D\u2026\uFF0E")
               .find(code) != std::u32string_view::npos;
}

/// Opening brackets and quotation marks, which stay on the line of the character after them.
constexpr bool IsNoBreakAfter(char32_t code) {
    return std::u32string_view(U"\uFF08\uFF3B\uFF5B\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u2018\u201C")
               .find(code) != std::u32string_view::npos;
}

bool HasArabic(std::string_view text);

/// Arabic needs larger letters to be as legible: 1.3 for a text that holds any, else 1.
float FontMultiplier(std::string_view text);

}  // namespace widgets::Characters
