/*
 * Covers the wanted mode at three levels: its control and saved state, the person who appears in a
 * mission, and the menu of photos. An investigation runs against the game's clock, one at a time,
 * and raises a target's level step by step. An elimination in a mission marks the target, leaves a
 * notification and, once the others are gone, opens the boss. The tests move a clock of their own
 * instead of waiting, then run frames so that the control notices.
 */
#include "../shooter/range_fixture.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/campaign/wanted/wanted_card_data.h"
#include "game/campaign/wanted/wanted_control.h"
#include "game/campaign/wanted/wanted_download_status.h"
#include "game/campaign/wanted/wanted_menu.h"
#include "game/campaign/wanted/wanted_person.h"
#include "game/campaign/wanted/wanted_target_data.h"
#include "game/core/app.h"
#include "game/core/edition.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_document.h"
#include "game/services/time/trusted_clock.h"
#include "game/shooter/hud/hud.h"
#include "game/shooter/hud/hud_messages.h"
#include "game/ui/windows/control.h"
#include "game/weapons/arsenal/buy_weapon_thanks.h"
#include "game/weapons/weapon_data.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"
#include "widgets/label.h"

namespace quorrel::Wanted {
namespace {

using engine::Ref;

class WantedTest : public support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The mode is switched on before the app starts, because a launch with it off does not
        // read the wanted progress.
        Edition::Current().mostWantedEnabled = true;
        StartApp();
        control = App::WantedControl();
        card = control->Cards().front();
        smuggler = control->FindTargetByID("wanted_smuggler");
        fence = control->FindTargetByID("wanted_fence");
        boss = control->FindTargetByID("wanted_harbourmaster");
    }

    // Skips the clock without real waiting; the two frames let the control see the new time and
    // finish what is due.
    void Wait(double minutes) {
        clock.Skip(minutes * 60);
        RunFrames(2);
    }

    // These belong to the app that SetUp started. After Relaunch a test asks App::WantedControl()
    // again instead of using them.
    Ref<WantedControl> control;
    Ref<WantedCardData> card;
    Ref<WantedTargetData> smuggler;
    Ref<WantedTargetData> fence;
    Ref<WantedTargetData> boss;
};

TEST_F(WantedTest, EachStepFinishesOnTheClockAndOnlyOneRunsAtATime) {
    control->Investigate(*fence);
    // Ignored, because the fence's investigation is already running.
    control->Investigate(*smuggler);
    EXPECT_EQ(control->TargetBeingInvestigated(), fence);

    // The first step takes 30 minutes: 29 leave it running at 29/30, and two more finish it.
    Wait(29);
    EXPECT_TRUE(control->IsInvestigating());
    EXPECT_NEAR(control->InvestigationProgresss(), 29.0f / 30, 0.01f);
    Wait(2);
    EXPECT_FALSE(control->IsInvestigating());
    EXPECT_EQ(fence->InvestigationLevel(), 1);
    EXPECT_EQ(control->NotifyInvestigation(), fence);
    EXPECT_EQ(control->NotificationCount(), 1);
    // One step of two is done, which gives half the chance; the photo is revealed with the second.
    EXPECT_FLOAT_EQ(fence->ShowChance(), 0.5f);
    EXPECT_FALSE(fence->PhotoRevealed());

    // The second step takes 60 minutes, counted from this call. After it, a next time of 0 means
    // that nothing is left to investigate.
    control->Investigate(*fence);
    Wait(59);
    EXPECT_TRUE(control->IsInvestigating());
    Wait(2);
    EXPECT_TRUE(fence->FullyInvestigated());
    EXPECT_TRUE(fence->PhotoRevealed());
    EXPECT_EQ(fence->NextInvestigationTime(), 0);
    EXPECT_EQ(fence->Hints().size(), 2u);
    EXPECT_EQ(control->TotalInvestigationCount(), 2);
}

