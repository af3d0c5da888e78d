// The weapon offers at the end of a level.

#include "game/campaign/level_data.h"
#include "game/core/app.h"
#include "game/liveops/daily/daily_mission.h"
#include "game/liveops/daily/daily_mission_data.h"
#include "game/mission/level_controller.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/kinds/one_time_offer.h"
#include "game/offers/kinds/pvp_one_time_offer.h"
#include "game/offers/kinds/weapon_in_game_offer.h"
#include "game/offers/kinds/world_ops_one_time_offer.h"
#include "game/offers/rpg7_availability_checker.h"
#include "game/offers/ui/daily_mission_weapon_popups.h"
#include "game/offers/ui/one_time_offer_popup.h"
#include "game/offers/ui/world_ops_offer_popups.h"
#include "game/services/analytics/offer_events.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/level/screen_manager.h"
#include "game/ui/windows/window_manager.h"
#include "game/weapons/weapon_data.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

// Runs from the closing of the new city popup, which ShowEndPopups() waits for.
constexpr float NewRegionOfferDelay = 0.5f;       // seconds
constexpr float RocketLauncherOfferDelay = 0.5f;  // seconds
constexpr float DailyMissionOfferDelay = 2;       // seconds

/// Shows the popup with the weapon, as the offer of that source.
bool ShowOffer(Menu::WeaponOfferPopup* popup, const engine::Ref<WeaponData>& weapon, float discountBefore,
               Analytics::WeaponOfferSource source) {
    // A missing weapon means there is no offer; false tells the caller that nothing was shown or
    // logged.
    if (!popup || !weapon) {
        return false;
    }
    popup->SetInfo(*weapon, discountBefore);
    Analytics::LogOfferPrint(weapon.Pointer(), source);
    popup->Show();
    return true;
}

engine::Ref<Menu::OneTimeOfferPopup> OneTimeOfferPopup(const GameScreen::ScreenManager& screens) {
    // The selector decides which popup variant is used. Any missing link in the chain gives null,
    // which callers have to test.
    const engine::Ref<Menu::OneTimeOfferSelector> selector =
        screens.Popups() ? screens.Popups()->Get<Menu::OneTimeOfferSelector>() : nullptr;
    return selector ? selector->Popup() : nullptr;
}

}  // namespace

// Called by OnRetry() and OnNext() before they leave the level. True means a popup is open and the
// caller must stop.
bool LevelController::ShowWeaponOneTimeOffer() {
    const engine::Ref<Offers> offers = App::Offers();
    const engine::Ref<LevelData> level = Data();
    if (!offers || !level || level->IsDaily()) {
        return false;
    }
    // Each popup is looked for first, so that a level without it spends no offer.
    if (level->IsTournament()) {
        const engine::Ref<Menu::WorldOpsOfferPopup> popup = _screenManager->GetPopup<Menu::WorldOpsOfferPopup>();
        return popup && ShowOffer(popup.Pointer(), offers->WorldOpsWeaponOneTimeOffer(),
                                  offers->WorldOpsOneTimeOffer().DiscountBeforeOffer(),
                                  Analytics::WeaponOfferSource::WorldOpsOffer);
    }
    // Matches against other players and arena levels share one popup and one offer.
    if (level->IsPvp() || level->IsArena()) {
        const engine::Ref<Menu::PvpWeaponOffer> popup = _screenManager->GetPopup<Menu::PvpWeaponOffer>();
        return popup &&
               ShowOffer(popup.Pointer(), offers->PvpWeaponOneTimeOffer(),
                         offers->PvpOneTimeOffer().DiscountBeforeOffer(), Analytics::WeaponOfferSource::PvpOffer);
    }
    // Levels of the remaining kinds get the general one-time offer.
    const engine::Ref<Menu::OneTimeOfferPopup> popup = OneTimeOfferPopup(*_screenManager);
    return popup && ShowOffer(popup.Pointer(), offers->WeaponOneTimeOffer(),
                              offers->OneTimeOffer().DiscountBeforeOffer(), Analytics::WeaponOfferSource::OneTimeOffer);
}

