#include "game/clans/words_black_list.h"

#include <algorithm>
#include <ctime>
#include <iostream>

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

    // Places in bytes, once a place however often the word was added.
    std::vector<std::pair<size_t, size_t>> places;
    for (const AhoCorasick::Occurrence& occurrence : matcher.Occurrences("a\xE5\xA5\xBDhers")) {
        places.emplace_back(occurrence.start, occurrence.end);
    }
    EXPECT_THAT(places, ElementsAre(std::pair{4u, 6u}, std::pair{4u, 8u}, std::pair{6u, 8u}));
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

/// The processor time that the calling thread has taken.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A text of any length costs time in proportion to it: a forged line of 900 KB with a listed word in every token
// once held the main thread for minutes.
TEST_F(WordsBlackListTest, FiltersALongTextInOnePass) {
    UseWords(R"("fuck", "ass")");
    // Each unit filtered on its own, or, for a text that is one token as a whole, what the whole text gives.
    const struct {
        std::string unit, filtered;
        bool oneToken = false;
    } cases[] = {
        {"fuckfuck!!! ", "*** "},
        {"你fuck好ass ", "你***好*** "},
        // One token of the whole text, made only of listed words and short pieces, with a match every few characters.
        {"a,a,a,fuckaaa", "***", true},
    };
    for (const auto& [unit, filtered, oneToken] : cases) {
        // A quarter of the text and the whole: in proportion, the whole takes four times as long, where a cost that
        // grew with the square of the length took sixteen. The ratio holds in a sanitizer's build too, which is slower
        // throughout. The time is the thread's processor time, which a busy machine leaves as it is.
        double seconds[2] = {};
        for (const size_t bytes : {size_t{225 * 1024}, size_t{900 * 1024}}) {
            std::string text, expected;
            while (text.size() < bytes) {
                text += unit;
                expected += filtered;
            }
            const double start = ThreadSeconds();
            const std::string result = Filter(text);
            const double taken = ThreadSeconds() - start;
            std::cout << "[ measure  ] " << text.size() << " bytes of \"" << unit << "\" filtered in " << taken
                      << " s\n";
            EXPECT_EQ(result, oneToken ? filtered : expected) << unit;
            seconds[bytes == 900 * 1024] = taken;
        }
        EXPECT_LT(seconds[1], 10 * std::max(seconds[0], 0.01)) << unit;
        EXPECT_LT(seconds[1], 30) << unit;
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
