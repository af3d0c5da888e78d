#include <gmock/gmock.h>

#include "game/core/app.h"
#include "game/offers/offers.h"
#include "game/offers/world_ops_thompson_offer.h"
#include "game/persistence/save/save_document.h"
#include "game/services/time/trusted_clock.h"
#include "game_support/game_test.h"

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

    WorldOpsThompsonOffer loaded;
    loaded.Load(saved, SaveDocument());
    EXPECT_TRUE(loaded.OfferActive());
    EXPECT_EQ(loaded.EndTime().Ticks(), end.Ticks() - end.Ticks() % engine::TimeSpan::FromSeconds(1).Ticks());

    SaveObject past = saved.AsObject();
    past.Set(WorldOpsThompsonOffer::SaveTag::EndTimeYear, 2020);
    Offer().Load(past, SaveDocument());
    EXPECT_TRUE(Offer().OfferActive());
    RunFrames(1);
    EXPECT_FALSE(Offer().OfferActive());

    // A date that cannot be is an end long past; no key at all leaves the offer off.
    past.Set(WorldOpsThompsonOffer::SaveTag::EndTimeMonth, 13);
    loaded.Load(past, SaveDocument());
    EXPECT_TRUE(loaded.IsDue(App::DateTime().UtcNow()));
    loaded.Load(SaveObject(), SaveDocument());
    EXPECT_FALSE(loaded.OfferActive());
}

}  // namespace
}  // namespace quorrel
