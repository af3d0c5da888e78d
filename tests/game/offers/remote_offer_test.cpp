/*
 * These tests run the game against a real local server and check how banners are downloaded,
 * shown, claimed and ignored. RemoteOfferTest owns the server and its folders and makes the server
 * fail on demand; the fixture on the root tests the offers service directly, and CustomBannerTest
 * goes through the popup in the menus. A banner's status, with its claim, show count and last show
 * time, is saved with the game and outlives restarts, so cases that claim use fresh ids. The
 * central rule is that a gift is given once, after the service has confirmed a claim made by this
 * install.
 */
#include "game/offers/remote_offer.h"

#include <gmock/gmock.h>

#include "engine/base/files.h"
#include "engine/base/temporary_folder.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/gear/store_gear_pack_data.h"
#include "game/offers/custom_banner.h"
#include "game/persistence/profile/profile.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/store.h"
#include "game/store/ui/buy_popups.h"
#include "game/ui/menu_flow/gift_confirmation_popup.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/arsenal/buy_weapon_thanks.h"
#include "game/weapons/weapon_data.h"
#include "game_support/services_content.h"
#include "game_support/services_test.h"
#include "services/server.h"
#include "widgets/label.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using engine::Json;
using testing::ElementsAre;
using testing::IsEmpty;

// Inventory ids of the two currencies. Tests write them into banners and use them to read the
// balances.
constexpr const char* HardCurrency = "5d93b6f1";
constexpr const char* SoftCurrency = "a41c7e02";

/// Banners with these ids can be claimed and ignored on the stand-in; the lists a test serves name them.
constexpr const char* Known = R"({"bundleId": "com.quibbix.quorrel", "banners": [
    {"id": "a"}, {"id": "b"}, {"id": "c"}, {"id": "gems", "Item": {"ID": "5d93b6f1", "Amount": 500}},
    {"id": "k0"}, {"id": "k1"}, {"id": "k2"}, {"id": "k3"}, {"id": "k4"}, {"id": "k5"}
]})";

/// The game on its application root, its offers service pointed at a real stand-in on loopback.
class RemoteOfferTest : public support::ServicesTest {
protected:
    // The content has to be on disk before the server is created over it, and the service address
    // must be set before the game starts and reads it.
    RemoteOfferTest() {
        support::WriteServicesContent(content.Path());
        std::filesystem::create_directories(content.Path() / "offers");
        std::filesystem::create_directories(content.Path() / "config");
        engine::WriteFileAtomically(content.Path() / "offers/banners.json", Known);
        std::filesystem::create_directories(content.Path() / "tournament");
        engine::WriteFileAtomically(content.Path() / "tournament/rank_tiers.json", R"({"tiers": [{"first": 1}]})");
        server.emplace(
            services::ServerOptions{.dataFolder = data.Path(),
                                    .contentFolder = content.Path(),
                                    .picturesFolder = engine::Folders::InstalledContent().back() / "textures"});
        SetService("offersUrl", server->Url() + "offers");
    }

    /// Serves exactly this list of banners from now on.
    void Serve(const std::string& list) { server->Fail("offers.list", "body:" + list); }

    void Launch() {
        Reboot();
        StartApp();
        ASSERT_TRUE(WaitUntil([&] { return downloads > 0; }));
    }

    engine::Ref<RemoteOffer> Offers() { return App::RemoteOffer(); }

    /// Subscribes once the root is there, and runs one more download to its end.
    void Download() {
        // Relies on StartCounting having subscribed; otherwise the counter stands still and the
        // wait times out.
        const int before = downloads;
        StayAway(1);
        // The limit has to outlast a list stalled for 11 seconds and the repeated tries for a
        // picture.
        ASSERT_TRUE(WaitUntil([&] { return downloads > before; }, 30));
    }

    std::vector<std::string> Available() {
        std::vector<std::string> ids;
        for (const RemoteOffer::Banner& banner : Offers()->AvailableBanners()) {
            ids.push_back(banner->id);
        }
        // Asking for the banners can itself send ignore reports, so these are left to finish
        // before anyone counts requests.
        Settle();
        return ids;
    }

    // Counts from the server's start, across restarts of the game. Tests therefore compare with an
    // earlier count unless the route is still unused.
    int Requests(std::string_view route) const {
        int count = 0;
        for (const services::LoggedRequest& request : server->Requests()) {
            count += request.route == route;
        }
        return count;
    }

    // The subscription belongs to the current offers service and has to be made again after a
    // relaunch.
    void StartCounting() {
        Offers()->BannerDownloaded.Add([this] { ++downloads; });
    }

    engine::TemporaryFolder content;
    engine::TemporaryFolder data;
    std::optional<services::Server> server;
    int downloads = 0;
};

