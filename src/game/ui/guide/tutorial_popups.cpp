/*
 * Runs the popups that are due on entering the menus as one coroutine, so that they follow each
 * other instead of piling up. `OnCreate` subscribes to the events and starts `OnEnteredMenus`,
 * where a typical step shows a popup and then waits until its object is inactive.
 * `_isShowingPopup` holds from the start of that sequence to its end and tells the rest of the
 * menus to keep back. A cloud save that arrives meanwhile is only noted, and the sequence presents
 * it near its end.
 */
#include "game/ui/guide/tutorial_popups.h"

#include "engine/scene/type.h"
#include "game/campaign/map/missions.h"
#include "game/campaign/progress_level_data.h"
#include "game/campaign/spec_ops/spec_ops_presentation.h"
#include "game/core/app.h"
#include "game/core/per_run.h"
#include "game/liveops/ads/ads_control.h"
#include "game/liveops/ads/video_bonus.h"
#include "game/liveops/ads/video_bonus_popup.h"
#include "game/liveops/banners/startup_banner.h"
#include "game/liveops/daily/comeback_gifts.h"
#include "game/liveops/daily/daily_bonus_popup.h"
#include "game/liveops/partners/cross_reward_card.h"
#include "game/offers/custom_banner.h"
#include "game/offers/kinds/offers.h"
#include "game/offers/remote_offer.h"
#include "game/persistence/cloud/cloud_save.h"
#include "game/persistence/profile/profile.h"
#include "game/qa/automation.h"
#include "game/services/analytics/level_events.h"
#include "game/shooter/powerups/powerup_data.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/store/subscriptions/multiplayer_subscription_daily_bonus_popup.h"
#include "game/store/subscriptions/subscription_account_hold_ui.h"
#include "game/store/ui/packs_store.h"
#include "game/ui/guide/guide_rules.h"
#include "game/ui/menu_flow/cloud_save_ui.h"
#include "game/ui/menu_flow/force_update.h"
#include "game/ui/menu_flow/gift_confirmation_popup.h"
#include "game/ui/menu_flow/markers.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/weapons/arsenal/arsenal.h"
#include "game/weapons/arsenal/buy_weapon_thanks.h"
#include "game/weapons/arsenal/silencer_reminders.h"
#include "game/weapons/arsenal/upgrades.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

constexpr float SilencerReminderDelay = 1;  // seconds
constexpr float VideoBonusDelay = 1;        // seconds after an interstitial

// Kept for the run of the program rather than in the component, which is created anew with the
// scene. The first creation reads true and leaves false behind, so later ones are not taken for
// the start of a session.
struct MenuEntries {
    bool isFirstTime = true;
};

const engine::Registered<TutorialPopups> registered;

}  // namespace

