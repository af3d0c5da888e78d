/*
 * Checks the services that tie the game to its device and surroundings: the build file, country
 * hints, customer support, monitoring, and start-up against unresponsive servers. Most tests write
 * a file, a setting or a remote configuration, reboot or relaunch if it is read at start, and look
 * at what the game shows or logs. Customer support runs against a Java class defined in the test,
 * and its order matters: the store must be up and the library must answer before help can open.
 * Edition settings are shared by the process, so the fixture that changes them puts them back.
 */
#include <gmock/gmock.h>

#include "engine/platform/java_bridge.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/liveops/ads/ads_control.h"
#include "game/services/device/build_info.h"
#include "game/services/device/user_location_getter.h"
#include "game/services/monitoring/game_monitor.h"
#include "game/services/support/customer_support.h"
#include "game_support/services_test.h"
#include "game_support/shopping_test.h"
#include "support/errors.h"
#include "support/socket_servers.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using Ovix::Core::BuildInfo;
using Ovix::Core::BuildInfoData;
using testing::ElementsAre;
using DeviceServicesTest = support::ServicesTest;

TEST(BuildInfoData, ReadsItsKeysAndRefusesOtherTexts) {
    // Lines may end either way, a line without a colon is passed over, and only the first colon
    // separates, so 10:20 survives whole. Values are trimmed but keys are not: the space before
    // AppVersion makes it an unknown key, and the field stays empty. Keys that are absent read as
    // empty or False.
    const auto data = BuildInfoData::Parse("[BuildInfo]\r\nBuildDate: 10:20 \n AppVersion: 1\nstray\nIsRetail: TRUE\n");
    EXPECT_THAT(data.ToString(), testing::StartsWith("[BuildInfo]\nAppVersion: \nBuildNumber: \nBuildDate: 10:20\n"
                                                     "IsRetail: True\nIsLudraDevelopment: False\n"));
    EXPECT_ERROR(BuildInfoData::Parse(""), "Not a BuildInfo");
    // Letter case is ignored in a flag, but a word other than true or false is an error that
    // quotes the word.
    EXPECT_ERROR(BuildInfoData::Parse("[BuildInfo]\nIsRetail: yes"), "yes");
}

TEST_F(DeviceServicesTest, ANewBuildIsNoticedOnceAndLabelledUnlessItsNumberIsZero) {
    // One launch: writes the build file, reboots so that it is read, and joins whether the number
    // changed with the text of the label, if there is one.
    const auto launch = [&](const std::string& number) {
        WriteContent("resources/BuildInfo.txt", "[BuildInfo]\nAppVersion: 4.3.1\nBuildNumber: " + number);
        Reboot();
        const auto label = BuildInfo::Instance()->Owner().GetInChildren<widgets::Label>();
        return fmt::format("{} {}", BuildInfo::HasBuildNumberChanged(), label ? label->Text() : "no label");
    };
    // With no number remembered from an earlier run, the first launch counts as a change.
    EXPECT_EQ(launch("812"), "true v4.3.1 (812)");
    EXPECT_TRUE(Logged("Last run build number: none"));
    EXPECT_EQ(launch("812"), "false v4.3.1 (812)");
    EXPECT_TRUE(Logged("Last run build number: 812"));
    // Zero still counts as a change from 812 but suppresses the label. An empty number, next,
    // keeps the label and drops only the bracketed part.
    EXPECT_EQ(launch("0"), "true no label");
    EXPECT_EQ(launch(""), "true v4.3.1");
    // The app's own build number does not follow the file written here.
    EXPECT_EQ(App::BuildNumber(), "2901");
}

TEST_F(DeviceServicesTest, TheLanguageHintsAtACountry) {
    widgets::Localization::SetLanguage("ChineseSoft");
    // The language adds its country after US; English adds no further one.
    EXPECT_THAT(UserLocationGetter().PossibleCountries(), ElementsAre("US", "CN"));
    widgets::Localization::SetLanguage("English");
    EXPECT_THAT(UserLocationGetter().PossibleCountries(), ElementsAre("US"));
}