class RemoteOfferOnRootTest : public RemoteOfferTest {
protected:
    void SetUp() override {
        // Set before the game starts, so that its first download already finds a known list.
        Serve(R"([{"id": "a"}, {"id": "b"}])");
        Reboot();
        StartApp();
        StartCounting();
        Download();
    }
};

TEST_F(RemoteOfferOnRootTest, ABadOrMissingListEmptiesAFailedOneKeepsTheLast) {
    // An answer that settles the matter, such as a 404 or a malformed list, empties the banners; a
    // server error or a dropped connection keeps the old ones. One unknown action spoils the whole
    // list, but a bad amount or discount does not: that is dealt with when the banner is accepted.
    const struct {
        std::string failure;
        std::vector<std::string> expected;
    } cases[] = {
        {"404", {}},
        {"500", {"a", "b"}},
        {"close", {"a", "b"}},
        {"body:not json", {}},
        {R"(body:{"id": "a"})", {}},
        {R"(body:[{"id": "a", "Action": "GiveItem"}])", {}},
        {R"(body:[{"id": "a", "Item": {"ID": "x", "Amount": -5}}, {"id": "b", "Item": {"Discount": 2.0}}])",
         {"a", "b"}},
        {"empty", {}},
    };
    for (const auto& [failure, expected] : cases) {
        SCOPED_TRACE(failure);
        // Starts each case from the same two banners, so that a kept list can be told from an
        // emptied one.
        Serve(R"([{"id": "a"}, {"id": "b"}])");
        Download();
        ASSERT_THAT(Available(), ElementsAre("a", "b"));
        server->Fail("offers.list", failure);
        Download();
        EXPECT_EQ(Available(), expected);
    }
    TakeErrors();
}

TEST_F(RemoteOfferOnRootTest, AListThatComesTooLateKeepsTheLast) {
    // The server answers after 11 seconds, which is longer than the game waits.
    server->Fail("offers.list", "stall:11");
    Download();
    EXPECT_THAT(Available(), ElementsAre("a", "b"));
}

TEST_F(RemoteOfferOnRootTest, AClaimCountsOnlyWithABodyAndASuccessOrAConflict) {
    using enum RemoteOffer::Report;
    // The empty string clears the failure, so the last case gets the server's normal answer. A
    // success status with an empty body still counts as failed.
    const struct {
        std::string failure;
        RemoteOffer::Report report;
    } cases[] = {{"500", Failed},   {"empty", Failed},   {"stall:11", Failed},
                 {"close", Failed}, {"409", DoneBefore}, {"", Done}};
    int number = 0;
    for (const auto& [failure, expected] : cases) {
        SCOPED_TRACE(failure);
        const std::string id = fmt::format("k{}", number++);
        Serve(fmt::format(R"([{{"id": "{}"}}])", id));
        Download();
        ASSERT_THAT(Available(), ElementsAre(id));
        server->Fail("offers.claim", failure);
        // Stays empty until the callback runs, which keeps no answer apart from a failed one.
        std::optional<RemoteOffer::Report> answer;
        Offers()->SendOfferResult(Offers()->AvailableBanners().at(0), true, [&](auto report) { answer = report; });
        ASSERT_TRUE(WaitUntil([&] { return answer.has_value(); }, 30));
        EXPECT_EQ(*answer, expected);
        // A conflict marks the banner claimed just as a success does. A failed claim leaves it
        // available for another try.
        EXPECT_EQ(Offers()->FindStatusById(id)->Claimed, expected != Failed);
        EXPECT_EQ(Available(), expected != Failed ? std::vector<std::string>{} : std::vector<std::string>{id});
    }
}

TEST_F(RemoteOfferOnRootTest, AnExhaustedBannerIsReportedAgainAtEachLookUntilTheServiceTakesIt) {
    Serve(R"([{"id": "a", "MaxShowAttempts": 1}, {"id": "b"}])");
    Download();
    server->Fail("offers.ignore", "500");
    // One showing uses up the limit of 1, so the banner is exhausted without having been shown
    // here.
    Offers()->FindStatusById("a")->ShowAttemps = 1;
    for (int look = 1; look <= 3; ++look) {
        // Each call is one look: the banner is left out of the result and reported again while the
        // service refuses.
        EXPECT_THAT(Available(), ElementsAre("b"));
        EXPECT_EQ(Requests("offers.ignore"), look);
    }
    server->Fail("offers.ignore", "");
    EXPECT_THAT(Available(), ElementsAre("b"));
    // The fourth report is accepted, so the fifth look sends nothing and the count stays at 4.
    EXPECT_EQ(Requests("offers.ignore"), 4);
    EXPECT_THAT(Available(), ElementsAre("b"));
    EXPECT_EQ(Requests("offers.ignore"), 4);
    // Being ignored is a separate state from being claimed.
    EXPECT_FALSE(Offers()->FindStatusById("a")->Claimed);
}