// References without `Required` may be empty. The entry sequence therefore tests the startup
// banners, the cross reward view, the subscription bonus and the account hold before it uses them,
// and skips the step of one that is absent.
void TutorialPopups::Describe(engine::Type<TutorialPopups>& type) {
    type.Field("control", &TutorialPopups::_control).Required();
    type.Field("homeScreen", &TutorialPopups::_homeScreen).Required();
    type.Field("hubScreen", &TutorialPopups::_hubScreen).Required();
    type.Field("arsenalScreen", &TutorialPopups::_arsenalScreen).Required();
    type.Field("missionsScreen", &TutorialPopups::_missionsScreen).Required();
    type.Field("upgradesScreen", &TutorialPopups::_upgradesScreen).Required();
    type.Field("packsStoreScreen", &TutorialPopups::_packsStoreScreen).Required();
    type.Field("gearsScreen", &TutorialPopups::_gearsScreen);
    type.Field("arsenal", &TutorialPopups::_arsenal).Required();
    type.Field("missions", &TutorialPopups::_missions).Required();
    type.Field("upgrades", &TutorialPopups::_upgrades).Required();
    type.Field("packsStore", &TutorialPopups::_packsStore).Required();
    type.Field("optionsScreen", &TutorialPopups::_optionsScreen).Required();

    type.Field("backButton", &TutorialPopups::_backButton).Required();
    type.Field("startMissionButton", &TutorialPopups::_startMissionButton).Required();
    type.Field("repetitionMissionsPin", &TutorialPopups::_repetitionMissionsPin).Required();
    type.Field("starterPackPin", &TutorialPopups::_starterPackPin).Required();
    type.Field("specialMissionsPin", &TutorialPopups::_specialMissionsPin).Required();
    type.Field("multiKillMissionsPin", &TutorialPopups::_multiKillMissionsPin).Required();
    type.Field("normalMissionsLocked", &TutorialPopups::_normalMissionsLocked).Required();
    type.Field("hintRepetitionAggressive", &TutorialPopups::_hintRepetitionAggressive).Required();
    type.Field("missionsScreenTip", &TutorialPopups::_missionsScreenTip).Required();
    type.Field("labelMissionsScreenTip", &TutorialPopups::_labelMissionsScreenTip).Required();

    type.Field("firstPlayHint", &TutorialPopups::_firstPlayHint).Required();
    type.Field("selectWeaponHint", &TutorialPopups::_selectWeaponHint).Required();
    type.Field("buyWeaponHint", &TutorialPopups::_buyWeaponHint).Required();
    type.Field("backButtonHint", &TutorialPopups::_backButtonHint).Required();
    type.Field("goMissionsHint", &TutorialPopups::_goMissionsHint).Required();
    type.Field("startMissionHint", &TutorialPopups::_startMissionHint).Required();
    type.Field("energyHint", &TutorialPopups::_energyHint).Required();
    type.Field("goUpgradesHint", &TutorialPopups::_goUpgradesHint).Required();
    type.Field("moreCurrenciesHint", &TutorialPopups::_moreCurrenciesHint).Required();
    type.Field("selectUpgradeHint", &TutorialPopups::_selectUpgradeHint).Required();
    type.Field("buyUpgradeHint", &TutorialPopups::_buyUpgradeHint).Required();
    type.Field("goArsenalHint", &TutorialPopups::_goArsenalHint).Required();
    type.Field("gearHubHint", &TutorialPopups::_gearHubHint).Required();
    type.Field("specialMissionsHint", &TutorialPopups::_specialMissionsHint).Required();
    type.Field("normalMissionsHint", &TutorialPopups::_normalMissionsHint).Required();
    type.Field("repetitionMissionsHint", &TutorialPopups::_repetitionMissionsHint).Required();

    type.Field("missionsDialogText", &TutorialPopups::_missionsDialogText).Required();
    type.Field("repetitionDialogText", &TutorialPopups::_repetitionDialogText).Required();
    type.Field("specialDialogText", &TutorialPopups::_specialDialogText).Required();
    type.Field("goArsenalText", &TutorialPopups::_goArsenalText).Required();
    type.Field("mapStarterPackText", &TutorialPopups::_mapStarterPackText).Required();
    type.Field("ultraDiscountPackText", &TutorialPopups::_ultraDiscountPackText);
    type.Field("multiKillDialogText", &TutorialPopups::_multiKillDialogText).Required();
    type.Field("specOpsDialogText", &TutorialPopups::_specOpsDialogText).Required();

    type.Field("dialogPopup", &TutorialPopups::_dialogPopup).Required();
    type.Field("buttonDialogPopup", &TutorialPopups::_buttonDialogPopup).Required();
    type.Field("forceUpdatePopup", &TutorialPopups::_forceUpdatePopup).Required();
    type.Field("buyWeaponThanks", &TutorialPopups::_buyWeaponThanks).Required();
    type.Field("customBanner", &TutorialPopups::_customBanner);
    type.Field("specOpsPresentation", &TutorialPopups::_specOpsPresentation).Required();
    type.Field("cloudSaveUI", &TutorialPopups::_cloudSaveUI).Required();
    type.Field("subscriptionAccountHold", &TutorialPopups::_subscriptionAccountHold);
    type.Field("multiplayerSubscriptionDailyBonusPopup", &TutorialPopups::_multiplayerSubscriptionDailyBonusPopup);
    type.Field("crossRewardAdvertiserView", &TutorialPopups::_crossRewardAdvertiserView);
    type.Field("giftConfirmation", &TutorialPopups::_giftConfirmation).Required();
    type.Field("dailyBonusPopup", &TutorialPopups::_dailyBonusPopup).Required();
    type.Field("videoBonusPopup", &TutorialPopups::_videoBonusPopup).Required();
    type.Field("dailyMissionsPin", &TutorialPopups::_dailyMissionsPin).Required();
    type.Field("dailyMissionsHint", &TutorialPopups::_dailyMissionsHint).Required();
    type.Field("dailyDialogText", &TutorialPopups::_dailyDialogText).Required();
    type.Field("startupBanners", &TutorialPopups::_startupBanners);
    type.Field("starterPack", &TutorialPopups::_starterPack).Required();
    type.Field("starterPackTimeGate", &TutorialPopups::_starterPackTimeGate).Required();
}

