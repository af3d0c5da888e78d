/*
 * Runs the cloud save against a local HTTP server whose handler keeps a single profile in memory.
 * A device is a data folder: Launch switches to it, boots the game again and fetches, while the
 * server's profile outlives the switch, so one test can move between devices. Progress goes up
 * through EarnAndUpload and comes back through Download, and Restore writes the downloaded copy
 * and restarts the game on it. Requests finish only while the test settles, so results are read
 * after Settle. The handler and the test body share the stored profile and the planned faults
 * under one mutex.
 */
#include "game/persistence/cloud/cloud_save.h"

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/base/encoding.h"
#include "engine/base/stored_settings.h"
#include "engine/base/text.h"
#include "engine/net/gzip.h"
#include "game/core/app.h"
#include "game/persistence/cloud/cloud_save_platform.h"
#include "game/persistence/keychain_access.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_document.h"
#include "game/ui/menu_flow/cloud_save_ui.h"
#include "game/ui/widgets/banner_conflict.h"
#include "game_support/services_test.h"
#include "support/http_server.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using engine::Json;
using support::JsonAnswer;
using support::ServedRequest;
using support::TextAnswer;
using Verdict = CloudSaveFetchResult::CloudSaveFetchResultType;

// The id Launch gives a device by default, the one the account listing names, and the only route
// under which Serve hands out the stored profile.
constexpr const char* Player = "0123456789abcdef0123456789abcdee";

/// One player's devices, each a data folder, and a service that keeps one profile.
class CloudSaveTest : public support::ServicesTest {
protected:
    // Members are constructed before this body runs, so the server already has its address, and
    // the setting is in place before Launch boots a game.
    CloudSaveTest() { SetService("cloudSaveUrl", server.Url()); }

    // The order of the branches is the contract: credentials, then a planned fault, then a planned
    // metadata answer, then the normal service. The lock is held for the whole answer, so a setter
    // called by the test takes effect between two requests, never within one.
    engine::HttpResponse Serve(const ServedRequest& request) {
        const std::scoped_lock lock(_mutex);
        if (request.headers.Get("Authorization") != "Basic " + engine::ToBase64("Rb7tLqW2zkP8dHsY:mX4pQe7RvT2nLb9K")) {
            return {.status = 401};
        }
        // A fault also catches uploads before they are stored, so a failed PUT leaves the profile
        // as it was.
        if (_fault) {
            return *_fault;
        }
        if (_metadataAnswer && request.path.ends_with("/metadata")) {
            return *_metadataAnswer;
        }
        // An upload replaces the whole profile, whatever its route, so its body has to carry both
        // the "metadata" and the "data" read below.
        if (request.method == "PUT") {
            _profile = Json::Parse(request.body);
            return {.status = 201};
        }
        // The first entry names no profile, so the client has to pass over it to reach Player. The
        // doubled braces are how fmt writes a literal brace.
        if (request.path == "/acc/account/profiles") {
            return JsonAnswer(fmt::format(R"([{{"version": 0}}, {{"version": 1, "profile_id": "{}"}}])", Player));
        }
        // Before the first upload, and for each other player's route, the service answers 404. The
        // client takes that as a player without a cloud copy, not as being offline.
        if (_profile.IsNull() || !request.path.starts_with("/" + CloudSave::ProfileRoute(Player))) {
            return {.status = 404};
        }
        // A data request that does not ask for gzip gets the metadata instead, so a client that
        // leaves out the header cannot pass the download tests.
        const bool wantsData =
            request.path.ends_with("/data") && request.headers.Get("Require-Data-Encoding") == "gzip";
        return JsonAnswer(_profile[wantsData ? "data" : "metadata"].Dump());
    }

    // The answer stays in force for each later request until it is replaced or cleared with an
    // empty optional.
    void SetFault(std::optional<engine::HttpResponse> answer) {
        const std::scoped_lock lock(_mutex);
        _fault = std::move(answer);
    }

    void SetMetadataAnswer(std::optional<engine::HttpResponse> answer) {
        const std::scoped_lock lock(_mutex);
        _metadataAnswer = std::move(answer);
    }

    // Returns a copy taken under the lock, so a later upload does not change a value already read.
    Json CloudMetadata() {
        const std::scoped_lock lock(_mutex);
        return _profile["metadata"];
    }

    /// Launches the game on that device, and fetches as the menus would.
    Verdict Launch(const std::string& device, const std::string& userId = Player) {
        options.folders.data = folder / device;
        Reboot();
        // Each device has its own keychain. An id is stored only if there is none, so a device
        // launched again keeps its identity and ignores userId. Relaunch follows, to start the
        // game with that id.
        if (KeychainAccess::GetKeychainString().empty()) {
            KeychainAccess::SaveKeychainString(userId);
        }
        Relaunch();
        return Fetch();
    }