TEST_F(RemoteOfferOnRootTest, ABannerIdStaysOneSegmentOfThePath) {
    // Slashes, question marks and percent signs are escaped. Ids made of dots alone need it too,
    // because they would otherwise be resolved as steps in the path and reach another route.
    const struct {
        std::string id, segment;
    } cases[] = {{"a/b", "a%2Fb"},
                 {"..", "%2E%2E"},
                 {".", "%2E"},
                 {"x?userid=evil", "x%3Fuserid%3Devil"},
                 {"../../config#", "..%2F..%2Fconfig%23"},
                 {"100%", "100%25"}};
    Json list = Json::Array{};
    for (const auto& [id, segment] : cases) {
        list.Add(Json::Object{{"id", id}});
    }
    Serve(list.Dump());
    Download();
    for (const RemoteOffer::Banner& banner : Offers()->AvailableBanners()) {
        Offers()->SendOfferResult(banner, true);
    }
    Settle();
    std::vector<std::string> targets;
    for (const services::LoggedRequest& request : server->Requests()) {
        // The list is fetched by other requests, so the posts are the claims.
        if (request.method == "POST") {
            targets.push_back(request.target);
        }
    }
    std::vector<std::string> expected;
    for (const auto& [id, segment] : cases) {
        expected.push_back("/offers/" + segment + "/claim");
    }
    // The claims are sent together and may arrive in another order than the list's.
    EXPECT_THAT(targets, testing::UnorderedElementsAreArray(expected));
}

TEST_F(RemoteOfferOnRootTest, APictureIsFetchedOnceForADenialAndFiveTimesForAFault) {
    const std::string gems = "packs/Gems5.png";
    // A 403 or 404 is final after one request. A server error or a picture that does not decode is
    // tried five times in all.
    const struct {
        std::string failure;
        std::string picture;
        int requests;
        bool shown;
    } cases[] = {{"", gems, 1, true},
                 {"403", gems, 1, false},
                 {"404", gems, 1, false},
                 {"500", gems, 5, false},
                 {"body:not a picture", gems, 5, false},
                 // What does not decode is named by its address, which can hold a status's digits anywhere.
                 {"body:not a picture", "packs/404/Gems403.png", 5, false}};
    for (const auto& [failure, picture, requests, shown] : cases) {
        SCOPED_TRACE(failure + " " + picture);
        const int before = Requests("offers.picture");
        server->Fail("offers.picture", failure);
        Serve(Json(Json::Array{Json::Object{{"id", "a"}, {"ImgURL", server->Url() + "offers/pictures/" + picture}}})
                  .Dump());
        const double began = clock.Elapsed();
        Download();
        EXPECT_EQ(Requests("offers.picture") - before, requests);
        // The banner stays in the list without its picture, so a failed fetch does not hold back
        // the offer.
        EXPECT_EQ(static_cast<bool>(Offers()->AvailableBanners().at(0)->Picture), shown);
        // Five tries must spread over at least 8 seconds, so the game waits between them and does
        // not hurry the server.
        if (requests == 5) {
            EXPECT_GE(clock.Elapsed() - began, 8.0);
        }
    }
    TakeErrors();
}

TEST_F(RemoteOfferOnRootTest, StatusesOutlastARestartAndSkipTheBannersShownTooSoon) {
    Serve(R"([{"id": "a", "ShowAttemptsInterval": 3600}, {"id": "b"}, {"id": "c", "MaxShowAttempts": 2}])");
    Download();
    // Three reasons side by side: a was shown just now and has an hour's interval, b is claimed,
    // and c has used one of its two showings and may still appear.
    Offers()->FindStatusById("a")->ShowAttemps = 1;
    Offers()->FindStatusById("a")->LastShowTime = App::DateTime().UtcNow();
    Offers()->FindStatusById("b")->Claimed = true;
    Offers()->FindStatusById("c")->ShowAttemps = 1;
    // The statuses were changed directly, so they must be saved before the relaunch discards what
    // is in memory.
    ASSERT_TRUE(App::SaveGame());

    Relaunch();
    // The relaunch brings a new offers service, so counting starts afresh and the wait is for that
    // service's own first download.
    downloads = 0;
    StartCounting();
    ASSERT_TRUE(WaitUntil([&] { return downloads > 0; }));
    EXPECT_EQ(Offers()->FindStatusById("a")->ShowAttemps, 1);
    EXPECT_TRUE(Offers()->FindStatusById("b")->Claimed);
    EXPECT_EQ(Offers()->FindStatusById("c")->ShowAttemps, 1);
    EXPECT_THAT(Available(), ElementsAre("c"));
    // One second past the interval of 3600 lets a return, while b stays out for good.
    clock.Skip(3601);
    EXPECT_THAT(Available(), ElementsAre("a", "c"));
}

