/*
 * Runs the App in the test runtime and checks what it does at start, after time in the background,
 * on restart, reset and quit, and how stored settings and test groups steer it. StartGame carries
 * the App on to the menus, while StartApp is enough for tests that need just the root and its
 * services. Relaunch makes a second start over the same stored settings, and StayAway sends the
 * game to the background for the given seconds. What a start reads has to be written before it,
 * and a handler that should hear a start has to be added before it.
 */
#include "game/core/app.h"

#include "engine/audio/audio.h"
#include "engine/base/stored_settings.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "game/campaign/progress_level_data.h"
#include "game/campaign/region_list.h"
#include "game/core/audio/music.h"
#include "game/core/edition.h"
#include "game/core/main_queue_dispatcher.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save_files.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/qa/cheats.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/sink.h"
#include "game/services/device/haptics.h"
#include "game/store/pricing/pricing_test.h"
#include "game/store/subscriptions/single_player_subscription_interactor.h"
#include "game/world/quality/quality.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"
#include "game_support/services_test.h"
#include "support/errors.h"
#include "widgets/interface_camera.h"
#include "widgets/root.h"

namespace quorrel {
namespace {

using engine::Settings;

class AppLife : public support::GameTest {
protected:
    // Puts all the fingers down before a frame runs, so the game sees the full count at once and
    // four fingers don't first pass for three. The frames after the press and after the release
    // let each state be handled, so two calls in a row count as two separate taps.
    void TapWithFingers(int count) {
        auto& input = engine::System::Get<engine::InputQueue>();
        for (int finger = 0; finger < count; ++finger) {
            input.FingerDown(finger, {1.0f, 1.0f});
        }
        RunFrames(2);
        for (int finger = 0; finger < count; ++finger) {
            input.FingerUp(finger, {1.0f, 1.0f});
        }
        RunFrames(3);
    }

    // Names the subscriber under which the tests add their handlers to App's events.
    engine::Tracked listener;
};

TEST_F(AppLife, StartsFromMainBehindTheSplashAndEndsInTheMenus) {
    std::vector<std::string> events;
    // Looks for the splash at the moment of the event, not afterwards, so "bare" in the list would
    // mean that the dependencies were configured with no splash on screen.
    App::OnDependenciesConfigured.Add(&listener,
                                      [&] { events.emplace_back(engine::Scenes::Find("Splash") ? "splash" : "bare"); });
    App::MenusLoaded.Add(&listener, [&] { events.emplace_back("menus"); });
    App::OnAppLateStart.Add(&listener, [&] { events.emplace_back("late"); });
    StartGame();
    EXPECT_THAT(events, testing::ElementsAre("splash", "menus", "late"));
    EXPECT_EQ(App::State(), AppState::Menus);
    EXPECT_FALSE(App::Instance()->Owner().FindDescendant("Splash"));
}

TEST_F(AppLife, TracksTheVersionAndKeepsTheUserId) {
    StartApp();
    const std::string id = App::UserId();
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}"));
    // An id that begins with 0123abcd is shortened to 0123-abcd.
    EXPECT_EQ(App::UserIdShort(), id.substr(0, 4) + "-" + id.substr(4, 4));
    EXPECT_TRUE(App::HasBuildNumberChanged());

    Relaunch();
    EXPECT_FALSE(App::HasBuildNumberChanged());
    EXPECT_FALSE(App::NotifyNewVersion());
    EXPECT_EQ(App::Instance()->PreviousVersion(), "< 1.14.2");

