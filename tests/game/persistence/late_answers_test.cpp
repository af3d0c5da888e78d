#include "game/persistence/late_answers.h"

#include <gtest/gtest.h>

#include "engine/base/stored_settings.h"
#include "game/persistence/custom_prefs.h"
#include "game/services/time/app_date_time.h"
#include "game_support/services_test.h"
#include "support/http_server.h"

namespace quorrel {
namespace {

/// The game without menus, its trusted clock able to ask a time server on loopback that knows the time.
class LateAnswersTest : public support::ServicesTest {
protected:
    LateAnswersTest() {
        SetService("timeUrl", http.Url());
        Reboot();
    }

    void StartTrusted() {
        engine::Settings().SetInt("AppDateTime_IsEnabled", 1);
        StartApp();
        ASSERT_TRUE(WaitUntil([] { return Ovix::AppDateTime::Validated(); }, 10));
    }

    support::HttpServer http{support::TextAnswer(std::to_string(1'800'000'000))};
};

TEST_F(LateAnswersTest, OnTheDevicesClockOnlyTheTimeTheGameSeesPassEndsTheWait) {
    StartApp();
    LateAnswers::Mark("Pack");
    // The device's date moved either way, and the game stopped for as long, count for nothing.
    clock.SetUtcNow(clock.UtcNow().AddSeconds(LateAnswers::Seconds + 60));
    RunFrames();
    EXPECT_TRUE(LateAnswers::MayStillCome("Pack"));
    clock.SetUtcNow(clock.UtcNow().AddSeconds(-3 * LateAnswers::Seconds));
    StayAway(LateAnswers::Seconds + 1);
    clock.Skip(LateAnswers::Seconds + 1);
    RunFrames();
    EXPECT_TRUE(LateAnswers::MayStillCome("Pack"));

    // The time seen goes on through a restart.
    RunSeconds(LateAnswers::Seconds / 2);
    Relaunch();
    EXPECT_TRUE(LateAnswers::MayStillCome("Pack"));
    RunSeconds(LateAnswers::Seconds / 2 + 1);
    EXPECT_FALSE(LateAnswers::MayStillCome("Pack"));
    EXPECT_FALSE(LateAnswers::MayStillCome("Never"));

    // A save that brings back an earlier count starts the wait again; so does an older version's mark by the date.
    LateAnswers::Mark("Pack");
    const double seen = LateAnswers::SecondsSeen();
    RunSeconds(LateAnswers::Seconds + 1);
    CustomPrefs::SetString("LateAnswers_SecondsSeen", std::to_string(seen - 10));
    EXPECT_TRUE(LateAnswers::MayStillCome("Pack"));
    RunSeconds(LateAnswers::Seconds - 1);
    EXPECT_TRUE(LateAnswers::MayStillCome("Pack"));
    CustomPrefs::SetString("Old_Unanswered_Key", std::to_string(clock.UtcNow().Ticks() - engine::TicksPerDay));
    EXPECT_TRUE(LateAnswers::MayStillCome("Old"));
    RunSeconds(LateAnswers::Seconds + 1);
    EXPECT_FALSE(LateAnswers::MayStillCome("Old"));
    // One that does not read waits for nothing.
    CustomPrefs::SetString("Bad_Unanswered_Key", "seen:x trusted:0");
    EXPECT_FALSE(LateAnswers::MayStillCome("Bad"));

    // A count out of bounds reads as none, and a wait marked before it starts again, so that it can end.
    LateAnswers::Mark("Pack");
    for (const char* hostile : {"nan", "inf", "1e300", "-5"}) {
        CustomPrefs::SetString("LateAnswers_SecondsSeen", hostile);
        EXPECT_EQ(LateAnswers::SecondsSeen(), 0) << hostile;
    }
    EXPECT_TRUE(LateAnswers::MayStillCome("Pack"));
    RunSeconds(LateAnswers::Seconds + 1);
    EXPECT_FALSE(LateAnswers::MayStillCome("Pack"));
}

TEST_F(LateAnswersTest, AValidatedTrustedClockCountsTheTimeTheGameWasAwayToo) {
    StartTrusted();
    LateAnswers::Mark("Pack");
    StayAway(LateAnswers::Seconds - 10);
    EXPECT_TRUE(LateAnswers::MayStillCome("Pack"));
    StayAway(20);
    EXPECT_FALSE(LateAnswers::MayStillCome("Pack"));

    // Marked before the clock was validated, the wait counts the time seen until then, and the trusted clock's after.
    LateAnswers::Forget("Pack");
    engine::Settings().SetInt("AppDateTime_IsEnabled", 0);
    Relaunch();
    LateAnswers::Mark("Pack");
    RunSeconds(LateAnswers::Seconds / 2);
    engine::Settings().SetInt("AppDateTime_IsEnabled", 1);
    Relaunch();
    ASSERT_TRUE(WaitUntil([] { return Ovix::AppDateTime::Validated(); }, 10));
    EXPECT_TRUE(LateAnswers::MayStillCome("Pack"));
    StayAway(LateAnswers::Seconds / 2 + 10);
    EXPECT_FALSE(LateAnswers::MayStillCome("Pack"));
}

}  // namespace
}  // namespace quorrel
