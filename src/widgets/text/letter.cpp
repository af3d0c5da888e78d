/*
 * Turns marked-up UTF-8 into a flat list of letters and back into plain text. `ReadLetters` splits
 * the text at each `[`, feeding the plain stretches and the tags to one `MarkupReader`. The reader
 * keeps the open style and a stack of colours, and stamps both on every letter as it is added, so
 * a tag affects only what follows it. Icons and colour names are looked up in the current theme.
 */
#include "widgets/text/letter.h"

#include "engine/base/text.h"
#include "widgets/theme.h"

namespace widgets {
namespace {

constexpr size_t MaxTagLength = 48;
/// Enough for any language's accents; more would stack into a column over the lines above.
constexpr int MaxMarksPerCharacter = 3;

/// Collects letters under the tags that are open.
class MarkupReader {
public:
    void AddText(std::string_view text) {
        for (const char32_t code : engine::ToUtf32(text)) {
            // The base character counts as 0, so of a letter with five marks the first three pass
            // and the fourth and fifth are dropped. The count outlives the call, so a tag between
            // marks does not restart it.
            _marks = engine::IsCombiningMark(code) ? _marks + 1 : 0;
            if (_marks <= MaxMarksPerCharacter) {
                Add(code);
            }
        }
    }

    /// False for what is not a tag.
    bool ApplyTag(std::string_view tag) { return ApplyStyle(tag) || ApplyColor(tag) || AddIcon(tag); }

    Letters Take() { return std::move(_letters); }

private:
    Letter& Add(char32_t code) {
        Letter& letter = _letters.emplace_back(_style);
        letter.code = code;
        // Taken after the letter is added, so the first gets 0. Removed tags leave no gaps in the
        // numbering.
        letter.index = static_cast<uint32_t>(_letters.size() - 1);
        if (!_colors.empty()) {
            letter.color = _colors.back();
        }
        return letter;
    }

    bool ApplyStyle(std::string_view tag) {
        const bool opens = !tag.starts_with('/');
        const std::string_view name = tag.substr(opens ? 0 : 1);
        for (const auto& [known, flag] : {std::pair{"b", &Letter::bold},
                                          {"i", &Letter::italic},
                                          {"u", &Letter::underlined},
                                          {"s", &Letter::struck}}) {
            if (name == known) {
                _style.*flag = opens;
                return true;
            }
        }
        return false;
    }

    bool ApplyColor(std::string_view tag) {
        if (tag == "-") {
            EndColorOrStyle();
            return true;
        }
        // A parsable colour code wins over a theme colour of the same name.
        std::optional<engine::Color> color = engine::TryParseColor(tag);
        if (!color) {
            color = Theme::Current().FindColor(tag);
        }
        if (color) {
            _colors.push_back(*color);
        }
        return color.has_value();
    }

    // `[-]` closes one colour at a time, uncovering the one below it. With no colour open it ends
    // bold, italic, underline and strike together.
    void EndColorOrStyle() {
        if (_colors.empty()) {
            _style = {};
        } else {
            _colors.pop_back();
        }
    }

    bool AddIcon(std::string_view tag) {
        const SpriteStyle* sprite = tag.starts_with(':') ? Theme::Current().FindSprite(tag.substr(1)) : nullptr;
        // An icon that the theme lacks is not a tag, so its brackets stay visible as text.
        if (sprite == nullptr || sprite->icon == 0) {
            return false;
        }
        Letter& letter = Add(Letter::Icon);
        letter.icon = sprite->icon;
        // White stands for no tint: the icon then keeps the open markup colour, or the label's.
        if (sprite->color != engine::Colors::White) {
            letter.color = sprite->color;
        }
        return true;
    }

    Letters _letters;
    Letter _style;
    std::vector<engine::Color> _colors;
    /// Combining marks since the last character that is none.
    int _marks = 0;
};

}  // namespace

Letters ReadLetters(std::string_view text, bool markup) {
    MarkupReader reader;
    for (size_t open = text.find('['); markup && open != std::string_view::npos; open = text.find('[')) {
        reader.AddText(text.substr(0, open));
        text.remove_prefix(open + 1);
        // The closing bracket must be among the next 48 bytes, which bounds the search after a
        // stray `[`.
        const size_t close = text.substr(0, MaxTagLength).find(']');
        if (close != std::string_view::npos && reader.ApplyTag(text.substr(0, close))) {
            text.remove_prefix(close + 1);
        } else {
            // Only the bracket itself becomes text and reading resumes right after it, so `[[b]x`
            // gives a plain `[` and a bold `x`.
            reader.AddText("[");
        }
    }
    reader.AddText(text);
    return reader.Take();
}

std::string ToText(std::span<const Letter> letters) {
    std::u32string codes;
    for (const Letter& letter : letters) {
        // Tests the glyph and not the code, so a U+E000 that was in the text itself is kept.
        if (letter.icon == 0) {
            codes += letter.code;
        }
    }
    return engine::ToUtf8(codes);
}

std::string StripMarkup(std::string_view text) {
    return ToText(ReadLetters(text, true));
}

}  // namespace widgets
