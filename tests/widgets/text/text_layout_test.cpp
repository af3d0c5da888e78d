/*
 * Follows text through its stages: ReadLetters takes out the markup, Shape picks faces and glyphs,
 * and LayOut breaks, orders and fits the lines. The tests use the fonts of the current theme, so
 * they run on the engine fixture. Most cases are texts that go wrong easily: stray tags, piled-up
 * marks, characters no face has, mixed directions, and lines too long for their box.
 */
#include "widgets/text/text_layout.h"

#include <algorithm>

#include "engine/assets/content_files.h"
#include "engine/base/json_reader.h"
#include "engine/base/text.h"
#include "support/engine_test.h"
#include "widgets/text/characters.h"
#include "widgets/theme.h"

namespace widgets {
namespace {

using MarkupTest = support::EngineTest;
using ShapingTest = support::EngineTest;
using TextLayoutTest = support::EngineTest;

const Font& Body() {
    // The theme owns the font; the reference is good only while that theme is there.
    return *Theme::Current().Font("body");
}

ShapedText Shaped(std::string_view text) {
    return Shape(ReadLetters(text, true), Body());
}

TEST_F(MarkupTest, TakesOutTagsAndLeavesWhatIsNoTag) {
    // Closing tags with nothing open vanish without harm, while an unknown word or icon in
    // brackets stays as text. In "[[b]x]" the first bracket is plain, [b] is a tag, and "x]" is
    // left over. A byte that is not UTF-8 becomes U+FFFD.
    for (const auto& [text, plain] : {std::pair{"[9f9f9f]grey[-] [b]bold[/b] [s]open", "grey bold open"},
                                      {"[accent]a[-][-][-][:star]", "a"},
                                      {"[CLAN] a[0] [", "[CLAN] a[0] ["},
                                      {"[[b]x] [:no_such_icon] []", "[x] [:no_such_icon] []"},
                                      {"bad \xFF byte", "bad \uFFFD byte"}}) {
        EXPECT_EQ(StripMarkup(text), plain);
    }
}

TEST_F(MarkupTest, ColoursNest) {
    const Letters letters = ReadLetters("[ff0000]a[00ff00]b[-]c[-]d", true);
    ASSERT_EQ(letters.size(), 4u);
    // Colours form a stack: the first [-] goes back from green to red, the second to no colour at
    // all, so the label's own applies.
    EXPECT_EQ(letters[1].color, engine::Colors::Green);
    EXPECT_EQ(letters[2].color, engine::Colors::Red);
    EXPECT_FALSE(letters[3].color);
}

TEST_F(MarkupTest, KeepsNoMoreThanThreeMarksOnACharacter) {
    std::string piled = "e";
    for (int mark = 0; mark < 119; ++mark) {
        piled += "\u0301";
    }
    // A tag between marks doesn't restart the count: one mark before [b] and three after it leave
    // three. The next base letter, a, starts from zero again.
    for (const auto& [text, kept] : {std::pair{piled + "x", "e\u0301\u0301\u0301x"},
                                     {"e\u0301[b]\u0301\u0301\u0301a\u0301", "e\u0301\u0301\u0301a\u0301"},
                                     {"Vi\u0323\u0302t", "Vi\u0323\u0302t"}}) {
        EXPECT_EQ(StripMarkup(text), kept);
    }
}

TEST_F(ShapingTest, FallsBackThroughTheFacesAndNamesWhatNoneHas) {
    const ShapedText text = Shaped("A好ب\U00013000");
    ASSERT_EQ(text.glyphs.size(), 4u);
    for (size_t face = 0; face < 3; ++face) {
        // The first three characters are chosen so that each is found one face further on: Latin
        // in the first, Chinese in the second, Arabic in the third.
        EXPECT_EQ(text.glyphs[text.letters[face].firstGlyph].typeface, Body().faces[face].regular.get());
    }
    EXPECT_EQ(text.missing, U"\U00013000");
}

// A character that no face has shows as the replacement mark, never as a gap; one that shows nothing anywhere (a
// format or control character, a filler) takes no glyph and no room.
TEST_F(ShapingTest, WhatNoFaceHasShowsAsTheReplacementMarkAndWhatShowsNothingTakesNoRoom) {
    const ShapedText mark = Shaped("\uFFFD");
    const ShapedText missing = Shaped("\U00013000");
    ASSERT_EQ(missing.glyphs.size(), 1u);
    // Glyph 0 is what a font gives for a character it lacks, so any other number means a real
    // glyph was found.
    EXPECT_NE(missing.glyphs[0].id, 0u);
    EXPECT_EQ(missing.glyphs[0].id, mark.glyphs[0].id);
    EXPECT_EQ(missing.glyphs[0].typeface, mark.glyphs[0].typeface);

    const ShapedText invisible = Shaped("a\u200B\u2060\u00AD\u034F\u3164\u0007b");
    EXPECT_EQ(invisible.glyphs.size(), 2u);
    EXPECT_TRUE(invisible.missing.empty());
}

// What a player wrote, closed, turns round only itself: the text after it reads on in its own order.
TEST_F(ShapingTest, AnOverrideClosedAtTheEndOfItsTextLeavesWhatFollowsInOrder) {
    EXPECT_EQ(engine::WithBidiClosed("\u202Eab\u2067c"), "\u202Eab\u2067c\u2069\u202C");
    // Closing the isolate also ends the override opened inside it, so nothing is open at the end
    // and the text stays as it is. In the case above both are open, and the inner one is closed
    // first.
    EXPECT_EQ(engine::WithBidiClosed("\u2067\u202Ea\u2069b\u202C"), "\u2067\u202Ea\u2069b\u202C");
    EXPECT_EQ(engine::WithBidiClosed("plain"), "plain");
    const auto order = [](const std::string& text) {
        TextLayout layout = LayOut(Shaped(text), Body(), {});
        std::u32string drawn;
        // The letters of a line stand in the order they are drawn, from left to right, so joining
        // them gives what a reader sees. The direction marks are still among them and are left
        // out.
        for (const Letter& letter : layout.lines[0].letters) {
            if (!engine::IsInvisible(letter.code)) {
                drawn += letter.code;
            }
        }
        return engine::ToUtf8(drawn);
    };
    EXPECT_EQ(order("\u202Eyrollam"), "mallory");
    // Left open, the override also turns " wins" round and puts it in front.
    EXPECT_EQ(order("\u202Eyrollam wins"), "sniw mallory");
    EXPECT_EQ(order(engine::WithBidiClosed("\u202Eyrollam") + " wins"), "mallory wins");
}

TEST_F(ShapingTest, TypedAndPreparedArabicDrawTheSameGlyphs) {
    const auto drawn = [](std::string_view text) {
        const TextLayout layout = LayOut(Shaped(text), Body(), {});
        std::vector<uint32_t> ids;
        for (const Letter& letter : layout.lines[0].letters) {
            ids.push_back(layout.glyphs[letter.firstGlyph].id);
        }
        return ids;
    };
    // The prepared form is already in drawing order, with the number first and the letters from
    // last to first, each in its joined shape; the vowel mark is dropped.
    EXPECT_EQ(ShapeArabic("بَيت 12"), "12 \uFE96\uFEF4\uFE91");
    EXPECT_EQ(drawn("بيت 12"), drawn(ShapeArabic("بيت 12")));
    EXPECT_FLOAT_EQ(Characters::FontMultiplier("abc ب"), 1.3f);
}

// Thickening a face to match the weight of the one before it fills the narrow gaps of dense characters: the 车 of 载
// closed into 車, and a heading read 加載中. Each Chinese character of the texts draws exactly its own glyph.
TEST_F(ShapingTest, TheDisplayStylesDrawEveryChineseCharacterOfTheTextsAsTheFontDrawsIt) {
    const auto isIdeograph = [](char32_t code) {
        return (code >= 0x3400 && code <= 0x4DBF) || (code >= 0x4E00 && code <= 0x9FFF);
    };
    std::u32string chinese;
    for (const std::string& path : engine::ContentFiles::List("text")) {
        const engine::JsonReader table = engine::JsonReader::Parse(engine::ContentFiles::Read(path), path);
        const std::vector<engine::JsonReader> columns = table["columns"].Elements();
        // If no column has this name, the index equals the number of columns, and at() below
        // throws instead of reading a wrong text.
        const auto column = std::ranges::find(columns, "ChineseSoft", &engine::JsonReader::String) - columns.begin();
        for (const engine::JsonReader& row : table["texts"].Members()) {
            for (const char32_t code : engine::ToUtf32(row.Elements().at(column).String())) {
                if (isIdeograph(code) && chinese.find(code) == std::u32string::npos) {
                    chinese += code;
                }
            }
        }
    }
    // Without enough characters the loops below would pass while proving nothing.
    ASSERT_GT(chinese.size(), 500u);
    for (const char* name : {"banner", "title", "heading", "button"}) {
        const TextStyle& style = Theme::Current().Text(name);
        const auto size = static_cast<float>(style.size);
        // Markup is off, as the characters are plain text here.
        const ShapedText shaped = Shape(ReadLetters(engine::ToUtf8(chinese), false), *style.font);
        std::u32string altered;
        for (const Letter& letter : shaped.letters) {
            ASSERT_EQ(letter.glyphCount, 1u) << name;
            const LetterGlyph& glyph = shaped.glyphs[letter.firstGlyph];
            const std::u32string alone(1, letter.code);
            // Shaped alone, the character gives the glyph the face holds for it, untouched by its
            // neighbours.
            const uint32_t own = glyph.typeface->Shape(alone, 0, 1, false).at(0).id;
            const Coverage drawn =
                glyph.typeface->Rasterise(glyph.id, {.size = size * glyph.scale, .spread = size * glyph.spread});
            // The same size without the spread: the pixels can match only if the style's
            // thickening changes nothing for this character.
            const Coverage expected = glyph.typeface->Rasterise(own, {.size = size * glyph.scale});
            if (glyph.id != own || drawn.width != expected.width || drawn.pixels != expected.pixels) {
                altered += letter.code;
            }
        }
        // The altered characters are gathered first, so a failure names them together and not just
        // the first.
        EXPECT_EQ(engine::ToUtf8(altered), "") << name;
    }
}

TEST_F(TextLayoutTest, ShrinksUntilAllOfItFits) {
    for (const char* text : {"A rather long line of text", "一行相当长的文字需要缩小才放得下"}) {
        const TextLayout layout =
            LayOut(Shaped(text), Body(), {.width = 220, .height = 24, .fontSize = 24, .minFontSize = 10});
        EXPECT_FALSE(layout.overflows);
        EXPECT_LT(layout.fontSize, 24.0f);
        // The first line holds the entire text, so it shrank and was neither wrapped nor cut, even
        // in Chinese, which has no spaces.
        EXPECT_EQ(ToText(layout.lines.at(0).letters), text);
        EXPECT_LE(layout.size.x, 220.5f);
    }
}

TEST_F(TextLayoutTest, EndsInAnEllipsisWhenNoSizeFits) {
    const TextLayout layout = LayOut(Shaped("A rather long line of text"), Body(), {.width = 80, .height = 24});
    EXPECT_TRUE(layout.overflows);
    // The ellipsis is a letter of the line like the others, so the width checked next includes it.
    EXPECT_EQ(layout.lines.back().letters.back().code, U'…');
    EXPECT_LE(layout.size.x, 80.0f);
}

}  // namespace
}  // namespace widgets