TEST_F(WantedTest, AClockThatJumpsBackOrIsNotTrustedFinishesNothing) {
    control->Investigate(*smuggler);
    Wait(31);
    ASSERT_EQ(smuggler->InvestigationLevel(), 1);

    const engine::DateTime started = App::DateTime().UtcNow();
    control->Investigate(*smuggler);
    // The clock goes back 120 minutes and then forward 61, so it stands 59 minutes before the
    // start. Progress is held at 0 instead of turning negative, and the step stays open.
    clock.SetUtcNow(started.AddMinutes(-120));
    Wait(61);
    EXPECT_TRUE(control->IsInvestigating());
    EXPECT_EQ(control->InvestigationProgresss(), 0);
    EXPECT_EQ(control->TotalInvestigationCount(), 1);

    // Enabling the trusted clock leaves it without a validated time. Ten hours would finish the 60
    // minute step many times over, yet without validation it stays open and its progress shows
    // 0.1.
    App::DateTime().SetIsEnabled(true);
    ASSERT_FALSE(App::DateTime().Validated());
    clock.SetUtcNow(started.AddMinutes(600));
    RunFrames(2);
    EXPECT_TRUE(control->IsInvestigating());
    EXPECT_FLOAT_EQ(control->InvestigationProgresss(), 0.1f);
    EXPECT_EQ(smuggler->InvestigationLevel(), 1);
}

TEST_F(WantedTest, TheModeOpensWithTheFirstEliminationOrTheTutorial) {
    EXPECT_FALSE(control->WantedEnabled());
    smuggler->Eliminate();
    EXPECT_TRUE(control->WantedEnabled());
    EXPECT_TRUE(control->CheckNotifyEleminated(smuggler));
    EXPECT_EQ(control->NotificationCount(), 1);
    // Eliminating a target also completes its investigation, although none was ever started.
    EXPECT_EQ(smuggler->InvestigationLevel(), smuggler->StepCount());

    // With the edition's switch off, an elimination no longer keeps the mode open, but a finished
    // tutorial does.
    Edition::Current().mostWantedEnabled = false;
    EXPECT_FALSE(control->WantedEnabled());
    control->SetTutorialDone(true);
    EXPECT_TRUE(control->WantedEnabled());
}

// The boss does not count among those who have to go first, so the smuggler and the fence are
// enough.
TEST_F(WantedTest, TheBossOpensWhenEveryoneElseIsGone) {
    EXPECT_EQ(card->BossData(), boss);
    smuggler->Eliminate();
    EXPECT_FALSE(card->BossUnlocked());
    fence->Eliminate();
    EXPECT_TRUE(card->BossUnlocked());
}

TEST_F(WantedTest, ASavedStateComesBackAndUnknownIdsAreDropped) {
    const SaveDocument document;
    control->Investigate(*fence);
    smuggler->Eliminate();
    boss->SetInvestigationLevel(1);
    const SaveValue saved = control->Save(document);

    // The live state is changed in every respect checked below, so the checks can pass only if
    // Load really restores it.
    smuggler->SetEliminated(false);
    boss->SetInvestigationLevel(0);
    control->FinishInvestigationNow();
    control->ClearNofifyElimination(smuggler);
    control->Load(saved, document);
    EXPECT_TRUE(control->IsInvestigating());
    EXPECT_EQ(control->TargetBeingInvestigated(), fence);
    EXPECT_TRUE(smuggler->Eliminated());
    EXPECT_EQ(boss->InvestigationLevel(), 1);
    EXPECT_TRUE(control->CheckNotifyEleminated(smuggler));

    // A running investigation of a target that is no longer listed would block every other one for good.
    const SaveValue stale(SaveObject({{"TargetBeingInvestigated", "wanted_gone"},
                                      {"InvestigationRunning", true},
                                      {"NotifyEliminated", SaveArray({"wanted_gone", "wanted_fence"})},
                                      {"Cards", SaveArray()}}));
    // Load replaces the notifications: the smuggler's is gone, the unknown id is dropped and the
    // fence's is taken in.
    control->Load(stale, document);
    EXPECT_FALSE(control->IsInvestigating());
    EXPECT_FALSE(control->TargetBeingInvestigated());
    EXPECT_FALSE(control->CheckNotifyEleminated(smuggler));
    EXPECT_TRUE(control->CheckNotifyEleminated(fence));
    EXPECT_TRUE(smuggler->Eliminated());  // a card with no element keeps its progress
    // Starting another investigation proves that the stale one blocks nothing.
    control->Investigate(*boss);
    EXPECT_TRUE(control->IsInvestigating());
}

