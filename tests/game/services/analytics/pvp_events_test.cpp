/*
 * Fires the PvP event calls and checks the text that a recorder caught for them. The fixture
 * starts the game first and only then installs the recorder, so a test reads what its own calls
 * sent. Taking the events empties the recorder, which is why a test takes them once and indexes
 * into the result. The message counts live behind the static PvpAnalytics calls, and finishing a
 * match is what closes a count.
 */
#include "game/services/analytics/pvp_events.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/base/enums.h"
#include "game/core/app.h"
#include "game/gear/gear/gear_data.h"
#include "game/gear/gear/gear_manager.h"
#include "game_support/game_test.h"
#include "game_support/recorded_analytics.h"

namespace quorrel::Analytics {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class PvpEventsTest : public support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        StartGame();
        recorded = support::RecordedAnalytics::Install();
    }

    std::shared_ptr<support::RecordedAnalytics> recorded;
};

TEST_F(PvpEventsTest, AStartSaysWhyItWasRefusedOnlyWhenItWas) {
    PvpAnalytics::PvpStartClicked(nullptr, 120, "");
    PvpAnalytics::PvpStartClicked(nullptr, 120, "OutOfEnergy");
    const std::vector<std::string> events = recorded->Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_THAT(events[0], HasSubstr(R"("PlayerScore":120)"));
    // An empty refusal text leaves the key out altogether instead of sending it empty.
    EXPECT_THAT(events[0], Not(HasSubstr("Reason")));
    EXPECT_THAT(events[1], HasSubstr(R"("Reason":"OutOfEnergy")"));
}

TEST_F(PvpEventsTest, TheShareOfMessagesThatWentOutIsCountedAfreshEachMatch) {
    // This finish closes whatever was counted earlier. With no message counted, the ratio it sends
    // is 0.0, so an empty match must not divide by zero.
    PvpAnalytics::ArenaMissionFinished({});
    for (int i = 0; i < 10; ++i) {
        // True for i from 0 to 7 and false for 8 and 9, so 8 of 10 went out and the next ratio is
        // 0.8.
        PvpAnalytics::ArenaMessageSent(i < 8);
    }
    PvpAnalytics::ArenaMissionFinished({.matchId = "m1", .playerFinishedPosition = 2});
    std::vector<std::string> ratios;
    for (const std::string& event : recorded->Take()) {
        if (event.starts_with("PvpMsgSuccessRatio")) {
            ratios.push_back(event);
        } else {
            EXPECT_THAT(event, HasSubstr("PvpMissionFinished"));
        }
    }
    EXPECT_THAT(ratios, ElementsAre(R"(PvpMsgSuccessRatio {"Message Success Ratio":0.0})",
                                    R"(PvpMsgSuccessRatio {"Message Success Ratio":0.8})"));
    EXPECT_EQ(PvpAnalytics::MessagesSent(), 0);
}

TEST_F(PvpEventsTest, TheArenasStartAndFinishNameTheGearWornInEachSlot) {
    Player::Gear::GearManager& gear = *App::GearManager();
    for (const auto& [slot, item] : gear.GetTopGear()) {
        gear.EquipGear(item.Pointer());
    }
    std::string worn;
    // Builds the expected object in the order EquippedGear yields its slots, with a comma before
    // every entry but the first. Empty slots are skipped, so the event has to omit them too.
    for (const auto& [slot, item] : gear.EquippedGear()) {
        if (item) {
            worn += fmt::format(R"({}"{}":"{}")", worn.empty() ? "" : ",", engine::EnumName(slot), item->UniqueId());
        }
    }
    // Guards against a vacuous match on an empty object.
    ASSERT_FALSE(worn.empty());
    PvpAnalytics::ArenaMissionStarted(nullptr, "week", 1, 1, 1000, 200, "m1", 3, 2, 7);
    PvpAnalytics::ArenaMissionFinished({.matchId = "m1"});
    const std::vector<std::string> events = recorded->Take();
    // The start, the finish, and the message ratio that comes with a finish. The ratio carries no
    // gear, so only the first two are looked at.
    ASSERT_EQ(events.size(), 3u);
    for (const std::string& event : {events[0], events[1]}) {
        EXPECT_THAT(event, HasSubstr(R"("PlayerGear":{)" + worn + "}"));
    }
}

TEST_F(PvpEventsTest, TheOneToOneMatchNamesItsOpponentsEloAndADisconnectionItsReason) {
    PvpAnalytics::PvpMissionStarted({.matchId = "d1", .playerElo = 1010, .opponentElo = 990, .isHost = true}, 12, 3, 1);
    PvpAnalytics::PvpDisconnect("timeout");
    const std::vector<std::string> events = recorded->Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_THAT(events[0], HasSubstr(R"("PlayerElo":1010,"OpponentElo":990)"));
    EXPECT_THAT(events[0], HasSubstr(R"("IsHost":true)"));
    EXPECT_THAT(events[0], HasSubstr(R"("LostCount":1)"));
    EXPECT_EQ(events[1], R"(PvpDisconnected {"Reason":"timeout"})");
}

}  // namespace
}  // namespace quorrel::Analytics
