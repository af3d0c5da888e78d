/*
 * These tests deliver a promotion config to the running game and check the cards in the hub. The
 * fixture brings the player to the point where cards are allowed and opens the hub; a test then
 * receives the config and runs a frame to let the cards refresh. The cards are fixed slots:
 * running promotions fill them in order, and spare slots are switched off.
 */
#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/offers/sales/special_offer_home_controller.h"
#include "game/persistence/profile/profile.h"
#include "game/ui/windows/control.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/weapon_data.h"
#include "game_support/game_test.h"
#include "game_support/levels.h"
#include "game_support/services_test.h"
#include "game_support/weapons.h"
#include "widgets/label.h"

namespace quorrel {
namespace {

// The stepped clock starts at noon UTC on 2 March 2026; the desktop's zone is UTC.
constexpr const char* Promotions = R"({"WeaponSale": {"CustomPromotion": [
    {"PromotionId": "harbour", "PromotionTitle": "Harbour week", "ExpiresAt": "2026-03-02 14:00:00",
     "Items": [{"WeaponId": "60e9b4c8", "Discount": 35}, {"WeaponId": "94c03e7a", "Discount": 20}]},
    {"PromotionId": "owned", "PromotionTitle": "Owned", "Items": [{"WeaponId": "7c1e04a9", "Discount": 50}]},
    {"PromotionId": "pistols", "PromotionTitle": "Pistols", "PromotionDescription": "Two pistols for less",
     "Items": [{"WeaponId": "3b85d09e", "Discount": 15}]}]}})";

class PromotionCardsTest : public support::GameTest {
protected:
    PromotionCardsTest() {
        StartGame();
        support::GiveWeapon("Harrow");
        // Three wins are what unlocks the cards; the second test takes two of them back.
        support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 3);
        engine::Scenes::Find<Menu::Control>()->ShowScreenByName("Hub");
        RunSeconds(1);
    }

    // Hidden cards are included, so the result has the same slots whatever is running, and
    // activity tells which are used.
    static std::vector<engine::Ref<SpecialOfferView>> Cards() {
        return engine::Scenes::Find<SpecialOfferHomeController>()->Owner().GetAllInChildren<SpecialOfferView>(
            engine::Inactive::Include);
    }

    static std::string Text(const SpecialOfferView& card, std::string_view path) {
        return card.Owner().FindChild(path)->Get<widgets::Label>()->Text();
    }
};

TEST_F(PromotionCardsTest, TheHubShowsTheRunningPromotionsAndDropsOneThatRunsOut) {
    support::ReceiveRemoteConfig(Promotions);
    RunFrames(1);
    const std::vector<engine::Ref<SpecialOfferView>> cards = Cards();
    // Three promotions are sent but two slots are filled, since the one for a weapon the player
    // owns is left out.
    ASSERT_EQ(cards.size(), 2U);
    ASSERT_TRUE(cards[0]->Owner().ActiveSelf() && cards[1]->Owner().ActiveSelf());
    EXPECT_EQ(Text(*cards[0], "Title"), "Harbour week");
    // The promotion's discounts are 35 and 20; the card shows the 35.
    EXPECT_EQ(Text(*cards[0], "Discount/Label"), "-35%");
    EXPECT_TRUE(cards[0]->Owner().FindChild("Time")->ActiveSelf());
    // It ends at 14:00 and the clock has run a little past noon, so less than two hours remain and
    // the text begins with 1.
    EXPECT_THAT(Text(*cards[0], "Time"), testing::StartsWith("1"));
    EXPECT_EQ(cards[1]->Promotion()->PromotionId, "pistols");
    // This promotion has no ExpiresAt, so there is no time to show.
    EXPECT_FALSE(cards[1]->Owner().FindChild("Time")->ActiveSelf());

    // The button opens the arsenal narrowed to the promotion's weapons, here a single one.
    cards[1]->OnGetItPressed();
    const Menu::Arsenal& arsenal = *engine::Scenes::Find<Menu::Arsenal>(engine::Inactive::Include);
    ASSERT_EQ(arsenal.WeaponShowList().size(), 1U);
    EXPECT_EQ(arsenal.WeaponShowList()[0]->Name(), "Magistrate");
    // A promotion never lowers what the sale gives.
    EXPECT_GE(support::Weapon("Magistrate").Discount(), 0.15f);

    // Two hours on, the first promotion is over. The next one moves up into its slot and the
    // second slot empties.
    clock.Skip(2 * 3600);
    RunFrames(2);
    EXPECT_EQ(cards[0]->Promotion()->PromotionId, "pistols");
    EXPECT_FALSE(cards[1]->Owner().ActiveSelf());
}

TEST_F(PromotionCardsTest, NoCardBeforeTheFirstCitysThirdMission) {
    App::User()->Regions()[0]->NormalLevels()[2]->SetIsCompleted(false);
    App::User()->Regions()[0]->NormalLevels()[1]->SetIsCompleted(false);
    support::ReceiveRemoteConfig(Promotions);
    RunFrames(1);
    for (const engine::Ref<SpecialOfferView>& card : Cards()) {
        EXPECT_FALSE(card->Owner().ActiveSelf());
        // A hidden card must also let go of its promotion, not just be switched off.
        EXPECT_FALSE(card->Promotion().has_value());
    }
}

}  // namespace
}  // namespace quorrel