TEST_F(RemoteOfferTest, SwitchedOffItAsksForNothing) {
    // The switch is also put in the server's content, so a config fetched from there agrees with
    // the one received directly.
    engine::WriteFileAtomically(content.Path() / "config/RemoteOffer.json", R"({"Enabled": false})");
    support::ReceiveRemoteConfig(R"({"RemoteOffer": {"Enabled": false}})");
    Reboot();
    // Received again after the reboot, so that the setting is in place when the app starts.
    support::ReceiveRemoteConfig(R"({"RemoteOffer": {"Enabled": false}})");
    StartApp();
    RunSeconds(2);
    // Coming back from the background normally triggers a download, so this covers the second way
    // to ask for the list.
    StayAway(1);
    Settle();
    EXPECT_EQ(Requests("offers.list"), 0);
    EXPECT_THAT(Offers()->AvailableBanners(), IsEmpty());
}

/// The popup in the real menus, with the banners that the orchestrator hands it.
class CustomBannerTest : public RemoteOfferTest {
protected:
    // Each call is a fresh start of the game with the same saved profile. A banner already claimed
    // would not appear, which is why loops number their ids.
    void Show(const std::string& list) {
        Serve(list);
        Reboot();
        StartGame();
        // The popup is still hidden at this point, so inactive objects have to be searched.
        popup = engine::Scenes::Find<Menu::CustomBanner>(engine::Inactive::Include);
        ASSERT_TRUE(popup);
        ASSERT_TRUE(WaitUntil([&] { return popup->Owner().IsActive(); }, 20));
    }

    void Accept() {
        popup->OnAccept();
        // Lets the claim's answer arrive, so the callers can check balances at once. Tests that
        // need a claim in flight call OnAccept themselves.
        Settle();
    }

    // Looked up anew each time, because a relaunch replaces the user and items held from before
    // would be stale.
    engine::Ref<ItemData> Item(const char* id) { return App::User()->Inventory().FindUniqueId(id); }

    static std::string GemsBanner(const std::string& id) {
        // Doubled braces are how the format string writes a single one, so the id and the currency
        // are the two values filled in.
        return fmt::format(R"([{{"id": "{}", "Action": 3, "Item": {{"ID": "{}", "Amount": 500}}}}])", id, HardCurrency);
    }

    engine::Ref<Menu::CustomBanner> popup;
};

TEST_F(CustomBannerTest, AGiftIsGivenOnlyOnceTheServiceConfirmsAndOnlyWhenItIsSound) {
    // A gift needs a known action, a positive amount and a sound discount. The four unsound cases
    // still count as claimed, so they do not come back, but add nothing to the balance.
    const struct {
        int action;
        std::string item;
        int64_t gain;
    } cases[] = {{3, R"({"ID": "5d93b6f1", "Amount": 500})", 500},
                 {3, R"({"ID": "5d93b6f1", "Amount": -500})", 0},
                 {3, R"({"ID": "5d93b6f1", "Amount": 0})", 0},
                 {3, R"({"ID": "5d93b6f1", "Amount": 500, "Discount": 2.0})", 0},
                 {9, R"({"ID": "5d93b6f1", "Amount": 500})", 0}};
    int number = 0;
    for (const auto& [action, item, gain] : cases) {
        SCOPED_TRACE(item);
        const std::string id = fmt::format("k{}", number++);
        Show(fmt::format(R"([{{"id": "{}", "Action": {}, "Item": {}}}])", id, action, item));
        const int64_t before = Item(HardCurrency)->LongAmount();
        Accept();
        EXPECT_EQ(Item(HardCurrency)->LongAmount() - before, gain);
        EXPECT_TRUE(Offers()->FindStatusById(id)->Claimed);
        // The gift and the claimed mark must both have been saved, or a restart would lose the one
        // or repeat the other.
        Relaunch();
        EXPECT_EQ(Item(HardCurrency)->LongAmount() - before, gain);
        EXPECT_TRUE(Offers()->FindStatusById(id)->Claimed);
    }
}

TEST_F(CustomBannerTest, AFailedClaimShowsItsNoticeAndWithoutADeclineButtonASecondClose) {
    // The flag is printed as true or false, which is valid JSON as it stands.
    for (const bool decline : {true, false}) {
        SCOPED_TRACE(decline);
        server->Fail("offers.claim", "500");
        Show(fmt::format(
            R"([{{"id": "k{}", "Action": 3, "ShowDeclineButton": {}, "Item": {{"ID": "{}", "Amount": 5}}}}])",
            decline ? 0 : 1, decline, HardCurrency));
        // Found after each Show, because the restart builds the menus again.
        const engine::Ref<engine::SceneObject> notice = popup->Owner().FindDescendant("ClaimFailed");
        const engine::Ref<engine::SceneObject> secondClose = popup->Owner().FindChild("Frame/Close");
        EXPECT_FALSE(notice->IsActive());
        const int64_t before = Item(HardCurrency)->LongAmount();
        Accept();
        // The popup stays open after a failure, so the player can try again from the same place.
        EXPECT_TRUE(popup->Owner().IsActive());
        EXPECT_TRUE(notice->IsActive());
        // With a decline button there is already a way out; without one, the second close button
        // provides it.
        EXPECT_EQ(secondClose->IsActive(), !decline);
        EXPECT_EQ(Item(HardCurrency)->LongAmount(), before);
        server->Fail("offers.claim", "");
        Accept();
        EXPECT_EQ(Item(HardCurrency)->LongAmount(), before + 5);
    }
}

