/*
 * Puts a player at chosen points of the campaign and checks how the menus guide them from there:
 * hints, pins, announcements, gifts and popups. A test builds the player with StartAfter, enters
 * screens with Visit, and answers what appears with Press, Choose or Acknowledges. The map tests
 * go further and compare the rectangles of what the pins draw at several screen sizes. The edition
 * and the player's profile are shared state that tests change directly, and the guidance is then
 * judged on a fresh visit or on entering the menus.
 */
#include <functional>

#include <gmock/gmock.h>

#include "game/campaign/helps_to_reach_second_city.h"
#include "game/campaign/map/region.h"
#include "game/campaign/wanted/wanted_control.h"
#include "game/campaign/wanted/wanted_target_data.h"
#include "game/campaign/wanted/wanted_tutorials.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/gear/gear/gear_manager.h"
#include "game/liveops/partners/cross_rewards.h"
#include "game/persistence/cloud/cloud_save.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/subscriptions/multiplayer_subscription_interactor.h"
#include "game/store/subscriptions/subscription_account_hold_ui.h"
#include "game/ui/guide/guide_rules.h"
#include "game/ui/guide/tutorial_popups.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game_support/levels.h"
#include "game_support/weapons.h"
#include "menus_fixture.h"
#include "widgets/controls/toggle.h"
#include "widgets/label.h"
#include "widgets/picture.h"
#include "widgets/sprite.h"
#include "widgets/widget.h"

namespace quorrel {
namespace {

using Kind = LevelData::Type;
using Menu::Guide::FirstRegion;

// Visits count in these tests: an announcement may take up one visit, and another may follow only
// on the next, so an extra or a missing Visit changes what is on view.
class GuideTest : public MenusFixture {
protected:
    /// A player with the first rifle and no coins, who has declined the starter pack.
    void StartAfter(int storyWins, int contractWins, int specOpsWins = 0) {
        // The game has to be running before the rest, which works on its weapons, levels and user.
        StartGame();
        support::GiveWeapon("Harrow");
        support::WinLevels(FirstRegion().NormalLevels(), storyWins);
        support::WinLevels(FirstRegion().SpecialLevels(), specOpsWins);
        FirstRegion().MainRepetitionLevelData()->SetNumberOfWins(contractWins);
        App::User()->SetStarterPackNotify(true);
        // Set last, so the purse is empty whatever the steps above left in it. The tests of the
        // stuck player and of the gift of coins rely on starting from zero.
        App::User()->SetSoftCurrency(0);
    }

    // Goes by way of the hub, so that a screen already on view is left and entered anew. Repeated
    // calls with "Map" therefore count as separate visits.
    void Visit(const std::string& screen) {
        Menu::Control::Find()->ShowScreenByName("Hub");
        Menu::Control::Find()->ShowScreenByName(screen);
        FinishTransitions();
    }

    void Press(const std::string& button) {
        Click(button);
        FinishTransitions();
    }

    // Sets the toggle directly instead of clicking it, then runs two frames for the screen to
    // follow.
    void Choose(const std::string& pin) {
        Find<widgets::Toggle>(pin).SetValue(true);
        RunFrames(2);
    }

    // Compares the title alone with the start of the text for the key. The added bar makes the
    // match cover the whole title: "Go" matches "Go|Now" but not "Gone|Now". Two texts with the
    // same title are not told apart.
    static bool Says(const std::string& dialog, std::string_view key) {
        return Shows(dialog) && widgets::Localization::Get(key).starts_with(TextOf(dialog + "/Title") + "|");
    }

