/*
 * Checks line wrapping on text whose letters all have the same width, so that a width in a case
 * reads as a number of characters. WrapUnits reads the markup, overwrites the advances and wraps,
 * and the tests compare the letters turned back into text. Separate tests cover spaces and limits,
 * Chinese word breaks, a preserved character count and Arabic.
 */
#include "widgets/text/wrapper.h"

#include "support/engine_test.h"

namespace widgets {
namespace {

using WrapperTest = support::EngineTest;

/// Every letter is one unit wide.
WrappedText WrapUnits(std::string_view text, float width, int maxLines = 0, bool keepCharacterCount = false) {
    Letters letters = ReadLetters(text, true);
    for (Letter& letter : letters) {
        letter.advance = 1.0f;
    }
    // A hundred lines fit this height, so in these tests only the width and maxLines limit the
    // text.
    return Wrap(letters, {.width = width,
                          .height = 100.0f,
                          .lineHeight = 1.0f,
                          .maxLines = maxLines,
                          .keepCharacterCount = keepCharacterCount});
}

TEST_F(WrapperTest, BreaksLinesByScript) {
    const struct {
        const char* text;
        float width;
        int maxLines;
        const char* wrapped;
        bool fits;
        bool complete;
    } cases[] = {
        {"one two three", 8, 0, "one two\nthree", true, true},
        {"one two three", 7, 0, "one two\nthree", true, true},
        {"abcdef", 4, 0, "abcd\nef", false, true},
        {"a\n\nb", 4, 0, "a\n\nb", true, true},
        {"[ff0000]one[-] [b]two", 7, 0, "one two", true, true},
        {"你好，世界", 2, 0, "你\n好，\n世界", true, true},
        {"一二三四五", 2, 2, "一\n二三", true, false},
        {"one two three", 8, 1, "one two", false, false},
        {"a\nb", 4, 1, "a", true, false},
        {"", 4, 0, " ", true, true},
        {"text", 0.5f, 0, "", false, false},
    };
    for (const auto& [text, width, maxLines, wrapped, fits, complete] : cases) {
        const WrappedText result = WrapUnits(text, width, maxLines);
        EXPECT_EQ(ToText(result.letters), wrapped) << text;
        EXPECT_EQ(result.fits, fits) << text;
        EXPECT_EQ(result.complete, complete) << text;
    }
}

TEST_F(WrapperTest, ChineseBreaksBetweenWordsNeverBeforeItsClosingMarksAndLeavesNoCharacterAlone) {
    const struct {
        const char* text;
        float width;
        const char* wrapped;
    } cases[] = {
        {"一二三四五六", 5.2f, "一二三四\n五六"},
        {"一二三四五。", 5.2f, "一二三\n四五。"},
        {"瞄准头部\u201D", 4.2f, "瞄准\n头部\u201D"},
        {"一二三四（五）", 6.2f, "一二三\n四（五）"},
        {"[ff0000]一二三四五六[-]", 5.2f, "一二三四\n五六"},
        {"瞄准头部。再开枪", 5.2f, "瞄准头部。\n再开枪"},
        {"需要装备评分300", 5.2f, "需要装备\n评分300"},
        {"完成全部五项特别行动，即可前往下一座城市。", 11.2f, "完成全部五项特别行动，\n即可前往下一座城市。"},
        {"即可前往下一座城市。", 6.2f, "即可前往下\n一座城市。"},
        {"瞄准头部再开枪", 4.2f, "瞄准头部\n再开枪"},
        // Of single characters that the dictionary does not know, a line takes what it can.
        {"风向看准了再开枪", 3.2f, "风向看\n准了再\n开枪"},
        {"城市", 1.2f, "城\n市"},
        // A line that would keep fewer than two of its own keeps them all.
        {"一二三", 2.2f, "一二\n三"},
    };
    for (const auto& [text, width, wrapped] : cases) {
        const WrappedText result = WrapUnits(text, width);
        EXPECT_EQ(ToText(result.letters), wrapped) << text;
        EXPECT_TRUE(result.fits) << text;
    }
}

TEST_F(WrapperTest, KeepingTheCountAddsALineFeedOnlyAfterCjk) {
    // Latin letters stay on one overlong line, while the Chinese text grows from five characters
    // to six by its line feed.
    EXPECT_EQ(ToText(WrapUnits("abcdef", 4, 0, true).letters), "abcdef");
    EXPECT_EQ(ToText(WrapUnits("一二三四五", 3.4f, 0, true).letters), "一二三\n四五");
}

TEST_F(WrapperTest, PutsPreparedArabicLinesBackInReadingOrder) {
    EXPECT_EQ(ToText(WrapUnits("ﺍﺍ ﺏﺏ", 9).letters), "ﺍﺍ ﺏﺏ");
    // The words are stored in display order, so the last one is read first and has to land on the
    // top line.
    EXPECT_EQ(ToText(WrapUnits("ﺍﺍ ﺏﺏ ﺕﺕ", 3).letters), "ﺕﺕ\nﺏﺏ\nﺍﺍ");
    // The text's own line feed keeps its two halves in order; only the words of the first half
    // change places.
    EXPECT_EQ(ToText(WrapUnits("ﺍﺍ ﺏﺏ \nﺕﺕ ", 3.6f).letters), "ﺏﺏ \nﺍﺍ\nﺕﺕ") << "a break of its own is lost";
}

}  // namespace
}  // namespace widgets
