/*
 * Wins one campaign level twice as a first win, once while another level is selected and once
 * while it is selected itself, and then once more. The checks follow the launcher's discount, its
 * forced availability and the due offer, which live in the app and carry over from one win to the
 * next.
 */
#include <gmock/gmock.h>

#include "game/campaign/level_data.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/offers/rpg7_availability_checker.h"
#include "game/persistence/profile/profile.h"
#include "game/weapons/weapon_data.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"
#include "game_support/weapons.h"

namespace quorrel {
namespace {

class RocketLauncherOfferTest : public support::GameTest {
protected:
    RocketLauncherOfferTest() {
        StartApp();
        RunFrames(1);
    }

    static RPG7AvailabilityChecker& Checker() { return *App::RPG7AvailabilityChecker(); }

    static void Win(std::string_view id, bool selected) {
        LevelData& level = support::Level(id);
        RegionData& city = *App::User()->Regions()[0];
        city.SetSelectedLevelList(city.NormalLevels());
        // Otherwise the city's first normal level is selected, so the win happens on a level other
        // than the selected one.
        city.SetSelectedLevel(selected ? &level : city.NormalLevels()[0].Pointer());
        level.Start();
        level.Win();
    }
};

TEST_F(RocketLauncherOfferTest, TheFirstWinOfItsLevelDiscountsTheLauncherAndMakesItsOfferDue) {
    WeaponData& launcher = *Checker().Weapon();
    EXPECT_FALSE(launcher.ForceAvailable());

    Win("HarbourStory20", false);
    EXPECT_FALSE(Checker().ShouldShowOffer());
    // Without this reset the next win would be a repeat and not a first one.
    support::Level("HarbourStory20").SetIsCompleted(false);

    Win("HarbourStory20", true);
    EXPECT_TRUE(Checker().ShouldShowOffer());
    EXPECT_FLOAT_EQ(launcher.Discount(), 0.3f);
    EXPECT_FALSE(launcher.ForceAvailable());
    Checker().OnPopupShow();
    EXPECT_FALSE(Checker().ShouldShowOffer());
    EXPECT_TRUE(launcher.ForceAvailable());

    // From zero, a repeat win that wrote the discount again would show.
    launcher.SetDiscount(0);
    Win("HarbourStory20", true);
    EXPECT_FALSE(Checker().ShouldShowOffer());
    EXPECT_EQ(launcher.Discount(), 0);
}

}  // namespace
}  // namespace quorrel
