/*
 * Checks that the player's A/B test group decides which one-time-offer popup bundle is downloaded
 * and which popup a level then shows. The fixture starts a content server over the installed
 * bundles and gives the game a rewritten manifest in which the popup bundles are not included. The
 * server's request log then tells which of them the game really fetched. Each test starts the app
 * itself, since the constructor stops short of that.
 */
#include <gmock/gmock.h>

#include "engine/assets/streaming_assets.h"
#include "engine/base/files.h"
#include "engine/base/temporary_folder.h"
#include "engine/net/reachability.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "game/content/bundles/bundles.h"
#include "game/content/bundles/downloadable_popups.h"
#include "game/core/ab_test.h"
#include "game/core/app.h"
#include "game/offers/ui/one_time_offer_popup.h"
#include "game_support/services_test.h"
#include "services/server.h"

namespace quorrel {
namespace {

using engine::Json;

// The test compares these by address, so the table of groups has to use these constants and not
// string literals of its own.
constexpr const char* Usability = "OneTimeOfferComparingUsabilityPopupBundle";
constexpr const char* WeaponParams = "OneTimeOfferComparingWeaponParamsPopupBundle";

/// The game whose manifest has the two popups' bundles as packed but not shipped, so that they come from the content
/// server of the services on loopback; the others ship as they do.
struct TestGroup {
    int group;
    // Null for a group that downloads neither bundle.
    const char* downloaded;
    // Only the beginning of the popup object's name. "OneTimeOfferPopup" does not begin either of
    // the comparing names, so the three remain distinct.
    const char* shown;
};

class DownloadedPopups : public support::ServicesTest {
protected:
    // Builds a second streaming folder beside the installed one: its manifest is a changed copy,
    // and its bundles are links to the installed files. The path is set after Reboot and before
    // the tests call StartApp.
    DownloadedPopups() {
        const std::filesystem::path packed = engine::Folders::InstalledContent().back().parent_path() / "streaming";
        server.emplace(services::ServerOptions{
            .dataFolder = data.Path(),
            .contentFolder = engine::Folders::InstalledContent().front() / "services",
            .picturesFolder = engine::Folders::InstalledContent().back() / "textures",
            .bundlesFolder = packed / "Bundles",
        });
        Json entries = Json::Array{};
        const Json manifest = Json::Parse(engine::ReadFile(packed / "Bundles" / "Manifest"));
        for (const Json& entry : manifest["Bundles"].AsArray()) {
            Json copy = entry;
            // These entries get no link in the streaming folder, so the server is the only place
            // their bundles can come from.
            if (entry["Name"].AsString().ends_with("PopupBundle")) {
                copy.Set("Included", false);
            } else {
                std::filesystem::create_directories(folder / "streaming" / "Bundles");
                std::filesystem::create_symlink(packed / "Bundles" / entry["Name"].AsString(),
                                                folder / "streaming" / "Bundles" / entry["Name"].AsString());
            }
            entries.Add(copy);
        }
        folder.Write("streaming/Bundles/Manifest", Json(Json::Object{{"Bundles", entries}}).Dump());
        // The "bundles/" at the end has to agree with the path that Served looks for: a bundle X
        // is requested as "/bundles/X".
        SetService("bundlesUrl", server->Url() + "bundles/");
        Reboot();
        engine::StreamingAssets::SetPath(folder / "streaming");
        engine::OverrideReachability(engine::Reachability::ViaLocalAreaNetwork);
    }

    /// Whether the content server was asked for the bundle.
    bool Served(const std::string& bundle) const {
        const std::vector<services::LoggedRequest> requests = server->Requests();
        return std::ranges::any_of(requests,
                                   [&](const auto& request) { return request.target == "/bundles/" + bundle; });
    }

    // Declared before the server, which works in this folder, so that it is destroyed after it.
    engine::TemporaryFolder data;
    // Optional because its options are put together in the constructor's body.
    std::optional<services::Server> server;
};

class DownloadedPopupsByGroup : public DownloadedPopups, public testing::WithParamInterface<TestGroup> {};

TEST_P(DownloadedPopupsByGroup, ThePlayersTestGroupChoosesThePopupThatIsDownloadedAndShown) {
    const auto [group, downloaded, shown] = GetParam();
    StartApp();
    // Set once the app exists but before MenusLoaded, so the group is in place when the menus
    // report in and the download is awaited.
    App::SetABTestGroup(ABTest::UseNewOneTimeOffer, group);
    App::MenusLoaded();
    const engine::Ref<Bundles> bundles = App::Bundles();
    if (downloaded != nullptr) {
        EXPECT_TRUE(WaitUntil([&] { return bundles->HasDownloadedBundle(downloaded); }));
    } else {
        // Gives an unwanted download the chance to show itself; without this pause the two checks
        // below could pass too early.
        Settle();
    }
    EXPECT_EQ(Served(Usability), downloaded == Usability);
    EXPECT_EQ(Served(WeaponParams), downloaded == WeaponParams);

    BeginLevel("HarbourStory01");
    const auto selector = engine::Scenes::Find<Menu::OneTimeOfferSelector>();
    ASSERT_TRUE(selector);
    if (downloaded != nullptr) {
        // Being downloaded is not enough for the popup: the bundle must also be ready, and the
        // selector then gets two frames to act on it.
        EXPECT_TRUE(WaitUntil([&] { return (*bundles)[*bundles->GetBundle(downloaded)].IsReady(); }));
        RunFrames(2);
    }
    const engine::Ref<Menu::OneTimeOfferPopup> popup = selector->Popup();
    ASSERT_TRUE(popup);
    EXPECT_THAT(popup->Owner().Name(), testing::StartsWith(shown));
    // Choosing and showing the popup must leave the group as it was set.
    EXPECT_EQ(App::GetABTestGroup(ABTest::UseNewOneTimeOffer), group);
}

TEST_F(DownloadedPopups, AControlMayAskForEitherPopupWhateverTheGroup) {
    StartApp();
    BeginLevel("HarbourStory01");
    const auto selector = engine::Scenes::Find<Menu::OneTimeOfferSelector>();
    ASSERT_TRUE(selector);
    // The first call finds no popup but sets off the download, and repeating it returns the popup
    // once the bundle has come. No group is set in this test.
    EXPECT_FALSE(selector->SpawnComparingWeapon());
    EXPECT_TRUE(WaitUntil([&] { return selector->SpawnComparingWeapon() != nullptr; }));
    EXPECT_TRUE(Served(WeaponParams));
    EXPECT_THAT(selector->SpawnComparingWeapon()->Owner().Name(),
                testing::StartsWith("OneTimeOfferComparingWeaponParams"));
}

// Group 1 downloads the weapon parameters popup, but keeps the legacy one.
INSTANTIATE_TEST_SUITE_P(Groups, DownloadedPopupsByGroup,
                         testing::Values(TestGroup{0, nullptr, "OneTimeOfferPopup"},
                                         TestGroup{1, WeaponParams, "OneTimeOfferPopup"},
                                         TestGroup{2, Usability, "OneTimeOfferComparingUsability"},
                                         TestGroup{3, WeaponParams, "OneTimeOfferComparingWeaponParams"}));

}  // namespace
}  // namespace quorrel