TEST_F(WantedTest, TheGameKeepsItOnlyWhileTheModeIsOn) {
    control->Investigate(*fence);
    smuggler->Eliminate();
    EXPECT_TRUE(App::CreateGameSaveDocument().Root().Has(App::SaveTag::WantedControl));
    Relaunch();
    EXPECT_TRUE(App::WantedControl()->IsInvestigating());
    EXPECT_TRUE(App::WantedControl()->FindTargetByID("wanted_smuggler")->Eliminated());

    // Off, the saved progress is neither read nor written, and nothing breaks.
    Edition::Current().mostWantedEnabled = false;
    Relaunch();
    EXPECT_FALSE(App::WantedControl()->IsInvestigating());
    EXPECT_FALSE(App::CreateGameSaveDocument().Root().Has(App::SaveTag::WantedControl));
    Edition::Current().mostWantedEnabled = true;
    Relaunch();
    // The launch with the mode off wrote a save without the wanted progress, so switching it on
    // again finds nothing to resume.
    EXPECT_FALSE(App::WantedControl()->IsInvestigating());
}

class WantedPersonTest : public support::RangeTest {
protected:
    Ref<engine::SceneObject> Criminal(const std::string& id) {
        const auto placed = Place(R"({"template": "people/Wanted", "components": {"Rigidbody": {"isKinematic": true},
            "Person.Footing": null, "Wanted.WantedPerson": {"wantedDataId": ")" +
                                      id + R"("}}})",
                                  {0, -1.25f, 120});
        // A person who is refused removes himself within these frames, and the reference then
        // reads as empty. That is how the test below tells a refusal from an appearance.
        RunFrames(2);
        return placed;
    }
};

// He is refused in three cases: while the mode is off, when his id is unknown and once he has been
// eliminated. His death is reported to the control and to the HUD at once.
TEST_F(WantedPersonTest, HeShowsOnlyWithTheModeOnAndHisDeathEliminatesHim) {
    Begin("Harrow");
    EXPECT_FALSE(Criminal("wanted_smuggler"));
    Edition::Current().mostWantedEnabled = true;
    EXPECT_FALSE(Criminal("wanted_gone"));
    const Ref<engine::SceneObject> smuggler = Criminal("wanted_smuggler");
    ASSERT_TRUE(smuggler);

    smuggler->Get<WantedPerson>()->Kill(true);
    const Ref<WantedTargetData> target = App::WantedControl()->FindTargetByID("wanted_smuggler");
    EXPECT_TRUE(target->Eliminated());
    EXPECT_TRUE(App::WantedControl()->CheckNotifyEleminated(target));
    EXPECT_TRUE(level->HUD()->Messages()->Owner().FindDescendant("WantedKilled")->IsActive());
    EXPECT_FALSE(Criminal("wanted_smuggler"));  // once eliminated, never again
}

TEST(WantedDownload, BytesAreCountedInTheUnitThatTheTotalCallsFor) {
    // The total picks the unit for both numbers and moves up at half of the next one: 511 stays in
    // bytes, while 524,288 reads as 0.5 MB and makes 262,144 read as 0.25. The available amount
    // has two decimals, the total one, or two in GB. A negative amount gives no text.
    const struct {
        int64_t available, total;
        const char* text;
    } cases[] = {
        {300, 400, "300 / 400 B"},
        {300, 511, "300 / 511 B"},
        {1024, 2048, "1.00 / 2.0 KB"},
        {1'048'576, 2'097'152, "1.00 / 2.0 MB"},
        {262'144, 524'288, "0.25 / 0.5 MB"},
        {1'073'741'824, 2'147'483'648, "1.00 / 2.00 GB"},
        {-1, 400, ""},
    };
    for (const auto& [available, total, text] : cases) {
        EXPECT_EQ(WantedDownloadStatus::FormatBytes(available, total), text) << available << " of " << total;
    }
}