    Verdict Fetch() {
        App::CloudSave()->Fetch();
        Settle();
        return App::CloudSave()->FetchResult().type;
    }

    // Sets the total rather than adding to it. The upload may be refused or fail without a sign
    // here, so tests look at the cloud's metadata or the log.
    void EarnAndUpload(int coins) {
        App::User()->SetSoftCurrency(coins);
        App::UploadGame(false);
        Settle();
    }

    // Only hands over the copy and writes nothing to the device. The callback fills a local by
    // reference, so Settle has to run before the return. A failed download leaves the result
    // empty.
    std::optional<CloudSave::SaveObject> Download() {
        std::optional<CloudSave::SaveObject> root;
        App::CloudSave()->Download([&](const auto& downloaded) { root = downloaded; });
        Settle();
        return root;
    }

    void Restore() {
        // An empty download makes value() throw, which ends the test here instead of restarting on
        // nothing.
        const Ovix::Core::SaveDocument document(Download().value());
        App::SetCloudSaveLogging();
        ASSERT_TRUE(App::SaveAndReset(&document));
        RunFrames(5);
        FinishSceneChange();
    }

private:
    std::mutex _mutex;
    Json _profile;
    std::optional<engine::HttpResponse> _fault;
    std::optional<engine::HttpResponse> _metadataAnswer;

protected:
    // Declared last, so the mutex and the answers exist before the handler can run, and the server
    // is destroyed before them.
    support::HttpServer server{[this](const ServedRequest& request) { return Serve(request); }, support::Tls::Pinned};
};

TEST_F(CloudSaveTest, ProgressTravelsToASecondDeviceAndBack) {
    EXPECT_EQ(Launch("phone"), Verdict::UpToDate);
    EarnAndUpload(111);
    EarnAndUpload(222);
    // Two uploads give version 2, and the head is the device that uploaded last.
    EXPECT_EQ(CloudMetadata(), Json(Json::Object{{"level", 1},
                                                 {"head", engine::Settings().GetString("CloudSave_DeviceId")},
                                                 {"app_version", CloudSave::AppVersion()},
                                                 {"version", 2}}));
    EXPECT_EQ(Launch("tablet"), Verdict::CanFastForward);
    EXPECT_TRUE(App::CloudSave()->IsFreshInstall());
    Restore();
    EXPECT_EQ(App::User()->SoftCurrency(), 222);
    // Writing the restored copy is enough to bring the tablet level with the cloud; it needs no
    // upload of its own.
    EXPECT_EQ(Fetch(), Verdict::UpToDate);
    EarnAndUpload(333);

    EXPECT_EQ(Launch("phone"), Verdict::CanFastForward);
    EXPECT_FALSE(App::CloudSave()->IsFreshInstall());
    Restore();
    EXPECT_EQ(App::User()->SoftCurrency(), 333);
}

/// The popup, showing the verdict of the last fetch.
class CloudSavePopupTest : public CloudSaveTest {
protected:
    // Calls FetchReady directly, so the popup shows the result that the last Launch left behind.
    // Banner and Message need this call first.
    void ShowVerdict() {
        popup = engine::Instantiate(engine::Assets::LoadTemplate("menus/CloudSavePopup"))->Get<Menu::CloudSaveUI>();
        popup->FetchReady();
    }
    BannerConflict& Banner() const { return *popup->Owner().GetInChildren<BannerConflict>(); }
    std::string Message() const { return popup->Owner().FindDescendant("Message")->Get<widgets::Label>()->Text(); }

    engine::Ref<Menu::CloudSaveUI> popup;
};

TEST_F(CloudSavePopupTest, ANewDeviceRecoversTheGameAtTheSecondTry) {
    Launch("phone");
    EarnAndUpload(111);
    Launch("tablet");
    ShowVerdict();
    EXPECT_EQ(Message(), widgets::Localization::Format("CloudSaveNewOrRecover", "Level 1"));
    SetFault(engine::HttpResponse{.status = 500});
    Banner().OnPressedRight();
    Settle();
    EXPECT_EQ(Message(), widgets::Localization::Get("CloudSaveDownloadFailedTryAgainLater"));
    TakeErrors();

    SetFault(std::nullopt);
    popup->FetchReady();
    // The first press only downloads, so the coins are still 0. The second press restarts the game
    // on the copy.
    Banner().OnPressedRight();
    Settle();
    EXPECT_EQ(App::User()->SoftCurrency(), 0);
    Banner().OnPressedRight();
    RunFrames(5);
    FinishSceneChange();
    EXPECT_EQ(App::User()->SoftCurrency(), 111);
}