void TutorialPopups::OnCreate() {
    _control->ScreenChanged.Add(this, &TutorialPopups::OnScreenChanged);
    _missions->WillStartMission.Add(this, &TutorialPopups::OnWillStartMission);
    App::User()->Inventory().ItemUpgradeChanged.Add(this, [this](auto&&...) { _hasUpgraded = true; });
    // A session can also start while this scene is already open. The whole sequence then runs
    // again, as a session start.
    App::SessionStarted().Add(this, [this] { Start(OnEnteredMenus(true)); });
    App::CloudSave()->Fetched.Add(this, &TutorialPopups::OnCloudSaveReady);
    Start(OnEnteredMenus(std::exchange(PerRun<MenuEntries>().isFirstTime, false)));
}

void TutorialPopups::Switch(const Hint& hint, bool on) {
    hint->Owner().SetActive(on);
}

// The lambda holds its own copy of the reference, because it is called in later frames, after this
// function has returned. A window that is not active gives nothing to wait for, so callers may
// wait without knowing whether it was opened.
engine::Wait TutorialPopups::WhileShowing(engine::Ref<Window> window) {
    return engine::While([window] { return window->Owner().ActiveSelf(); });
}

void TutorialPopups::ShowDialog(std::string_view key) const {
    _dialogPopup->SetInfo(key, true);
    _dialogPopup->Show();
}

// The dialog opens as soon as this is called; the returned wait only covers its closing.
engine::Wait TutorialPopups::Explain(std::string_view key) const {
    ShowDialog(key);
    return WhileShowing(_dialogPopup);
}

engine::Wait TutorialPopups::Ask(std::string_view key) const {
    _buttonDialogPopup->SetInfo(key, true);
    _buttonDialogPopup->Show();
    return WhileShowing(_buttonDialogPopup);
}

// Meaningful only once the wait from `Ask` has ended, as the result is that of the dialog's last
// use.
bool TutorialPopups::WasConfirmed() const {
    return _buttonDialogPopup->Result() == ButtonDialogPopup::ResultType::Confirm;
}

