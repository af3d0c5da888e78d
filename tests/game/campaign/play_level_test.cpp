/*
 * Starts levels in the two ways the game offers, straight through App::PlayLevel and through the
 * map menu, and checks what a start costs, lends or eases. The fixture first writes one tiny scene
 * and points three Harbour levels at it, so a test that plays one of them loads a single crate.
 * Loading takes several frames, so the tests wait for App::LevelLoaded before they look at the
 * scene. Spec Ops put a presentation between the request and the load, and the tests have to sit
 * through it.
 */
#include "game/campaign/map/missions.h"
#include "game/campaign/new_city_popup.h"
#include "game/campaign/spec_ops/spec_ops_card.h"
#include "game/campaign/spec_ops/spec_ops_presentation.h"
#include "game/core/edition.h"
#include "game/mission/props/fly_path.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/windows/control.h"
#include "game/world/people/behaviours/follow_path.h"
#include "game_support/levels.h"
#include "game_support/services_test.h"
#include "game_support/weapons.h"

namespace quorrel {
namespace {

using engine::Scenes::Find;
using support::Level;

/// The game with three of its levels playing a scene of the test's own.
class PlayingLevels : public support::GameTest {
protected:
    // The content is written in the constructor because each test body starts the app itself, and
    // the levels have to be in place by then.
    PlayingLevels() {
        // With retriesToHide at 2 the crate is there for a first and a second try and gone after
        // two failures.
        WriteContent("scenes/Alley.json",
                     R"({"objects": [{"name": "Crate", "components": {"HideOnRetry": {"retriesToHide": 2}}}]})");
        for (const auto& [id, type] :
             {std::pair{"HarbourStory01", "Normal"}, {"HarbourStory04", "Normal"}, {"HarbourSpecOps1", "Special"}}) {
            // The doubled braces are literal ones for fmt. The last argument is a bool that prints
            // as a JSON true or false: false for HarbourStory01, true for the other two. It
            // compares with a std::string because id is a plain character pointer, and comparing
            // two of those would compare addresses.
            WriteContent(fmt::format("data/levels/harbour/{}.json", id),
                         fmt::format(R"({{
                "type": "{}LevelData", "uniqueId": "{}", "missionInfo": {{"sceneName": "Alley", "missionCode": "HarbourStory01",
                "sceneryDetached": {}, "weaponOverrideId": "7c1e04a9"}}}})",
                                     type, id, id != std::string("HarbourStory01")));
        }
    }

    // The listener is added after the request, so this relies on the level finishing its load in a
    // later frame and not inside PlayLevel.
    void Play(LevelData& level) {
        App::PlayLevel(&level);
        WaitForLevel();
    }

    // The handler writes to a local variable, so it is registered under a listener that ends in
    // the same scope. A failed ASSERT leaves this helper alone; the calling test goes on.
    void WaitForLevel() {
        bool loaded = false;
        const engine::Tracked listener;
        App::LevelLoaded.Add(&listener, [&](auto&...) { loaded = true; });
        ASSERT_TRUE(WaitUntil([&] { return loaded; }));
    }

    // The selection comes last so that the level asked for replaces the guide's own choice. Both
    // the dialog and the map must exist by the end of the second's wait, because what Find returns
    // is dereferenced.
    Menu::Missions& OpenMapAt(LevelData& level) {
        Menu::Control::Find()->ShowScreenByName("Map");
        RunSeconds(1);
        // The guide has made a choice of its own, and explains it.
        Find<Menu::DialogPopup>()->Dismiss(true);
        App::User()->Regions().SetSelectedLevel(&level);
        return *Find<Menu::Missions>();
    }

    /// Runs the presentation to its bottom bar, and continues.
    void SitThrough(Menu::SpecOpsPresentation& show) {
        show.Dismiss();
        EXPECT_TRUE(show.Running()) << "it cannot be left early";
        ASSERT_TRUE(RunUntil([] { return Find("BottomBar") != nullptr; }));
        show.Dismiss();
    }
};

