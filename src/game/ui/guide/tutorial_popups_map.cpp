// The guide's steps on the map. Those that loop for ever are stopped when the map is left.

#include "game/campaign/helps_to_reach_second_city.h"
#include "game/campaign/map/missions.h"
#include "game/campaign/region_list.h"
#include "game/campaign/wanted/wanted_card_data.h"
#include "game/campaign/wanted/wanted_control.h"
#include "game/campaign/wanted/wanted_tutorials.h"
#include "game/core/app.h"
#include "game/liveops/daily/daily_mission.h"
#include "game/persistence/profile/profile.h"
#include "game/store/packs/store_item_pack_data.h"
#include "game/store/pricing/store_experiments.h"
#include "game/store/store.h"
#include "game/store/ui/packs_store.h"
#include "game/tournament/menus/tournament_map_pin.h"
#include "game/ui/dialogs/dialogs.h"
#include "game/ui/guide/guide_rules.h"
#include "game/ui/guide/tutorial_popups.h"
#include "game/ui/menu_flow/markers.h"
#include "game/ui/windows/control.h"
#include "game/ui/windows/screen.h"
#include "game/ui/windows/window_manager.h"
#include "game/weapons/arsenal/buy_weapon_thanks.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/button.h"
#include "widgets/label.h"

namespace quorrel::Menu {
namespace {

using Guide::FirstRegion;
using Guide::TopRegion;
using Kind = LevelData::Type;
namespace Localization = widgets::Localization;

// Position in RepetitionLevels(); SteerToRepetition falls back to position 0.
constexpr int MultiKillIndex = 1;
// Lowest story progress at which the starter pack is considered: at 4 its pin stays hidden, at 5
// it may appear.
constexpr int StarterPackProgress = 5;
/// A player who has won this many contracts needs no hint to find them.
constexpr int FamiliarContracts = 2;

bool IsChosen(Kind kind) {
    return FirstRegion().SelectedLevelType() == kind;
}

// Takes the index of the unlocked region, while the text keys count from one. With three regions,
// index 1 gives "DialogCity2"; index 2 is the last, since 2 + 1 >= 3, and gives
// "DialogComingSoon".
std::string GetUnlockText(int region) {
    return region + 1 >= App::User()->Regions().Count() ? "DialogComingSoon"
                                                        : engine::Format("DialogCity{0:D}", region + 1);
}

}  // namespace

// Brings the map to a known state before GuideMap picks a step. The looping steps are stopped from
// outside and have no clean-up of their own, so hints they left on are switched off here. Pins
// that depend on the player's progress are hidden and shown again by the step that needs them.
void TutorialPopups::ResetMap() const {
    for (const Hint& hint :
         {_startMissionHint, _energyHint, _normalMissionsHint, _specialMissionsHint, _repetitionMissionsHint}) {
        Switch(hint, false);
    }
    for (const Marker& marker : {_normalMissionsLocked, _hintRepetitionAggressive, _starterPackPin, _missionsScreenTip,
                                 _specialMissionsPin, _multiKillMissionsPin}) {
        marker->SetActive(false);
    }
    Switch(_dailyMissionsHint, false);
    const engine::Ref<DailyMission> daily = App::DailyMission();
    // Once the daily mission has been announced its pin stays, even while daily missions are not
    // enabled; before that it needs them enabled. Without a DailyMission object it is hidden.
    _dailyMissionsPin->SetActive(daily && (App::User()->DailyNotify() || daily->DailyMissionsEnabled()));
    const bool wanted = App::WantedControl() && App::WantedControl()->WantedEnabled();
    // Inactive objects have to be included, or a pin hidden on an earlier visit could not be found
    // and shown again.
    for (const engine::Ref<MapMissionPinMostWanted>& pin :
         engine::Scenes::FindAll<MapMissionPinMostWanted>(engine::Inactive::Include)) {
        pin->Owner().SetActive(wanted);
    }
    // A hidden pin is never enabled again, so it cannot look again by itself.
    for (const engine::Ref<TournamentMapPin>& pin :
         engine::Scenes::FindAll<TournamentMapPin>(engine::Inactive::Include)) {
        pin->UpdatePinState();
    }
    // Spec ops win over the story when both are due.
    if (Guide::ShouldSelectSpecOps()) {
        TopRegion().SetSelectedLevelType(Kind::Special);
    } else if (Guide::ShouldSelectStory()) {
        TopRegion().SetSelectedLevelType(Kind::Normal);
    }
    // Runs after the choice above, so it corrects a daily selection that was left from before and
    // can no longer be played.
    if (TopRegion().SelectedLevelType() == Kind::Daily && daily && !daily->CanPlayDailyMission()) {
        TopRegion().SetSelectedLevelType(Kind::Normal);
    }
}

// Picks one path for this visit, from the earliest stage of the game to the latest. The early
// stages return from here, so the pins and texts further down are set up just for players who are
// past the first contract.
engine::Routine TutorialPopups::GuideMap() {
    ResetMap();
    if (Guide::StoryProgress() <= Guide::FirstMapMission) {
        co_return co_await NormalMission();
    }
    _repetitionMissionsPin->SetActive(true);
    // The contract's explanation promises that the story goes on after it, which is true in the first city alone.
    if (Guide::StoryAwaitsFirstContract()) {
        _normalMissionsLocked->SetActive(true);
        co_return co_await (App::ShouldShowWantedAggressiveTutorials()
                                ? StartRepetitionMissionAggressiveTutorialProcess()
                                : StartRepetitionMissionTutorialProcess());
    }

    // A prize that is due counts as having spec ops, so the pin is visible by the time
    // GivePrizeToPlaySpecialMission points at it.
    const bool helpIsDue = App::HelpsToReachSecondCity()->ShouldGivePrizesToReachSecondCity();
    const bool hasSpecOps = helpIsDue || Guide::HasWonFirstSpecOps() || Guide::CanPlayFirstSpecOps();
    _specialMissionsPin->SetActive(hasSpecOps);
    _missionsScreenTip->SetActive(true);
    _labelMissionsScreenTip->SetText(Localization::Get(hasSpecOps ? "MissionScreenText" : "MissionScreenText2"));
    if (helpIsDue) {
        co_await GivePrizeToPlaySpecialMission();
    } else if (hasSpecOps && !Guide::HasWonFirstSpecOps()) {
        co_await SpecialMission();
    } else {
        co_await GuideSeasonedPlayer();
    }
}

// Gives a seasoned player at most one of its own announcements per visit: each branch that
// announces something returns, and what is left waits for the next visit. The exception is the
// contract pop-up in SteerToRepetition, which does not end the routine.
engine::Routine TutorialPopups::GuideSeasonedPlayer() {
    const engine::Ref<User::Profile> user = App::User();
    if (Guide::HasWonFirstSpecOps()) {
        // Due after the second special level, index 1, or once the story has reached its last
        // mission. The stored flag keeps the pin visible on later visits and the dialog from
        // coming back.
        const bool multiKillIsDue =
            FirstRegion().SpecialLevels().IsLevelComplete(1) || Guide::StoryProgress() >= Guide::LastStoryMission;
        _multiKillMissionsPin->SetActive(user->MultiKillNotify() || multiKillIsDue);
        if (!user->MultiKillNotify() && multiKillIsDue) {
            user->SetMultiKillNotify(true);
            co_return ShowDialog(_multiKillDialogText);
        }
        if (user->MultiKillNotify() && user->RegionUnlockNotify()) {
            co_return co_await NotifyRegionUnlocks();
        }
    }
    // Runs before the remaining announcements so that the level selection is made even when one of
    // them returns. The result is kept for OfferPacks, which holds back the starter dialog if the
    // player was steered.
    const bool steered = SteerToRepetition();
    if (!user->SpecOpsNotify() && Guide::HasWonFirstSpecOps() && Guide::CanPlaySpecOps()) {
        user->SetSpecOpsNotify(true);
        co_return ShowDialog(_specOpsDialogText);
    }
    if (!user->DailyNotify()) {
        if (const engine::Ref<DailyMission> daily = App::DailyMission(); daily && daily->DailyMissionsEnabled()) {
            co_return co_await IntroduceDailyMission();
        }
        _dailyMissionsPin->SetActive(false);
    }
    co_await OfferPacks(!steered);
}

// Selects a repetition level when one should be played, and separately shows the contract hint.
// The result speaks for the hint part alone: it is true whenever the contract tutorial applies,
// even if its pop-up was seen earlier, and false when just the selection changed.
bool TutorialPopups::SteerToRepetition() const {
    if (Guide::ShouldPlayRepetition()) {
        // Relies on GuideSeasonedPlayer having set the pin already. While the pin is hidden, the
        // level at MultiKillIndex is not even looked up, and index 0 is chosen.
        const bool multiKill =
            _multiKillMissionsPin->ActiveSelf() && Guide::IsWeaponFit(*TopRegion().RepetitionLevels()[MultiKillIndex]);
        TopRegion().SetSelectedLevelType(Kind::Repetition);
        TopRegion().SetSelectedRepetitionIndex(multiKill ? MultiKillIndex : 0);
    }
    if (!Guide::ShouldShowWantedTutorial()) {
        return false;
    }
    const engine::Ref<User::Profile> user = App::User();
    // The hint outlasts the pop-up: with the pop-up seen and one contract played it still shows,
    // with two played it goes.
    _hintRepetitionAggressive->SetActive(!user->HasSeenWantedTutorialPopup() ||
                                         user->NumberOfPlayedWanteds() < FamiliarContracts);
    if (!user->HasSeenWantedTutorialPopup()) {
        ShowDialog("WantedTutorialPopup");
        user->SetHasSeenWantedTutorialPopup(true);
        App::SaveGame();
    }
    return true;
}

// Goes through the offers in order of priority and stops at the first dialog: starter pack, ultra
// discount, then the investigation list. The flags in the profile keep the two pack dialogs from
// being repeated.
engine::Routine TutorialPopups::OfferPacks(bool withStarterDialog) {
    const engine::Ref<User::Profile> user = App::User();
    const BuyResult starter = App::Store()->CanBuy(_starterPack, StoreCurrency::Iap);
    // A purchase that would succeed with delivery pending counts as available too.
    if (Guide::StoryProgress() >= StarterPackProgress &&
        (starter == BuyResult::Succeeded || starter == BuyResult::SucceededDeliveryPending)) {
        _starterPackPin->SetActive(_starterPackTimeGate->IsValid());
        // A steered player still gets the pin above, but not the dialog; the flag stays unset, so
        // a later visit can show it, and the routine goes on to the next offers.
        if (withStarterDialog && !user->StarterPackNotify()) {
            co_await OfferPack(_mapStarterPackText.key);
            co_return user->SetStarterPackNotify(true);
        }
    }
    if (App::NonPayerPacksInteractor().IsUltraDiscountAvailable() && !user->UltraDiscountNotify()) {
        co_await OfferPack(_ultraDiscountPackText.key);
        co_return user->SetUltraDiscountNotify(true);
    }
    const engine::Ref<Wanted::WantedControl> wanted = App::WantedControl();
    if (wanted && ((wanted->WantedEnabled() && !wanted->TutorialDone()) || WantedTarget(1, true))) {
        co_await InvestigationList();
    }
}

// Looks up a target on the first card. Gives null without a control, without cards or when the
// index is out of range: with one target, index 1 fails because 1 <= 1. If unannounced is set, the
// target must also pass CheckNotifyEleminated, which lets callers use the result as a yes or no.
engine::Ref<Wanted::WantedTargetData> TutorialPopups::WantedTarget(size_t index, bool unannounced) {
    const engine::Ref<Wanted::WantedControl> wanted = App::WantedControl();
    if (!wanted || wanted->Cards().empty() || wanted->Cards().front()->Targets().size() <= index) {
        return nullptr;
    }
    const engine::Ref<Wanted::WantedTargetData>& target = wanted->Cards().front()->Targets()[index];
    return !unannounced || wanted->CheckNotifyEleminated(target) ? target : nullptr;
}

// Shows the wanted pins at once but holds their hints back until the dialog is over. It shares
// _shownRepetitionMissionDialog with the repetition steps, so whichever comes first uses up the
// explanation for both.
engine::Routine TutorialPopups::InvestigationList() {
    const auto pins = engine::Scenes::FindAll<MapMissionPinMostWanted>(engine::Inactive::Include);
    for (const engine::Ref<MapMissionPinMostWanted>& pin : pins) {
        pin->Owner().SetActive(true);
        pin->SetShowHint(false);
    }
    co_await _control->WindowManager()->WaitWindowShow(_missions);
    if (!_shownRepetitionMissionDialog) {
        // The first target is asked about first, so if both are unannounced the text for the first
        // wins. The last key covers the case where neither is.
        const char* key = WantedTarget(0, true)   ? "TutorialInvestigation1"
                          : WantedTarget(1, true) ? "DialogInvestigation2"
                                                  : "TutorialInvestigation1b";
        co_await Explain(key);
        User::RegionList& regions = App::User()->Regions();
        // A selected region numbered 3 or higher is swapped for the one at index 2; lower ones are
        // left alone. The count is checked first so that index 2 exists.
        if (regions.Count() > 2 && regions.Selected()->Number() >= 3) {
            regions.SetSelected(regions[2]);
        }
        _shownRepetitionMissionDialog = true;
    }
    for (const engine::Ref<MapMissionPinMostWanted>& pin : pins) {
        pin->SetShowHint(true);
    }
}

// Ask has to finish before WasConfirmed is read, as that holds the answer. The category is set
// before the store screen is shown, so that it opens on the packages.
engine::Routine TutorialPopups::OfferPack(std::string key) {
    co_await Ask(key);
    if (WasConfirmed()) {
        _packsStore->SetSelectedCategory(PacksStore::Category::Packages);
        _control->ShowScreen(_packsStoreScreen);
    }
}

// Waits for the missions window, then explains once. The flag is a reference to a member of the
// caller's object, which outlives the routine, while the key is a copy because the routine is
// suspended in between. The flag is set after the explanation, so a step stopped halfway explains
// again next time.
engine::Routine TutorialPopups::IntroduceOnce(bool& shown, std::string key) {
    co_await _control->WindowManager()->WaitWindowShow(_missions);
    if (!shown) {
        co_await Explain(key);
        shown = true;
    }
}

engine::Routine TutorialPopups::IntroduceDailyMission() {
    _dailyMissionsPin->SetActive(true);
    Switch(_dailyMissionsHint, true);
    FirstRegion().SetSelectedLevelType(Kind::Daily);
    // The profile is told inside this branch, after the explanation. From then on
    // GuideSeasonedPlayer skips this step and goes on to the packs.
    if (!_shownDailyMissionDialog) {
        co_await IntroduceOnce(_shownDailyMissionDialog, _dailyDialogText.key);
        App::User()->SetDailyNotify(true);
    }
    // Repeated each frame because the player can select another kind of level at any moment; the
    // start hint shows just while the daily one is chosen.
    while (true) {
        Switch(_startMissionHint, IsChosen(Kind::Daily));
        co_await engine::NextFrame();
    }
}

engine::Routine TutorialPopups::NormalMission() {
    // Clearing the selection makes the wait below depend on the player: with a level type still
    // selected it would end at once.
    FirstRegion().SetSelectedLevelType(std::nullopt);
    _repetitionMissionsPin->SetActive(false);
    _dailyMissionsPin->SetActive(false);
    co_await IntroduceOnce(_shownNormalMissionDialog, _missionsDialogText.key);
    Switch(_normalMissionsHint, true);
    co_await engine::Until([] { return App::User()->Regions().SelectedLevelType().has_value(); });
    Switch(_normalMissionsHint, false);
    Switch(_startMissionHint, true);
    Switch(_energyHint, true);
}

engine::Routine TutorialPopups::StartRepetitionMissionTutorialProcess() {
    Switch(_repetitionMissionsHint, true);
    _dailyMissionsPin->SetActive(false);
    FirstRegion().SetSelectedLevelType(Kind::Repetition);
    co_await IntroduceOnce(_shownRepetitionMissionDialog, _repetitionDialogText.key);
    while (true) {
        Switch(_startMissionHint, IsChosen(Kind::Repetition));
        co_await engine::NextFrame();
    }
}

// The stricter form of the repetition step: rather than selecting the level for the player, it
// points at it and keeps the start button disabled until the player has chosen it.
engine::Routine TutorialPopups::StartRepetitionMissionAggressiveTutorialProcess() {
    _dailyMissionsPin->SetActive(false);
    if (!_shownRepetitionMissionDialog) {
        // Starts away from the repetition level so that the player has to make the choice. After
        // the dialog has been shown, a later visit keeps the selection as it is.
        FirstRegion().SetSelectedLevelType(Kind::Normal);
    }
    co_await IntroduceOnce(_shownRepetitionMissionDialog, _repetitionDialogText.key);
    while (true) {
        _hintRepetitionAggressive->SetActive(!IsChosen(Kind::Repetition));
        Switch(_startMissionHint, IsChosen(Kind::Repetition));
        _startMissionButton->SetEnabled(IsChosen(Kind::Repetition));
        co_await engine::NextFrame();
    }
}

engine::Routine TutorialPopups::SpecialMission() {
    // Selects something other than the special level, or the wait below would be over before the
    // player had tapped anything.
    if (!_shownSpecialMissionDialog) {
        FirstRegion().SetSelectedLevelType(Kind::Normal);
    }
    co_await _control->WindowManager()->WaitWindowShow(_missions);
    if (!_shownSpecialMissionDialog) {
        co_await Explain(_specialDialogText);
        Switch(_specialMissionsHint, true);
        co_await engine::Until([] { return IsChosen(Kind::Special); });
        // Set after the player has chosen the special level, not after the dialog. Leaving the map
        // in between brings back both the explanation and the hint.
        _shownSpecialMissionDialog = true;
        Switch(_specialMissionsHint, false);
    }
    while (true) {
        Switch(_startMissionHint, IsChosen(Kind::Special));
        co_await engine::NextFrame();
    }
}

// Hands out one of two prizes, full upgrades or coins, then points at the special mission until it
// is stopped.
engine::Routine TutorialPopups::GivePrizeToPlaySpecialMission() {
    const engine::Ref<HelpsToReachSecondCity> helps = App::HelpsToReachSecondCity();
    if (helps->ShouldGiveFullUpgrades()) {
        co_await GiveFullUpgrades();
    } else {
        _buttonDialogPopup->SetInfo("PopupGivingCoinsHelp", true, helps->CoinsPrizeAmount());
        _buttonDialogPopup->Show();
        co_await WhileShowing(_buttonDialogPopup);
        App::User()->SetSoftCurrency(App::User()->SoftCurrency() + helps->CoinsPrizeAmount());
    }
    // Recorded and saved before the loop, which has no exit of its own; anything placed after it
    // would not run.
    helps->SetPrizeGiven(true);
    App::SaveGame();
    while (true) {
        Switch(_specialMissionsHint, !IsChosen(Kind::Special));
        Switch(_startMissionHint, IsChosen(Kind::Special));
        co_await engine::NextFrame();
    }
}

engine::Routine TutorialPopups::GiveFullUpgrades() {
    co_await Ask("PopupGivingAllUpgrades");
    for (WeaponData* weapon : App::User()->AllWeapons()) {
        // Other categories, and rifles that start at a higher tier, keep their upgrades as they
        // are.
        if (weapon->WeaponCategory() == WeaponCategory::VantorRifle && weapon->MinTier() == 1) {
            weapon->MaximizeNonPvPUpgrades();
        }
    }
    // The thanks shows the player's first weapon, however many were upgraded in the loop.
    _buyWeaponThanks->Show(*App::User()->FirstWeapon(), Localization::Get("FullyUpgradedOldRifleTitle"), "", false);
    co_await WhileShowing(_buyWeaponThanks);
}

// Needs a pending RegionUnlockNotify, which GuideSeasonedPlayer checks before calling. For region
// 1 it selects region 0, explains with "DialogCity2" and then selects region 1, so the player sees
// the move. Region 0 has no predecessor, so it is cleared without a dialog.
engine::Routine TutorialPopups::NotifyRegionUnlocks() {
    User::RegionList& regions = App::User()->Regions();
    if (const int number = App::User()->RegionUnlockNotify()->Number(); number > 0) {
        regions.SetSelected(regions[number - 1]);
        co_await Explain(GetUnlockText(number));
        regions.SetSelected(regions[number]);
    }
    // Clears the notice for region 0 as well, and saves so that the unlock is not announced again
    // after a restart.
    App::User()->ClearUnlockRegion();
    App::SaveGame();
}

}  // namespace quorrel::Menu
