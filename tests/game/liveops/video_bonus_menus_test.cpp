/*
 * Plays through the real menus to check where a video is offered for currency. One test sets
 * mission progress and looks for the button on the Home and Map screens; the other loads levels
 * until a gift waits, goes to the hub, watches the adverts and compares the hard currency before
 * and after. Both must start the game first and let transitions finish before they look at a
 * window.
 */
#include <gmock/gmock.h>

#include "../ui/menus_fixture.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/liveops/ads/video_bonus.h"
#include "game/liveops/ads/video_bonus_popup.h"
#include "game/offers/kinds/offers.h"
#include "game/persistence/items/item_data.h"
#include "game/persistence/profile/profile.h"
#include "game/persistence/save/save_document.h"
#include "game/ui/windows/control.h"
#include "game_support/levels.h"

namespace quorrel {
namespace {

class VideoBonusMenusTest : public MenusFixture {};

TEST_F(VideoBonusMenusTest, TheHomeAndTheMapOfferADiamondForAVideoFromTheNinthMissionOrTheFirstSpecOps) {
    StartGame();
    struct Case {
        int storyWon;
        bool firstSpecOpsWon;
        bool secondSpecOpsWon;
        bool offered;
    };
    // Eight story missions are one too few and nine are enough. Without them the first Spec Ops
    // mission suffices, but the second does not.
    for (const auto [storyWon, firstSpecOpsWon, secondSpecOpsWon, offered] : {
             Case{8, false, false, false},
             Case{9, false, false, true},
             Case{0, false, true, false},
             Case{0, true, false, true},
         }) {
        // The cases share one running game, so all progress is cleared first. Otherwise the third
        // case, with no story missions, would inherit the nine of the case before and see the
        // offer.
        RegionData& first = *App::User()->Regions()[0];
        for (const LevelList* list : {&first.NormalLevels(), &first.SpecialLevels()}) {
            for (int index = 0; index < list->Count(); ++index) {
                (*list)[index]->SetIsCompleted(false);
            }
        }
        support::WinLevels(first.NormalLevels(), storyWon);
        first.SpecialLevels()[0]->SetIsCompleted(firstSpecOpsWon);
        first.SpecialLevels()[1]->SetIsCompleted(secondSpecOpsWon);
        const std::string at = "story " + std::to_string(storyWon) + (firstSpecOpsWon ? ", Spec Ops 1" : "") +
                               (secondSpecOpsWon ? ", Spec Ops 2" : "");
        EXPECT_EQ(App::ShowVideoBonusOnMenu(), offered) << at;

        Menu::Control::Find()->ShowScreenByName("Home");
        FinishTransitions();
        EXPECT_EQ(Shows("HomeWindow/VideoCurrency"), offered) << at;
        Menu::Control::Find()->ShowScreenByName("Map");
        FinishTransitions();
        EXPECT_EQ(Shows("MissionsWindow/VideoCurrency"), offered) << at;
    }

    // Not beside a city that is still locked.
    App::User()->Regions().SetSelected(App::User()->Regions()[1].Pointer());
    RunFrames();
    EXPECT_FALSE(App::User()->Regions()[1]->IsUnlocked());
    EXPECT_FALSE(Shows("MissionsWindow/VideoCurrency"));
    App::User()->Regions().SetSelected(App::User()->Regions()[0].Pointer());
    RunFrames();
    EXPECT_TRUE(Shows("MissionsWindow/VideoCurrency"));
    EXPECT_TRUE(Shows("MissionsWindow/VideoCurrency/Watch"));
}

TEST_F(VideoBonusMenusTest, TheOffersCountTheLevelsLoadedAndTheMenusOfferTheGiftThatPaysOnce) {
    StartGame();
    Offers& offers = *App::Offers();
    VideoBonus& bonus = offers.VideoBonus();
    ASSERT_EQ(offers.CurrentOffers().size(), 8u);
    EXPECT_EQ(offers.CurrentOffers()[5], &bonus);
    // Loads count towards a gift only from the sixteenth story win on.
    support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 16);

    // The check comes before the load, so it covers zero to four loads; the fifth makes the gift
    // wait.
    for (int load = 0; load < 5; ++load) {
        EXPECT_FALSE(bonus.CanShowOffer()) << load;
        LoadLevel("HarbourStory05");
    }
    EXPECT_TRUE(bonus.CanShowOffer());
    // Kept for the run alone: the container's save holds nothing of it.
    offers.Load(offers.Save({}), {});
    EXPECT_TRUE(bonus.CanShowOffer());

    CurrencyItemData& hard = *App::User()->HardCurrencyData();
    // Read before the menus open, so that the gift's 2 is the whole difference expected below.
    const long long before = hard.LongAmount();
    App::GotoMenus(MenusScreen::Hub);
    FinishSceneChange();
    ASSERT_TRUE(RunUntil([] { return Shows("VideoBonusPopup"); }, 1200));
    // Showing the popup already uses the offer up, before any video has been watched.
    EXPECT_FALSE(bonus.CanShowOffer());
    EXPECT_EQ(TextOf("VideoBonusPopup/Gift/Count"), "2");
    WatchAdvert();  // the interstitial shown just before it
    // The interstitial has to be finished first; the advert after this click is the one that earns
    // the gift.
    Click("VideoBonusPopup/Watch");
    WatchAdvert();
    ASSERT_TRUE(RunUntil([] { return Shows("GiftConfirmationPopup"); }, 1200));
    EXPECT_EQ(hard.LongAmount(), before + 2);
    // Calls the handler directly, as a second press would, and finishes another advert. The amount
    // must stay at 2 above the start.
    Find<Menu::VideoBonusPopup>("VideoBonusPopup").OnWatchVideo();
    WatchAdvert();
    EXPECT_EQ(hard.LongAmount(), before + 2);
}

}  // namespace
}  // namespace quorrel
