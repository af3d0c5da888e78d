#include "game/clans/words_black_list.h"

#include <gmock/gmock.h>

#include "game/clans/aho_corasick.h"
#include "game/core/app.h"
#include "game_support/services_test.h"

namespace quorrel {
namespace {

using testing::ElementsAre;

TEST(AhoCorasickTest, ReportsEachEndingWordLongestFirstAndOncePerAddition) {
    AhoCorasick matcher = AhoCorasickExtensions::FromArray({"he", "she", "hers", "he", ""});
    EXPECT_THAT(matcher.Find("ushers"), ElementsAre("she", "he", "he", "hers"));
    AhoCorasickExtensions::AddArray(matcher, {"rs"});
    EXPECT_THAT(matcher.Find("hers"), ElementsAre("he", "he", "hers", "rs"));
    EXPECT_TRUE(matcher.Find("").empty());
}

class WordsBlackListTest : public support::GameTest {
protected:
    WordsBlackListTest() { StartApp(); }

    static std::string Filter(std::string_view text) { return App::WordsBlackList().Filter(text); }
    static void UseWords(std::string_view words) {
        support::ReceiveRemoteConfig(fmt::format(R"({{"ChatBlackList": {{"Words": [{}]}}}})", words));
    }
};

TEST_F(WordsBlackListTest, FiltersByTheRulesOfEachScript) {
    struct Case {
        std::string_view words, text, filtered;
    };
    const Case cases[] = {
        {R"("ass")", "", ""},
        {R"("ass")", "classic", "***"},
        {R"("ass")", "password", "password"},
        {R"("ass")", "grass", "***"},
        {R"("ass")", "Ass!", "***"},
        {R"("ass")", "a  ss x", "a  ss x"},
        {R"("ab", "abcde")", "abcde", "abcde"},
        {R"("bd")", "baaad", "***"},
        {R"("xxx")", "xxx", "xxx"},
        {R"("r i f l e")", "rifle", "rifle"},
        {R"("s.o.b.")", "s.o.b.", "s.o.b."},
        {R"("Phuck")", "PHUCK off", "*** off"},
        {R"("cat")", "I have a cat", "I have a ***"},
        {R"("dog")", "I have a cat", "I have a cat"},
        {R"("shit")", "s h i t happens", "*** happens"},
        {R"("shit")", "a s h i t", "***"},
        {R"("shit")", "shiiiit", "***"},
        {R"("坏蛋")", "你是坏蛋吗", "你是***吗"},
        {R"("坏蛋")", "坏蛋坏蛋", "******"},
        {R"("坏蛋")", "坏.蛋", "坏.蛋"},
    };
    for (const auto& [words, text, filtered] : cases) {
        UseWords(words);
        EXPECT_EQ(Filter(text), filtered) << words << " over '" << text << "'";
    }
}

TEST_F(WordsBlackListTest, ClosesUpOnlyLettersStandingAloneInARow) {
    EXPECT_EQ(WordsBlackList::RemoveWhiteSpacesBetweenLetters("I have a cat"), "I have a cat");
    EXPECT_EQ(WordsBlackList::RemoveWhiteSpacesBetweenLetters("a b c d x"), "abcdx");
    EXPECT_EQ(WordsBlackList::RemoveWhiteSpacesBetweenLetters("so f u c k  off & a b"), "so fuck  off & ab");
    EXPECT_TRUE(WordsBlackList::CheckIsChinese("ab坏"));
    EXPECT_FALSE(WordsBlackList::CheckIsChinese("héllo\u2FFF"));
    EXPECT_FALSE(WordsBlackList::CheckIsChinese("\uFB50\uFEFF"));
}

TEST_F(WordsBlackListTest, JoinsTheBuiltInOrRemoteListWithThePackagedOne) {
    EXPECT_EQ(Filter("hello"), "***");
    EXPECT_EQ(Filter("terrorists"), "***");
    EXPECT_EQ(Filter("sniper"), "sniper");
    EXPECT_EQ(Filter("你这个傻逼"), "你这个***");
    UseWords(R"("sniper")");
    EXPECT_EQ(Filter("hello sniper"), "hello ***");
    EXPECT_EQ(Filter("bullshit"), "***");
    EXPECT_EQ(Filter("shit"), "***");
}

TEST_F(WordsBlackListTest, TakesANewListAtTheNextFilter) {
    UseWords(R"("rifle")");
    EXPECT_EQ(Filter("rifle"), "***");
    UseWords(R"("scope")");
    EXPECT_EQ(Filter("rifle scope"), "rifle ***");
}

}  // namespace
}  // namespace quorrel
