/*
 * Shows the matchmaking popup from its own template, without a match, and checks when a search can
 * be cancelled and how a close is carried out and reported. The test plays the popup's owner: it
 * sets the states, listens for the cancel and closes. Transitions are finished before visibility
 * is read.
 */
#include "game/pvp/meta/ui/arena_loading_popup.h"

#include <gmock/gmock.h>

#include "../ui/menus_fixture.h"
#include "game_support/recorded_analytics.h"

namespace quorrel {
namespace {

using Menu::ArenaLoadingPopup;
using testing::ElementsAre;
using testing::StartsWith;

class ArenaLoadingPopupTest : public MenusFixture {
protected:
    ArenaLoadingPopupTest() {
        StartWith(R"({"template": "pvp/ArenaLoadingPopup"})");
        analytics = support::RecordedAnalytics::Install();
    }

    static ArenaLoadingPopup& Popup() { return Find<ArenaLoadingPopup>("ArenaLoadingPopup"); }

    std::shared_ptr<support::RecordedAnalytics> analytics;
};

TEST_F(ArenaLoadingPopupTest, ASearchMayBeCancelledOnlyWhileItConnectsOrSearches) {
    int cancels = 0;
    Popup().OnCancelPressed.Add([&] { ++cancels; });
    Popup().ShowLoading();
    FinishTransitions();
    EXPECT_EQ(TextOf("ArenaLoadingPopup/Text"), widgets::Localization::Get("ArenaMMConnecting"));
    EXPECT_TRUE(Shows("ArenaLoadingPopup/Close"));
    // The count of 1 after the click further down covers this press too: going back neither closes
    // the popup nor counts as a cancel.
    PressBack();
    EXPECT_TRUE(Shows("ArenaLoadingPopup"));

    Popup().SetState(ArenaLoadingPopup::LoadingState::WaitingForMatch);
    EXPECT_TRUE(Shows("ArenaLoadingPopup/Close"));
    // The click only raises the event. The popup stays up until its owner answers, here with
    // Cancelling, which takes the cross away.
    Click("ArenaLoadingPopup/Close");
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(Shows("ArenaLoadingPopup"));
    Popup().SetState(ArenaLoadingPopup::LoadingState::Cancelling);
    EXPECT_EQ(TextOf("ArenaLoadingPopup/Text"), widgets::Localization::Get("ArenaMMCancelling"));
    EXPECT_FALSE(Shows("ArenaLoadingPopup/Close"));
}

TEST_F(ArenaLoadingPopupTest, ClosingSaysWhyOnTheMainThreadsNextTurn) {
    Popup().ShowLoading();
    FinishTransitions();
    // Drops what was recorded so far, because ElementsAre below accepts exactly one event.
    analytics->Take();
    Popup().Close(ArenaLoadingPopup::CloseResult::Cancelled, "");
    // Close only queues the work: the popup still shows right after the call and goes within the
    // next frames.
    EXPECT_TRUE(Shows("ArenaLoadingPopup"));
    RunFrames(2);
    FinishTransitions();
    EXPECT_FALSE(Shows("ArenaLoadingPopup"));
    EXPECT_THAT(analytics->Take(), ElementsAre(StartsWith("PvpMatchMakingCanceled")));

    Popup().ShowLoading();
    FinishTransitions();
    Popup().Close(ArenaLoadingPopup::CloseResult::Timeout, "timeout_ludra");
    RunFrames(2);
    EXPECT_THAT(analytics->Take(), ElementsAre(StartsWith("PvpMatchMakingError")));
}

}  // namespace
}  // namespace quorrel