// PlayLevel is called twice for the same level before a frame has run, yet one start is counted.
TEST_F(PlayingLevels, ATutorialLevelIsFreeLendsARifleAndIsAddedToItsCity) {
    StartApp();
    const int energy = App::User()->Energy();
    App::PlayLevel(&Level("HarbourStory01"));
    Play(Level("HarbourStory01"));
    EXPECT_TRUE(engine::Scenes::Named("Harbour") && Find("Crate"));
    // This test gives no weapon, yet the mission has one: the player's FirstWeapon.
    EXPECT_EQ(App::MissionWeapon(), App::User()->FirstWeapon());
    EXPECT_EQ(App::User()->Energy(), energy);
    EXPECT_EQ(Level("HarbourStory01").NumberOfStarts(), 1) << "the second request is dropped";
}

// The factor applies once per recent failure, up to maxRetries. One failure gives 2 * 0.5 = 1 for
// the walker and 4 * 0.5 = 2 for the flier; five count as two, so 2 * 0.25 = 0.5 and 4 * 0.25 = 1.
TEST_F(PlayingLevels, DynamicDifficultySlowsWalkersAndFliersForEachFailureUpToALimit) {
    StartApp();
    support::GiveWeapon("Harrow");
    App::SetCurrentLevel(&Level("HarbourStory04"));
    // The failures are set before spawning, and each call spawns a new pair, so no speed that was
    // already lowered is carried into the next case.
    const auto speedsAfter = [&](int fails) {
        Level("HarbourStory04").SetNumberOfRecentFails(fails);
        const auto walker = Spawn(R"({"template": "people/Bystander", "components": {
            "DecelerateOnRetry": {"factor": 0.5, "maxRetries": 2},
            "Person.FollowPath": {"moveSpeed": 2, "waypoints": [{}, {"point": [5, 0, 0]}]}}})");
        const auto flier = Spawn(R"({"components": {"Rigidbody": {"useGravity": false},
            "DecelerateOnRetry": {"factor": 0.5, "maxRetries": 2}, "Mission.FlyPath": {"moveSpeed": 4}}})");
        return std::pair(walker->Get<Person::FollowPath>()->MoveSpeed(), flier->Get<Mission::FlyPath>()->MoveSpeed());
    };
    // Dynamic difficulty is still off here, so the speeds come through as the objects state them.
    EXPECT_EQ(speedsAfter(1), std::pair(2.0f, 4.0f));
    Edition::Current().dynamicDifficultyEnabled = true;
    EXPECT_EQ(speedsAfter(1), std::pair(1.0f, 2.0f));
    EXPECT_EQ(speedsAfter(5), std::pair(0.5f, 1.0f));
}

TEST_F(PlayingLevels, LaterOnesCostEnergyAndAreEasedAfterFailures) {
    StartApp();
    support::GiveWeapon("Harrow");
    App::User()->SetEnergy(5);
    // The three rounds start with 0, 1 and 2 recent failures, and the crate is hidden from the
    // second failure on.
    for (const bool crateStays : {true, true, false}) {
        Play(Level("HarbourStory04"));
        EXPECT_EQ(Find("Crate") != nullptr, crateStays);
        Level("HarbourStory04").Fail();
    }
    // Each start took one unit: 5 - 3 = 2. Failing gives nothing back.
    EXPECT_EQ(App::User()->Energy(), 2);
}

TEST_F(PlayingLevels, TheRemoteConfigurationBansLevelsAndRestrictsSpecOps) {
    StartApp();
    support::ReceiveRemoteConfig(R"({"LevelsConfig": {"SpecialLevelsRequireVantor": true}, "App": {
        "BannedLevels": [{"Id": "HarbourStory02", "RepetitionNumber": 7}, {"Id": "HarbourContract", "RepetitionNumber": 1}]}})");
    EXPECT_TRUE(App::IsLevelBanned(Level("HarbourStory02")));
    EXPECT_FALSE(App::IsLevelBanned(Level("HarbourStory03")));
    // A RepetitionNumber of 1 bans the repeatable mission while it has exactly one win: open at 0
    // wins, banned at 1, open again at 2. The story level above is banned without having reached
    // its number, 7.
    for (const bool banned : {false, true, false}) {
        EXPECT_EQ(App::IsLevelBanned(Level("HarbourContract")), banned);
        Level("HarbourContract").Win();
    }
    EXPECT_TRUE(Level("DesertSpecOps2").HasRecommendedWeaponCategory(WeaponCategory::Pistol));
}

