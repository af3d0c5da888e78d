/*
 * Checks a timed weapon offer from its start to its end, in the app's offer container, in saved
 * data and in the menus. The first fixture works on the app's own offer object, which ends during
 * a frame, so a test moves the clock and then runs a frame before it looks. The second brings up
 * the real menus and follows the announcement window to the arsenal. Saved values are loaded both
 * into the app's offer and into a separate object.
 */
#include <gmock/gmock.h>

#include "../ui/menus_fixture.h"
#include "game/core/app.h"
#include "game/core/menus_navigation_info.h"
#include "game/core/utils/dates.h"
#include "game/liveops/ads/video_bonus.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/kinds/one_time_offer.h"
#include "game/offers/kinds/pvp_one_time_offer.h"
#include "game/offers/kinds/pvp_weapon_one_time_offer.h"
#include "game/offers/kinds/weapon_in_game_offer.h"
#include "game/offers/kinds/world_ops_one_time_offer.h"
#include "game/offers/kinds/world_ops_thompson_offer.h"
#include "game/offers/sales/weapon_sale.h"
#include "game/offers/ui/world_ops_korea_offer.h"
#include "game/persistence/save/save_document.h"
#include "game/services/time/trusted_clock.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/weapon_data.h"
#include "game_support/game_test.h"
#include "game_support/weapons.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

class ThompsonOfferTest : public support::GameTest {
protected:
    ThompsonOfferTest() {
        StartApp();
        RunFrames(1);
    }

    static WorldOpsThompsonOffer& Offer() { return App::Offers()->WorldOpsThomsonOffer(); }
};

TEST_F(ThompsonOfferTest, AnOfferStartedAgainRunsToItsNewEndAndTimeAwayCounts) {
    Offer().ActivateOffer();
    const engine::DateTime firstEnd = Offer().EndTime();
    EXPECT_EQ(firstEnd, App::DateTime().UtcNow() + engine::TimeSpan::FromHours(2));
    // The second start comes one hour in and moves the end from hour two to hour three. The skip
    // then reaches about a minute past hour two, and the two hours away go beyond hour four.
    RunSeconds(3600);
    Offer().ActivateOffer();

    // Past the first end, the second activation still runs.
    clock.Skip(3600 + 60);
    RunFrames(2);
    EXPECT_TRUE(Offer().OfferActive());
    EXPECT_GT(App::DateTime().UtcNow(), firstEnd);

    // Time in the background counts: it ends on the first frame back.
    StayAway(2 * 3600);
    RunFrames(1);
    EXPECT_FALSE(Offer().OfferActive());
}

TEST_F(ThompsonOfferTest, TheEndIsSavedToTheSecondAndAnEndAlreadyPastEndsTheOfferAtOnce) {
    Offer().ActivateOffer();
    const SaveValue saved = Offer().Save(SaveDocument());
    const engine::DateTime end = Offer().EndTime();

    // A fresh object has no state of its own, so what it reports after Load came from the saved
    // value.
    WorldOpsThompsonOffer loaded;
    loaded.Load(saved, SaveDocument());
    EXPECT_TRUE(loaded.OfferActive());
    // The fraction of a second is cut off, not rounded: an end at 12.7 seconds loads as 12.
    EXPECT_EQ(loaded.EndTime().Ticks(), end.Ticks() - end.Ticks() % engine::TimeSpan::FromSeconds(1).Ticks());

    SaveObject past = saved.AsObject();
    past.Set(WorldOpsThompsonOffer::SaveTag::EndTimeYear, 2020);
    Offer().Load(past, SaveDocument());
    // Load accepts an end in the past and leaves the offer active; the next frame compares it with
    // the clock and ends it.
    EXPECT_TRUE(Offer().OfferActive());
    RunFrames(1);
    EXPECT_FALSE(Offer().OfferActive());

    // A date that cannot be is an end long past; no key at all leaves the offer off.
    past.Set(WorldOpsThompsonOffer::SaveTag::EndTimeMonth, 13);
    loaded.Load(past, SaveDocument());
    EXPECT_EQ(loaded.EndTime(), engine::DateTime::MinValue());
    loaded.Load(SaveObject(), SaveDocument());
    EXPECT_FALSE(loaded.OfferActive());
}