TEST_F(CustomBannerTest, AClaimAnsweredAfterTheBackKeyClosedThePopupStillGivesOnce) {
    server->Fail("offers.claim", "stall:1");
    // The amounts 40 and 3 differ, so the gain shows which banner was given.
    Show(fmt::format(R"([{{"id": "k0", "Action": 3, "Item": {{"ID": "{}", "Amount": 40}}}},
                         {{"id": "k1", "Action": 3, "Item": {{"ID": "{}", "Amount": 3}}}}])",
                     HardCurrency, HardCurrency));
    const int64_t before = Item(HardCurrency)->LongAmount();
    popup->OnAccept();
    // Closes the popup while the answer is still a second away. The gift must not depend on the
    // popup being open.
    popup->Close();
    ASSERT_TRUE(WaitUntil([&] { return Offers()->FindStatusById("k0")->Claimed; }, 10));
    Settle();
    EXPECT_EQ(Item(HardCurrency)->LongAmount(), before + 40);
    EXPECT_EQ(Offers()->FindStatusById("k1")->Claimed, false);
    // The second banner is untouched and no claim was sent twice.
    EXPECT_EQ(Requests("offers.claim"), 1);
}

TEST_F(CustomBannerTest, AConflictGivesOnlyForAClaimThisDeviceSentBeforeAndNeverHeardSettled) {
    // Claimed from another device, or from a list that was out of date: the service has it, and nothing is given.
    server->Fail("offers.claim", "409");
    Show(GemsBanner("k0"));
    const int64_t before = Item(HardCurrency)->LongAmount();
    Accept();
    EXPECT_EQ(Item(HardCurrency)->LongAmount(), before);
    EXPECT_TRUE(Offers()->FindStatusById("k0")->Claimed);
    EXPECT_TRUE(RunUntil([&] { return !popup->Owner().IsActive(); }, 5));

    // A claim that the service took after the game had given up waiting is this device's own when it comes back as
    // a 409, and gives once.
    server->Fail("offers.claim", "stall:11");
    Show(GemsBanner("k1"));
    // The first banner's claim is in the count already, so the wait below looks for one more.
    const int claims = Requests("offers.claim");
    popup->OnAccept();
    const engine::Ref<engine::SceneObject> notice = popup->Owner().FindDescendant("ClaimFailed");
    ASSERT_TRUE(WaitUntil([&] { return notice->IsActive(); }, 20));
    // The second Accept must find the claim already taken, so this waits until the server has
    // logged it.
    ASSERT_TRUE(WaitUntil([&] { return Requests("offers.claim") > claims; }, 5));
    EXPECT_EQ(Item(HardCurrency)->LongAmount(), before);
    // With the failure cleared, the server itself answers 409 for a banner it has recorded as
    // claimed.
    server->Fail("offers.claim", "");
    Accept();
    EXPECT_EQ(Item(HardCurrency)->LongAmount(), before + 500);
    Relaunch();
    // The balance, read again after a restart, must show neither a lost gift nor a second one.
    EXPECT_EQ(Item(HardCurrency)->LongAmount(), before + 500);
    EXPECT_TRUE(Offers()->FindStatusById("k1")->Claimed);
}

