/*
 * Opens the limited-time event through the real menus and checks who may start it and when its pin
 * on the map shows a hint. The event exists because a remote configuration is fed in after the
 * game has started, and the clock is put on a fixed date before that. The window's test changes
 * which rifles the player owns and compares the interactor's answer with what the screen shows;
 * the pin's test changes the wins and the entered flag, then refreshes the hint by hand.
 */
#include "../ui/menus_fixture.h"
#include "game/campaign/level_list.h"
#include "game/campaign/region_data.h"
#include "game/campaign/region_list.h"
#include "game/core/app.h"
#include "game/liveops/events/map_time_limited_event_pin.h"
#include "game/liveops/events/time_limited_event_data.h"
#include "game/liveops/events/time_limited_event_interactor.h"
#include "game/persistence/profile/profile.h"
#include "game/ui/windows/control.h"
#include "game/weapons/weapon_data.h"
#include "game_support/levels.h"

namespace quorrel {
namespace {

class EventWindow : public MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        clock.SetUtcNow({2026, 8, 3, 10, 0, 0, engine::DateTimeKind::Utc});
        StartGame();
        support::WinLevels(App::User()->Regions()[0]->NormalLevels(), 10);
        support::ReceiveRemoteConfig(R"({"TimeLimitedEvent": {"Enabled": true, "Events": [{"Type": "Regatta"}]}})");
        RunFrames(2);
    }

    static void Own(const std::vector<engine::Ref<WeaponData>>& weapons) {
        // Takes every rifle away first, so that the list passed in is all the player owns.
        for (const engine::Ref<WeaponData>& weapon : App::User()->AllWeapons()) {
            weapon->SetAmount(0);
        }
        for (const engine::Ref<WeaponData>& weapon : weapons) {
            weapon->SetAmount(1);
        }
    }

    /// A rifle below the tier that does more damage fully upgraded than one of the tier.
    static std::pair<engine::Ref<WeaponData>, engine::Ref<WeaponData>> StrongerBelowTheTier(int tier) {
        for (const engine::Ref<WeaponData>& low : App::User()->AllWeapons()) {
            for (const engine::Ref<WeaponData>& high : App::User()->AllWeapons()) {
                // Damage cannot be compared directly here, so each pair that fits is given to the
                // player and BestWeaponOwned decides. The search changes what the player owns, and
                // callers set it again afterwards. With no such pair the references come back
                // empty, which the test checks first.
                if (low->MaxTier() < tier && high->MaxTier() >= tier) {
                    Own({low, high});
                    if (App::User()->BestWeaponOwned() == low) {
                        return {low, high};
                    }
                }
            }
        }
        return {};
    }
};

// Any owned rifle of the event's tier qualifies, even when one below it would do more damage fully upgraded.
TEST_F(EventWindow, AnyOwnedRifleOfTheTierLetsThePlayerStart) {
    const int tier = App::TimeLimitedEventInteractor()->CurrentEvent()->TierRequirement();
    const auto [low, high] = StrongerBelowTheTier(tier);
    ASSERT_TRUE(low) << "no rifle below the tier is stronger than one of it";
    const struct {
        std::vector<engine::Ref<WeaponData>> owned;
        bool refused;
    } cases[] = {
        {{low, high}, false},
        {{low}, true},
    };
    for (const auto& [owned, refused] : cases) {
        Own(owned);
        // Holds in both cases, so the different outcomes show that the requirement looks beyond
        // the single best rifle.
        ASSERT_LT(App::User()->BestWeaponOwned()->MaxTier(), tier) << "the best rifle by damage is below the tier";
        Menu::Control::Find()->ShowScreenByName("TimeLimitedEvent");
        FinishTransitions();
        EXPECT_EQ(App::TimeLimitedEventInteractor()->IsRequirementMet(), !refused);
        EXPECT_EQ(Shows("Requirement/NotMet"), refused);
        // Start is clicked in the refused case too, where it must bring up the popup that names
        // the requirement.
        Click("EventWindow/Play/Start");
        RunFrames(2);
        EXPECT_EQ(Shows("EventRequiredPopup"), refused);
        // Leaves what the click opened, so that the next case shows the event's window again with
        // its own rifles.
        PressBack();
        FinishTransitions();
    }
}

}  // namespace
}  // namespace quorrel

namespace quorrel {
namespace {

class EventPin : public MenusFixture {};

// The hint waits for a player past the sixth story mission, and goes once the event has been opened.
TEST_F(EventPin, TheHintShowsUntilTheEventIsFirstOpened) {
    clock.SetUtcNow({2026, 8, 3, 10, 0, 0, engine::DateTimeKind::Utc});
    StartGame();
    // LevelToShow of 0 lets the pin itself appear for a new player, so the steps below test the
    // hint alone.
    support::ReceiveRemoteConfig(
        R"({"TimeLimitedEvent": {"Enabled": true, "LevelToShow": 0, "Events": [{"Type": "Regatta"}]}})");
    Menu::Control::Find()->ShowScreenByName("Map");
    FinishTransitions();
    ASSERT_TRUE(RunUntil([] { return Shows("EventPin"); }));
    auto& pin = Find<MapTimeLimitedEventPin>("EventPin");
    const LevelList& story = App::User()->Regions()[0]->NormalLevels();
    const struct {
        int won;
        bool entered;
        bool hint;
    } steps[] = {{5, false, false}, {6, false, true}, {6, true, false}};
    // The steps build on each other. From five wins to six the hint appears, and in the last step
    // the wins stay at six, so the entered flag alone takes it away.
    for (const auto& [won, entered, hint] : steps) {
        support::WinLevels(story, won);
        App::TimeLimitedEventInteractor()->SetHasEverEntered(entered);
        pin.UpdateHint();
        EXPECT_EQ(Named("EventPin/Hint").ActiveSelf(), hint) << won << entered;
    }
}

}  // namespace
}  // namespace quorrel
