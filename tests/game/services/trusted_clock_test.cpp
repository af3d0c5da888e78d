#include "game/services/time/trusted_clock.h"

#include <gmock/gmock.h>

#include "engine/base/encoding.h"
#include "engine/base/stored_settings.h"
#include "game/core/app.h"
#include "game/services/service_settings.h"
#include "game/services/time/network_clocks.h"
#include "game_support/recorded_analytics.h"
#include "game_support/services_test.h"
#include "support/http_server.h"
#include "support/socket_servers.h"

namespace quorrel {
namespace {

using engine::DateTime;
using Ovix::Core::Ntp::NtpClock;
using testing::ElementsAre;

std::string SntpAnswer(std::string_view timestamp) {
    return std::string(40, '\0') + *engine::FromHex(timestamp);
}

class TrustedClockTest : public support::ServicesTest {
protected:
    TrustedClockTest() {
        SetService("timeServerPort", sntp.Port());
        SetService("timeUrl", http.Url());
        Reboot();
    }

    void StartEnabled() {
        engine::Settings().SetInt("AppDateTime_IsEnabled", 1);
        StartApp();
    }

    /// How far the trusted time is ahead of the device's, in days.
    double DaysAhead() { return (App::DateTime().UtcNow() - clock.UtcNow()).TotalDays(); }

    std::atomic<bool> sntpKnowsTheTime = false;
    std::atomic<int> sntpRequests = 0;
    support::UdpServer sntp{[this](const std::string& request) {
        sntpRequests += request == '\x23' + std::string(47, '\0');
        return SntpAnswer(sntpKnowsTheTime ? "E93C7F0080000000" : "0000000000000000");
    }};
    support::HttpServer http{support::TextAnswer("no number")};
};

TEST(NtpAnswer, GivesItsTransmitTimeUnlessItIsShortOrZero) {
    EXPECT_EQ(NtpClock::ReadAnswer(SntpAnswer("E93C7F0040000000")), DateTime(2024, 1, 1).AddMilliseconds(250));
    EXPECT_EQ(NtpClock::ReadAnswer(SntpAnswer("FFFFFFFF00000000")), DateTime(2036, 2, 7, 6, 28, 15));
    EXPECT_FALSE(NtpClock::ReadAnswer(SntpAnswer("E93C7F00400000")));
    EXPECT_FALSE(NtpClock::ReadAnswer(SntpAnswer("0000000000000000")));
}

TEST_F(TrustedClockTest, TheServersAreTakenInTurnFromTheSecond) {
    std::vector<std::string>& servers = ServiceSettings::Current().timeServers;
    std::ranges::fill(servers, "127.0.0.2");
    servers[1] = servers[3] = "127.0.0.1";
    NtpClock client(sntp.Port());
    std::string heard;
    for (int call = 0; call < 11; ++call) {
        client.Sync();
        Settle();
        heard += std::to_string(sntpRequests.exchange(0));
    }
    EXPECT_EQ(heard, "10100000001");
}

TEST_F(TrustedClockTest, ByDefaultItIsTheDevicesClockWhateverTheNetworkSays) {
    sntpKnowsTheTime = true;
    StartApp();
    const auto analytics = support::RecordedAnalytics::Install();
    EXPECT_TRUE(App::DateTime().Validated());
    Settle();
    EXPECT_EQ(App::DateTime().UtcNow(), clock.UtcNow());
    EXPECT_THAT(analytics->Take(), ElementsAre(R"(AppDateTimeNtpValidation {"Successful":true})"));
    App::DateTime().SetIsEnabled(true);
    EXPECT_EQ(App::DateTime().UtcNow().Year(), 2024);
    support::ReceiveRemoteConfig(R"({"AppDateTime": {"Enabled": false}})");
    EXPECT_FALSE(App::DateTime().IsEnabled());
}

TEST_F(TrustedClockTest, EnabledItStandsStillUntilMeasuredAndKeepsTheOffsetThroughARestart) {
    StartEnabled();
    std::vector<bool> changes;
    App::DateTime().OnValidationChanged().Add(
        [&](bool valid) { changes.push_back(valid && App::DateTime().Validated()); });
    const DateTime frozen = App::DateTime().UtcNow();
    Settle();
    RunSeconds(2);
    EXPECT_FALSE(App::DateTime().Validated());
    EXPECT_EQ(App::DateTime().UtcNow(), frozen);

    const double serverSeconds = (clock.UtcNow().AddDays(3) - DateTime::UnixEpoch()).TotalSeconds();
    http.SetAnswer(support::TextAnswer(std::to_string(std::llround(serverSeconds))));
    StayAway(1);
    Settle();
    EXPECT_THAT(changes, ElementsAre(true));
    const double ahead = DaysAhead();
    EXPECT_NEAR(ahead, 3, 0.1);

    http.SetAnswer({.status = 500});
    Relaunch();
    EXPECT_TRUE(App::DateTime().Validated());
    EXPECT_EQ(DaysAhead(), ahead);
    Settle();
    EXPECT_TRUE(Logged("Core: error while getting remote clock: 500"));
}

TEST_F(TrustedClockTest, AStandInClockThatIsNotRunningIsOneLineOfInformation) {
    SetService("timeUrl", support::RefusingUrl());
    Reboot();
    StartEnabled();
    Settle();
    StayAway(1);
    Settle();
    EXPECT_TRUE(Logged("Core: no remote clock answers at " + support::RefusingUrl()));
    EXPECT_FALSE(Logged("error while getting remote clock"));
}

TEST_F(TrustedClockTest, AnotherBootTimeLeavesItAtTheLastTimeThatItTrusted) {
    sntpKnowsTheTime = true;
    StartEnabled();
    Settle();
    clock.Skip(601);
    RunFrames();
    const DateTime lastTrusted = App::DateTime().UtcNow();
    sntpKnowsTheTime = false;
    engine::Settings().SetString("AppDateTimeBoot", "01/01/1970 00:00:10");
    clock.Skip(1e6);
    Relaunch();
    EXPECT_FALSE(App::DateTime().Validated());
    EXPECT_EQ(App::DateTime().UtcNow(), lastTrusted);
}

}  // namespace
}  // namespace quorrel