TEST_F(CustomBannerTest, AConflictThatAnswersAnotherInstallsClaimGivesNothing) {
    // The first install's claim never reaches the service, and stays saved on it.
    server->Fail("offers.claim", "500");
    Show(GemsBanner("k0"));
    const std::string user = App::UserId();
    const std::filesystem::path first = options.folders.data;
    const int64_t before = Item(HardCurrency)->LongAmount();
    Accept();
    // The unanswered claim stays in the status. It is what lets a later conflict be recognised as
    // this install's own, and what is sent again at the next start.
    ASSERT_TRUE(Offers()->FindStatusById("k0")->Claim.has_value());

    // A second install of the same user id, its key store copied, claims the banner and has the gift.
    server->Fail("offers.claim", "");
    // A new data folder makes a second install, with its own saved statuses and balance, against
    // the same server.
    options.folders.data = folder / "second";
    Reboot();
    StartApp();
    // The id can be set once the app runs. Show starts the game again, and the assertion after it
    // checks that the id has held.
    App::SetUserId(user);
    Show(GemsBanner("k0"));
    ASSERT_EQ(App::UserId(), user);
    // The second install has its own balance, so the gain is measured against that and not against
    // the first one's.
    const int64_t secondBefore = Item(HardCurrency)->LongAmount();
    Accept();
    EXPECT_EQ(Item(HardCurrency)->LongAmount(), secondBefore + 500);

    // The first install sends its claim again and hears a 409 for the other's.
    options.folders.data = first;
    const int claims = Requests("offers.claim");
    // The saved claim is sent by the start alone, with no popup and no press.
    Reboot();
    StartApp();
    ASSERT_TRUE(WaitUntil([&] { return Offers()->FindStatusById("k0")->Claimed; }, 10));
    // Exactly one more claim: the start sends it once and takes the conflict as final.
    EXPECT_EQ(Requests("offers.claim"), claims + 1);
    EXPECT_EQ(Item(HardCurrency)->LongAmount(), before);
    // The settled claim is removed, so the relaunch below has nothing left to send or give.
    EXPECT_FALSE(Offers()->FindStatusById("k0")->Claim.has_value());
    Relaunch();
    RunSeconds(1);
    EXPECT_EQ(Item(HardCurrency)->LongAmount(), before);
}

TEST_F(CustomBannerTest, AClaimLeftUnansweredIsSettledAtTheNextStartAndGivesOnce) {
    // The first reaches the service after the game has stopped waiting; the second never does.
    const char* failures[] = {"stall:11", "close"};
    int number = 0;
    for (const char* failure : failures) {
        SCOPED_TRACE(failure);
        const std::string id = fmt::format("k{}", number++);
        server->Fail("offers.claim", failure);
        Show(GemsBanner(id));
        const int64_t before = Item(HardCurrency)->LongAmount();
        const int claims = Requests("offers.claim");
        popup->OnAccept();
        const engine::Ref<engine::SceneObject> notice = popup->Owner().FindDescendant("ClaimFailed");
        ASSERT_TRUE(WaitUntil([&] { return notice->IsActive(); }, 20));
        // The server must have seen the request before the failure is cleared, or the stalled
        // claim could be answered as a normal one.
        ASSERT_TRUE(WaitUntil([&] { return Requests("offers.claim") > claims; }, 5));
        server->Fail("offers.claim", "");

        Relaunch();
        // No one presses anything after the relaunch; the start finds the saved claim and settles
        // it.
        ASSERT_TRUE(WaitUntil([&] { return Offers()->FindStatusById(id)->Claimed; }, 10));
        EXPECT_EQ(Item(HardCurrency)->LongAmount(), before + 500);
        EXPECT_FALSE(Offers()->FindStatusById(id)->Claim.has_value());
        // A second start proves that the settled claim is not repeated.
        Relaunch();
        RunSeconds(1);
        EXPECT_EQ(Item(HardCurrency)->LongAmount(), before + 500);
    }
}

TEST_F(CustomBannerTest, OnlyTheLastAllowedDeclineReportsTheBannerIgnored) {
    Show(R"([{"id": "a", "MaxShowAttempts": 3}])");
    // Show has just started the game, so the counter that Download waits on is attached here.
    StartCounting();
    for (int decline = 1; decline <= 3; ++decline) {
        SCOPED_TRACE(decline);
        // The popup may still be on its way out from the last decline, and a press then would not
        // be a new answer.
        ASSERT_TRUE(WaitUntil([&] { return popup->Owner().IsActive() && !popup->IsDismissing(); }, 20));
        popup->OnReject();
        ASSERT_TRUE(RunUntil([&] { return !popup->Owner().IsActive(); }, 5));
        Settle();
        EXPECT_EQ(Offers()->FindStatusById("a")->ShowAttemps, decline);
        // The first two declines just count a showing. The third reaches the limit of 3 and sends
        // the one report.
        EXPECT_EQ(Requests("offers.ignore"), decline == 3 ? 1 : 0);
        if (decline < 3) {
            // Another download brings the banner back for the next decline. None follows the last,
            // since the banner is used up.
            Download();
        }
    }
    RunSeconds(1);
    EXPECT_FALSE(popup->Owner().IsActive());
}