    /// Whether the map's dialog says that text; if so, it is closed with its button.
    bool Acknowledges(std::string_view key) {
        if (!Says("Dialog", key)) {
            return false;
        }
        Press("Dialog/Ok");
        return true;
    }
};

TEST_F(GuideTest, SpecOpsAreExplainedUntilThePlayerHasChosenThem) {
    StartAfter(7, 1);
    Visit("Map");
    // Seven story wins and a contract are not enough; the pin waits until the rifle has its
    // upgrades.
    EXPECT_FALSE(Shows("SpecOpsPin"));
    support::Weapon("Harrow").MaximizeNonPvPUpgrades();
    // Seeing the explanation does not use it up: it returns on the second visit, because the pin
    // has not been chosen yet. Choosing it below is what ends it.
    for (int visit = 0; visit < 2; ++visit) {
        Visit("Map");
        ASSERT_TRUE(Acknowledges("DialogSpecial"));
        EXPECT_TRUE(Shows("SpecOpsHint"));
    }
    Choose("SpecOpsPin");
    EXPECT_TRUE(Shows("StartHint"));
    Visit("Map");
    EXPECT_FALSE(Shows("Dialog"));
}

// With every feature that puts a pin on the map, the pins that show and the callout of a hint that points at one each
// keep to their own room, at the sizes of a small phone, of a 4:3 tablet and of the layout.
class MapPinsTest : public GuideTest {
protected:
    // Set in the constructor, so the full edition is in place before a test starts the game with
    // StartAfter.
    MapPinsTest() { Edition::Current() = Edition::Full(); }

    /// After a first visit, which may be spent on an announcement.
    void ExpectClearAtEachSize(const std::vector<std::string_view>& expected) {
        VisitPastTheAnnouncements();
        for (const auto& [width, height] : {std::pair{640, 360}, std::pair{800, 600}, std::pair{1280, 720}}) {
            SCOPED_TRACE(fmt::format("{}x{}", width, height));
            // The size changes before the visit, so the map is entered at the size about to be
            // measured.
            engine::Screen::SetSize(width, height);
            VisitPastTheAnnouncements();
            for (const std::string_view name : expected) {
                // Without this check a pin that failed to appear would pass as overlapping
                // nothing.
                ASSERT_TRUE(Shows(name)) << name;
            }
            const std::vector<std::pair<std::string, engine::Rect>> shown = Shown();
            for (size_t one = 0; one < shown.size(); ++one) {
                // Starting at one + 1 compares each pair once and no part with itself. Parts with
                // the same owner may overlap, as a label does on its own pin's picture.
                for (size_t other = one + 1; other < shown.size(); ++other) {
                    EXPECT_TRUE(shown[one].first == shown[other].first ||
                                !shown[one].second.Overlaps(shown[other].second))
                        << Describe(shown[one]) << " and " << Describe(shown[other]);
                }
            }
        }
    }

private:
    // Closes dialogs until none is left, since one may follow another, so that the pins are
    // measured on an uncovered map.
    void VisitPastTheAnnouncements() {
        Visit("Map");
        while (Shows("Dialog")) {
            Press("Dialog/Ok");
        }
    }

    static std::string Describe(const std::pair<std::string, engine::Rect>& part) {
        const engine::Rect& rect = part.second;
        return fmt::format("{} at {:.0f},{:.0f} {:.0f}x{:.0f}", part.first, rect.x, rect.y, rect.width, rect.height);
    }

    /// Goes down through the active objects from the top, into those for which `enter` says so.
    static void Walk(engine::SceneObject& top, const std::function<bool(engine::SceneObject&)>& enter) {
        // A list of objects still to visit, taken from its end. The reference is copied out before
        // pop_back, because adding the children may reuse its place. An inactive child is left out
        // together with everything below it, while the top object is visited without that check.
        std::vector<engine::Ref<engine::SceneObject>> open{&top};
        while (!open.empty()) {
            const engine::Ref<engine::SceneObject> object = open.back();
            open.pop_back();
            if (enter(*object)) {
                std::ranges::copy_if(object->Children(), std::back_inserter(open),
                                     [](const engine::Ref<engine::SceneObject>& child) { return child->IsActive(); });
            }
        }
    }