    // An older version in the stored settings makes the next start look like the first one after
    // an update. The user id has to come through that unchanged.
    Settings().SetString("LastRunVersion", "0.9");
    Relaunch();
    EXPECT_TRUE(App::NotifyNewVersion());
    EXPECT_EQ(App::Instance()->PreviousVersion(), "0.9");
    EXPECT_EQ(App::UserId(), id);
}

TEST_F(AppLife, OnlyALongPauseStartsANewSession) {
    StartApp();
    int sessions = 0;
    App::SessionStarted().Add([&] { ++sessions; });
    RunSeconds(2);
    // The 2 seconds played and the 599 away belong to one session, which is still open, so nothing
    // is added to the total yet.
    StayAway(599);
    EXPECT_EQ(sessions, 0);
    EXPECT_NEAR(Settings().GetFloat("TotalSessionTimes"), 0.0f, 1e-3f);

    // At 600 seconds the pause ends the session. The total becomes 2 + 599 = 601, so the pause
    // that ended the session isn't counted in it, and the new session's length starts again near
    // zero.
    StayAway(600);
    EXPECT_EQ(sessions, 1);
    EXPECT_NEAR(Settings().GetFloat("TotalSessionTimes"), 601.0f, 0.2f);
    EXPECT_LT(App::SessionLength(), 1.0f);
}

TEST_F(AppLife, GoingToTheBackgroundReportsTheSessionsEndBeforeItSaves) {
    /// Tells whether the save was on disk when the session's end was reported.
    struct SaveWatch final : ModulesVantor::AnalyticsVantorWrapper::IAnalytics {
        explicit SaveWatch(std::filesystem::path file) : file(std::move(file)) {}
        // Looks at the disk while the event is being logged, which is what lets the test tell the
        // order of the report and the save. Other events pass without a trace.
        void LogEvent(const std::string& eventId, engine::Json&, bool) override {
            if (eventId == "SessionEnd") {
                savedAtSessionEnd = std::filesystem::exists(file);
            }
        }
        std::filesystem::path file;
        // Stays empty if no session end is reported. An empty optional doesn't equal false, so a
        // missing report fails the test instead of passing as "not saved yet".
        std::optional<bool> savedAtSessionEnd;
    };
    StartApp();
    App::User()->Regions().SetSelectedLevel(&support::Level("HarbourStory02"));
    const auto watch = std::make_shared<SaveWatch>(SaveDocument::FileOf(SaveFiles::SaveFilePath()));
    Analytics::SetToolsAnalytics(watch);
    // With the old file gone, a file found later can only have been written after this point.
    std::filesystem::remove(watch->file);
    StayAway(1);
    EXPECT_EQ(watch->savedAtSessionEnd, false);
    EXPECT_TRUE(std::filesystem::exists(watch->file));
}

TEST_F(AppLife, ASoftRestartMakesANewRootAndSparesTheDispatcher) {
    StartGame();
    const std::string id = App::UserId();
    const auto dispatcher = Ovix::Core::MainQueueDispatcher::Instance();
    // The second round restarts a root that itself came from a restart, which shows that the first
    // one left nothing behind that blocks another.
    for (int round = 0; round < 2; ++round) {
        const engine::Ref<App> before = App::Instance();
        const engine::Ref<Quality> quality = App::Quality();
        App::Restart();
        // The reference to the old root turns null once that root is destroyed. Waiting for this
        // as well as for a valid App in the menus keeps the checks below from running against the
        // root that is on its way out.
        ASSERT_TRUE(RunUntil([&] { return !before && App::IsValid() && App::State() == AppState::Menus; }));
        FinishSceneChange();
        EXPECT_EQ(engine::Scenes::FindAll<App>().size(), 1u);
        EXPECT_EQ(App::UserId(), id);
        // The root's services are the new root's.
        ASSERT_TRUE(App::Quality());
        EXPECT_NE(App::Quality(), quality);
        EXPECT_EQ(&App::Quality()->Owner(), &App::Instance()->Owner());
    }
    EXPECT_TRUE(dispatcher);
}

TEST_F(AppLife, AFullResetStartsANewGameForANewUser) {
    StartGame();
    const std::string id = App::UserId();
    Settings().SetInt("Tips", 1);
    // Saves first, so the reset has a saved game to clear as well as the "Tips" setting and the
    // user id.
    App::SaveGame();
    App::ResetAllDataAndRestart();
    RunSeconds(2);
    EXPECT_NE(App::UserId(), id);
    EXPECT_FALSE(Settings().HasKey("Tips"));
    EXPECT_TRUE(App::IsFirstSession());
}

TEST_F(AppLife, QuittingWithAFadeWaitsForIt) {
    StartGame();
    App::Quit(true);
    // Right after the call the fade is still running, so no quit may be requested yet. It has to
    // follow within one second.
    RunFrames();
    EXPECT_FALSE(runtime->QuitRequested());
    EXPECT_TRUE(RunUntil([&] { return runtime->QuitRequested(); }, 1));
}

TEST_F(AppLife, SoundSettingsApplyAtOnceAndLast) {
    // Written before the start, because the music's mute is expected to follow the stored value as
    // soon as the App is up.
    Settings().SetInt("MusicEnabled", 0);
    StartApp();
    EXPECT_TRUE(Framework::Music::Mute());
    App::SetAudioEnabled(false);
    // Coming back from the background must not wake the sound that the player switched off. The
    // relaunch then shows that the choice was stored too.
    StayAway(1);
    EXPECT_TRUE(engine::Audio::ListenerPaused());
    Relaunch();
    EXPECT_FALSE(App::AudioEnabled());
}

TEST_F(AppLife, ANamelessDeviceGetsADefaultPlayerName) {
    Edition::Current().language = "English";
    StartApp();
    // This name counts as no name, so the player gets "Sniper" and a number of one to four digits.
    // The number is kept between calls, yet a real device name takes its place as soon as there is
    // one.
    engine::Device().name = "<unknown>";
    const std::string numbered = App::TryGetDeviceUserName();
    EXPECT_THAT(numbered, testing::MatchesRegex("Sniper[0-9]{1,4}"));
    EXPECT_EQ(App::TryGetDeviceUserName(), numbered) << "the number is drawn once";
    engine::Device().name = "Mei's phone";
    EXPECT_EQ(App::TryGetDeviceUserName(), "Mei's phone");
}

TEST_F(AppLife, FourFingersToggleTheDeveloperMenuAndFiveTheInterface) {
    StartGame();
    const engine::Ref<widgets::InterfaceCamera> camera = widgets::InterfaceCamera::All().back();
    TapWithFingers(3);
    EXPECT_FALSE(Cheats::IsOpened());
    TapWithFingers(4);
    EXPECT_TRUE(Cheats::IsOpened());
    // The interface camera is off while the developer menu is open and comes back when it closes,
    // so the two switches have to move together.
    EXPECT_FALSE(camera->Enabled());
    TapWithFingers(4);
    EXPECT_FALSE(Cheats::IsOpened());
    EXPECT_TRUE(camera->Enabled());

    const engine::Ref<widgets::Root> root = camera->Owner().GetInParents<widgets::Root>();
    TapWithFingers(5);
    EXPECT_FALSE(root->IsVisible());
    TapWithFingers(5);
    EXPECT_TRUE(root->IsVisible());
}

TEST_F(AppLife, TheProxyComesFromTheStoredSettings) {
    // Reads the settings without a started App. No host means no proxy, a host without a port gets
    // 8888, and a port that isn't a number turns the proxy off again.
    EXPECT_EQ(Cheats::CurrentProxy(), "");
    Settings().SetString("RestClient_ProxyHost", "127.0.0.1");
    EXPECT_EQ(Cheats::CurrentProxy(), "http://127.0.0.1:8888");
    Settings().SetString("RestClient_ProxyPort", "eighty");
    EXPECT_EQ(Cheats::CurrentProxy(), "");
}

TEST_F(AppLife, AGroupSwitchesItsFlagsOnceAndTheLegacyGroupNothing) {
    StartApp();
    int changes = 0;
    App::OnABTestsChanged.Add(&listener, [&] { ++changes; });
    // Five calls make three changes: haptics, the offer and PvP. Setting the offer to group 3
    // again changes nothing, and neither does the reset to legacy, which replaces the group but
    // leaves the offer's flag switched on.
    App::SetABTestGroup(ABTest::HapticFeedback, 2);
    App::SetABTestGroup(ABTest::UseNewOneTimeOffer, 3);
    App::SetABTestGroup(ABTest::UseNewOneTimeOffer, 3);
    App::SetABTestGroup(ABTest::Pvp, 2);
    App::ResetNewOffersTestToLegacy();
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(App::HapticShooter()->IsAbTestOn());
    EXPECT_TRUE(App::PvpManager()->PvpLegacyAbTestEnabled);
    EXPECT_TRUE(App::UseNewOneTimeOfferComparingWeaponParams());
    EXPECT_EQ(App::GetABTestGroup(ABTest::UseNewOneTimeOffer), ABTestLegacy);

    // A group already set, such as haptics at 2, survives this reset. Store resorting becomes
    // legacy, while the splash promo stays unassigned.
    App::Instance()->ResetNewUserOnlyTests();
    EXPECT_EQ(App::GetABTestGroup(ABTest::HapticFeedback), 2);
    EXPECT_EQ(App::GetABTestGroup(ABTest::StoreResorting), ABTestLegacy);
    EXPECT_EQ(App::GetABTestGroup(ABTest::SplashPromo), ABTestUnassigned);
}

// A group below the first leaves the flags as the last group set them.
TEST_F(AppLife, OnlyTheSecondAndThirdSubscriptionGroupsAreOfferedItAndOnlyTheThirdDearer) {
    StartApp();
    const engine::Ref<SinglePlayerSubscriptionInteractor> subscription = App::SinglePlayerSubscriptionInteractor();
    // The order of the rows matters. Group 0 comes after 3 and keeps both flags on, and -1 comes
    // after 1 and keeps both off, so moving either row changes what it should expect.
    const struct {
        int group;
        bool offered;
        bool dearer;
    } cases[] = {{3, true, true},   {0, true, true},   {2, true, false},
                 {4, false, false}, {1, false, false}, {-1, false, false}};
    for (const auto& [group, offered, dearer] : cases) {
        App::SetABTestGroup(ABTest::Subscription, group);
        EXPECT_EQ(subscription->IsAbTestEnabled(), offered) << group;
        EXPECT_EQ(subscription->IsAbTestHigherPrice(), dearer) << group;
    }
}

TEST_F(AppLife, ANewConfigurationReachesTheLevelsBeforeThePricingGroupIsDrawn) {
    StartApp();
    // Takes the first special level in any region, or a null reference if there is none, which the
    // assertion below catches.
    const auto special = [] {
        for (const engine::Ref<LevelData>& level : App::User()->Regions().AllLevels()) {
            if (const engine::Ref<SpecialLevelData> found = level.As<SpecialLevelData>()) {
                return found;
            }
        }
        return engine::Ref<SpecialLevelData>();
    }();
    ASSERT_TRUE(special);
    // Filled in only when the pricing group changes. It therefore holds the level's rule as it
    // stood at that moment, and remains empty if the group was never drawn.
    std::optional<bool> riflesOnlyWhenDrawn;
    App::PricingTest().OnPricingGroupChanged.Add(&listener, [&] { riflesOnlyWhenDrawn = special->MustUseVantor(); });
    support::ReceiveRemoteConfig(R"({"LevelsConfig": {"SpecialLevelsRequireVantor": true}})");
    EXPECT_EQ(riflesOnlyWhenDrawn, true);
}

TEST_F(AppLife, HapticsAreForAnIPhoneThatFeelsPressureAndAPlayerInTheirTest) {
    StartApp();
    ModulesVantor::HapticPlugin::HapticShooter& haptics = *App::HapticShooter();
    const engine::DeviceFacts device = engine::Device();
    // The first row meets all three conditions and each later row breaks just one of them, so a
    // failing row points to the condition that was ignored.
    const struct {
        engine::Platform platform;
        bool pressure;
        bool inTest;
        bool available;
    } cases[] = {{engine::Platform::IPhone, true, true, true},
                 {engine::Platform::IPhone, false, true, false},
                 {engine::Platform::IPhone, true, false, false},
                 {engine::Platform::Android, true, true, false}};
    for (const auto& row : cases) {
        engine::Device().platform = row.platform;
        engine::Device().feelsTouchPressure = row.pressure;
        haptics.SetIsAbTestOn(row.inTest);
        EXPECT_EQ(haptics.IsAvailable(), row.available) << "row " << &row - cases;
    }
    engine::Device() = device;
}

TEST_F(AppLife, APlayerPastTheFirstMissionJoinsNoNewcomersTestOnTheNextStart) {
    StartApp();
    Relaunch();
    EXPECT_EQ(App::GetABTestGroup(ABTest::StoreResorting), ABTestUnassigned);

    App::User()->Regions()[0]->NormalLevels()[0]->SetIsCompleted(true);
    // The next start learns of the completed mission from the save. Without it the relaunch would
    // still find a newcomer, as the first one did, and leave the group unassigned.
    App::SaveGame();
    Relaunch();
    EXPECT_EQ(App::GetABTestGroup(ABTest::StoreResorting), ABTestLegacy);
    EXPECT_EQ(App::GetABTestGroup(ABTest::SplashPromo), ABTestUnassigned);
}

}  // namespace
}  // namespace quorrel
