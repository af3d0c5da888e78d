/*
 * These tests build small menu scenes from JSON templates, fill the offer windows by hand and
 * check their labels, layouts and visibility. OfferWindowsTest holds the daily, match and menu
 * offers; GlowingOfferTest loads the one-time popup with its glow switched on. Expected texts go
 * through the same localization formats as the windows, so the tests check the numbers passed in
 * and not the wording. A window gets its data through SetInfo before it is shown, and models
 * arrive some frames later, so those checks wait.
 */
#include <gmock/gmock.h>

#include "../ui/menus_fixture.h"
#include "engine/animation/animation.h"
#include "engine/base/stored_settings.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/scene/runtime.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/campaign/repetition_level_data.h"
#include "game/liveops/daily/daily_mission_data.h"
#include "game/offers/ui/daily_mission_weapon_popups.h"
#include "game/offers/ui/menu_one_time_offer.h"
#include "game/offers/ui/one_time_offer_popup.h"
#include "game/offers/ui/world_ops_offer_popups.h"
#include "game/persistence/profile/profile.h"
#include "game/pvp/meta/multiplayer_manager.h"
#include "game/weapons/view/weapon_presenter.h"
#include "game/weapons/view/weapon_store.h"
#include "game/weapons/weapon_data.h"
#include "game/world/scenery/glow.h"
#include "game_support/weapons.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

// Banners A and B share the id Korea while C has another, so one request can prove both that the
// first match is shown and that the rest stay hidden.
class OfferWindowsTest : public MenusFixture {
protected:
    OfferWindowsTest() {
        StartWith(R"({"template": "offers/DailyMissionWeaponOffer"}, {"template": "offers/DailyMissionWeaponPopup"},
                     {"template": "offers/PvpWeaponOffer"},
                     {"name": "Host", "components": {"Menu.OneTimeOfferMenuPopup": {"banners": ["Host/A", "Host/B", "Host/C"]}},
                      "children": [{"name": "A", "template": "windows/Popup", "components": {"Menu.PopupWindow": null, "Menu.MenuOneTimeOffer": {"id": "Korea"}}},
                                   {"name": "B", "template": "windows/Popup", "components": {"Menu.PopupWindow": null, "Menu.MenuOneTimeOffer": {"id": "Korea"}}},
                                   {"name": "C", "template": "windows/Popup", "components": {"Menu.PopupWindow": null, "Menu.MenuOneTimeOffer": {"id": "Other"}}}]})");
    }
};

TEST_F(OfferWindowsTest, TheDailyOfferShowsTheLayoutOfTheTierReachedAloneWithItsTimes) {
    auto& offer = Find<Menu::DailyMissionWeaponOffer>("DailyMissionWeaponOffer");
    const char* const names[] = {"Fast", "Steady", "Slow"};
    // Runs the same popup through the three tiers without rebuilding it, so a layout left on from
    // the previous round would be caught.
    for (const int tier : {0, 1, 2}) {
        DailyMission::DailyMissionResult result;
        result.Timeleft = 37;
        result.Tier = tier;
        result.MaxTier = 30;
        result.MinTier = 15;
        result.Discounts = {50, 30, 10};
        offer.SetInfo(support::Weapon("Marlock"), "Won", result);
        std::vector<bool> shown;
        for (const engine::Ref<engine::SceneObject>& layout : offer.Layouts()) {
            shown.push_back(layout->ActiveSelf());
        }
        // Exactly one layout is on. Tier 1 gives off, on, off, and its labels lie below
        // Tiers/Steady.
        EXPECT_THAT(shown, testing::ElementsAre(tier == 0, tier == 1, tier == 2));
        const std::string layout = std::string("DailyMissionWeaponOffer/Tiers/") + names[tier];
        EXPECT_EQ(TextOf(layout + "/Time"), widgets::Localization::Format("DailyMissionPopUpPlayerTimeFormat", 37.0f));
        EXPECT_EQ(TextOf(layout + "/Tier0/Time"), widgets::Localization::Format("DailyMissionPopUpMaxTierFormat", 30));
        // The middle row needs both limits, 15 and 30, while the top row takes just the maximum
        // and the bottom row just the minimum.
        EXPECT_EQ(TextOf(layout + "/Tier1/Time"),
                  widgets::Localization::Format("DailyMissionPopUpMidTierFormat", 15, 30));
        EXPECT_EQ(TextOf(layout + "/Tier2/Time"), widgets::Localization::Format("DailyMissionPopUpMinTierFormat", 15));
        // This is the second entry of Discounts, which happens to equal MaxTier.
        EXPECT_EQ(TextOf(layout + "/Tier1/Off"), widgets::Localization::Format("DailyMissionPopUpDiscountFormat", 30));
    }
}

TEST_F(OfferWindowsTest, TheDailyWeaponCountsTheWinsAndWaitsBeforeItCloses) {
    auto& popup = Find<Menu::DailyMissionWeaponPopup>("DailyMissionWeaponPopup");
    const DailyMissionData& daily = *App::User()->Regions()[0]->DailyLevels()[0].As<DailyMissionData>();
    popup.SetInfo(daily, support::Weapon("Vesper"));
    popup.Show();
    RunFrames(2);
    // The title counts the win being played for: with no wins so far it says 1.
    EXPECT_EQ(TextOf("DailyMissionWeaponPopup/Title"),
              widgets::Localization::Format("DailyMissionPopupTitle", daily.NumberOfWins() + 1));
    // Closing too early is ignored. The popup must stay until CanDismiss turns true, and the same
    // call then hides it.
    popup.OnClose();
    EXPECT_TRUE(Shows("DailyMissionWeaponPopup"));
    EXPECT_TRUE(RunUntil([&] { return popup.CanDismiss(); }));
    EXPECT_NE(popup.Owner().FindDescendant("Stage")->Get<WeaponPresenter>()->Weapon(), nullptr);
    popup.OnClose();
    EXPECT_FALSE(Shows("DailyMissionWeaponPopup"));
}

