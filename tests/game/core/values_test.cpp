/*
 * Pins down the value helpers one by one: durations, dates, large amounts, stored settings,
 * enumerations, parsing, digests, random draws, sequences and splines. Most checks pass a literal
 * in and compare it with an exact result, so rounding, separators, trailing spaces and fallbacks
 * are part of what callers get. The tests on the Values fixture run with the game's services and
 * the English language; the others call the helpers directly.
 */
#include "engine/base/random.h"
#include "engine/base/stored_settings.h"
#include "game/clans/clan_roles.h"
#include "game/core/device_utilities.h"
#include "game/core/edition.h"
#include "game/core/utils/big_numbers.h"
#include "game/core/utils/dates.h"
#include "game/core/utils/dictionaries.h"
#include "game/core/utils/enumerations.h"
#include "game/core/utils/hashes.h"
#include "game/core/utils/numbers.h"
#include "game/core/utils/observable_set.h"
#include "game/core/utils/sampling.h"
#include "game/core/utils/sequences.h"
#include "game/core/utils/splines.h"
#include "game/core/utils/stored_values.h"
#include "game/core/utils/texts.h"
#include "game_support/game_test.h"
#include "support/errors.h"
#include "widgets/localization.h"

namespace quorrel::VantorUtils {
namespace {

using engine::DateTime;
using engine::Json;
using engine::TimeSpan;
using engine::Vector3;
using testing::ElementsAre;

class Values : public support::GameTest {
protected:
    Values() { widgets::Localization::SetLanguage("English"); }
};

TEST_F(Values, DurationsRoundUpAndSkipEmptyUnits) {
    const struct {
        double seconds;
        const char* whole;
        const char* shorter;
    } cases[] = {{0, "0 s", "0 s"},
                 {59.001, "1 min ", "1 min"},
                 {3659, "1 h 59 s", "1 h"},
                 {86460, "1 d 1 min ", "1 d"},
                 {90061, "1 d 1 h 1 min 1 s", "1 d 1 h"},
                 {-65, "-4 s", "-4 s"}};
    for (const auto& [seconds, whole, shorter] : cases) {
        EXPECT_EQ(FormatTimeSpan(TimeSpan::FromSeconds(seconds)), whole);
        EXPECT_EQ(FormatTimeSpanShorter(TimeSpan::FromSeconds(seconds)), shorter);
    }
    // Timers cut off fractions, unlike the durations above, and pad the seconds only once there
    // are minutes.
    EXPECT_EQ(ConvertToTimer(7.9f), "7");
    EXPECT_EQ(ConvertToTimer(65.5f), "1:05");
}

TEST_F(Values, UnixTimeHeedsTheZoneOnlyWhereItSaysSo) {
    options.zone = engine::TimeZone::Fixed(TimeSpan::FromHours(8));
    Reboot();
    const DateTime local(1970, 1, 1, 8, 0, 10, engine::DateTimeKind::Local);
    // Eight hours ahead, 08:00:10 local time is ten seconds after the epoch, given in
    // milliseconds. ToEpoch counts the clock reading as it stands, in seconds: 28,800 + 10.
    EXPECT_EQ(ToUnix(local), 10'000);
    EXPECT_EQ(Ovix::DateTimeExtensions::ToEpoch(local), 8 * 3600 + 10);
    // Text that is no date gives this fixed date and no error, whereas ToDateTime below throws for
    // a format it does not take.
    EXPECT_EQ(DateTimeParse("soon"), DateTime(274, 10, 17));
    EXPECT_ERROR(ToDateTime("2024-03-01 20:05:06"), "round-trip");
}

TEST_F(Values, LargeAmountsKeepSixDigits) {
    using namespace BigNumberFormatting;
    // Amounts below a million stay as they are. Above, the amount is divided by the largest unit
    // that fits and rounded to six digits: 1,234,567 / 10,000 = 123.4567 becomes 123.457, and
    // 9,999,999 rounds up to a full 1000.
    const std::pair<int64_t, const char*> chinese[] = {
        {999'999, "999999"},       {1'000'000, "100万"},       {1'234'567, "123.457万"},     {9'999'999, "1000万"},
        {12'345'678, "1234.57万"}, {123'456'789, "1.23457亿"}, {1'234'567'890, "12.3457亿"}, {INT64_MAX, "922.337京"}};
    for (const auto& [amount, text] : chinese) {
        EXPECT_EQ(LongFormattingExtension::FormattedString(amount), text);
    }
    Edition::Current().isChina = false;
    // With the flag off, the same amount is rounded to thousands and its digits are grouped.
    EXPECT_EQ(LongFormattingExtension::FormattedString(1'234'567), "1,235K");

    // Up to a million only the fraction is rounded up. Past it the last three digits go too,
    // always upwards, so one coin over a million already gives 1,001,000.
    const std::pair<double, int64_t> ceilings[] = {
        {123.4, 124}, {1'000'000, 1'000'000}, {1'000'001, 1'001'000}, {1'234'567, 1'235'000}};
    for (const auto& [amount, rounded] : ceilings) {
        EXPECT_EQ(LongFormattingExtension::CeilingToSix(amount), rounded);
    }
    // Halves go to the even thousand: 1234.5 down to 1234, but 1235.5 up to 1236.
    EXPECT_EQ(LongFormattingExtension::RoundToSix(1'234'500), 1'234'000);
    EXPECT_EQ(LongFormattingExtension::RoundToSix(1'235'500), 1'236'000);
}

TEST_F(Values, StoredLongsAndFlagsReadBack) {
    // The amount does not fit 32 bits, so it would come back changed if any part were dropped.
    StoredSettingsSetLong("coins", -9'000'000'000);
    EXPECT_EQ(StoredSettingsGetLong("coins", 1), -9'000'000'000);
    engine::Settings().SetInt("flag", -1);
    // A stored -1 reads as false although it is not zero, and the default of true is not used
    // because the key exists.
    EXPECT_FALSE(StoredSettingsGetBool("flag", true));
}

TEST_F(Values, AJavaMapLeavesOutWhatIsEmpty) {
    // Of the four entries only the first stays: the others have an empty key, a null value or an
    // empty value. The number arrives as text.
    const auto map = Ovix::AndroidUtils::HashMapFromDictionary(Json::Parse(R"({"a": 1, "": "2", "b": null, "c": ""})"));
    EXPECT_EQ(map.Call("size").AsInteger(), 1);
    EXPECT_EQ(map.Call("get", {"a"}).AsText(), "1");
}

TEST_F(Values, EnumerationsReadTolerantly) {
    // Names match whatever their case, digits are read as the member's number, and empty text
    // gives the fallback.
    EXPECT_EQ(StringToEnum<ClanRoles>("owner"), 3);
    EXPECT_EQ(ToEnum("2", ClanRoles::None), ClanRoles::Official);
    EXPECT_EQ(ToEnum("", ClanRoles::Member), ClanRoles::Member);
    // The owner is already at the top, so promotion changes nothing; likewise None cannot be
    // demoted.
    EXPECT_EQ(GetLocalizedRole(GetPromotion(ClanRoles::Owner)), "Leader");
    EXPECT_EQ(GetDemotion(ClanRoles::None), ClanRoles::None);
}

TEST(Numbers, PricesAndAmountsParse) {
    EXPECT_EQ(ParseCurrencyNumber("€4,99"), 4.99);
    EXPECT_EQ(ParseCurrencyNumber("¥128"), 128);
    // A symbol after the number, two kinds of separators or no digits at all give no value, not a
    // partly read one.
    for (const char* text : {"4,99 €", "1,234.56", "free"}) {
        EXPECT_FALSE(ParseCurrencyNumber(text)) << text;
    }
    EXPECT_EQ(ToLong("12.9"), 12);
    // Empty text gives 1000, not zero, so callers must not take the result as proof of a number.
    EXPECT_EQ(ToLong(""), 1000);
    EXPECT_EQ(IntCeiling(-2.5), -2);
    // A missing side is left out of the comparison, not counted as zero; otherwise the maximum
    // below would be 0.
    EXPECT_EQ(NullableMin(3.0f, std::nullopt), 3.0f);
    EXPECT_EQ(NullableMax(std::nullopt, -3.0f), -3.0f);
}

TEST(Dictionaries, ReadersConvertOrFallBack) {
    Json reply = Json::Parse(R"({"half": 2.5, "text": "15", "none": null, "huge": 5000000000, "list": []})");
    EXPECT_EQ(FetchInt(reply, "half"), 2);
    // With a fallback given, a fraction is refused and the fallback returned; without one, as
    // above, it is cut to 2.
    EXPECT_EQ(FetchInt(reply, "half", -1), -1);
    EXPECT_EQ(FetchInt(reply, "text", -1), 15);
    EXPECT_EQ(FetchFloat(reply, "none", 4.0f), 4.0f);
    // A number too large for an int throws, as does a list; neither falls back quietly.
    EXPECT_THROW(FetchInt(reply, "huge"), engine::Error);
    EXPECT_THROW(FetchInt(reply, "list"), engine::Error);
    // Renaming overwrites a key that is already there: "text" now holds 2.5 and "huge" the list.
    // The absent key is skipped and not counted.
    EXPECT_EQ(RenameKeys(reply, {"half", "absent", "list"}, {"text", "x", "huge"}), 2);
    EXPECT_EQ(ToDebugString(reply), "{text=2.5,none=,huge=[]}");
}

TEST(Texts, DigestsMatchThePublishedVectors) {
    EXPECT_EQ(CalculateMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(CalculateSha1Hash("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(CalculateHMACSHA1Hash("what do ya want for nothing?", "Jefe"),
              "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    // Characters outside ASCII are hashed as question marks, so texts that differ only in such
    // letters share a digest.
    EXPECT_EQ(CalculateMD5Hash("é"), CalculateMD5Hash("?"));
    // The same call with the same key undoes itself.
    EXPECT_EQ(EncryptDecrypt(EncryptDecrypt("secret", 0x12A), 0x12A), "secret");
    EXPECT_ERROR(VerifyPKCSSignature("data", "AAAA", "AAAA"), "too short");
    // Only a space starts a new word, so the letters after the apostrophe and the hyphen are not
    // capitalised, and letters outside ASCII change case too.
    EXPECT_EQ(Capitalize("ÉCOLE d'OR-2nd"), "École D'or-2nd");
    EXPECT_EQ(WithoutEmojis("é😀万"), "é万");
}

// The expected words come from a separate implementation of the same arithmetic.
TEST(Sampling, ASeedGivesTheSameDrawsForEver) {
    Framework::RandomGenerator::XorShift words(1);
    // Braces evaluate their elements from left to right, so the three draws are compared in the
    // order they were made.
    EXPECT_THAT((std::array{words.Get(), words.Get(), words.Get()}),
                ElementsAre(3690984874u, 2346916618u, 2899782266u));
    Framework::RandomGenerator random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(0, 10), 4);
    // Bounds in reverse order are accepted, and equal bounds, as above, give that value.
    EXPECT_EQ(random.Range(10, 0), 2);
    EXPECT_EQ(Framework::RandomGenerator::XorShift::GetFloatFromInt(0x7FFFFF), 1.0f);
}

// A source made with no seed of its own, such as the one that picks a session's sales, follows the host's seed alone:
// neither the frames nor the general draws before it change what it picks.
TEST(Sampling, AFreshSourceFollowsTheHostSeedAlone) {
    const auto draws = [](int generalDraws) {
        engine::Random::Seed(7);
        for (int i = 0; i < generalDraws; ++i) {
            engine::Random::Value();
        }
        Framework::RandomGenerator first(0);
        Framework::RandomGenerator second(0);
        return std::array{first.Range(0, 1000000), second.Range(0, 1000000)};
    };
    const std::array<int, 2> quiet = draws(0);
    EXPECT_EQ(draws(50), quiet);
    // Two sources made one after the other must not repeat each other, though both follow from the
    // same host seed.
    EXPECT_NE(quiet[0], quiet[1]);
    engine::Random::Seed(8);
    EXPECT_NE(Framework::RandomGenerator(0).Range(0, 1000000), quiet[0]);
}

TEST(Sampling, WeightsAndOrderings) {
    // With no positive weight there is nothing to pick, and callers must expect -1 as an index.
    EXPECT_EQ(SampleIndex(std::vector{0.0f, 0.0f}), -1);
    EXPECT_EQ(SampleIndex(std::vector{0.0f, 1.0f, 0.0f}), 1);
    std::string orderings;
    for (const std::vector<char>& ordering : Permutate(std::vector{'c', 'a', 'b'})) {
        orderings += std::string(ordering.begin(), ordering.end()) + " ";
    }
    // The orderings follow the positions in the input, not the letters' values, so the first is
    // the input itself.
    EXPECT_EQ(orderings, "cab cba acb abc bca bac ");
}

TEST(Sequences, KeepTheirOrderAndTheRightRepeats) {
    // Except also drops repeats, as the single 2 shows. Union leaves out only what the first list
    // already has, so both 3s stay.
    EXPECT_THAT(Except(std::vector{1, 2, 2, 3}, 3), ElementsAre(1, 2));
    EXPECT_THAT(Union(std::vector{1, 2}, std::vector{2, 3, 3}), ElementsAre(1, 2, 3, 3));
    // The first item of each key wins: 11 and 12 share the key 1, so 12 goes.
    EXPECT_THAT(Uniq(std::vector{11, 12, 21}, [](int number) { return number / 10; }), ElementsAre(11, 21));
    EXPECT_THAT(Zip(std::vector{1, 2}, std::vector{3, 4, 5}, std::plus()), ElementsAre(4, 6));

    std::set<int> items;
    ObservableSet observed(items);
    int changes = 0;
    observed.Added.Add([&](int) { ++changes; });
    observed.Cleared.Add([&] { ++changes; });
    observed.Clear();
    EXPECT_TRUE(observed.Add(1) && !observed.Add(1));
    // Clearing the empty set and adding 1 a second time raise no event, so the one change is the
    // first Add.
    EXPECT_EQ(changes, 1);
}

TEST(Splines, PassThroughTheirPointsAlsoAfterAStandstill) {
    using SplineUtils::GenerateSplinePoints;
    EXPECT_THAT(GenerateSplinePoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.5f, false),
                ElementsAre(Vector3(0), Vector3(0.5f, 0, 0), Vector3(1, 0, 0), Vector3(1.5f, 0, 0), Vector3(2, 0, 0)));
    const std::vector<Vector3> points =
        GenerateSplinePoints({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 1.0f, true);
    ASSERT_GT(points.size(), 18u);
    for (size_t index = 1; index < points.size(); ++index) {
        // The gaps stay close to the step of 1. A coordinate that is not a number would fail here
        // as well, because every comparison with it is false.
        EXPECT_LT(engine::Distance(points[index - 1], points[index]), 1.5f);
    }
}

}  // namespace
}  // namespace quorrel::VantorUtils