// The order of the steps is the order in which the player sees the popups. A new one belongs
// between the two writes of `_isShowingPopup` and needs a wait of its own, or the next popup opens
// over it.
engine::Routine TutorialPopups::OnEnteredMenus(bool isSessionStart) {
    // Leaves before the flag is set, so a bot gets no popups and holds none back.
    if (Automator::IsBotPlaying) {
        co_return;
    }
    // Set before the first wait, so that whatever happens in the frames between the steps already
    // finds the sequence running.
    _isShowingPopup = true;
    co_await engine::NextFrame();
    if (CheckForceUpdate()) {
        // Keeps `OnCloudSaveReady` from opening its own presentation, even after the sequence has
        // ended. The steps below still run, since nothing here waits for the update popup to
        // close.
        _isUpdateRequired = true;
        co_await engine::NextFrame();
    }

    if (const engine::Ref<SpecialLevelData> finished = App::User()->SpecialFinished()) {
        _specOpsPresentation->ShowFinish(*finished);
        // Cleared once its result is on show, so the next entry does not present the same Spec Ops
        // again.
        App::User()->SetSpecialFinished(nullptr);
    }
    co_await WhileShowing(_specOpsPresentation);
    // `CanNotifyArsenal` stays true until a mission start sets the profile's flag. The dialog can
    // thus come back on several entries to the hub before the player plays again.
    if (_control->StartupScreen() == MenusScreen::Hub && Guide::CanNotifyArsenal()) {
        co_await Explain(_goArsenalText);
    }

    // A session start asks the cloud for its save, and the answer comes later through
    // `OnCloudSaveReady`. A later entry, such as the return from a mission, sends the player's
    // progress up instead.
    if (isSessionStart) {
        _cloudSaveUI->StartFetching();
    } else {
        App::UploadGame(false);
    }
    co_await PresentPendingGift();
    co_await engine::NextFrame();
    if (const engine::Ref<DailyBonus> bonus = App::DailyBonus(); bonus && bonus->CanGetPrize()) {
        _dailyBonusPopup->Show();
        co_await WhileShowing(_dailyBonusPopup);
    }
    co_await WhileShowing(_buyWeaponThanks);
    if (_crossRewardAdvertiserView && _crossRewardAdvertiserView->HasPendentReward()) {
        _crossRewardAdvertiserView->ShowRewardPopup();
        co_await engine::While([this] { return _crossRewardAdvertiserView->IsShowingPopup(); });
    }
    if (_multiplayerSubscriptionDailyBonusPopup && _multiplayerSubscriptionDailyBonusPopup->CanGetPrize()) {
        _multiplayerSubscriptionDailyBonusPopup->Show();
        co_await engine::While([this] { return _multiplayerSubscriptionDailyBonusPopup->isVisible(); });
        co_await engine::NextFrame();
    }
    // Checked a second time because the thanks may have opened during the waits since the first
    // check.
    co_await WhileShowing(_buyWeaponThanks);
    co_await WhileShowing(_optionsScreen);
    if (_startupBanners && App::StartupBanner()->CanShowBanner()) {
        _startupBanners->Show(App::StartupBanner()->BannerTypeToShow());
        co_await WhileShowing(_startupBanners);
    }
    if (const auto offers = App::RemoteOffer()) {
        // The offers service can outlive one pass through here, and a new session start comes by
        // again. Removing first leaves a single subscription, so one download calls the handler
        // once.
        offers->BannerDownloaded.Remove(this, &TutorialPopups::OnDownloadedBanner);
        offers->BannerDownloaded.Add(this, &TutorialPopups::OnDownloadedBanner);
    }
    co_await Start(ShowRemoteOffers());
    co_await RemindOfSilencer();
    // Read only now, after the long waits, so an answer that came during any earlier step is
    // included.
    if (_cloudSaveReady) {
        // Not through the presentation of its own, which would end the sequence's hold on the other popups.
        _cloudSaveUI->FetchReady();
        co_await WhileShowing(_cloudSaveUI);
    }
    // The interstitial is left out at a session start, and with it the video bonus that
    // `ShowInterstitial` offers afterwards.
    if (!isSessionStart) {
        co_await ShowInterstitial();
    }
    if (_subscriptionAccountHold) {
        _subscriptionAccountHold->CheckSubscription();
        co_await engine::While([this] { return _subscriptionAccountHold->isShowing(); });
    }
    // Reached only when each wait above has ended. A popup that stays active keeps the other
    // features' popups back for as long.
    _isShowingPopup = false;
}

engine::Routine TutorialPopups::PresentPendingGift() {
    const engine::Ref<Gifts> gifts = App::Gifts();
    if (!gifts || !gifts->PendingGift()) {
        co_return;
    }
    // Copied out of the optional, so the gift does not depend on the stored one that is cleared
    // below.
    const Gifts::Gift gift = *gifts->PendingGift();
    // A powerup is presented as one piece whatever `Amount` says; a currency shows the amount, so
    // a gift of 200 reads as 200.
    if (gift.Powerup) {
        _giftConfirmation->Show(*gift.Powerup, "GiftCollected", "GiftPowerupConfirmation", 1);
    }
    if (gift.Currency) {
        _giftConfirmation->Show(*gift.Currency, "GiftCollected", "", gift.Amount);
    }
    // Forgotten before the wait, so leaving the scene with the popup open does not present the
    // gift a second time.
    gifts->SetPendingGift(std::nullopt);
    co_await WhileShowing(_giftConfirmation);
}

