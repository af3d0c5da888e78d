/*
 * Exercises the card that rewards playing partner games, and the offer wall, inside the running
 * menus. The card tests report a reward, move the clock and look at which partner is chosen next.
 * Another follows a reward from the partner's library through the popup to the player's energy.
 * The last one switches the wall by remote configuration and pays in credits.
 */
#include <gmock/gmock.h>

#include "../ui/menus_fixture.h"
#include "engine/base/date_time.h"
#include "engine/scene/scenes.h"
#include "game/core/app.h"
#include "game/liveops/partners/cross_reward_card.h"
#include "game/liveops/partners/offer_wall.h"
#include "game/persistence/profile/profile.h"
#include "game/ui/windows/control.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

using engine::TimeSpan;

class PartnersTest : public MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        // The clock is set before the game starts, so that the game opens at a known time and the
        // waits below can be worked out exactly.
        clock.SetUtcNow({2026, 8, 3, 10, 0, 0, engine::DateTimeKind::Utc});
        StartGame();
        // The expected waits are English sentences, so the language must not depend on the
        // machine.
        widgets::Localization::SetLanguage("English");
        // Looked up once the scene exists, and among inactive objects too, because the card may be
        // hidden from this player.
        card = engine::Scenes::Find<CrossRewardCard>(engine::Inactive::Include);
    }

    // Selects again before reading the name: the choice depends on the clock and on the rewards
    // paid, and a name read without selecting could be an earlier choice.
    std::string ChosenAfterSelecting() {
        card->SelectCrossRewardGame();
        return card->GetCurrentGameName();
    }

    engine::Ref<CrossRewardCard> card;
};

TEST_F(PartnersTest, TheWaitNamesItsLargestUnit) {
    // Smaller units are cut off and not rounded: 23 hours 59 minutes 30 seconds gives 23 hours,
    // and 300 milliseconds give 0 seconds. One of a unit takes the singular, zero the plural.
    const struct {
        TimeSpan left;
        const char* text;
    } cases[] = {
        {TimeSpan::FromParts(1, 5, 0, 0), "Again in 1 day"},
        {TimeSpan::FromParts(0, 3, 20, 0), "Again in 3 hours"},
        {TimeSpan::FromParts(0, 1, 0, 30), "Again in 1 hour"},
        {TimeSpan::FromParts(0, 23, 59, 30), "Again in 23 hours"},
        {TimeSpan::FromParts(0, 0, 0, 1), "Again in 1 second"},
        {TimeSpan::FromMilliseconds(300), "Again in 0 seconds"},
    };
    for (const auto& [left, text] : cases) {
        EXPECT_EQ(CrossRewardCard::GetCrossPromoUnavailableMessage(left), text);
    }
}

TEST_F(PartnersTest, EachPartnerPaysOnceADayAndTheFirstAvailableByPriorityIsOffered) {
    ASSERT_EQ(card->Games().size(), 2u);
    EXPECT_EQ(ChosenAfterSelecting(), "CrossRewardGameHarbourRun");

    // Rewards are reported under the partner's app name, which differs from the CrossRewardGame
    // name the card gives for the same partner.
    card->OnRewardApplied("harbourrun");
    clock.Skip(3600);
    EXPECT_EQ(ChosenAfterSelecting(), "CrossRewardGameSkyline");

    card->OnRewardApplied("skyline");
    EXPECT_EQ(ChosenAfterSelecting(), "CrossRewardGameHarbourRun") << "all have paid: the one that waits least";
    // Harbour Run was paid an hour before Skyline, so 23 of its 24 hours remain against Skyline's
    // full 24. That makes it the shorter wait.
    EXPECT_EQ(card->Games()[0].TimeUntilAvailable(), TimeSpan::FromHours(23));

    // Brings Harbour Run to exactly 24 hours since its reward, which is enough, while Skyline
    // stands at 23.
    clock.Skip(23 * 3600);
    EXPECT_TRUE(card->Games()[0].IsAvailable());
    EXPECT_FALSE(card->Games()[1].IsAvailable());

    // An unknown app name is reported as an error and goes no further.
    card->OnRewardApplied("unknown");
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::HasSubstr("Couldn't found cross reward app with name: unknown")));
}

// The partner's library answers on the desktop too: the game opens the partner from the card, and the reward is paid
// when the menus open again, once.
TEST_F(PartnersTest, ARewardFromTheLibraryIsPaidOnceInEnergy) {
    auto& interactor = App::CrossRewardAdvertiserInteractor();
    EXPECT_FALSE(interactor.IsAbTestOn()) << "only the second group sees the card";
    EXPECT_FALSE(interactor.HasPendingReward());

    // The reward is pending as soon as the partner has been opened, before the menus load again.
    interactor.OpenCrossPromoApp("skyline", "com.quibbix.skyline");
    EXPECT_TRUE(interactor.HasPendingReward());
    // From zero, the five points paid are the whole balance, and no energy limit can hide part of
    // them.
    App::User()->SetEnergy(0);
    App::GotoMenus();
    FinishSceneChange();
    ASSERT_TRUE(RunUntil([] { return MenusFixture::Shows("CrossRewardPopup"); }));
    Click("CrossRewardPopup/Buttons/Collect");
    RunFrames(2);
    EXPECT_EQ(App::User()->Energy(), 5);
    EXPECT_FALSE(interactor.HasPendingReward());
    // After the popup has been collected there is nothing more to pay, so a second attempt returns
    // false.
    EXPECT_FALSE(interactor.TryCollect());
}

TEST_F(PartnersTest, TheOfferWallStaysClosedAndItsCreditsArriveAsWholeDiamonds) {
    const struct {
        const char* document;
        bool enabled;
    } cases[] = {{R"({})", false}, {R"({"OfferWall": {"Enabled": true}})", true}};
    // An empty document leaves the wall off, and the second one turns it on. The menus are loaded
    // again each time so that the store's objects are set up under the new section.
    for (const auto& [document, expected] : cases) {
        support::ReceiveRemoteConfig(document);
        App::GotoMenus();
        FinishSceneChange();
        const bool enabled = App::ShowOfferWall().IsEnabled();
        EXPECT_EQ(enabled, expected) << "the desktop reads as Android";
        // The store's window is closed: what counts is which of the two it would show.
        EXPECT_EQ(Named("OfferWall/WithWall").ActiveSelf(), enabled) << document;
        // Exactly one of the two objects is switched on, so this one has to be the opposite of the
        // flag.
        EXPECT_NE(Named("OfferWall/WithoutWall").ActiveSelf(), enabled) << document;
        EXPECT_FALSE(Find<widgets::Button>("OfferWall/WithWall/Open").Enabled()) << "the provider is never available";
    }
    const int diamonds = App::User()->HardCurrency();
    // Fractions are rounded up in the player's favour: 2.3 credits add 3 diamonds.
    App::OfferWallCredits().DiamondsReceived(2.3);
    EXPECT_EQ(App::User()->HardCurrency(), diamonds + 3);
}

}  // namespace
}  // namespace quorrel
