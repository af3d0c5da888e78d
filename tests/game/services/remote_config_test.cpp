#include "game/services/config/remote_config.h"

#include <gmock/gmock.h>

#include "engine/base/stored_settings.h"
#include "engine/platform/java_bridge.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/services/ab_tests/ab_test_enabler.h"
#include "game/services/ab_tests/known_tests_format.h"
#include "game/services/config/apple_test.h"
#include "game/services/config/module_data.h"
#include "game/services/config/remote_config_wrapper.h"
#include "game/services/monitoring/monitor.h"
#include "game_support/services_test.h"
#include "support/http_server.h"

namespace quorrel {
namespace {

using Ovix::Modules::RemoteConfig;
using support::JsonAnswer;
using support::ReceiveRemoteConfig;
using testing::EndsWith;
using testing::HasSubstr;
namespace Module = Ovix::Modules::ABTest;

struct Bonus {
    static void Describe(engine::Type<Bonus>& type) {
        type.Field("Coins", &Bonus::coins);
        type.Field("Days", &Bonus::days);
    }

    int coins = 1;
    int days = 7;
};

struct PvpTestEnabler : Menu::ABTestEnabler {
    ABTest Test() const override { return ABTest::Pvp; }
};

const engine::Registered<PvpTestEnabler> registered;

class RemoteConfigTest : public support::ServicesTest {
protected:
    RemoteConfigTest() {
        SetService("configurationUrl", server.Url());
        Reboot();
    }

    static int Coins() { return RemoteConfig::Get<Bonus>("Bonus")->coins; }

    void DownloadAgain(engine::HttpResponse answer) {
        server.SetAnswer(std::move(answer));
        StayAway(661);
        Settle();
    }

