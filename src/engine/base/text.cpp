/*
 * Converts, measures, classifies and edits UTF-8 text. Nearly all decoding goes through
 * NextCodePoint and all encoding through AppendUtf8, which put the replacement character where the
 * input is malformed. Lengths and positions count UTF-16 units, so a code point beyond the basic
 * plane counts as two. Split, Join and Replace work on bytes and leave malformed ones as they are.
 */
#include "engine/base/text.h"

#include <algorithm>
#include <array>

#include <utf8proc.h>

namespace engine {
namespace {

constexpr char32_t FirstBeyondBasicPlane = 0x10000;
constexpr char32_t FirstHighSurrogate = 0xD800;
constexpr char32_t FirstLowSurrogate = 0xDC00;
constexpr char32_t SurrogateCount = 0x400;

int Units(char32_t codePoint) {
    return codePoint >= FirstBeyondBasicPlane ? 2 : 1;
}

utf8proc_category_t Category(char32_t codePoint) {
    return utf8proc_category(static_cast<utf8proc_int32_t>(codePoint));
}

// Maps one code point to one, so a letter whose other case takes several letters is not expanded.
std::string Mapped(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
    std::string result;
    for (const char32_t codePoint : ToUtf32(text)) {
        AppendUtf8(result, static_cast<char32_t>(map(static_cast<utf8proc_int32_t>(codePoint))));
    }
    return result;
}

std::string Padding(std::string_view text, int width, char fill) {
    // A text wider than `width` would give a negative count, which as a size_t would be huge.
    return std::string(static_cast<size_t>(std::max(width - TextLength(text), 0)), fill);
}

}  // namespace

// `offset` must lie before the end of the text. A malformed sequence moves it by one byte, so
// loops always get on and each bad byte yields its own replacement character.
char32_t NextCodePoint(std::string_view text, size_t& offset) {
    utf8proc_int32_t codePoint = 0;
    const utf8proc_ssize_t length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + offset),
                                                     static_cast<utf8proc_ssize_t>(text.size() - offset), &codePoint);
    offset += length > 0 ? static_cast<size_t>(length) : 1;
    return length > 0 ? static_cast<char32_t>(codePoint) : ReplacementCharacter;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    auto value = static_cast<utf8proc_int32_t>(codePoint);
    // Surrogates and values above 0x10FFFF cannot be encoded.
    if (!utf8proc_codepoint_valid(value)) {
        value = ReplacementCharacter;
    }
    std::array<utf8proc_uint8_t, 4> bytes{};
    const utf8proc_ssize_t length = utf8proc_encode_char(value, bytes.data());
    text.append(bytes.begin(), bytes.begin() + length);
}

// A bad byte comes back as the three bytes of the replacement character, so the texts differ. A
// replacement character truly in the text survives the round trip.
bool IsValidUtf8(std::string_view text) {
    return ToUtf8(ToUtf32(text)) == text;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string result;
    for (size_t offset = 0; offset < text.size();) {
        result += NextCodePoint(text, offset);
    }
    return result;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string result;
    for (const char32_t codePoint : ToUtf32(text)) {
        if (Units(codePoint) == 1) {
            result += static_cast<char16_t>(codePoint);
        } else {
            // U+1F600 leaves 0xF600, which splits into 0x3D and 0x200 and gives the pair D83D
            // DE00.
            const char32_t beyond = codePoint - FirstBeyondBasicPlane;
            result += static_cast<char16_t>(FirstHighSurrogate + beyond / SurrogateCount);
            result += static_cast<char16_t>(FirstLowSurrogate + beyond % SurrogateCount);
        }
    }
    return result;
}

std::string ToUtf8(std::u32string_view text) {
    std::string result;
    for (const char32_t codePoint : text) {
        AppendUtf8(result, codePoint);
    }
    return result;
}

std::string ToUtf8(std::u16string_view text) {
    std::string result;
    for (size_t at = 0; at < text.size(); ++at) {
        // The subtraction is unsigned, so units below the range wrap to huge values and one
        // comparison checks both ends.
        const char32_t high = text[at] - FirstHighSurrogate;
        // At the end of the text, SurrogateCount stands for no partner, as it fails the test
        // below.
        const char32_t low = at + 1 < text.size() ? text[at + 1] - FirstLowSurrogate : SurrogateCount;
        if (high < SurrogateCount && low < SurrogateCount) {
            AppendUtf8(result, FirstBeyondBasicPlane + high * SurrogateCount + low);
            ++at;
        } else {
            // A surrogate without its partner becomes the replacement character in AppendUtf8.
            AppendUtf8(result, text[at]);
        }
    }
    return result;
}