engine::Routine LevelController::ShowNewRegionOffer() {
    const engine::Ref<Offers> offers = App::Offers();
    const engine::Ref<Menu::OneTimeOfferPopup> popup = OneTimeOfferPopup(*_screenManager);
    if (!offers || !popup) {
        co_return;
    }
    // The weapon is picked before the delay, so without one the popup sequence goes on at once.
    const engine::Ref<WeaponData> weapon = offers->OneTimeOffer().WeaponNewRegionOffer();
    if (!weapon) {
        co_return;
    }
    co_await engine::Seconds(NewRegionOfferDelay);
    ShowOffer(popup.Pointer(), weapon, offers->OneTimeOffer().DiscountBeforeOffer(),
              Analytics::WeaponOfferSource::NewRegionOffer);
    // Holds back the next popup of the end sequence until this one is closed.
    co_await engine::While([popup] { return popup->Owner().IsActive(); });
}

// Without a checker the offer is never due.
bool LevelController::RocketLauncherOfferDue() {
    const engine::Ref<RPG7AvailabilityChecker> checker = App::RPG7AvailabilityChecker();
    return checker && checker->ShouldShowOffer();
}

engine::Routine LevelController::ShowRocketLauncherOffer() {
    // Tested here as well as in ShowWinScreen(), because another popup may have started the
    // sequence.
    if (!RocketLauncherOfferDue()) {
        co_return;
    }
    co_await engine::Seconds(RocketLauncherOfferDelay);
    // Fetched after the delay rather than kept from the check above, and tested again for the same
    // reason.
    const engine::Ref<RPG7AvailabilityChecker> checker = App::RPG7AvailabilityChecker();
    const engine::Ref<Menu::OneTimeOfferPopup> popup = OneTimeOfferPopup(*_screenManager);
    if (!checker || !popup) {
        co_return;
    }
    // The launcher's discount is this offer's own: giving it up ends it.
    popup->OnMoreInfoPressed.Add(this, &LevelController::OnPressedMoreInfoOnRPG7);
    if (!ShowOffer(popup.Pointer(), checker->Weapon(), 0, Analytics::WeaponOfferSource::RPG7)) {
        // Nothing was shown, so the handler must not stay behind on a popup that other offers use
        // too.
        popup->OnMoreInfoPressed.Remove(this, &LevelController::OnPressedMoreInfoOnRPG7);
        co_return;
    }
    // The checker is told only after the popup has really been shown, so a failed attempt doesn't
    // count as one.
    checker->OnPopupShow();
    co_await engine::While([popup] { return popup->Owner().IsActive(); });
    // Covers closing without pressing the button. If it was pressed, the handler has already
    // removed itself.
    popup->OnMoreInfoPressed.Remove(this, &LevelController::OnPressedMoreInfoOnRPG7);
}

void LevelController::OnPressedMoreInfoOnRPG7() {
    // Removed on the first press, so a later offer in the same popup can't bring the launcher
    // back.
    if (const engine::Ref<Menu::OneTimeOfferPopup> popup = OneTimeOfferPopup(*_screenManager)) {
        popup->OnMoreInfoPressed.Remove(this, &LevelController::OnPressedMoreInfoOnRPG7);
    }
    const engine::Ref<RPG7AvailabilityChecker> checker = App::RPG7AvailabilityChecker();
    if (const engine::Ref<Offers> offers = App::Offers(); offers && checker) {
        // Passes the launcher on to the one-time offer as its arsenal override, since this popup's
        // own part ends with the press.
        offers->OneTimeOffer().SetOverrideArsenalOffer(checker->Weapon());
    }
}

void LevelController::ShowDailyMissionWeapon() {
    // The cast gives null for a level of another kind, which lets Init() call this for every
    // mission.
    const engine::Ref<DailyMissionData> level = Data().As<DailyMissionData>();
    const engine::Ref<DailyMission> daily = App::DailyMission();
    const engine::Ref<Menu::DailyMissionWeaponPopup> popup = _screenManager->GetPopup<Menu::DailyMissionWeaponPopup>();
    if (!level || !daily || !daily->CurrentDailyWeapon() || !popup) {
        return;
    }
    popup->SetInfo(*level, *daily->CurrentDailyWeapon());
    popup->Show();
    // Kept so that OnStartMission() can dismiss the popup if the mission starts while it is open.
    _dailyMissionPopup = popup;
}