    support::HttpServer server{JsonAnswer(R"({"Bonus": {"Coins": 5, "coins": 9}})"), support::Tls::PinnedNeedsClient};
};

TEST_F(RemoteConfigTest, TheDocumentIsFetchedAtTheStartAndKeptThroughFailuresAndRestarts) {
    int changes = 0;
    std::string givenToJava;
    RemoteConfig::Changed().Add([&] { ++changes; });
    engine::Java::DefineClass("com.ovix.libs.remoteconfig.ludra.RemoteConfigWrapper")
        .Answer("Init", [](auto&) { return engine::JavaValue(); })
        .Answer("SetData", [&](const auto& arguments) { return givenToJava = arguments.at(0).AsText(); });
    EXPECT_EQ(Coins(), 1);
    StartApp();
    Settle();
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(RemoteConfig::Get<Bonus>("Bonus")->days, 7);
    EXPECT_THAT(givenToJava, HasSubstr("Coins"));
    const support::ServedRequest served = server.Requests().at(0);
    // The language is the game's, so that the service can answer in it.
    EXPECT_THAT(served.target, testing::MatchesRegex("/config\\?region=US&language=zh&os_v=.+&device_type=.+"
                                                     "&fresh_install=False&platform=android&build_n=.+&lib_v=2.1.0"
                                                     "&game_v=[0-9.]+&bundle_id=.+"));
    EXPECT_EQ(served.headers.Get("Authorization"), "Basic a3ZvcGVyOnRyb3ZhbGlz");

    StayAway(600);
    Settle();
    EXPECT_EQ(server.Requests().size(), 1u);
    DownloadAgain(JsonAnswer(givenToJava));
    DownloadAgain({.status = 304});
    DownloadAgain(JsonAnswer("{}", 500));
    EXPECT_EQ(server.Requests().size(), 4u);
    EXPECT_EQ(changes, 1);
    Relaunch();
    EXPECT_EQ(Coins(), 5);
    EXPECT_FALSE(Logged("trovalis"));
}

TEST_F(RemoteConfigTest, WhatDoesNotFitGivesTheDefaultAndIsReportedOnce) {
    int reports = 0;
    Ovix::Modules::Monitor::SetSink(
        [&](const std::string& id, const auto&) { reports += id == "RemoteConfig.failToDeserializeResponse"; });
    const engine::Finally removeSink([] { Ovix::Modules::Monitor::SetSink({}); });
    const auto fallback = std::make_shared<Bonus>(2, 3);
    for (const auto& [document, expected] : {std::pair{"{cut", 1},
                                             {R"({"Bonus": 4})", 1},
                                             {R"({"Bonus": {"Days": 1, "Coins": []}})", 1},
                                             {"[]", 0},
                                             {"{}", 0},
                                             {"", 0}}) {
        ReceiveRemoteConfig(document);
        reports = 0;
        EXPECT_EQ(RemoteConfig::Get("Bonus", fallback), fallback) << document;
        EXPECT_EQ(RemoteConfig::Get("Bonus", fallback)->days, 3) << document;
        EXPECT_EQ(reports, expected) << document;
        EXPECT_EQ(ModulesVantor::RemoteConfigVantorWrapper::RemoteConfigWrapper().Get("Bonus", *fallback).days, 3);
    }
}

TEST_F(RemoteConfigTest, ForcingAnUpdateDropsTheAnswerUnderWay) {
    std::vector<RemoteConfig::DownloadCompletion> downloads;
    RemoteConfig::Initialize([&](const auto&, const auto& complete, const auto&) { downloads.push_back(complete); });
    RunFrames();
    RemoteConfig::ForceUpdate();
    ASSERT_EQ(downloads.size(), 1u);
    std::exchange(downloads[0], {})(true, R"({"Bonus": {"Coins": 2}})");
    EXPECT_EQ(Coins(), 1);
    downloads.at(1)(true, R"({"Bonus": {"Coins": 3}})");
    EXPECT_EQ(Coins(), 3);
}

TEST_F(RemoteConfigTest, ADebugDocumentStandsInForTheDownloadedOne) {
    ReceiveRemoteConfig(R"({"Bonus": {"Coins": 2}, "OvixAds": {"providersSetup": {"p": {"key": "remote"}}}})");
    std::string key = "authored";
    Ovix::Modules::ProviderData::LoadProviderConfig("other", "key", key);
    EXPECT_EQ(key, "authored");
    Ovix::Modules::ProviderData::LoadProviderConfig("p", "key", key);
    EXPECT_EQ(key, "remote");
    RemoteConfig::SetUsedDebugConfig("absent");
    EXPECT_EQ(Coins(), 2);
    RemoteConfig::SetUsedDebugConfig("config");
    EXPECT_EQ(Coins(), 1);
    EXPECT_TRUE(RemoteConfig::Section("App").IsObject());
}

TEST_F(RemoteConfigTest, KnownTestsTargetLaterDownloadsAndLateOnesAreBurned) {
    const auto withTests = [](const std::string& tests) {
        return JsonAnswer(R"({"OvixABTests": {"tests": [)" + tests + "]}}");
    };
    server.SetAnswer(withTests(R"({"name": "X", "version": 3}, {"name": "Old", "version": 1, "state": "finished"})"));
    StartApp();
    Settle();
    EXPECT_TRUE(engine::Settings().HasKey("ABTestLogEventABTestAttributionX3(undef)"));
    EXPECT_FALSE(engine::Settings().HasKey("ABTestLogEventABTestAttributionOld1(undef)"));

    server.SetAnswer(withTests(R"({"name": "Y", "version": 2})"));
    Reboot();
    Module::DisableNewTests();
    StartApp();
    Settle();
    const std::vector<support::ServedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_THAT(requests[1].target, EndsWith(Edition::Current().packageId + "&abt%5BX%5D=3"));
    EXPECT_THAT(requests[2].target, EndsWith(Edition::Current().packageId + "&abt%5BX%5D=3&abt%5BY%5D=-2"));
}

TEST(KnownTestsFormat, KeepsEveryMemberAndRefusesAStreamThatIsCut) {
    const std::vector<Module::Test> tests = {{"X", "", -3, "finished"}, {std::string(300, 'y'), "B", 70000, ""}};
    const std::string bytes = WriteKnownTests(tests);
    EXPECT_EQ(bytes.substr(0, 17), std::string("\0\1\0\0\0\xFF\xFF\xFF\xFF\1\0\0\0\0\0\0\0", 17));
    EXPECT_EQ(ReadKnownTests(bytes), tests);
    EXPECT_TRUE(ReadKnownTests(WriteKnownTests({})).empty());
    for (size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_THROW(ReadKnownTests(bytes.substr(0, size)), engine::Error);
    }
}

TEST_F(RemoteConfigTest, AConfigurationSetsTheRootsGroupsWhichSwitchSceneObjects) {
    StartApp();
    const auto object = Spawn(R"({"children": [{"name": "Pin"}], "components": {"PvpTestEnabler": {"enabledValue": "B",
        "onEnable": {"call": "Pin:SetActive", "with": true}, "onDisable": {"call": "Pin:SetActive", "with": false}}}})");
    EXPECT_FALSE(object->Child(0)->ActiveSelf());
    ReceiveRemoteConfig(R"({"App": {"ABFinish": {"Pvp": 2}}})");
    EXPECT_TRUE(object->Child(0)->ActiveSelf());
}

TEST_F(RemoteConfigTest, ThePlatformTestFlagShowsItsObjectOnlyInAnEditionThatHasIt) {
    StartApp();
    const auto object =
        Spawn(R"({"children": [{"name": "Note"}], "components": {"AppleTestEnabler": {"object": "Note"}}})");
    ReceiveRemoteConfig(R"({"AppleTest": {"Enabled": true}})");
    EXPECT_FALSE(App::AppleTest().Enabled());
    EXPECT_FALSE(object->Child(0)->ActiveSelf());
    Edition::Current().appleTest = true;
    object->Get<AppleTestEnabler>()->SetAppleTest(&App::AppleTest());
    EXPECT_TRUE(object->Child(0)->ActiveSelf());
    ReceiveRemoteConfig("{}");
    EXPECT_FALSE(object->Child(0)->ActiveSelf());
}

}  // namespace
}  // namespace quorrel