TEST_F(CustomBannerTest, ARifleInBothCurrenciesIsOfferedForTheOneTheBannerNames) {
    for (const bool soft : {false, true}) {
        SCOPED_TRACE(soft);
        Item(SoftCurrency)->SetLongAmount(100'000);
        Item(HardCurrency)->SetLongAmount(1'000);
        Show(fmt::format(R"([{{"id": "k{}", "Action": 1, "BuyInSoftCurrency": {}, "Item": {{"ID": "b3f25d60"}}}}])",
                         soft ? 1 : 0, soft));
        Accept();
        const auto confirmation = engine::Scenes::Find<Menu::BuyConfirmation>(engine::Inactive::Include);
        ASSERT_TRUE(RunUntil([&] { return confirmation->Owner().IsActive(); }, 5));
        // The confirmation must show one currency and hide the other, although the balances would
        // cover either.
        EXPECT_EQ(confirmation->Owner().FindDescendant("Soft")->IsActive(), soft);
        EXPECT_EQ(confirmation->Owner().FindDescendant("Hard")->IsActive(), !soft);
        confirmation->CancelPurchase();
        RunSeconds(1);
        // Cancelling the purchase returns to the banner, so the offer is not lost by looking at
        // its price.
        EXPECT_TRUE(popup->Owner().IsActive());
    }
}

TEST_F(CustomBannerTest, AScreenBannerSelectsTheRegionItNamesByNumber) {
    // SubScreen counts from 1, so 2 selects the region at index 1. Text that is no number, 0 and a
    // number past the end leave the selection as it was.
    const struct {
        std::string subScreen;
        int region;
    } cases[] = {{"2", 1}, {"x", 0}, {"9", 0}, {"0", 0}};
    int number = 0;
    for (const auto& [subScreen, region] : cases) {
        SCOPED_TRACE(subScreen);
        Show(fmt::format(R"([{{"id": "k{}", "Action": 0, "Screen": "Map", "SubScreen": "{}"}}])", number++, subScreen));
        User::RegionList& regions = App::User()->Regions();
        // The selection is put back to the first region, so that an ignored SubScreen can be told
        // from one that selects.
        regions.SetSelected(regions[0].Pointer());
        // At the first start the banner comes over the menus' initial screen, which is no screen of the stack.
        const engine::Ref<Menu::Control> control = Menu::Control::Find();
        ASSERT_TRUE(control);
        EXPECT_EQ(control->CurrentScreen(), nullptr);
        Accept();
        EXPECT_EQ(regions.Selected().Pointer(), regions[region].Pointer());
        ASSERT_TRUE(control->CurrentScreen());
        EXPECT_EQ(control->CurrentScreen()->Owner().Name(), "Map");
        EXPECT_TRUE(RunUntil([&] { return !popup->Owner().IsActive(); }, 5));
    }
}

TEST_F(CustomBannerTest, BonusItemsAddToTheWholeAmountAndAreSaved) {
    Show(fmt::format(R"([{{"id": "a", "Action": 1, "BuyInSoftCurrency": true, "Item": {{"ID": "f42c8a15"}},
                          "ExtraItems": [{{"ID": "{}", "Amount": 500}}, {{"ID": "{}", "Amount": 7}}]}}])",
                     SoftCurrency, HardCurrency));
    // Larger than a 32-bit integer holds, so adding a bonus through a narrower type would show as
    // a wrong balance.
    constexpr int64_t Rich = 3'000'000'000;
    Item(SoftCurrency)->SetLongAmount(Rich);
    const int64_t gems = Item(HardCurrency)->LongAmount();
    Accept();
    const auto confirmation = engine::Scenes::Find<Menu::BuyConfirmation>(engine::Inactive::Include);
    ASSERT_TRUE(RunUntil([&] { return confirmation->Owner().IsActive(); }, 5));
    confirmation->ConfirmPurchase();
    const auto thanks = engine::Scenes::Find<Menu::BuyWeaponThanks>(engine::Inactive::Include);
    ASSERT_TRUE(RunUntil([&] { return thanks->Owner().IsActive(); }, 5));
    // The bonus notices wait behind the thanks for the purchase, so this has to be dismissed
    // first.
    thanks->Dismiss();
    const auto notice = engine::Scenes::Find<Menu::GiftConfirmationPopup>(engine::Inactive::Include);
    // The two bonuses are announced one at a time, and the next appears once the previous is fully
    // closed.
    for (int bonus = 0; bonus < 2; ++bonus) {
        ASSERT_TRUE(RunUntil([&] { return notice->Owner().IsActive(); }, 5));
        notice->OnClose();
        ASSERT_TRUE(RunUntil([&] { return !notice->Owner().IsActive(); }, 5));
    }
    const int64_t price = 600;
    // 3,000,000,000 less 600 plus 500 leaves 2,999,999,900.
    EXPECT_EQ(Item(SoftCurrency)->LongAmount(), Rich - price + 500);
    EXPECT_EQ(Item(HardCurrency)->LongAmount(), gems + 7);
    Relaunch();
    EXPECT_EQ(Item(SoftCurrency)->LongAmount(), Rich - price + 500);
}

