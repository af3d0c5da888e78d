/*
 * Checks the text, regex, encoding and ordered map helpers on literal inputs, mostly where
 * Unicode, empty matches or malformed text decide the result. The tests share no state and can run
 * in any order.
 */
#include "engine/base/text.h"

#include <gtest/gtest.h>

#include "engine/base/encoding.h"
#include "engine/base/error.h"
#include "engine/base/ordered_map.h"
#include "engine/base/regex.h"

namespace engine {
namespace {

using Texts = std::vector<std::string>;

TEST(Text, CountsAndCutsInSixteenBitUnits) {
    // The length is 1 + 1 + 2 = 4, because the emoji needs a surrogate pair in UTF-16.
    EXPECT_EQ(TextLength("a万😀"), 4);
    EXPECT_EQ(Substring("a万😀b", 1, 2), "万");
    // A count that runs past the end is cut to what is left instead of being refused.
    EXPECT_EQ(Substring("a万😀b", 2, 100), "😀b");
    EXPECT_EQ(ToUtf8(ToUtf16("a万😀")), "a万😀");
}

TEST(Text, BrokenBytesReadAsReplacementCharacters) {
    EXPECT_FALSE(IsValidUtf8("a\xE4\xB8"));
    EXPECT_EQ(ToUpper("é\xFF"), "É\uFFFD");
    EXPECT_EQ(ToUtf8(std::u16string(1, 0xD800)), "\uFFFD");
}

TEST(Text, TrimsSplitsAndReplaces) {
    EXPECT_EQ(Trim("\u3000 a b\n"), "a b");
    EXPECT_EQ(Split("a||b|", "|"), (Texts{"a", "", "b", ""}));
    EXPECT_EQ(Split("a||b|", "|", EmptyParts::Drop), (Texts{"a", "b"}));
    // The text is passed over once: the first two letters become one and the third stays.
    // Replacing again within the result would leave a single letter.
    EXPECT_EQ(Replace("aaa", "aa", "a"), "aa");
}

TEST(Regex, SearchesReplacesAndSplitsUnicodeText) {
    EXPECT_EQ(Regex(R"([\W]+)").Split("你好, world"), (Texts{"你好", "world"}));
    // Ignoring case, the group takes e and the back-reference matches E and e. So eEe gives way to
    // the group's e and, from the doubled sign, one literal dollar.
    EXPECT_EQ(Regex(R"((.)\1{2})", RegexCase::Ignore).Replace("heEey", "$1$$"), "he$y");
    // The pattern matches emptily before each character and once more at the end, hence three
    // dashes.
    EXPECT_EQ(Regex("x*").Replace("万a", "-"), "-万-a-");
    EXPECT_TRUE(
        Regex("b").IsMatch("\xFF"
                           "b"));
    EXPECT_THROW(Regex("("), Error);
}

TEST(Encoding, Base64AndHexadecimalRoundTripAndRefuseOtherText) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo\xFF", "Zm9v/w=="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text + "\n"), bytes);
        EXPECT_EQ(FromHex(ToHex(bytes)), bytes);
    }
    for (const char* text : {"Zg=", "Z===", "Zg==Zg==", "Zm9*"}) {
        EXPECT_FALSE(FromBase64(text)) << text;
    }
    EXPECT_FALSE(FromHex("0g"));
    EXPECT_TRUE(Regex("^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$").IsMatch(NewGuid()));
    EXPECT_NE(NewGuid(), NewGuid());
}

TEST(OrderedMap, AReplacedKeyKeepsItsPlace) {
    OrderedMap<std::string, int> map{{"z", 1}, {"a", 2}, {"m", 3}};
    map.Set("z", 4);
    map.Remove("a");
    // The removed key comes back as a new one at the end, whereas z kept its place when only its
    // value changed.
    map["a"] = 5;
    EXPECT_EQ(map, (OrderedMap<std::string, int>{{"z", 4}, {"m", 3}, {"a", 5}}));
    EXPECT_THROW(map.At("b"), Error);
}

}  // namespace
}  // namespace engine