bool LevelController::DailyMissionOfferDue() const {
    const engine::Ref<DailyMission> daily = App::DailyMission();
    // Only a weapon the player has none of is offered. The weapon is tested for null before its
    // amount is read.
    return Data()->IsDaily() && daily && daily->CurrentDailyWeapon() && daily->CurrentDailyWeapon()->Amount() == 0 &&
           daily->WillOfferWeapon();
}

engine::Routine LevelController::ShowDailyMissionOffer() {
    // Lets ShowEndPopups() await this on every win; a level that isn't daily returns here without
    // the delay.
    if (!DailyMissionOfferDue()) {
        co_return;
    }
    co_await engine::Seconds(DailyMissionOfferDelay);
    const engine::Ref<DailyMission> daily = App::DailyMission();
    const engine::Ref<Menu::DailyMissionWeaponOffer> popup = _screenManager->GetPopup<Menu::DailyMissionWeaponOffer>();
    // A missing daily mission also gives a null weapon, so the test of the weapon below covers
    // both and daily can be used after it.
    const engine::Ref<WeaponData> weapon = daily ? daily->CurrentDailyWeapon() : nullptr;
    if (!popup || !weapon) {
        co_return;
    }
    daily->ApplyDailyWeapon();
    // The mission's own clock: the time its challenge sets, else its limit.
    const float total = TargetTime() > 0 ? TargetTime() : _missionTime;
    const DailyMission::DailyMissionResult result = daily->GetDailyMissionResult(weapon.Pointer(), total, Timer());
    // The discount earned by the result is set on the weapon before the weapon is passed to the
    // analytics and the popup.
    weapon->SetDiscount(result.Discount());
    Analytics::LogOfferPrint(weapon.Pointer(), Analytics::WeaponOfferSource::DailyMissionOffer);
    popup->SetInfo(*weapon, widgets::Localization::Format("DailyMissionEndTitle", Data()->NumberOfWins()), result);
    popup->Show();
    // Keeps the win screen's buttons locked until the player has dealt with the offer.
    co_await engine::While([popup] { return popup->Owner().IsActive(); });
}

// Returning true tells ShowFailScreen() that the dialog is taken, so neither the subscription
// banner nor the upgrade dialog follows.
bool LevelController::ShowWeaponDialog() {
    const engine::Ref<Offers> offers = App::Offers();
    const engine::Ref<Menu::ButtonDialogPopup> dialog = _screenManager->GetPopup<Menu::ButtonDialogPopup>();
    if (!offers || !dialog) {
        return false;
    }
    // Generated only after the dialog is known to exist, so no offer is made that couldn't be
    // shown.
    const engine::Ref<WeaponData> weapon = offers->WeaponInGameOffer().GenerateWeaponOffer();
    if (!weapon) {
        return false;
    }
    dialog->SetInfo("DialogWeapon", true, weapon->Title(), weapon->WeaponCategoryText());
    // The upgrade question may have left its handlers on this shared dialog; without this, Confirm
    // could lead to both places.
    RemoveDialogHandlers();
    dialog->Confirm.Add(this, &LevelController::OnGoArsenal);
    dialog->Cancel.Add(this, &LevelController::OnDialogClosed);
    _screenManager->ShowPopup<Menu::ButtonDialogPopup>();
    return true;
}

void LevelController::OnGoArsenal() {
    // Done before leaving, so this answer is not carried over to another question.
    RemoveDialogHandlers();
    App::GotoMenus(MenusScreen::Arsenal);
}

// Cancel just closes the question: the player stays on the lost screen with its buttons.
void LevelController::OnDialogClosed() {
    RemoveDialogHandlers();
}

// Takes off the handlers of both questions, since the caller needn't know which was asked. A new
// question for this dialog needs its handler removed here too.
void LevelController::RemoveDialogHandlers() {
    if (const engine::Ref<Menu::ButtonDialogPopup> dialog = _screenManager->GetPopup<Menu::ButtonDialogPopup>()) {
        dialog->Confirm.Remove(this, &LevelController::OnGoUpgrades);
        dialog->Confirm.Remove(this, &LevelController::OnGoArsenal);
        dialog->Cancel.Remove(this, &LevelController::OnDialogClosed);
    }
}

}  // namespace quorrel