TEST_F(CustomBannerTest, EveryAuthoredBannerNamesWhatTheGameSellsGivesOrShows) {
    Reboot();
    StartGame();
    const std::filesystem::path file = engine::Folders::InstalledContent().front() / "services/offers/banners.json";
    const Json authored = Json::ParseAuthored(engine::ReadFile(file), file.string());
    // What counts as known depends on the action: 1 and 4 need something the store sells, 2 needs
    // a weapon, and the rest need an item in the inventory.
    const auto known = [&](const Json& item, int action) {
        const std::string& id = item["ID"].AsString();
        const engine::Ref<ItemData> owned = App::User()->Inventory().FindUniqueId(id);
        switch (action) {
            case 1:
            case 4:
                return static_cast<bool>(App::Store()->FindItemById(id));
            case 2:
                return dynamic_cast<WeaponData*>(owned.Pointer()) != nullptr;
            default:
                return static_cast<bool>(owned);
        }
    };
    for (const Json& banner : authored["banners"].AsArray()) {
        SCOPED_TRACE(banner["id"].AsString());
        const Json* action = banner.Find("Action");
        // A banner without an action is treated as a gift, number 3.
        const int kind = action ? static_cast<int>(action->AsInteger()) : 3;
        if (const Json* item = banner.Find("Item")) {
            EXPECT_TRUE(known(*item, kind)) << (*item)["ID"].AsString();
        }
        if (const Json* extras = banner.Find("ExtraItems")) {
            for (const Json& extra : extras->AsArray()) {
                // Extras are given and not sold, whatever the banner's own action is, so they are
                // checked as gifts.
                EXPECT_TRUE(known(extra, 3)) << extra["ID"].AsString();
            }
        }
    }
}

TEST_F(CustomBannerTest, WhatABannerGaveIsToldBeforeTheNextBannerComes) {
    // Set before Show starts the game, so that the gear box is on offer when the banner is
    // handled.
    Edition::Current().gear = true;
    Show(fmt::format(R"([{{"id": "a", "Action": 4, "Item": {{"ID": "gearbox.1"}}}},
                         {{"id": "b", "Action": 3, "Item": {{"ID": "{}", "Amount": 5}}}}])",
                     HardCurrency));
    Accept();
    const auto thanks = popup->Owner().Parent()->FindChild("BuyThanks")->Get<Menu::BuyThanks>();
    ASSERT_TRUE(RunUntil([&] { return thanks->Owner().IsActive(); }, 5));
    const auto* box = dynamic_cast<const IGearPackGatcha*>(App::Store()->FindItemById("gearbox.1").Pointer());
    // The box must have drawn its gear by now, as the thanks names that piece and not the box.
    ASSERT_TRUE(box && box->AwardedGear());
    EXPECT_EQ(thanks->Owner().FindDescendant("Item")->Get<widgets::Label>()->Text(), box->AwardedGear()->Title());
    // Gives the second banner ample time to appear too early.
    RunSeconds(2);
    EXPECT_FALSE(popup->Owner().IsActive()) << "the next banner waits for the thanks";
    thanks->Dismiss();
    ASSERT_TRUE(RunUntil([&] { return popup->Owner().IsActive(); }, 5));
}

TEST_F(CustomBannerTest, ABannerThatSellsShowsWhatAcceptingCosts) {
    using widgets::Localization::Format;
    const auto buyFor = [](const std::string& price) {
        return Format("BannerPricedAction", widgets::Localization::Get("BannerBuy"), price);
    };
    // The price covers the amount and the banner's discount: two at 600 cost 1200, and 21 gems
    // fits a price of 30 less 30 percent. A gift costs nothing, so its label stays bare.
    const struct {
        std::string item;
        int action;
        std::string accept;
    } cases[] = {{R"({"ID": "9ca0c2d2"})", 1, buyFor(Format("IAPValueFormat", 15))},
                 {R"({"ID": "f42c8a15"})", 1, buyFor(Format("BannerPriceCoins", 600))},
                 {R"({"ID": "f42c8a15", "Amount": 2})", 1, buyFor(Format("BannerPriceCoins", 1200))},
                 {R"({"ID": "b3f25d60", "Discount": 0.3})", 1, buyFor(Format("BannerPriceGems", 21))},
                 {R"({"ID": "5d93b6f1"})", 3, widgets::Localization::Get("BannerBuy")}};
    int number = 0;
    for (const auto& [item, action, accept] : cases) {
        SCOPED_TRACE(item);
        Show(fmt::format(R"([{{"id": "k{}", "Action": {}, "AcceptLabel": "BannerBuy", "Item": {}}}])", number++, action,
                         item));
        EXPECT_EQ(popup->Owner().FindDescendant("Accept")->FindChild("Label")->Get<widgets::Label>()->Text(), accept);
    }
    const auto* vesper = dynamic_cast<WeaponData*>(App::User()->Inventory().FindUniqueId("b3f25d60").Pointer());
    // The banner's price is worked out without touching the weapon, so a banner that is merely
    // seen does not put it on sale elsewhere.
    EXPECT_EQ(vesper->Discount(), 0) << "the banner's discount is the weapon's only once accepted";
}

}  // namespace
}  // namespace quorrel