TEST_F(OfferWindowsTest, TheMatchOfferNamesTheRewardMultiplierOfTheWeaponsTier) {
    // Pins one known tier of the multiplier table. The label below is for the tier of Bastion,
    // whose multiplier is written with one decimal as 1.2.
    EXPECT_FLOAT_EQ(Game::Multiplayer::MultiplayerManager::GetMultiplierForWeapon(6), 1.5f);
    auto& offer = Find<Menu::PvpWeaponOffer>("PvpWeaponOffer");
    offer.SetInfo(support::Weapon("Bastion"));
    offer.Show();
    RunFrames(2);
    EXPECT_EQ(TextOf("PvpWeaponOffer/Extra"), widgets::Localization::Format("PvpOneTimeOffer", "1.2"));
}

TEST_F(OfferWindowsTest, AMenuAnnouncementShowsOnceOnThisDeviceUntilReset) {
    auto& host = Find<Menu::OneTimeOfferMenuPopup>("Host");
    EXPECT_EQ(Menu::OneTimeOfferMenuPopup::Instance(), &host);
    host.Show("Korea");
    RunFrames();
    EXPECT_TRUE(Shows("Host/A"));
    EXPECT_FALSE(Shows("Host/B"));
    // The record is a device setting whose key ends in the announcement's id, so each id is
    // remembered separately.
    EXPECT_EQ(engine::Settings().GetInt("MenuOneTimeOffer_Korea"), 1);

    // A is still up from the first call, so this also proves that asking again takes it down.
    host.Show("Korea");
    RunFrames();
    EXPECT_FALSE(Shows("Host/A"));
    // An unknown id matches no banner and must not fall back to another one.
    host.Show("Nothing");
    EXPECT_FALSE(Shows("Host/C"));

    // Forgets what was shown, after which the same id counts as new.
    host.Reset();
    host.Show("Korea");
    RunFrames();
    EXPECT_TRUE(Shows("Host/A"));
}

// Overrides three fields of the popup's template, so that the colour and speed checked on the
// model can have come only from the scene.
class GlowingOfferTest : public MenusFixture {
protected:
    GlowingOfferTest() {
        StartWith(R"({"template": "offers/OneTimeOfferPopup", "components": {"Menu.OneTimeOfferPopup": {
                       "showGlowingBorder": true, "glowColor": "#FF8000", "lerpFactor": 4}}})");
    }
};

TEST_F(GlowingOfferTest, TheGlowingBorderLightsEveryPartOfTheModelAndHidesItsShadows) {
    auto& popup = Find<Menu::OneTimeOfferPopup>("OneTimeOfferPopup");
    popup.SetInfo(support::Weapon("Marlock"));
    popup.Show();
    // The model is created some time after Show, and the glow is put on its parts, so neither can
    // be checked straight away.
    ASSERT_TRUE(RunUntil([&] { return popup.WeaponView()->Instance() != nullptr; }));
    RunFrames(2);
    const WeaponStore& model = *popup.WeaponView()->Instance();
    // Without this guard an empty model would pass the loop below unchecked.
    ASSERT_FALSE(model.AllObjects().empty());
    for (const engine::Ref<engine::SceneObject>& part : model.AllObjects()) {
        const engine::Ref<GlowObject> glow = part->Get<GlowObject>();
        ASSERT_NE(glow, nullptr) << part->Name();
        EXPECT_EQ(glow->GlowColor, engine::ParseColor("#FF8000"));
        EXPECT_FLOAT_EQ(glow->LerpFactor, 4);
    }
    // The blobs are the model's shadows. They are switched off, not removed, so they can still be
    // listed here.
    for (const engine::Ref<engine::SceneObject>& blob : model.Blobs()) {
        EXPECT_FALSE(blob->ActiveSelf()) << blob->Name();
    }

    // The halo is drawn by a camera with the picture's view, into pictures of the picture's size, which the picture's
    // own camera adds; the rifle comes in with the glowing border's clip.
    const engine::Camera& eye = Find<engine::Camera>("OneTimeOfferPopup/Eye");
    const GlowPrePass& prePass = Find<GlowPrePass>("OneTimeOfferPopup/GlowEye");
    EXPECT_EQ(Find<engine::Camera>("OneTimeOfferPopup/GlowEye").Follows(), &eye);
    EXPECT_EQ(prePass.PrePass()->Size(), eye.TargetSize());
    // The blurred picture has half the size in each direction, rounded down: a width of 513 would
    // give 256.
    EXPECT_EQ(prePass.Blurred()->Size(), glm::floor(eye.TargetSize() / 2.0f));
    EXPECT_NE(Named("OneTimeOfferPopup/Eye").Get<GlowComposite>(), nullptr);
    EXPECT_STREQ(popup.AnimationName(), "OneTimeOfferNewAnim");
    // The clip named by the popup must also exist on the slot that plays it, or the rifle would
    // come in without animation.
    EXPECT_NE(Named("OneTimeOfferPopup/Slot").Get<engine::Animation>()->State("OneTimeOfferNewAnim"), nullptr);
}

}  // namespace
}  // namespace quorrel
