/*
 * Finds the direction of each letter, picks a face for it and turns runs of like letters into
 * glyphs. `Shape` leaves the letters in reading order; `PutInVisualOrder` uses their levels later,
 * once per line, because only wrapping decides what shares a line. Arabic that `ShapeArabic` has
 * already joined and turned round is recognised by its presentation forms and bypasses both the
 * level search and joining. Letters and codes correspond by index throughout, so neither may gain
 * or lose an element on the way.
 */
#include "widgets/text/shaping.h"

#include <algorithm>

#include <fribidi.h>

#include "engine/base/text.h"
#include "widgets/text/characters.h"
#include "widgets/theme.h"

namespace widgets {
namespace {

constexpr char32_t FirstRightToLeftCode = 0x0590;
constexpr float BoldSpread = 0.018f;  // ems
constexpr float IconScale = 1.05f;
/// An icon is a square on the baseline; this is its middle, in ems.
constexpr float IconMiddle = 0.5f * IconScale;

// Both types are 32-bit code points, so nothing is copied. The pointer lasts only as long as the
// string stays unchanged.
const FriBidiChar* AsBidi(const std::u32string& codes) {
    return reinterpret_cast<const FriBidiChar*>(codes.data());
}

void FindLevels(Letters& letters, const std::u32string& codes) {
    // These letters keep level 0. Prepared Arabic must, since levels would make `PutInVisualOrder`
    // turn it round a second time.
    if (IsInVisualOrder(letters) || std::ranges::all_of(codes, [](char32_t c) { return c < FirstRightToLeftCode; })) {
        return;
    }
    const auto length = static_cast<FriBidiStrIndex>(codes.size());
    std::vector<FriBidiCharType> types(codes.size());
    std::vector<FriBidiLevel> levels(codes.size());
    fribidi_get_bidi_types(AsBidi(codes), length, types.data());
    // Each line of the source text is a paragraph with its own direction. For `ab\ncd` the ranges
    // are 0 to 2 and 3 to 5; the newline between them keeps level 0.
    for (size_t start = 0; start < codes.size();) {
        const size_t end = std::min(codes.find(U'\n', start), codes.size());
        // Neutral lets the first strongly directed character decide. It is set anew for each
        // paragraph because the call writes its finding back.
        FriBidiParType direction = FRIBIDI_PAR_ON;
        if (fribidi_get_par_embedding_levels_ex(&types[start], nullptr, static_cast<FriBidiStrIndex>(end - start),
                                                &direction, &levels[start]) == 0) {
            // Levels are copied to the letters only after the last paragraph, so a failure leaves
            // the whole text left to right.
            return;
        }
        start = end + 1;
    }
    for (size_t i = 0; i < letters.size(); ++i) {
        letters[i].level = levels[i];
    }
}

/// The face of each letter; none for icons and for what is not drawn. A character that no face has is shaped as the
/// replacement character, so that it shows as a mark rather than as a gap.
std::vector<const Font::Face*> ChooseFaces(ShapedText& text, std::u32string& codes, const Font& font) {
    std::vector<const Font::Face*> faces;
    for (size_t i = 0; i < text.letters.size(); ++i) {
        const Letter& letter = text.letters[i];
        const Font::Face* face = nullptr;
        if (letter.icon == 0 && !engine::IsInvisible(letter.code)) {
            face = font.FaceFor(letter.code);
            if (face == nullptr) {
                text.missing += letter.code;
                // Only the code used for shaping is replaced; the letter keeps its real character.
                codes[i] = engine::ReplacementCharacter;
                face = font.FaceFor(engine::ReplacementCharacter);
                // When no face has the replacement character either, the first face still shapes
                // it. This relies on `faces` never being empty.
                face = face != nullptr ? face : &font.faces.front();
            }
        }
        faces.push_back(face);
    }
    return faces;
}

// A letter refers to its glyphs by start and count, so they must arrive one after another. With
// advances of 0.5 and 0.2, the second glyph is moved right by 0.5 and the letter ends up 0.7 wide.
void AddGlyph(ShapedText& text, Letter& letter, LetterGlyph glyph, float advance) {
    if (letter.glyphCount++ == 0) {
        letter.firstGlyph = static_cast<uint32_t>(text.glyphs.size());
    }
    glyph.x += letter.advance;
    letter.advance += advance;
    text.glyphs.push_back(glyph);
}

void ShapeRun(ShapedText& text, const std::u32string& codes, size_t first, size_t end, const Font::Face& face) {
    // The first letter can speak for the run because `Shape` ends a run wherever level, boldness
    // or face changes.
    const Letter& style = text.letters[first];
    const Typeface* typeface = style.bold && face.bold ? face.bold.get() : face.regular.get();
    const float spread = face.weight + (style.bold && !face.bold ? BoldSpread : 0.0f);
    // Clusters count from the start of `context`; `offset` turns them into letter indices. It is 0
    // when the context is the whole text, and `i` when it is the single character `i`.
    const auto add = [&](size_t from, size_t count, std::span<const char32_t> context, size_t offset) {
        for (const ShapedGlyph& glyph : typeface->Shape(context, from, count, style.level % 2 != 0)) {
            AddGlyph(text, text.letters[offset + glyph.cluster],
                     {typeface, glyph.id, glyph.x * face.scale, glyph.y * face.scale + face.lift, face.scale, spread},
                     glyph.advance * face.scale);
        }
    };
    if (style.level % 2 != 0 || std::none_of(&codes[first], &codes[end], Characters::IsArabic)) {
        add(first, end - first, codes, 0);
        return;
    }
    // Prepared Arabic is joined already, and shaping it as a run would join it again the wrong way round.
    for (size_t i = first; i < end; ++i) {
        add(0, 1, {&codes[i], 1}, i);
    }
}

}  // namespace

ShapedText Shape(Letters letters, const Font& font) {
    ShapedText text{std::move(letters)};
    std::u32string codes;
    for (const Letter& letter : text.letters) {
        codes += letter.code;
    }
    FindLevels(text.letters, codes);
    // Has to come after `FindLevels`, as it overwrites codes in place and the levels depend on the
    // real characters.
    const std::vector<const Font::Face*> faces = ChooseFaces(text, codes, font);
    for (size_t first = 0, end = 0; first < codes.size(); first = end) {
        Letter& letter = text.letters[first];
        // Takes at least one letter, so the loop advances. A letter without a face forms a run of
        // its own, which gives neighbouring icons a glyph each.
        do {
            ++end;
        } while (end < codes.size() && faces[first] != nullptr && faces[end] == faces[first] &&
                 text.letters[end].level == letter.level && text.letters[end].bold == letter.bold);
        if (faces[first] != nullptr) {
            ShapeRun(text, codes, first, end, *faces[first]);
        } else if (letter.icon != 0) {
            // Centres the icon on the capitals: with a cap height of 0.7 the lift is 0.35 - 0.525
            // = -0.175, slightly below the baseline.
            const float lift = font.faces.front().regular->CapHeight() / 2.0f - IconMiddle;
            AddGlyph(text, letter, {&Theme::Current().Icons(), letter.icon, 0.0f, lift, IconScale}, IconScale);
        }
    }
    return text;
}

// Reverses every stretch at or above each level, from the highest down to 1. With levels 0 1 1 2 2
// 1, `aBC12D` becomes `aBC21D` and then `aD12CB`, so the number still reads 12. A second call on
// the same line would undo the first.
void PutInVisualOrder(std::span<Letter> line) {
    const auto highest = std::ranges::max_element(line, {}, &Letter::level);
    for (int level = highest == line.end() ? 0 : highest->level; level > 0; --level) {
        const auto inside = [level](const Letter& letter) { return letter.level >= level; };
        for (auto run = line.begin(); (run = std::find_if(run, line.end(), inside)) != line.end();) {
            const auto end = std::find_if_not(run, line.end(), inside);
            std::reverse(run, end);
            run = end;
        }
    }
}

// One presentation form is enough to mark the whole text as prepared, plain Arabic beside it
// included.
bool IsInVisualOrder(std::span<const Letter> letters) {
    return std::ranges::any_of(letters, Characters::IsArabicPresentationForm, &Letter::code);
}

std::string ShapeArabic(std::string_view line) {
    std::u32string codes = engine::ToUtf32(line);
    std::erase_if(codes, [](char32_t code) { return (code >= 0x064B && code <= 0x0652) || code == 0x0670; });
    // Sized beforehand because FriBidi writes one character for each that it reads.
    std::u32string visual(codes.size(), U' ');
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_log2vis(AsBidi(codes), static_cast<FriBidiStrIndex>(codes.size()), &direction,
                        reinterpret_cast<FriBidiChar*>(visual.data()), nullptr, nullptr, nullptr) == 0) {
        // On failure the line comes back untouched, with its vowel marks.
        return std::string(line);
    }
    // This stands where two letters have become one ligature.
    std::erase(visual, char32_t{FRIBIDI_CHAR_FILL});
    return engine::ToUtf8(visual);
}

}  // namespace widgets