TEST_F(DeviceServicesTest, CustomerSupportShowsOnlyOnceItsLibraryIsUpAndThePlayerIsSelected) {
    EXPECT_FALSE(Ovix::Modules::CustomerSupport::Initialize("before the store"));
    EXPECT_THAT(TakeErrors(),
                ElementsAre("CustomerSupport: You must initialize Iap before using the customer support module"));
    StartApp();
    const auto entry = Spawn(R"({"children": [{"name": "Entry"}],
        "components": {"OptionsCustomerSupport": {"customerSupportGroup": "Entry"}}})")
                           ->Child(0);
    // Support is enabled and the player is in group 2, which is enough for the entry to show once
    // the library is up.
    support::ReceiveRemoteConfig(
        R"({"CustomerSupport": {"Enabled": true}, "App": {"ABFinish": {"ShowCustomerSupport": 2}}})");
    // The Java class does not exist yet, so initialising fails and the entry stays hidden in spite
    // of the configuration.
    App::CustomerSupport().OnIapInitialized();
    EXPECT_FALSE(entry->ActiveSelf());

    std::vector<std::string> calls;
    // Each method records one telling argument: Init the player's id, SetTicketExtraData the
    // is_hardcore value, ShowHelp the placement. The list therefore shows both the order of the
    // calls and what they were given.
    engine::Java::DefineClass("com.ovix.libs.support.ludra.CustomerSupportWrapper")
        .Answer("Init", [&](const auto& given) { return calls.emplace_back(given.at(4).AsText()); })
        .Answer("SetTicketExtraData",
                [&](const auto& given) {
                    return calls.emplace_back(given.at(0).AsObject().Call("get", {"is_hardcore"}).AsText());
                })
        .Answer("ShowHelp", [&](const auto& given) { return calls.emplace_back(given.at(1).AsText()); });
    // Must reach no Java method, because the library is not initialised; "too early" would
    // otherwise turn up in the list.
    App::CustomerSupport().Show("too early");
    App::CustomerSupport().OnIapInitialized();
    App::CustomerSupport().Show("options");
    EXPECT_THAT(calls, ElementsAre(App::UserId(), "False", "options"));
    EXPECT_TRUE(entry->ActiveSelf());

    calls.clear();
    const auto tester = Spawn(R"({"components": {"CustomerSupportTester": {}}})")->Get<CustomerSupportTester>();
    tester->Initialize();
    tester->Show();
    // The tester uses its own fixed id and placement and sends no extra data, so there are two
    // calls where the real path makes three.
    EXPECT_THAT(calls, ElementsAre("fakePlayerId", "placement"));
}

/// The store up, the support library answering, and the options' entry in place.
class CustomerSupportEntryTest : public support::ShoppingTest {
protected:
    CustomerSupportEntryTest() {
        StartStore();
        engine::Java::DefineClass("com.ovix.libs.support.ludra.CustomerSupportWrapper")
            .Answer("Init", [](const auto&) { return engine::JavaValue(); })
            .Answer("SetTicketExtraData", [](const auto&) { return engine::JavaValue(); });
        App::CustomerSupport().OnIapInitialized();
        // Spawned inactive, so that the entry is decided when a test switches the object on.
        entry = Spawn(R"({"active": false, "children": [{"name": "Entry"}],
            "components": {"OptionsCustomerSupport": {"customerSupportGroup": "Entry"}}})");
    }
    // The edition is global to the process; without this a subscription set here would leak into
    // later tests.
    ~CustomerSupportEntryTest() override { Edition::Current() = Edition(); }

    // Switches the object on so that the entry is decided anew under the current configuration,
    // reads the child's own active flag, and switches it off again for the next case.
    bool Shown() {
        entry->SetActive(true);
        const bool shown = entry->Child(0)->ActiveSelf();
        entry->SetActive(false);
        return shown;
    }

    engine::Ref<engine::SceneObject> entry;
};

