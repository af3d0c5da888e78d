#include "game/campaign/helps_to_reach_second_city.h"
#include "game/campaign/wanted/wanted_control.h"
#include "game/campaign/wanted/wanted_target_data.h"
#include "game/campaign/wanted/wanted_tutorials.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/ui/guide/guide_rules.h"
#include "game/ui/guide/tutorial_popups.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game_support/levels.h"
#include "game_support/weapons.h"
#include "menus_fixture.h"
#include "widgets/controls/toggle.h"

namespace quorrel {
namespace {

using Kind = LevelData::Type;
using Menu::Guide::FirstRegion;

class GuideTest : public MenusFixture {
protected:
    /// A player with the first rifle and no coins, who has declined the starter pack.
    void StartAfter(int storyWins, int contractWins, int specOpsWins = 0) {
        StartGame();
        support::GiveWeapon("Harrow");
        support::WinLevels(FirstRegion().NormalLevels(), storyWins);
        support::WinLevels(FirstRegion().SpecialLevels(), specOpsWins);
        FirstRegion().MainRepetitionLevelData()->SetNumberOfWins(contractWins);
        App::User()->SetStarterPackNotify(true);
        App::User()->SetSoftCurrency(0);
    }

    void Visit(const std::string& screen) {
        Menu::Control::Find()->ShowScreenByName("Hub");
        Menu::Control::Find()->ShowScreenByName(screen);
        FinishTransitions();
    }

    void Press(const std::string& button) {
        Click(button);
        FinishTransitions();
    }

    void Choose(const std::string& pin) {
        Find<widgets::Toggle>(pin).SetValue(true);
        RunFrames(2);
    }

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
    EXPECT_FALSE(Shows("SpecOpsPin"));
    support::Weapon("Harrow").MaximizeNonPvPUpgrades();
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

TEST_F(GuideTest, AStuckPlayerIsSentToTheContractsOnlyIfConfiguredSo) {
    StartAfter(7, 1);
    Visit("Map");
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
    ASSERT_NE(App::User()->Regions().Top(), &FirstRegion());
    Relaunch();
    for (int visit = 0; visit < 3; ++visit) {
        Visit("Map");
        EXPECT_FALSE(Says("Dialog", "DialogRepetition"));
        EXPECT_FALSE(Shows("StoryLock"));
        if (Shows("Dialog")) {
            Press("Dialog/Ok");
        }
    }
}

TEST_F(GuideTest, TheAggressiveEditionStartsNothingButTheFirstContract) {
    Edition::Current().shouldShowWantedAggressiveTutorials = true;
    StartAfter(4, 0);
    Visit("Map");
    Press("Dialog/Ok");
    EXPECT_TRUE(Shows("GrindHint"));
    EXPECT_FALSE(Find<widgets::Button>("MissionCard/Start").Enabled());
    Choose("ContractPin");
    EXPECT_TRUE(Find<widgets::Button>("MissionCard/Start").Enabled());
}

TEST_F(GuideTest, TheGiftOfUpgradesLeavesOutTheSilencer) {
    StartAfter(22, 1);
    Visit("Map");
    Press("ButtonDialog/Ok");
    EXPECT_TRUE(Menu::Guide::IsWeaponFit(*FirstRegion().SpecialLevels().Last()));
    EXPECT_FALSE(support::Weapon("Harrow").UpgradedParams().Silenced());
    PressBack();
    FinishTransitions();
    EXPECT_TRUE(App::HelpsToReachSecondCity()->PrizeGiven());
}

TEST_F(GuideTest, TheGiftOfCoinsIsPaidOnce) {
    StartAfter(22, 10);
    Visit("Map");
    EXPECT_EQ(App::User()->SoftCurrency(), 0);
    Press("ButtonDialog/Ok");
    Relaunch();
    Visit("Map");
    EXPECT_FALSE(Says("ButtonDialog", "PopupGivingCoinsHelp"));
    EXPECT_EQ(App::User()->SoftCurrency(), App::HelpsToReachSecondCity()->CoinsPrizeAmount());
}

TEST_F(GuideTest, TheMapMakesOneAnnouncementAtEachVisit) {
    StartAfter(7, 1, 5);
    for (const char* key : {"DialogMultiKill", "DialogCity2"}) {
        Visit("Map");
        EXPECT_TRUE(Acknowledges(key)) << key;
    }
    EXPECT_EQ(App::User()->Regions().Selected()->Number(), 1);
    Visit("Map");
    EXPECT_FALSE(Shows("Dialog"));
}

TEST_F(GuideTest, TheMostWantedListIsPointedOutOnceItOpens) {
    Edition::Current().mostWantedEnabled = true;
    StartAfter(7, 1, 4);
    Visit("Map");
    ASSERT_TRUE(Acknowledges("DialogMultiKill"));
    Visit("Map");
    EXPECT_FALSE(Shows("Dialog"));
    EXPECT_FALSE(Named("WantedPin").ActiveSelf());

    App::WantedControl()->FindTargetByID("wanted_smuggler")->Eliminate();
    Visit("Map");
    EXPECT_TRUE(Acknowledges("TutorialInvestigation1"));
    EXPECT_TRUE(Named("WantedPin").ActiveSelf());
    EXPECT_TRUE(Find<Menu::MapMissionPinMostWanted>("WantedPin").ShowHint());
    Visit("Map");
    EXPECT_FALSE(Shows("Dialog"));
}

TEST_F(GuideTest, ThePopupsOnEnteringComeOneAfterAnother) {
    StartAfter(7, 1, 1);
    App::User()->SetSpecialFinished(FirstRegion().SpecialLevels()[0].As<SpecialLevelData>());
    App::GotoMenus(MenusScreen::Hub);
    FinishSceneChange();
    RunSeconds(15);
    ASSERT_TRUE(Shows("SpecOpsPresentation"));
    EXPECT_FALSE(Shows("Dialog"));
    PressBack();
    ASSERT_TRUE(RunUntil([] { return Says("Dialog", "DialogGoArsenal"); }, 300));
    EXPECT_TRUE(Find<Menu::TutorialPopups>("Guide").IsShowingPopup());
    FinishTransitions();
    Press("Dialog/Ok");
    EXPECT_FALSE(Find<Menu::TutorialPopups>("Guide").IsShowingPopup());
    EXPECT_TRUE(Shows("GoArsenalHint"));
}

TEST_F(GuideTest, ARequiredUpdateIsAnnouncedOnEntering) {
    StartAfter(3, 0);
    support::ReceiveRemoteConfig(R"({"ForceUpdate": {"UpdateEnabled": true}})");
    App::GotoMenus(MenusScreen::Hub);
    FinishSceneChange();
    EXPECT_TRUE(Says("ForceUpdatePopup", "UpdateRequired"));
}

}  // namespace
}  // namespace quorrel
