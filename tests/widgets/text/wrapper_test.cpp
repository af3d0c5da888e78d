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

TEST_F(WrapperTest, KeepingTheCountAddsALineFeedOnlyAfterCjk) {
    EXPECT_EQ(ToText(WrapUnits("abcdef", 4, 0, true).letters), "abcdef");
    EXPECT_EQ(ToText(WrapUnits("一二三四", 3.4f, 0, true).letters), "一二三\n四");
}

TEST_F(WrapperTest, PutsPreparedArabicLinesBackInReadingOrder) {
    EXPECT_EQ(ToText(WrapUnits("ﺍﺍ ﺏﺏ", 9).letters), "ﺍﺍ ﺏﺏ");
    EXPECT_EQ(ToText(WrapUnits("ﺍﺍ ﺏﺏ ﺕﺕ", 3).letters), "ﺕﺕ\nﺏﺏ\nﺍﺍ");
    EXPECT_EQ(ToText(WrapUnits("ﺍﺍ ﺏﺏ \nﺕﺕ ", 3.6f).letters), "ﺏﺏ \nﺍﺍ\nﺕﺕ") << "a break of its own is lost";
}

}  // namespace
}  // namespace widgets