TEST_F(CustomerSupportEntryTest, TheEntryIsForPayersTheTestsGroupAndSubscribersAsTheConfigurationSays) {
    // Enabled set to false outweighs everything else. When it is true, group 2 suffices, while in
    // group 1 a subscription counts only together with EnabledForSubscribers.
    const struct {
        const char* config;
        int group;
        bool subscription;
        bool shown;
    } cases[] = {
        {R"("Enabled": false, "EnabledForSubscribers": true)", 2, true, false},
        {R"("Enabled": true)", 2, false, true},
        {R"("Enabled": true)", 1, true, false},
        {R"("Enabled": true, "EnabledForSubscribers": true)", 1, true, true},
        {R"("Enabled": true, "EnabledForSubscribers": true)", 1, false, false},
    };
    for (const auto& [config, group, subscription, shown] : cases) {
        Edition::Current().singlePlayerSubscription = subscription;
        // Doubled braces come out as single ones. The first placeholder takes the case's settings
        // and the second its group.
        support::ReceiveRemoteConfig(fmt::format(
            R"({{"CustomerSupport": {{{}}}, "App": {{"ABFinish": {{"ShowCustomerSupport": {}}}}}}})", config, group));
        EXPECT_EQ(Shown(), shown) << config << " group " << group << " subscription " << subscription;
    }

    // A payer is offered help whatever the group, from the purchase on, on the open screen.
    entry->SetActive(true);
    // The last case, group 1 without a subscription, is still in force, so the entry starts
    // hidden.
    ASSERT_FALSE(entry->Child(0)->ActiveSelf());
    Buy(support::Pack("Gems2"), StoreCurrency::Iap);
    PressOnSheet("Pay");
    FinishProcessing();
    ASSERT_TRUE(App::Ads()->PayingUser());
    // The object was not switched off and on since the purchase, so the entry must have reacted
    // while it was open.
    EXPECT_TRUE(entry->Child(0)->ActiveSelf());
}

TEST_F(DeviceServicesTest, MonitorsAddTheirDefaultsAndThePerformanceReportCountsFrames) {
    using Ovix::Modules::GameMonitor;
    using Ovix::Modules::Monitor;
    std::map<std::string, engine::NameValues> events;
    // Keeps the latest parameters for each id, so a repeated report overwrites the one before.
    Monitor::SetSink([&](const std::string& id, const engine::NameValues& parameters) { events[id] = parameters; });
    // The sink refers to the local map, so it has to be removed on every way out of the test, a
    // failed assertion included.
    const engine::Finally removeSink([] { Monitor::SetSink({}); });
    const Monitor monitor("Test", {{"a", "1"}, {"b", "2"}});
    // An event logged without parameters sends nothing, even though the monitor has defaults.
    monitor.LogEvent("bare");
    // Given values win over defaults: a becomes 4, b keeps its default 2, and c is added.
    monitor.LogEvent("full", engine::NameValues{{"c", "3"}, {"a", "4"}});
    GameMonitor::Instance()->Start(GameMonitor::Instance()->PerformanceReporter());
    // Long enough for a performance report to have been sent.
    RunSeconds(121);
    EXPECT_FALSE(events.contains("Test.bare"));
    EXPECT_EQ(events["Test.full"], (engine::NameValues{{"a", "4"}, {"b", "2"}, {"c", "3"}}));
    EXPECT_THAT(events["GameMonitor.performanceReport"], testing::Contains(testing::Pair("fps", "60")));
}

TEST_F(DeviceServicesTest, TheGameStartsInAsManyFramesWhenEveryServerIsSilent) {
    StartGame();
    // The baseline is a start with the services as the fixture leaves them. The later equality
    // also relies on Relaunch counting frames from the beginning again.
    const int64_t framesWhenRefused = engine::Time::FrameCount();
    // Accepts requests and then stalls, so a start that waited for an answer would take more
    // frames than the baseline.
    const support::FaultyServer silent("", support::FaultyServer::Ending::Stall);
    for (const char* address : {"configurationUrl", "cloudSaveUrl", "timeUrl"}) {
        SetService(address, silent.Url());
    }
    Relaunch();
    EXPECT_EQ(App::State(), AppState::Menus);
    EXPECT_EQ(engine::Time::FrameCount(), framesWhenRefused);
}

TEST_F(DeviceServicesTest, AMistakeInTheServiceSettingsIsNamed) {
    SetService("timeServers", engine::Json::Array{"one"});
    // The settings are read on reboot, and the error has to name the key at fault.
    EXPECT_ERROR(Reboot(), "timeServers");
}

}  // namespace
}  // namespace quorrel