bool TutorialPopups::CheckForceUpdate() const {
    // The remote configuration alone decides this; when enabled, the popup is opened here and the
    // result tells the sequence so.
    if (!ForceUpdate::GetConfig().updateEnabled) {
        return false;
    }
    _forceUpdatePopup->SetInfo("UpdateRequired", true);
    _forceUpdatePopup->Show();
    return true;
}

engine::Routine TutorialPopups::ShowInterstitial() {
    // The result only decides the pause below. A waiting video gift is offered even when no
    // interstitial was shown, and then at once.
    const bool shown = App::Ads()->TryShowInterstitial(Ads::Control::InterstitialLocation::HUB);
    const engine::Ref<Offers> offers = App::Offers();
    if (!offers) {
        co_return;
    }
    const std::optional<VideoBonus::VideoGift> gift = offers->VideoBonus().GetGift();
    if (!gift) {
        co_return;
    }
    if (shown) {
        co_await engine::Seconds(VideoBonusDelay);
    }
    // Not waited for: the routine ends with the popup open, and the sequence goes on to its last
    // steps.
    _videoBonusPopup->Show(*gift, offers->VideoBonus());
}

engine::Routine TutorialPopups::RemindOfSilencer() {
    const SilencerReminders& reminders = App::SilencerReminders();
    const engine::Ref<WeaponData> weapon = App::User()->SelectedWeapon();
    if (!weapon || !reminders.ShouldShowSilencerOffer()) {
        co_return;
    }
    // There is nothing to offer for a weapon that is already silenced. The reminder still counts
    // as shown, just as if the dialog had appeared.
    if (weapon->UpgradedParams().Silenced()) {
        reminders.OnSilencerOfferShown();
        co_return;
    }
    co_await engine::Seconds(SilencerReminderDelay);
    // The map may have put a question of its own meanwhile.
    co_await WhileShowing(_buttonDialogPopup);
    // Recorded before the question is put, so it counts whatever the answer is, and also if the
    // player leaves with the dialog open.
    reminders.OnSilencerOfferShown();
    Analytics::SilencerReminderShow();
    co_await Ask("DialogSilencerReminder");
    // A yes leads to the upgrade screen with the silencer selected. Any other way of closing the
    // dialog is logged as a rejection.
    if (WasConfirmed()) {
        _control->ShowScreen(_upgradesScreen);
        _upgrades->SetSelectedPartName(UpgradableWeaponPart::Silencer);
        Analytics::SilencerReminderAccepted();
    } else {
        Analytics::SilencerReminderRejected();
    }
}

// The answer can come at any moment. During the sequence it only sets a flag, which
// `OnEnteredMenus` reads near its end; when nothing is showing, it gets a presentation of its own
// at once.
void TutorialPopups::OnCloudSaveReady() {
    if (_isShowingPopup || _isUpdateRequired) {
        _cloudSaveReady = true;
    } else {
        Start(PresentCloudSave());
    }
}

engine::Routine TutorialPopups::PresentCloudSave() {
    // Takes the same hold as the entry sequence, so other popups keep back while the player deals
    // with the cloud save. It must not run during that sequence, because its last line would
    // release the hold too early.
    _isShowingPopup = true;
    _cloudSaveUI->FetchReady();
    co_await WhileShowing(_cloudSaveUI);
    _isShowingPopup = false;
}

void TutorialPopups::OnWillStartMission() {
    _startingMission = true;
    // Starting a mission uses up the arsenal notice: once the flag is set, `CanNotifyArsenal` is
    // false and the hub no longer explains it. The check keeps the flag unset until the first
    // region's Spec Ops have moved past number 0.
    if (Guide::CanNotifyArsenal()) {
        App::User()->SetArsenalNotify(true);
    }
}

}  // namespace quorrel::Menu
