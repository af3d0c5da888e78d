/*
 * Checks country search, name validation and the lookup of China against the state that
 * GameCountries holds statically. Before each test the fixture puts in three countries of its own,
 * so results don't hang on the game's flags; a test that needs another list calls Init again,
 * which the later lookups must reflect.
 */
#include "game/clans/search/game_countries.h"

#include <gtest/gtest.h>

#include "game_support/game_test.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

class GameCountriesTest : public support::GameTest {
protected:
    static FlagInfo Country(std::string name, std::string code) {
        // The null argument leaves the flag without an icon, which the tests on made-up countries
        // never look at.
        FlagInfo flag(nullptr);
        flag.CountryName = std::move(name);
        flag.CountryCode = std::move(code);
        return flag;
    }

    static std::vector<std::string> Names(const std::vector<FlagInfo>& flags) {
        std::vector<std::string> names;
        for (const FlagInfo& flag : flags) {
            names.push_back(flag.CountryName);
        }
        return names;
    }

    void SetUp() override {
        GameCountries::Init({Country("Sweden", "SE"), Country("Côte (North).", "CI"), Country("Swaziland", "SZ")});
    }
};

TEST_F(GameCountriesTest, ASearchMatchesPartsOfNamesLiterallyInAnyCaseAndOtherwiseListsAll) {
    const std::vector<std::string> all = {"Sweden", "Côte (North).", "Swaziland"};
    // As a pattern "." would match all three names, but taken literally it finds just "Côte
    // (North).". "S.*" occurs in no name, so like "Norway" it falls back to the whole list.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", all},
        {"sw", {"Sweden", "Swaziland"}},
        {"DEN", {"Sweden"}},
        {"(", {"Côte (North)."}},
        {").", {"Côte (North)."}},
        {".", {"Côte (North)."}},
        {"S.*", all},
        {"Norway", all},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Names(GameCountries::SearchCountries(text)), expected) << text;
    }
}

TEST_F(GameCountriesTest, OnlyACountryOfTheListByItsExactNameIsValid) {
    // The wrong code "XX" passes and the right "SE" under a lower-case name fails: the name alone
    // decides, case included.
    EXPECT_TRUE(GameCountries::IsValidCountry(Country("Sweden", "XX")));
    EXPECT_FALSE(GameCountries::IsValidCountry(Country("sweden", "SE")));
    EXPECT_FALSE(GameCountries::IsValidCountry(std::nullopt));
}

TEST_F(GameCountriesTest, ChinaIsLookedForUntilThereIsOne) {
    EXPECT_FALSE(GameCountries::China());
    // The lookup above found nothing, and that miss must not be remembered once a list with China
    // arrives.
    GameCountries::Init({Country("Sweden", "SE"), Country("China", "CN")});
    ASSERT_TRUE(GameCountries::China());
    EXPECT_EQ(GameCountries::China()->CountryName, "China");
}

TEST_F(GameCountriesTest, TheGameOffersItsFlagsWithChinaAmongThem) {
    StartApp();
    GameCountries::Init();
    ASSERT_FALSE(GameCountries::GetCountries().empty());
    ASSERT_TRUE(GameCountries::China());
    EXPECT_TRUE(GameCountries::China()->CountryIcon);
    EXPECT_EQ(GameCountries::China()->CountryName, widgets::Localization::Get("China"));
    // Two empty strings would satisfy the comparison above, so the name must also have text.
    EXPECT_FALSE(GameCountries::China()->CountryName.empty());
    EXPECT_TRUE(GameCountries::IsValidCountry(GameCountries::China()));
}

}  // namespace
}  // namespace quorrel