    /// What each pin, and the Spec Ops hint's callout, draws: its pictures and its words.
    static std::vector<std::pair<std::string, engine::Rect>> Shown() {
        std::vector<std::pair<std::string, engine::Rect>> shown;
        const auto addDrawn = [&](const std::string& owner, engine::SceneObject& top) {
            Walk(top, [&](engine::SceneObject& object) {
                const engine::Ref<widgets::Widget> widget = object.Get<widgets::Widget>();
                const bool draws =
                    object.Get<widgets::Sprite>() || object.Get<widgets::Label>() || object.Get<widgets::Picture>();
                // Objects that draw nothing, such as plain containers, and those that are fully
                // transparent take up no room. The colour is read only after one of the three
                // drawing components was found, so an object without a widget is not touched.
                if (draws && widget->Color().a > 0) {
                    shown.emplace_back(owner, widget->RectIn(nullptr));
                }
                // Stops at the hint, so that its inner parts are not measured along with a pin it
                // stands under. Its callout is added separately below.
                return object.Name() != "SpecOpsHint";
            });
        };
        // The hint points at the Spec Ops pin, and so stands beside it as a part of it.
        if (Shows("SpecOpsHint")) {
            addDrawn("SpecOpsPin", Named("SpecOpsHint/Callout"));
        }
        Walk(Named("MissionsWindow"), [&](engine::SceneObject& object) {
            if (!object.Name().ends_with("Pin")) {
                return true;
            }
            // Everything drawn below a pin is recorded under that pin's name. Returning false then
            // keeps the outer walk from entering the pin again, so its parts are not listed twice.
            addDrawn(object.Name(), object);
            return false;
        });
        return shown;
    }
};

TEST_F(MapPinsTest, TheTournamentsPinLooksAgainAtEachVisit) {
    StartAfter(7, 1);
    for (const bool tournaments : {true, false, true}) {
        // The edition changes while the game runs, so the pin must follow it at the next visit.
        // The third round proves that it also comes back after having been hidden.
        Edition::Current().tournaments = tournaments;
        Visit("Map");
        EXPECT_EQ(Shows("TournamentPin"), tournaments);
    }
}

TEST_F(MapPinsTest, TheSpecOpsHintLeavesTheArenaAndTheOtherPinsClear) {
    StartAfter(7, 1);
    // The upgrades bring out the Spec Ops pin with its hint, whose callout needs room of its own
    // beside the other pins.
    support::Weapon("Harrow").MaximizeNonPvPUpgrades();
    ExpectClearAtEachSize({"SpecOpsHint", "ArenaPin", "TournamentPin"});
}

TEST_F(MapPinsTest, LaterTheMultiKillAndTheStarterPackFindRoomBesideTheArenaAndTheTournament) {
    StartAfter(7, 1, 2);
    ExpectClearAtEachSize({"MultiKillPin", "StarterPackPin", "ArenaPin", "TournamentPin"});
}

TEST_F(MapPinsTest, TheMostWantedListFindsRoomAmongThemOnceItOpens) {
    StartAfter(7, 1, 4);
    // Four Spec Ops wins alone do not bring out the wanted pin; eliminating this target does.
    App::WantedControl()->FindTargetByID("wanted_smuggler")->Eliminate();
    ExpectClearAtEachSize({"WantedPin", "MultiKillPin", "SpecOpsPin", "ArenaPin", "TournamentPin"});
}

TEST_F(GuideTest, AStuckPlayerIsSentToTheContractsOnlyIfConfiguredSo) {
    StartAfter(7, 1);
    Visit("Map");
    // Seven wins and no coins leave the player stuck, yet without the setting the map still
    // selects the story. With the setting it turns to the contracts, and 1000 coins bring it back
    // to the story, as the player is then no longer stuck.
    EXPECT_EQ(FirstRegion().SelectedLevelType(), Kind::Normal);
    support::ReceiveRemoteConfig(R"({"MenuFlow": {"GrindFlowType": 2}})");
    Visit("Map");
    EXPECT_EQ(FirstRegion().SelectedLevelType(), Kind::Repetition);
    App::User()->SetSoftCurrency(1000);
    Visit("Map");
    EXPECT_EQ(FirstRegion().SelectedLevelType(), Kind::Normal);
}

TEST_F(GuideTest, TheContractIsExplainedOnceASceneAndOnlyWhileTheStoryWaitsForIt) {
    StartAfter(4, 0);
    Visit("Map");
    ASSERT_TRUE(Acknowledges("DialogRepetition"));
    EXPECT_TRUE(Shows("StoryLock"));
    Visit("Map");
    EXPECT_FALSE(Shows("Dialog"));

    // With the next city open, the story goes on without a contract, so the explanation would not be true.
    support::WinLevels(FirstRegion().NormalLevels());
    support::WinLevels(FirstRegion().SpecialLevels());
    // Makes sure that a further city is open, as the checks below mean nothing otherwise.
    ASSERT_NE(App::User()->Regions().Top(), &FirstRegion());
    // The explanation was already given in this session and would stay away for that reason alone.
    // After a relaunch its absence shows that the open city holds it back.
    Relaunch();
    for (int visit = 0; visit < 3; ++visit) {
        Visit("Map");
        EXPECT_FALSE(Says("Dialog", "DialogRepetition"));
        EXPECT_FALSE(Shows("StoryLock"));
        // Other announcements may still come. They are closed, so that each visit starts without
        // one left over.
        if (Shows("Dialog")) {
            Press("Dialog/Ok");
        }
    }
}

TEST_F(GuideTest, TheAggressiveEditionStartsNothingButTheFirstContract) {
    // The flag is set before StartAfter, so the game starts with it already in force.
    Edition::Current().shouldShowWantedAggressiveTutorials = true;
    StartAfter(4, 0);
    Visit("Map");
    Press("Dialog/Ok");
    EXPECT_TRUE(Shows("GrindHint"));
    // The start button stays disabled for whatever the map selected by itself; choosing the
    // contract's pin enables it.
    EXPECT_FALSE(Find<widgets::Button>("MissionCard/Start").Enabled());
    Choose("ContractPin");
    EXPECT_TRUE(Find<widgets::Button>("MissionCard/Start").Enabled());
}

TEST_F(GuideTest, TheGiftOfUpgradesLeavesOutTheSilencer) {
    StartAfter(22, 1);
    Visit("Map");
    Press("ButtonDialog/Ok");
    // The upgrades must make the rifle fit for the region's last Spec Ops level and still not
    // silence it. Checking fitness alone would not notice a silencer given along with them.
    EXPECT_TRUE(Menu::Guide::IsWeaponFit(*FirstRegion().SpecialLevels().Last()));
    EXPECT_FALSE(support::Weapon("Harrow").UpgradedParams().Silenced());
    PressBack();
    FinishTransitions();
    EXPECT_TRUE(App::HelpsToReachSecondCity()->PrizeGiven());
}

TEST_F(GuideTest, TheGiftOfCoinsIsPaidOnce) {
    StartAfter(22, 10);
    Visit("Map");
    // The offer alone pays nothing; the coins come with the button.
    EXPECT_EQ(App::User()->SoftCurrency(), 0);
    Press("ButtonDialog/Ok");
    // Relaunching checks that the payment is remembered beyond the running game. As the player
    // started from zero, a second payment would show as twice the prize.
    Relaunch();
    Visit("Map");
    EXPECT_FALSE(Says("ButtonDialog", "PopupGivingCoinsHelp"));
    EXPECT_EQ(App::User()->SoftCurrency(), App::HelpsToReachSecondCity()->CoinsPrizeAmount());
}

TEST_F(GuideTest, TheMapMakesOneAnnouncementAtEachVisit) {
    StartAfter(7, 1, 5);
    // Both announcements are due from the start, yet each takes a visit of its own, in this order.
    // The third visit is silent because none is left.
    for (const char* key : {"DialogMultiKill", "DialogCity2"}) {
        Visit("Map");
        EXPECT_TRUE(Acknowledges(key)) << key;
    }
    // Announcing the second city must not move the player there: the first stays selected.
    EXPECT_EQ(App::User()->Regions().Selected()->Number(), 1);
    Visit("Map");
    EXPECT_FALSE(Shows("Dialog"));
}

TEST_F(GuideTest, AnOpenCitysPictureShowsInItsOwnColoursOnceItHasLoaded) {
    StartAfter(7, 1);
    Visit("Map");
    const auto panels = engine::Scenes::FindAll<Menu::Region>();
    const auto first = std::ranges::find_if(panels, [](const auto& panel) { return panel->Data() == &FirstRegion(); });
    ASSERT_NE(first, panels.end());
    const auto& picture = *(*first)->Owner().FindDescendant("Background")->Get<widgets::Picture>();
    // Checked before the colour, which tells nothing until the picture has its texture. White as a
    // tint leaves the texture's colours unchanged.
    ASSERT_TRUE(picture.Texture());
    EXPECT_EQ(picture.Color(), engine::Colors::White);
}

TEST_F(GuideTest, TheMostWantedListIsPointedOutOnceItOpens) {
    Edition::Current().mostWantedEnabled = true;
    StartAfter(7, 1, 4);
    Visit("Map");
    ASSERT_TRUE(Acknowledges("DialogMultiKill"));
    // The multi-kill announcement took the first visit, so it could have held back another one.
    // This second, silent visit shows that the wanted list really is not due yet.
    Visit("Map");
    EXPECT_FALSE(Shows("Dialog"));
    EXPECT_FALSE(Named("WantedPin").ActiveSelf());

    App::WantedControl()->FindTargetByID("wanted_smuggler")->Eliminate();
    Visit("Map");
    EXPECT_TRUE(Acknowledges("TutorialInvestigation1"));
    EXPECT_TRUE(Named("WantedPin").ActiveSelf());
    EXPECT_TRUE(Find<Menu::MapMissionPinMostWanted>("WantedPin").ShowHint());
    // Unlike the Spec Ops explanation, this one is given once, though nothing has been chosen
    // since.
    Visit("Map");
    EXPECT_FALSE(Shows("Dialog"));
}

TEST_F(GuideTest, ThePopupsOnEnteringComeOneAfterAnother) {
    StartAfter(7, 1, 1);
    // Marks the job as just finished, so that entering the menus has its presentation to show
    // first.
    App::User()->SetSpecialFinished(FirstRegion().SpecialLevels()[0].As<SpecialLevelData>());
    App::GotoMenus(MenusScreen::Hub);
    FinishSceneChange();
    // However long the presentation stays open, the next popup must wait for it. Closing it is
    // what lets the arsenal's dialog come.
    RunSeconds(15);
    ASSERT_TRUE(Shows("SpecOpsPresentation"));
    EXPECT_FALSE(Shows("Dialog"));
    PressBack();
    ASSERT_TRUE(RunUntil([] { return Says("Dialog", "DialogGoArsenal"); }, 300));
    EXPECT_TRUE(Find<Menu::TutorialPopups>("Guide").IsShowingPopup());
    FinishTransitions();
    Press("Dialog/Ok");
    EXPECT_FALSE(Find<Menu::TutorialPopups>("Guide").IsShowingPopup());
    // The hint is checked after its dialog is closed, when the guide no longer counts as showing a
    // popup.
    EXPECT_TRUE(Shows("GoArsenalHint"));
}

// A partner's reward is paid before a lapsed pass is recalled, and other features' popups wait until the warning has
// gone, also when a cloud answer that came meanwhile was settled on the way.
TEST_F(GuideTest, ThePartnersRewardComesBeforeTheLapsedPassAndTheSequenceHoldsToItsEnd) {
    Edition::Current() = Edition::Full();
    StartAfter(3, 0);
    // The pass has seven days left when it is first checked. Skipping 17 days puts its end ten
    // days in the past, so it has lapsed by the time the menus are entered.
    App::MultiplayerSubscriptionInteractor()->SetEndsAt(App::DateTime().UtcNow().AddDays(7));
    Find<Menu::SubscriptionAccountHoldUI>("SubscriptionAccountHold").CheckSubscription();
    clock.Skip(17 * 86400);
    RunSeconds(10 * 31);
    App::CrossRewardAdvertiserInteractor().OpenCrossPromoApp("skyline", "com.quibbix.skyline");
    App::GotoMenus(MenusScreen::Hub);
    FinishSceneChange();
    ASSERT_TRUE(RunUntil([] { return Shows("CrossRewardPopup"); }));
    EXPECT_FALSE(Shows("SubscriptionAccountHold"));
    // Fetches the cloud save while the reward is on view, so that its answer arrives in the middle
    // of the sequence.
    App::CloudSave()->Fetch();
    RunFrames(2);
    Click("CrossRewardPopup/Buttons/Collect");
    ASSERT_TRUE(RunUntil([] { return Shows("SubscriptionAccountHold"); }));
    // The guide must still report a popup while the warning is open, since that is what keeps
    // other features' popups back.
    EXPECT_TRUE(Find<Menu::TutorialPopups>("Guide").IsShowingPopup());
}

// Once the first Spec Ops job is won, or while the rifle is not up to it, the hub points at the gear whose tutorial
// waits there.
TEST_F(GuideTest, TheHubPointsAtTheGearWhenNothingElseIsDue) {
    Edition::Current() = Edition::Full();
    StartAfter(7, 1);
    App::User()->SetArsenalNotify(true);
    App::GearManager()->SetCurrentTutorialStep(Player::Gear::GearTutorialSteps::menuHint);
    for (const int specOpsWins : {0, 1}) {
        support::WinLevels(FirstRegion().SpecialLevels(), specOpsWins);
        // Going through another screen makes the hub be entered anew, so its hints are chosen
        // again for this number of wins.
        Visit("Arsenal");
        Visit("Hub");
        EXPECT_TRUE(Shows("GearHubHint")) << specOpsWins;
        EXPECT_FALSE(Shows("GoMissionsHint") || Shows("GoArsenalHint")) << specOpsWins;
    }
    // Once the gear tutorial has moved on from the menu hint, the hub has nothing left to point at
    // there.
    App::GearManager()->SetCurrentTutorialStep(Player::Gear::GearTutorialSteps::gearScreenPopUp);
    Visit("Arsenal");
    Visit("Hub");
    EXPECT_FALSE(Shows("GearHubHint"));
}

TEST_F(GuideTest, AWeaponOfferTellsItsDiscountAndLeadsToTheArsenalHoweverItIsAnswered) {
    StartAfter(3, 0);
    // The offer's words are compared literally below, so the language has to be fixed. The
    // discount of 0.3 must read as "30% off".
    widgets::Localization::SetLanguage("English");
    support::Weapon("Maul").SetDiscount(0.3f);
    for (const char* answer : {"ButtonDialog/Ok", "ButtonDialog/Cancel"}) {
        Visit("Hub");
        Find<Menu::TutorialPopups>("Guide").ShowWeaponOffer(support::Weapon("Maul"));
        // The offer opens with a delay: after 0.9 seconds it must not be there yet, and then it
        // has to come by itself.
        RunSeconds(0.9);
        EXPECT_FALSE(Shows("ButtonDialog"));
        ASSERT_TRUE(RunUntil([] { return Shows("ButtonDialog"); }));
        EXPECT_THAT(TextOf("ButtonDialog/Content/Text"), testing::HasSubstr("the Maul S8, 30% off"));
        FinishTransitions();
        Press(answer);
        EXPECT_EQ(Menu::Control::Find()->CurrentScreen()->Name(), "Arsenal") << answer;
        // Compares addresses: the arsenal must hold this very weapon as its offer, after a refusal
        // as well as after a yes.
        EXPECT_EQ(Find<Menu::Arsenal>("ArsenalWindow").Offer(), &support::Weapon("Maul"));
    }
}

TEST_F(GuideTest, ARequiredUpdateIsAnnouncedOnEntering) {
    StartAfter(3, 0);
    // The setting arrives before the menus are entered, so the popup must be there as soon as the
    // scene change is over.
    support::ReceiveRemoteConfig(R"({"ForceUpdate": {"UpdateEnabled": true}})");
    App::GotoMenus(MenusScreen::Hub);
    FinishSceneChange();
    EXPECT_TRUE(Says("ForceUpdatePopup", "UpdateRequired"));
}

}  // namespace
}  // namespace quorrel