TEST_F(CloudSavePopupTest, AConflictOverridesTheCloudOnlyAfterASecondQuestion) {
    Launch("phone");
    EarnAndUpload(111);
    Launch("tablet");
    // A device behind the cloud could simply fast-forward; progress of its own is what turns that
    // into a conflict.
    App::CloudSave()->SetMadeProgress(true);
    ShowVerdict();
    // Left opens the second question and left again backs out of it, so the cloud stays at version
    // 1. Left and then right confirms, and the upload becomes version 2.
    Banner().OnPressedLeft();
    Banner().OnPressedLeft();
    Settle();
    EXPECT_EQ(CloudMetadata()["version"], Json(1));
    popup->FetchReady();
    Banner().OnPressedLeft();
    Banner().OnPressedRight();
    Settle();
    EXPECT_EQ(CloudMetadata()["version"], Json(2));
}

TEST_F(CloudSaveTest, AConflictBlocksUploadsUntilThePlayerLetsTheLocalCopyWin) {
    Launch("phone");
    EarnAndUpload(111);
    Launch("tablet");
    EarnAndUpload(999);
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::HasSubstr("player not ahead. Fetch result type is Conflict")));
    EXPECT_EQ(Launch("tablet"), Verdict::Conflict);
    EXPECT_EQ(App::CloudSave()->FetchResult().serverMetadata->version, 1);
    // Passing true uploads in spite of the conflict. The version continues from the server's 1 to
    // 2, which puts the phone behind.
    App::UploadLocalData(true);
    Settle();
    EXPECT_EQ(CloudMetadata()["version"], Json(2));
    EXPECT_EQ(Launch("phone"), Verdict::CanFastForward);
    Restore();
    EXPECT_EQ(App::User()->SoftCurrency(), 999);
}

TEST_F(CloudSaveTest, ADownloadThatIsNotWrittenLeavesTheDeviceBehind) {
    Launch("phone");
    EarnAndUpload(111);
    Launch("tablet");
    EXPECT_TRUE(Download());
    // A device catches up when the copy is saved, not when it arrives; otherwise a game closed in
    // between would pass for current with old progress.
    EXPECT_EQ(App::CloudSave()->FetchResult().type, Verdict::CanFastForward);
    EXPECT_EQ(Launch("tablet"), Verdict::CanFastForward);
}

TEST_F(CloudSaveTest, AFailedUploadIsRetriedWithTheSameVersion) {
    Launch("phone");
    SetFault(TextAnswer("", 503));
    EarnAndUpload(111);
    EXPECT_TRUE(Logged("CloudSave Upload Error: 503"));
    SetFault({});
    // The cloud still has nothing while the phone holds unsent progress, so it is ahead. The retry
    // is version 1 because the failed attempt used up no number.
    EXPECT_EQ(Launch("phone"), Verdict::Ahead);
    EarnAndUpload(111);
    EXPECT_EQ(CloudMetadata()["version"], Json(1));
    EXPECT_FALSE(App::CloudSave()->MadeProgress());
}

TEST_F(CloudSaveTest, AnUnclearAnswerIsOfflineAndNothingIsUploaded) {
    // A 500 whose body says 404, a page instead of JSON, a list instead of an object, and a
    // version that is no number. None may pass for a missing profile, or the next upload would
    // overwrite a real one.
    for (const auto& answer :
         {TextAnswer("404", 500), TextAnswer("<html>"), JsonAnswer("[]"), JsonAnswer(R"({"version": "x"})")}) {
        SetFault(answer);
        EXPECT_EQ(Launch("phone"), Verdict::Offline);
        EarnAndUpload(1);
    }
    EXPECT_TRUE(Logged("CloudSave Upload Info: playing offline"));
    // The fault would keep an upload from being stored anyway, so the request log is what proves
    // that none was sent.
    EXPECT_EQ(std::ranges::count(server.Requests(), "PUT", &ServedRequest::method), 0);
}

TEST_F(CloudSaveTest, ACopyThatDoesNotDecodeIsAFailedDownload) {
    Launch("phone");
    // The later texts each get one stage further: "?" is not base64, the next decodes but is not
    // gzip, and the last unpacks to a byte that is no save.
    for (const std::string& text :
         {std::string(), std::string("?"), engine::ToBase64("no gzip"), engine::ToBase64(engine::Gzip("\x7F"))}) {
        SetFault(TextAnswer(text));
        EXPECT_FALSE(Download()) << text;
    }
    EXPECT_TRUE(Logged("Reading data threw exception: "));
}

