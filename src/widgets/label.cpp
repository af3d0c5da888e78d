/*
 * Takes a label's text from a string or key, shapes it, fits it to the box and paints it. The work
 * runs in stages, each kept in the cache: `Text` refreshes the string when the language has
 * changed, `ShapeText` turns it into shaped letters, and `LaidOut` breaks these into lines.
 * Setters drop only what they make stale, and the next question about size, lines or painting does
 * the work again. That is why const methods fill the cache.
 */
#include "widgets/label.h"

#include "engine/base/text.h"
#include "engine/scene/system.h"
#include "engine/scene/type.h"
#include "widgets/draw/text_painter.h"
#include "widgets/flaws.h"
#include "widgets/text/characters.h"
#include "widgets/theme.h"

namespace widgets {
namespace {

using engine::Vector2;

constexpr float SmallestShrink = 0.6f;
// `Capitalise` leaves codes from here up as they are.
constexpr char32_t FirstCaselessCode = 0x0590;

const engine::Registered<Label> registered;

struct HookStore final : engine::System {
    Label::Hooks hooks;
};

// Works letter by letter, so that each keeps its own attributes. Only the first code of the result
// is taken, which keeps the number of letters the same.
void Capitalise(Letters& letters) {
    for (Letter& letter : letters) {
        if (letter.code < FirstCaselessCode) {
            letter.code = engine::ToUtf32(engine::ToUpper(engine::ToUtf8(std::u32string(1, letter.code)))).front();
        }
    }
}

}  // namespace

// `shaped` depends on the text, font and style, and `layout` also on `box`. A new box therefore
// needs a new layout but no new shaping.
struct Label::Cache {
    const TextStyle* style = nullptr;
    /// The one in which `_text` was last taken from the key.
    std::string language;
    std::optional<ShapedText> shaped;
    float sizeMultiplier = 1.0f;
    std::optional<TextLayout> layout;
    Vector2 box{0.0f};
};

void Label::Describe(engine::Type<Label>& type) {
    type.Base<Widget>();
    type.Field("text", &Label::_text);
    type.Field("key", &Label::_key);
    type.Field("style", &Label::_style);
    type.Field("fontSize", &Label::_fontSize);
    type.Field("align", &Label::_alignment);
    type.Field("maxLines", &Label::_maxLines);
    type.Field("markup", &Label::_markup);
    type.Field("shrink", &Label::_shrink);
    type.Field("ellipsis", &Label::_ellipsis);
    type.Field("shadow", &Label::_shadow);
    type.Field("outline", &Label::_outline);
    type.Method("SetText", &Label::SetText);
    type.Method("SetKey", &Label::SetKey);
}

Label::Hooks& Label::GameHooks() {
    return engine::System::Get<HookStore>().hooks;
}

// The constructor and destructor stand here because `Cache` is complete only in this file, and
// `std::unique_ptr` needs the whole type to delete it.
Label::Label() : _cache(std::make_unique<Cache>()) {}
Label::~Label() = default;

void Label::Validate() const {
    Widget::Validate();
    // Called only for the lookup, so that an unknown style name fails here and not at the first
    // drawing.
    Style();
}

void Label::OnStart() {
    // An empty `std::function` throws when called, hence the test.
    if (GameHooks().started) {
        GameHooks().started(*this);
    }
    Widget::OnStart();
}

const std::string& Label::Text() const {
    if (!_key.empty() && _cache->language != Localization::Language()) {
        // `SetKey` looks nothing up. It clears this language, so that the mismatch seen here
        // fetches the new key's text.
        _cache->language = Localization::Language();
        _text = Localization::Get(_key);
        Reset();
    }
    return _text;
}

void Label::SetText(const std::string& text) {
    // The key goes even if the text is the same, or the next change of language would replace what
    // was set.
    _key = {};
    if (text != _text) {
        _text = text;
        Reset();
    }
}

void Label::SetKey(const std::string& key) {
    if (key.empty()) {
        SetText("");
    } else if (key != _key.key) {
        _key.key = key;
        _cache->language.clear();
    }
}

void Label::SetStyle(const std::string& name) {
    // The lookup comes first: if it throws, the label keeps its old name and layout.
    _cache->style = &Theme::Current().Text(name);
    _style = name;
    Reset();
}

int Label::FontSize() const {
    return _fontSize > 0 ? _fontSize : Style().size;
}

void Label::SetFontSize(int size) {
    if (std::exchange(_fontSize, size) != size) {
        Reset();
    }
}

const std::shared_ptr<const Font>& Label::Font() const {
    return _font ? _font : Style().font;
}

void Label::SetFont(std::shared_ptr<const widgets::Font> font, FontStyle style) {
    _font = std::move(font);
    _fontStyle = style;
    Reset();
}

void Label::SetAlignment(widgets::Pivot alignment) {
    _alignment = alignment;
    // Alignment is applied when painting and is no input of the layout, so the cached lines stay.
    Invalidate();
}

void Label::SetMaxLines(int lines) {
    _maxLines = lines;
    Reset();
}

void Label::SetMarkup(bool markup) {
    if (std::exchange(_markup, markup) != markup) {
        Reset();
    }
}

Vector2 Label::Size() const {
    const Vector2 requested = RequestedSize();
    const glm::bvec2 follows(requested.x == 0.0f && !IsStretched(0), requested.y == 0.0f && !IsStretched(1));
    // Called even if neither axis follows the text, so that a new language is also noticed by a
    // label of fixed size.
    Text();
    // Chosen for each axis: a requested (0, 40) with text 100.2 wide gives (101, 40).
    return glm::any(follows) ? glm::mix(requested, glm::ceil(LaidOut().size), follows) : requested;
}

Vector2 Label::PrintedSize() const {
    return LaidOut().size;
}

int Label::PrintedFontSize() const {
    return engine::RoundToInt(LaidOut().fontSize);
}

std::string Label::PrintedText() const {
    std::vector<std::string> lines;
    for (const TextLine& line : LaidOut().lines) {
        lines.push_back(ToText(line.letters));
    }
    return Text().empty() ? "" : engine::Join(lines, "\n");
}

Vector2 Label::EndOfText() const {
    const TextLayout& layout = LaidOut();
    // The layout must hold at least one line, since the index of the last is its count less one.
    const Vector2 start = LineStart(layout, layout.lines.size() - 1, Size(), Alignment());
    return LocalRect().Min() + start + Vector2(layout.lines.back().width, layout.capHeight / 2.0f);
}

bool Label::Overflows() const {
    return LaidOut().overflows;
}

void Label::ReportFlaws() const {
    // `Overflows` has to stay first in this condition. It brings the layout up to date, and with
    // it `shaped`, which the loop below reads unchecked.
    if (Overflows() && !_ellipsis && Width() > 0 && Height() > 0) {
        Flaws::Report(fmt::format("text overflows {} ({}x{}): {}", Owner().Path(), Width(), Height(), _text));
    }
    for (const char32_t code : _cache->shaped->missing) {
        Flaws::Report(fmt::format("no font has U+{:04X}, in {}", static_cast<uint32_t>(code), Owner().Path()));
    }
}

void Label::Paint(Painter& painter) {
    // A copy, because the theme's style is shared with other labels and the overrides belong to
    // this one.
    TextStyle style = Style();
    style.shadow = _shadow.value_or(style.shadow);
    style.outline = _outline.value_or(style.outline);
    PaintText(painter, LaidOut(), style, Color(), Alignment());
}

engine::Color Label::DefaultColor() const {
    return Style().color;
}

const TextStyle& Label::Style() const {
    if (_cache->style == nullptr) {
        _cache->style = &Theme::Current().Text(_style);
    }
    return *_cache->style;
}

void Label::Reset() const {
    _cache->shaped.reset();
    _cache->layout.reset();
    Invalidate();
}

void Label::ShapeText() const {
    // The hook runs before markup is read, and its result is not stored, so `Text` still returns
    // what was set.
    Letters letters = ReadLetters(GameHooks().prepare ? GameHooks().prepare(_text) : _text, _markup);
    for (Letter& letter : letters) {
        letter.bold = letter.bold || _fontStyle == FontStyle::Bold;
        letter.italic = letter.italic || _fontStyle == FontStyle::Italic;
    }
    if (Style().capitals) {
        Capitalise(letters);
    }
    _cache->shaped = Shape(std::move(letters), *Font());
    _cache->sizeMultiplier = Characters::FontMultiplier(_text);
}

const TextLayout& Label::LaidOut() const {
    Text();
    // A stretched axis counts as at least 1, because 0 would mean that it follows the text.
    const Vector2 box = glm::max(RequestedSize(), Vector2(IsStretched(0), IsStretched(1)));
    if (_cache->layout && box == _cache->box) {
        return *_cache->layout;
    }
    if (!_cache->shaped) {
        ShapeText();
    }
    const auto size = static_cast<float>(FontSize());
    const int printedSize = engine::RoundToInt(size * _cache->sizeMultiplier);
    _cache->box = box;
    // With `_shrink`, size 24 and a multiplier of 1, the text may go from 24 down to 15, which is
    // 14.4 rounded up. Without it both limits are equal, so the size is fixed.
    _cache->layout = LayOut(*_cache->shaped, *Font(),
                            {.width = box.x,
                             .height = box.y,
                             .fontSize = printedSize,
                             .minFontSize = _shrink ? engine::CeilToInt(size * SmallestShrink) : printedSize,
                             .lineHeight = Style().lineHeight,
                             .spacing = Style().spacing,
                             .maxLines = _maxLines});
    Invalidate();
    return *_cache->layout;
}

}  // namespace widgets