class WantedMenuTest : public support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Edition::Current().mostWantedEnabled = true;
        StartGame();
        App::WantedControl()->SetTutorialDone(true);
        engine::Scenes::Find<Menu::Control>()->ShowScreenByName("Wanted");
        RunSeconds(1);
        menu = engine::Scenes::Find<Menu::WantedMenu>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use menu
        // unchecked.
        ASSERT_TRUE(menu);
    }

    // The name must belong to an object below the menu that carries this component, since nothing
    // is checked on the way.
    Ref<Menu::WantedPhoto> Photo(std::string_view name) const {
        return menu->Owner().FindDescendant(name)->Get<Menu::WantedPhoto>();
    }
    std::string Text(std::string_view name) const {
        return menu->Owner().FindDescendant(name)->Get<widgets::Label>()->Text();
    }
    bool Shows(std::string_view name) const { return menu->Owner().FindDescendant(name)->IsActive(); }

    Ref<Menu::WantedMenu> menu;
};

// The second pick of the same photo clears the selection: the prompt and the prize come back, and
// the button goes.
TEST_F(WantedMenuTest, APhotoPickedTwiceIsLetGo) {
    menu->PhotoSelected(*Photo("Fence"));
    EXPECT_EQ(Text("TargetName"), Photo("Fence")->Data()->LocalizedName());
    EXPECT_TRUE(Shows("Investigate"));
    menu->PhotoSelected(*Photo("Fence"));
    EXPECT_EQ(Text("Hints"), widgets::Localization::Get("SelectTarget"));
    EXPECT_FALSE(Shows("Investigate"));
    EXPECT_TRUE(Shows("PrizeGroup"));
}

TEST_F(WantedMenuTest, TheBossWaitsAndLeadsReadAsALineEach) {
    menu->PhotoSelected(*Photo("Harbourmaster"));
    EXPECT_FALSE(Shows("Investigate"));
    EXPECT_EQ(Text("Hints"), widgets::Localization::Get("BossLocked"));

    const Ref<WantedTargetData> fence = Photo("Fence")->Data();
    // The level is changed behind the menu's back, so the photo is picked afterwards to make the
    // texts follow. Level 2 is the last step and gives both hints.
    fence->SetInvestigationLevel(2);
    menu->PhotoSelected(*Photo("Fence"));
    const std::vector<std::string> hints = fence->Hints();
    // Each hint gets a dash, with a blank line between two: hints A and B read "- A", an empty
    // line, "- B".
    EXPECT_EQ(Text("Hints"), "- " + hints[0] + "\n\n- " + hints[1]);
    EXPECT_FALSE(Shows("Investigate"));  // nothing is left to find out
}

TEST_F(WantedMenuTest, TheBossWinsTheRifleOnce) {
    support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 3);
    for (const auto& target : App::WantedControl()->Cards().front()->Targets()) {
        target->Eliminate();
    }
    const Ref<WeaponData> prize = App::WantedControl()->Cards().front()->Prize();
    // Refreshing the menu is what hands out the prize. The second refresh finds the card still
    // finished and must not add another rifle.
    menu->UpdateUI();
    RunSeconds(2);
    EXPECT_EQ(prize->Amount(), 1);
    EXPECT_EQ(App::User()->SelectedWeapon(), prize);
    EXPECT_TRUE(engine::Scenes::Find<Menu::BuyWeaponThanks>());
    menu->UpdateUI();
    RunSeconds(2);
    EXPECT_EQ(prize->Amount(), 1);
}

}  // namespace
}  // namespace quorrel::Wanted