std::string ToAscii(std::string_view text) {
    std::string ascii;
    for (const char16_t unit : ToUtf16(text)) {
        ascii.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    return ascii;
}

int TextLength(std::string_view text) {
    int length = 0;
    for (size_t offset = 0; offset < text.size();) {
        length += Units(NextCodePoint(text, offset));
    }
    return length;
}

std::string Substring(std::string_view text, int start, int length) {
    std::string result;
    int64_t position = 0;
    for (const char32_t codePoint : ToUtf32(text)) {
        // A code point cut by either edge is left out whole. The sum is 64-bit, so a large
        // `length` cannot overflow; a range past the end gives what there is.
        if (position >= start && position + Units(codePoint) <= int64_t{start} + length) {
            AppendUtf8(result, codePoint);
        }
        position += Units(codePoint);
    }
    return result;
}

bool IsWhiteSpace(char32_t codePoint) {
    constexpr char32_t NextLine = 0x85;
    const utf8proc_category_t category = Category(codePoint);
    // Tab to carriage return and U+0085 are control characters by category, so they are named
    // here. The range test relies on the space, line and paragraph separators being neighbours in
    // the enum.
    return (codePoint >= U'\t' && codePoint <= U'\r') || codePoint == NextLine ||
           (category >= UTF8PROC_CATEGORY_ZS && category <= UTF8PROC_CATEGORY_ZP);
}

bool IsLetter(char32_t codePoint) {
    const utf8proc_category_t category = Category(codePoint);
    return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
}

bool IsDigit(char32_t codePoint) {
    return Category(codePoint) == UTF8PROC_CATEGORY_ND;
}

// Spacing marks, category Mc, are not counted.
bool IsCombiningMark(char32_t codePoint) {
    const utf8proc_category_t category = Category(codePoint);
    return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_ME;
}

// Tabs and line breaks count too, being control characters. The ignorable property adds such code
// points as variation selectors, whose category is that of a mark.
bool IsInvisible(char32_t codePoint) {
    const utf8proc_category_t category = Category(codePoint);
    return category == UTF8PROC_CATEGORY_CC || category == UTF8PROC_CATEGORY_CF ||
           utf8proc_get_property(static_cast<utf8proc_int32_t>(codePoint))->ignorable;
}

bool IsBidiControl(char32_t codePoint) {
    return (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

// Appends the ends that the text's embeddings and isolates still lack, so that they cannot affect
// what is put after it. The text itself is kept byte for byte.
std::string WithBidiClosed(std::string_view text) {
    constexpr char32_t EndOfEmbedding = 0x202C;
    constexpr char32_t EndOfIsolate = 0x2069;
    // A stack of the ends still owed, the innermost last. U+202A and then U+2067 leave 202C, 2069,
    // which are appended in reverse.
    std::u32string open;
    for (size_t offset = 0; offset < text.size();) {
        const char32_t code = NextCodePoint(text, offset);
        if (code == EndOfEmbedding) {
            // Inside an isolate this code cannot close an embedding opened outside it, so it is
            // passed over.
            if (!open.empty() && open.back() == EndOfEmbedding) {
                open.pop_back();
            }
        } else if (code == EndOfIsolate) {
            // An isolate's end also ends the embeddings opened inside it.
            if (const size_t isolate = open.rfind(EndOfIsolate); isolate != std::u32string::npos) {
                open.resize(isolate);
            }
        } else if (IsBidiControl(code)) {
            open += code >= 0x2066 ? EndOfIsolate : EndOfEmbedding;
        } else if (code == U'\n' || code == 0x2029) {
            // Embeddings and isolates do not reach past the end of a paragraph.
            open.clear();
        }
    }
    std::string closed(text);
    for (auto end = open.rbegin(); end != open.rend(); ++end) {
        AppendUtf8(closed, *end);
    }
    return closed;
}

std::string ToLower(std::string_view text) {
    return Mapped(text, &utf8proc_tolower);
}

std::string ToUpper(std::string_view text) {
    return Mapped(text, &utf8proc_toupper);
}

// Compares simple lowercase forms, so "ß" does not equal "SS". Malformed bytes all become the same
// replacement character and so compare equal.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return ToLower(a) == ToLower(b);
}

std::string Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

std::string TrimStart(std::string_view text) {
    size_t start = 0;
    for (size_t offset = 0; offset < text.size() && IsWhiteSpace(NextCodePoint(text, offset));) {
        // `offset` has already passed the first character to keep when the loop stops, so `start`
        // follows only the white space.
        start = offset;
    }
    return std::string(text.substr(start));
}

// Scans forward, noting the end of the last character that is not white space. A text of white
// space alone leaves `end` at 0.
std::string TrimEnd(std::string_view text) {
    size_t end = 0;
    for (size_t offset = 0; offset < text.size();) {
        if (!IsWhiteSpace(NextCodePoint(text, offset))) {
            end = offset;
        }
    }
    return std::string(text.substr(0, end));
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty) {
    std::vector<std::string> parts;
    while (true) {
        // An empty separator would be found at 0 for ever, so it counts as absent and the text
        // stays in one piece.
        const size_t end = separator.empty() ? std::string_view::npos : text.find(separator);
        if (const std::string_view part = text.substr(0, end); !part.empty() || empty == EmptyParts::Keep) {
            parts.emplace_back(part);
        }
        if (end == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(end + separator.size());
    }
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        // Compares addresses, not contents, so a later part equal to the first still gets its
        // separator.
        if (&part != &parts.front()) {
            text += separator;
        }
        text += part;
    }
    return text;
}

// Matches are taken from the left without overlap, and `to` is not searched again: "aaa" with "aa"
// to "b" gives "ba". An empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    return Join(Split(text, from), to);
}

// The width is in UTF-16 units, and a longer text is returned uncut.
std::string PadLeft(std::string_view text, int width, char fill) {
    return Padding(text, width, fill).append(text);
}

std::string PadRight(std::string_view text, int width, char fill) {
    return std::string(text) + Padding(text, width, fill);
}

}  // namespace engine
