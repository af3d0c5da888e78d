/*
 * Checks calendar arithmetic, the clamping at the ends of the range, and the text forms of
 * DateTime and TimeSpan. Tests that depend on the local zone use a fixture that fixes it at eight
 * hours ahead of UTC, so they give the same result on any machine.
 */
#include "engine/base/date_time.h"

#include <gtest/gtest.h>

#include "engine/base/error.h"

namespace engine {
namespace {

class DateTimeInPeking : public testing::Test {
    void SetUp() override { TimeZone::SetLocal(TimeZone::Fixed(TimeSpan::FromHours(8))); }
    // The local zone is shared by the whole process, so it is put back for the tests that follow.
    void TearDown() override { TimeZone::SetLocal(TimeZone()); }
};

TEST(DateTime, FollowsTheCalendar) {
    // A tick is 100 ns, counted from the start of year 1: 719,162 days of 864,000,000,000 ticks.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime(2024, 2, 29).DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    // February has no 31st, so the day drops to the 29th while the hour stays.
    EXPECT_EQ(DateTime(2024, 1, 31, 5).AddMonths(1), DateTime(2024, 2, 29, 5));
    EXPECT_EQ(ToText(DateTime::MaxValue()), "12/31/9999 23:59:59");
    EXPECT_THROW(DateTime(2023, 2, 29), Error);
}

TEST(DateTime, ArithmeticStopsAtTheEndsOfTheRange) {
    EXPECT_EQ(DateTime(2024, 1, 1) + TimeSpan::MaxValue(), DateTime::MaxValue());
    EXPECT_EQ(DateTime().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(TimeSpan::FromDays(1e30), TimeSpan::MaxValue());
}

TEST_F(DateTimeInPeking, RoundTripTextCarriesTheZone) {
    // 70 ticks are 7 microseconds, which only the seven-digit fraction of the "O" form can carry.
    const DateTime utc = DateTime(2024, 3, 1, 20, 5, 6, DateTimeKind::Utc) + TimeSpan::FromTicks(70);
    EXPECT_EQ(ToText(utc, "O"), "2024-03-01T20:05:06.0000070Z");
    EXPECT_EQ(ToText(utc.ToLocalTime(), "O"), "2024-03-02T04:05:06.0000070+08:00");
    for (const DateTime date : {utc, utc.ToLocalTime()}) {
        const DateTime read = TryParseRoundTripDateTime(ToText(date, "O")).value();
        // The result is local even when the text ended in Z; only the instant is kept.
        EXPECT_EQ(read.Kind(), DateTimeKind::Local);
        EXPECT_EQ(read.ToUniversalTime(), utc);
    }
    EXPECT_FALSE(TryParseRoundTripDateTime("2024-03-01 20:05:06"));
}

TEST_F(DateTimeInPeking, ReadsTheGeneralForms) {
    const DateTime date(2024, 3, 1, 20, 5, 0);
    // Texts without a zone are taken as they stand, the others are moved to local time: 07:05 at
    // -05:00 is 12:05 UTC and so 20:05 here.
    for (const char* text :
         {"2024-03-01 20:05:00", "03/01/2024 20:05", "2024-3-1T12:05:00Z", "2024-03-01T07:05-05:00"}) {
        EXPECT_EQ(TryParseDateTime(text), date) << text;
    }
    for (const char* text : {"", "2024-13-01", "2024-03-01 24:00:00", "2024-03-01 soon"}) {
        EXPECT_FALSE(TryParseDateTime(text)) << text;
    }
    EXPECT_EQ(ToText(date, "MM\\/dd\\/yyyy HH:mm"), "03/01/2024 20:05");
}

TEST(TimeSpan, PrintsAndReadsBack) {
    // The 63 minutes carry into the hours, giving 3 hours and 3 minutes. The sign belongs to each
    // part, so Minutes() is -3.
    const TimeSpan span = -TimeSpan::FromParts(1, 2, 63, 4, 500);
    EXPECT_EQ(ToText(span), "-1.03:03:04.5000000");
    EXPECT_EQ(TryParseTimeSpan(ToText(span)), span);
    EXPECT_EQ(span.Minutes(), -3);
}

}  // namespace
}  // namespace engine