TEST_F(ThompsonOfferTest, TheContainerHoldsEveryKindInOrderAndSavesAllButTheVideoBonusAndTheArenaOffer) {
    Offers& offers = *App::Offers();
    // Pointers are compared, so the list must hold the very objects that the accessors return, in
    // this order and with no further entry.
    EXPECT_THAT(offers.CurrentOffers(),
                testing::ElementsAre(&offers.OneTimeOffer(), &offers.WorldOpsOneTimeOffer(), &offers.PvpOneTimeOffer(),
                                     &offers.WeaponInGameOffer(), &offers.WeaponSale(), &offers.VideoBonus(),
                                     &offers.WorldOpsThomsonOffer(), &offers.PvpWeaponOffer()));

    Offer().ActivateOffer();
    const SaveValue saved = offers.Save(SaveDocument());
    using Tag = Offers::SaveTag;
    for (const Tag tag : {Tag::OneTimeOffer, Tag::WorldOpsOneTimeOffer, Tag::WeaponInGameOffer,
                          Tag::WorldOpsThompsonOffer, Tag::PvpOneTimeOffer}) {
        EXPECT_TRUE(saved.AsObject().Has(tag)) << static_cast<int>(tag);
    }
    const auto& entries = saved.AsObject();
    // The five tags above are present in either case, and the weapon sale adds a sixth only when
    // it has something to save. The exact count therefore rules out an entry for the two remaining
    // kinds.
    EXPECT_EQ(std::distance(entries.begin(), entries.end()), entries.Has(Tag::WeaponSale) ? 6 : 5);

    // Loading brings the offer back and ends it again when its time is up.
    Offer().DisableOffer();
    offers.Load(saved, SaveDocument());
    EXPECT_TRUE(Offer().OfferActive());
    StayAway(2 * 3600 + 60);
    RunFrames(1);
    EXPECT_FALSE(Offer().OfferActive());
}

/// The real menus, with the Tarn as the Thompson offer's rifle.
class ThompsonAnnouncementTest : public MenusFixture {
protected:
    // The scene change is finished here, so a test starts its offer with the hub already open.
    ThompsonAnnouncementTest() {
        StartGame();
        App::GotoMenus(MenusScreen::Hub);
        FinishSceneChange();
        RunSeconds(2);
    }
};

TEST_F(ThompsonAnnouncementTest, TheOfferIsAnnouncedOnceWithItsTimeAndDiscountAndLeadsToTheRifle) {
    WeaponData& rifle = support::Weapon("Tarn");
    App::Offers()->WorldOpsThomsonOffer().ActivateOffer();
    FinishTransitions();
    ASSERT_TRUE(Shows("WorldOpsKoreaOffer"));
    // The weapon holds the discount as a fraction, 0.6, while the window's text shows it in
    // percent, 60.
    EXPECT_FLOAT_EQ(rifle.Discount(), 0.6f);
    EXPECT_TRUE(rifle.ForceAvailable());
    EXPECT_EQ(TextOf("WorldOpsKoreaOffer/Discount"), widgets::Localization::Format("KoreaThomsonOfferContent", "60"));
    // The expected time is worked out from the rifle's own expiry date, so a window that counted
    // down to a different end would fail here.
    EXPECT_EQ(TextOf("WorldOpsKoreaOffer/Time"),
              widgets::Localization::Format(
                  "KoreaThomsonOfferTimeFormat",
                  VantorUtils::FormatTimeSpan(rifle.DiscountExpireDate() - App::DateTime().UtcNow())));

    Find<Menu::WorldOpsKoreaOffer>("WorldOpsKoreaOffer").OnAccept();
    FinishTransitions();
    EXPECT_FALSE(Shows("WorldOpsKoreaOffer"));
    EXPECT_EQ(Menu::Control::Find()->CurrentScreen()->Name(), "Arsenal");
    // Compares addresses: the arsenal must have selected this weapon object, not merely opened.
    EXPECT_EQ(Find<Menu::Arsenal>("ArsenalWindow").SelectedWeapon(), &rifle);

    // Once a device, even when it starts again.
    App::Offers()->WorldOpsThomsonOffer().ActivateOffer();
    FinishTransitions();
    EXPECT_FALSE(Shows("WorldOpsKoreaOffer"));
}

}  // namespace
}  // namespace quorrel