TEST_F(PlayingLevels, TheMapStartsAMissionOnceWhenThereIsEnergyForIt) {
    StartGame();
    support::GiveWeapon("Harrow");
    Menu::Missions& map = OpenMapAt(Level("HarbourStory04"));
    App::User()->SetEnergy(0);
    map.TryStartMission();
    RunSeconds(1);
    EXPECT_EQ(App::State(), AppState::Menus);

    App::User()->SetEnergy(1);
    map.TryStartMission();
    // The second request comes in the same frame as the first. It must neither start the level
    // again nor take energy that is no longer there.
    map.StartMission();
    WaitForLevel();
    EXPECT_EQ(Level("HarbourStory04").NumberOfStarts(), 1);
    EXPECT_EQ(App::User()->Energy(), 0);
}

// TryStartMission leaves the game in the menus here, because the level starts after the
// presentation has been dismissed from its bottom bar.
TEST_F(PlayingLevels, NewSpecOpsWaitForTheirPresentation) {
    StartGame();
    support::GiveWeapon("Harrow");
    OpenMapAt(Level("HarbourSpecOps1")).TryStartMission();
    RunSeconds(1);
    EXPECT_EQ(App::State(), AppState::Menus);
    SitThrough(*Find<Menu::SpecOpsPresentation>());
    WaitForLevel();
    EXPECT_EQ(App::CurrentLevel(), &Level("HarbourSpecOps1"));
}

TEST_F(PlayingLevels, ThePresentationOfAWinLeadsToTheNextTargetAndThenLetsGo) {
    StartGame();
    const auto show = Find<Menu::SpecOpsPresentation>(engine::Inactive::Include);
    // The cases are a next target in the same city, the first target of the next city, and nothing
    // left after the last one.
    for (const auto& [won, next] : {std::pair{"HarbourSpecOps2", "HarbourSpecOps3"},
                                    {"HarbourSpecOps5", "DowntownSpecOps1"},
                                    {"DesertSpecOps5", ""}}) {
        Level(won).Win();
        show->ShowFinish(Level(won));
        SitThrough(*show);
        // Joining the ids of the marked cards also catches a wrong extra mark, since two marks
        // would give a longer string than the one id expected.
        std::string marked;
        for (const auto& card : engine::Scenes::FindAll<SpecOpsCard>()) {
            marked += card->Owner().FindChild("Next")->IsActive() ? card->Data()->UniqueId() : "";
        }
        EXPECT_EQ(marked, next);
        EXPECT_TRUE(RunUntil([&] { return !show->Owner().IsActive(); }));
        // Once hidden, the presentation must leave no back override behind in the menu control.
        EXPECT_FALSE(Menu::Control::Find()->CanGoBackOverride());
    }
}

TEST_F(PlayingLevels, ANewCityIsAnnouncedBeforeItsButtonShows) {
    StartApp();
    LoadScene(R"([{"template": "ui/Root", "children": [{"template": "campaign/NewCityPopup"}]}])");
    NewCityPopup& popup = *Find<NewCityPopup>(engine::Inactive::Include);
    popup.SetInfo(App::User()->Regions()[1]->Title());
    popup.Show();
    RunSeconds(1);
    // The button must still be missing after a second, which proves the delay; the wait below
    // proves that it does come.
    EXPECT_FALSE(Find("Continue"));
    EXPECT_TRUE(RunUntil([] { return Find("Continue") != nullptr; }));
}

}  // namespace
}  // namespace quorrel