TEST_F(CloudSaveTest, ACopyFromANewerApplicationAsksForAnUpdate) {
    // Only a version above the running one asks for an update. One that cannot be read as a number
    // does not lock the player out.
    for (const auto& [version, upToDate] : {std::pair{"0.99", true}, {"1000.0", false}, {"beta", true}}) {
        SetFault(JsonAnswer(fmt::format(R"({{"version": 3, "app_version": "{}"}})", version)));
        Launch("phone");
        EXPECT_EQ(App::CloudSave()->FetchResult().isAppUpToDate, upToDate) << version;
    }
}

TEST_F(CloudSaveTest, APlatformAccountLeadsANewInstallToItsProfile) {
    Launch("phone");
    EarnAndUpload(111);
    Launch("tablet", std::string(32, 'e'));
    CloudSaveSocialPlatform platform;
    CloudSave::LinkedProfile linked;
    App::CloudSave()->GetProfileMetadata("account", platform, [&](const auto& found) { linked = found; });
    Settle();
    EXPECT_TRUE(linked.taken);
    // After the account lookup, the download comes from the linked profile, and the restored game
    // takes over that profile's id.
    Restore();
    EXPECT_EQ(App::UserId(), Player);
    EXPECT_EQ(App::User()->SoftCurrency(), 111);

    // The restarted game asks about its own profile at the same time, so the order of the requests is open.
    const size_t earlier = server.Requests().size();
    platform.SendMetadata(Player, CloudSaveRest(server.Url()),
                          Json::Object{{"metadata", linked.metadata.ToDictionary()}});
    Settle();
    const auto requests = server.Requests();
    EXPECT_TRUE(std::any_of(requests.begin() + earlier, requests.end(), [](const auto& request) {
        return request.path == std::string("/acc/account/profiles/") + Player;
    }));
    // A new object that sent nothing itself is connected, so the link is remembered outside the
    // object that made it.
    CloudSaveSocialPlatform later;
    later.Setup(Player);
    EXPECT_TRUE(later.IsConnected());
}

TEST_F(CloudSaveTest, ALinkedProfileWhoseMetadataIsBlankIsNotTaken) {
    Launch("phone");
    EarnAndUpload(111);
    const std::string tablet(32, 'e');
    Launch("tablet", tablet);
    // Set after Launch, so the blank answer meets only the lookup of the linked profile and not
    // the tablet's own fetch.
    SetMetadataAnswer(TextAnswer(""));
    CloudSaveSocialPlatform platform;
    CloudSave::LinkedProfile linked;
    App::CloudSave()->GetProfileMetadata("account", platform, [&](const auto& found) { linked = found; });
    Settle();
    EXPECT_FALSE(linked.taken);
    EXPECT_FALSE(linked.found);
    EXPECT_EQ(App::CloudSave()->FetchResult().type, Verdict::UpToDate);
    SetMetadataAnswer(std::nullopt);
    Download();
    // The failed lookup must not redirect later downloads, so the last request still goes to the
    // tablet's own route.
    EXPECT_EQ(server.Requests().back().path, "/" + CloudSave::ProfileRoute(tablet) + "/data");
}

TEST_F(CloudSaveTest, ABannedPlayerStartsAFreshHistoryUnderANewId) {
    Launch("phone");
    EarnAndUpload(111);
    support::ReceiveRemoteConfig(fmt::format(R"({{"App": {{"BannedUserIds": ["{}"]}}}})", Player));
    // The new id has no profile on the server, hence UpToDate, although the old profile is still
    // stored there. The local coins are kept.
    EXPECT_EQ(Launch("phone"), Verdict::UpToDate);
    EXPECT_NE(App::UserId(), Player);
    EXPECT_TRUE(App::CloudSave()->IsFreshInstall());
    EXPECT_EQ(App::User()->SoftCurrency(), 111);
    EXPECT_EQ(server.Requests().back().path, "/" + CloudSave::ProfileRoute(App::UserId()) + "/metadata");
}

TEST(CloudSaveDevices, AnUploadPutsTheOtherDevicesBehind) {
    CloudSaveDevices devices(Json::Parse(R"({"up_to_date": ["a", "b"], "behind": ["c"]})"));
    devices.MakeAhead("b");
    // "a" falls behind because "b" uploaded. "c" was behind already and is not listed again, yet
    // it still counts as registered.
    EXPECT_EQ(devices.CreateMetadata().Dump(), R"({"behind":["a"],"up_to_date":["b"]})");
    EXPECT_TRUE(devices.IsRegistered("c"));
}

}  // namespace
}  // namespace quorrel
