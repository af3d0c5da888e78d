/*
 * Displays the region and mission selected in the profile's region list and lets the player move
 * through both. Buttons and swipes change only that selection; the list's events then lead to
 * `UpdateUI`, which redraws the window from the current state. A redraw shows the region first,
 * then stops at a locked region, a missing level or a locked daily mission, and otherwise checks
 * the content and fills in the mission. `OnUpdate` polls for what no event here reports: finished
 * content, the daily lock and a changed width.
 */
#include "game/campaign/map/missions.h"

#include <algorithm>

#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "game/campaign/map/region.h"
#include "game/campaign/region_list.h"
#include "game/campaign/spec_ops/spec_ops_presentation.h"
#include "game/content/bundles/bundles.h"
#include "game/content/widgets/bundle_download_status_view.h"
#include "game/core/app.h"
#include "game/core/audio/menu_music.h"
#include "game/core/utils/big_numbers.h"
#include "game/liveops/daily/daily_mission.h"
#include "game/liveops/daily/reward_boosts.h"
#include "game/persistence/profile/profile.h"
#include "game/services/time/trusted_clock.h"
#include "game/store/energy/buy_energy.h"
#include "game/weapons/arsenal/recommended_popups.h"
#include "game/weapons/arsenal/upgrades.h"
#include "game/weapons/weapon_data.h"
#include "widgets/controls/button.h"
#include "widgets/controls/center_on_child.h"
#include "widgets/label.h"
#include "widgets/picture.h"
#include "widgets/text/letter.h"

namespace quorrel::Menu {
namespace {

using engine::Ref;
using widgets::Localization::Format;

const engine::Registered<Missions> registered;

constexpr float SnapSpringStrength = 999;

User::RegionList& Regions() {
    return App::User()->Regions();
}

/// The level that many places from the selected one, among those of its list that may be played; or none.
Ref<LevelData> Neighbour(int step) {
    // Steps go through the open levels only, so locked ones are skipped. With 0 and 3 of five
    // completed, the open ones are 0, 1, 3 and 4, and a step of 1 from level 1 gives level 3.
    const LevelList* list = Regions().SelectedLevelList();
    const LevelList::Levels open = list ? list->UnlockedAndCompleted() : LevelList::Levels();
    const auto selected = std::ranges::find(open, Regions().SelectedLevel());
    // The target is worked out as a number and checked before the iterator is moved, since an
    // iterator must not be moved outside its range. A selected level that is not open has no
    // neighbours.
    const ptrdiff_t index = selected - open.begin() + step;
    return selected != open.end() && index >= 0 && index < std::ssize(open) ? *(selected + step) : nullptr;
}

void ShowText(widgets::Label& label, bool shown, std::string text) {
    label.Owner().SetActive(shown);
    label.SetText(std::move(text));
}

}  // namespace

void Missions::Describe(engine::Type<Missions>& type) {
    type.Base<Window>();
    type.Field("missionTitleLabel", &Missions::_missionTitleLabel).Required();
    type.Field("missionDescriptionLabel", &Missions::_missionDescriptionLabel).Required();
    type.Field("missionTypeLabelNumbers", &Missions::_missionTypeLabelNumbers).Required();
    type.Field("missionRepetitionLabelNumbers", &Missions::_missionRepetitionLabelNumbers).Required();
    type.Field("missionTypeNumberText", &Missions::_missionTypeNumberText).Required();
    type.Field("missionRepetitionNumberFormat", &Missions::_missionRepetitionNumberFormat).Required();
    type.Field("missionCompletedWidget", &Missions::_missionCompletedWidget).Required();
    type.Field("missionNextButton", &Missions::_missionNextButton).Required();
    type.Field("missionPreviousButton", &Missions::_missionPreviousButton).Required();
    type.Field("missionEnergyCostLabel", &Missions::_missionEnergyCostLabel).Required();
    type.Field("missionTypeInfo", &Missions::_missionTypeInfo).Required();
    type.Field("watchVideoButton", &Missions::_watchVideoButton).Required();
    type.Field("topText", &Missions::_topText).Required();
    type.Field("missionEmptyInfo", &Missions::_missionEmptyInfo).Required();
    type.Field("regionLockedInfo", &Missions::_regionLockedInfo).Required();
    type.Field("dailyLockedInfo", &Missions::_dailyLockedInfo).Required();
    type.Field("dailyLockedLabelNumbers", &Missions::_dailyLockedLabelNumbers).Required();
    type.Field("dailyLockedTimer", &Missions::_dailyLockedTimer).Required();
    type.Field("softCurrencyRewardLabel", &Missions::_softCurrencyRewardLabel).Required();
    type.Field("xpRewardText", &Missions::_xpRewardText).Required();
    type.Field("xpRewardLabel", &Missions::_xpRewardLabel).Required();
    type.Field("regionNameLabel", &Missions::_regionNameLabel).Required();
    type.Field("regionNextButton", &Missions::_regionNextButton).Required();
    type.Field("regionPreviousButton", &Missions::_regionPreviousButton).Required();
    type.Field("regionCenterChild", &Missions::_regionCenterChild).Required();
    type.Field("missionStartButton", &Missions::_missionStartButton).Required();
    type.Field("specOpsPresentation", &Missions::_specOpsPresentation).Required();
    type.Field("missionDownloadStatus", &Missions::_missionDownloadStatus).Required();
    type.Field("regionPreviewPortrait", &Missions::_regionPreviewPortrait).Required();
    type.Field("recommendedParamsPopup", &Missions::_recommendedParamsPopup).Required();
    type.Field("requiredParamsPopup", &Missions::_requiredParamsPopup).Required();
    type.Field("eventRequirementPopup", &Missions::_eventRequirementPopup).Required();
    // The one field here not marked as required, so it may be none.
    type.Field("buyEnergyPopup", &Missions::_buyEnergyPopup);
    type.Field("upgrades", &Missions::_upgrades).Required();
    type.Method("NextMission", &Missions::NextMission);
    type.Method("PreviousMission", &Missions::PreviousMission);
    type.Method("NextRegion", &Missions::NextRegion);
    type.Method("PreviousRegion", &Missions::PreviousRegion);
    type.Method("TryStartMission", &Missions::TryStartMission);
    type.Method("StartMission", &Missions::StartMission);
    type.Method("CheckStartMission", &Missions::CheckStartMission);
}

void Missions::ChangeMission(LevelData& level) {
    App::MenuMusic()->PlayChangeLevelClip();
    Regions().SetSelectedLevel(&level);
}

void Missions::UpdateUI() {
    const Ref<LevelData> selected = App::SelectedLevel();
    // The app's selected level can be one that belongs to no region; the window then keeps what it
    // shows. The flag is off while the window is disabled.
    if (!_allowUpdateUI || (selected && !selected->BelongsToRegion())) {
        return;
    }
    const RegionData& region = *Regions().Selected();
    // A locked region shows no mission, even if it has a selected level.
    const Ref<LevelData> level = region.IsUnlocked() ? region.SelectedLevel() : nullptr;
    _watchVideoButton->SetActive(App::ShowVideoBonusOnMenu() && region.IsUnlocked());
    ShowRegion(region);
    _regionLockedInfo->SetActive(!region.IsUnlocked() && region.IsValid());
    _missionEmptyInfo->SetActive(region.IsUnlocked() && !level);
    _missionTypeInfo->SetActive(level != nullptr);
    // Hidden on every redraw; `ShowDaily` turns it on again if the daily mission is still locked.
    _dailyLockedInfo->SetActive(false);
    if (const engine::Ref<DailyRewardBoostInterval> boost = App::DailyRewardBoostInterval();
        boost && boost->ShouldShowEventDescription()) {
        _topText->SetActive(true);
    }
    // Must come before `CheckContent`: `ShowDaily` generates the daily mission's weapon, and
    // `CheckContent` then asks the app for the mission's weapon to collect its bundles.
    if (level && level->IsDaily() && !ShowDaily(*level)) {
        return;
    }
    if (level) {
        CheckContent(*level);
        ShowMission(*level);
    }
}

bool Missions::ShowDaily(const LevelData& level) {
    const engine::Ref<DailyMission> daily = App::DailyMission();
    // Without a daily mission object there is no lock to show, and the level is displayed like the
    // others.
    if (!daily) {
        return true;
    }
    if (!daily->CanPlayDailyMission()) {
        _missionTypeInfo->SetActive(false);
        _dailyLockedInfo->SetActive(true);
        // The number is that of the coming attempt: after 4 wins it reads 5.
        _dailyLockedLabelNumbers->SetText(
            Format(_missionRepetitionNumberFormat, level.MapTitle(), level.NumberOfWins() + 1));
        ShowDailyTimer();
        return false;
    }
    daily->GenerateDailyMissionWeapon();
    return true;
}

void Missions::ShowDailyTimer() const {
    const engine::Ref<DailyMission> daily = App::DailyMission();
    // The time left is shown only while the clock is validated; otherwise the offline text takes
    // its place.
    _dailyLockedTimer->SetText(App::DateTime().Validated()
                                   ? widgets::Localization::Format("MissionTypeDailyInfo", daily->FormatedTimeLeft())
                                   : widgets::Localization::Get("OfflineNoEnergy"));
}

void Missions::OnCreate() {
    Window::OnCreate();
    // Takes any arguments, so the same handler fits events of different signatures.
    const auto refresh = [this](auto&...) { UpdateUI(); };
    Regions().SelectedRegionChanged.Add(this, [this](auto&...) {
        App::MenuMusic()->PlayChangeRegionClip();
        UpdateUI();
    });
    Regions().RegionSelectedLevelChanged.Add(this, refresh);
    Regions().RegionLevelWon.Add(this, refresh);
    Regions().RegionUnlocked.Add(this, refresh);
    App::Bundles()->BundleCached.Add(this, refresh);
    _missionDownloadStatus->OnDownloadDone.Add(this, refresh);
    ListenForStarts();
    // Stays disabled until `CheckContent` finds the content in place.
    _missionStartButton->SetEnabled(false);
    // Inactive panels are needed too, as `CenterOnSelectedRegion` throws for a region whose panel
    // is not in this list.
    _regions = _regionCenterChild->Owner().GetAllInChildren<Region>(engine::Inactive::Include);
    // Remembered before `SnapToSelectedRegion` first overrides it, so that it can be put back.
    _springStrength = _regionCenterChild->SpringStrength();
}

void Missions::OnEnable() {
    // Comes before the redraw, because `UpdateUI` does nothing while the app's selected level is
    // one outside the regions.
    App::SetSelectedLevel(Regions().SelectedLevel());
    _allowUpdateUI = true;
    UpdateUI();
    _upgrades->SetShowMissionRecommended(true);
    Start(SnapToSelectedRegion());
}

void Missions::OnUpdate() {
    // The flag is set only after `_missionContent` has been filled, so it also guards the access.
    // The redraw runs `CheckContent` again, which clears the flag once everything is cached and so
    // ends the polling.
    if (_awaitingContent && _missionContent->IsReady()) {
        UpdateUI();
    }
    if (_dailyLockedInfo->ActiveSelf()) {
        // At midnight the lock gives way to the next daily mission.
        if (App::DailyMission()->CanPlayDailyMission()) {
            UpdateUI();
        } else {
            ShowDailyTimer();
        }
    }
    // The panels are as wide as the screen, so resizing it moves all but the first.
    if (_regionCenterChild->Get<widgets::Widget>()->Width() != _centeredWidth) {
        CenterOnSelectedRegion();
    }
}

void Missions::OnDisable() {
    // Cleared first, since selecting another region below raises an event whose handler calls
    // `UpdateUI`.
    _allowUpdateUI = false;
    if (_regionCenterChild) {
        _regionCenterChild->Centered.Remove(this, &Missions::OnRegionCenter);
    }
    // The player can browse past the furthest region, but the selection does not stay there: with
    // the top at 2 and region 4 selected, closing returns to 2. This is skipped while the app is
    // shutting down.
    if (App::IsValid() && !App::Quitting() && Regions().Selected()->Number() > Regions().Top()->Number()) {
        Regions().SetSelected(Regions().Top());
    }
    Window::OnDisable();
}

void Missions::StepMission(int step) {
    // At either end of the open levels there is no neighbour, and the call does nothing.
    // Repetition levels are not stepped to either.
    if (const Ref<LevelData> level = Neighbour(step); level && !level->IsRepetition()) {
        ChangeMission(*level);
    }
}

void Missions::StepRegion(int step) {
    if (const Ref<RegionData> region = Regions()[Regions().Selected()->Number() + step]) {
        Regions().SetSelected(region);
    }
}

void Missions::ShowRegion(const RegionData& region) {
    _regionNameLabel->SetText(engine::ToUpper(region.Title()));
    // Regions are numbered from 0: of five, 0 to 3 enable the next button and 1 to 4 the previous
    // one.
    _regionNextButton->SetEnabled(region.Number() < Regions().Count() - 1);
    _regionPreviousButton->SetEnabled(region.Number() > 0);
    _regionPreviewPortrait->SetTexture(region.RegionPreviewPortrait());
    CenterOnSelectedRegion();
}

void Missions::ShowMission(const LevelData& level) {
    using BigNumberFormatting::LongFormattingExtension::FormattedString;
    ShowMissionNumber(level);
    _missionTitleLabel->SetText(widgets::StripMarkup(level.Title()));
    _missionDescriptionLabel->SetText(widgets::StripMarkup(level.BriefMenus()));
    _missionEnergyCostLabel->SetText(std::to_string(level.EnergyCost()));
    const RewardsData::Info reward = level.MissionReward();
    // A reward of zero hides its label.
    ShowText(*_softCurrencyRewardLabel, reward.SoftCurrency() > 0, FormattedString(reward.SoftCurrency()));
    ShowText(*_xpRewardLabel, reward.XP() > 0, Format(_xpRewardText, reward.XP()));
    _missionCompletedWidget->SetActive(level.IsCompleted());
}

void Missions::ShowMissionNumber(const LevelData& level) const {
    // Decides between the two labels below, of which exactly one is shown. A progress level gets
    // its place in the list, counted from 1, so number 2 of ten reads as 3 and 10. Others get the
    // number of the coming attempt and no step buttons.
    const bool stepped = level.IsProgressLevel();
    for (const auto& [button, step] : {std::pair{_missionNextButton, 1}, {_missionPreviousButton, -1}}) {
        button->SetEnabled(Neighbour(step) != nullptr);
        button->Owner().SetActive(stepped);
    }
    ShowText(*_missionTypeLabelNumbers, stepped,
             Format(_missionTypeNumberText, level.Number() + 1, Regions().SelectedLevelList()->Count()));
    ShowText(*_missionRepetitionLabelNumbers, !stepped,
             Format(_missionRepetitionNumberFormat, level.MapTitle(), level.NumberOfWins() + 1));
}

void Missions::CheckContent(const LevelData& level) {
    BundleGroup bundles = level.GetBundles();
    // The weapon's bundles count as part of the mission's content, so the start button waits for
    // them too.
    if (const Ref<WeaponData> weapon = App::MissionWeapon()) {
        std::ranges::copy(App::Bundles()->GetWeaponBundles(*weapon), std::back_inserter(bundles));
    }
    // Built anew on each check, as the level or weapon may have changed. This destroys the
    // previous downloader, so the status view is given the current one below.
    _missionContent.emplace(*App::Bundles(), std::move(bundles));
    _awaitingContent = !_missionContent->IsCached();
    if (_awaitingContent) {
        _missionContent->Cache();
    }
    _missionDownloadStatus->SetSelectedBundle(&*_missionContent);
    // The region has to be cached as well as the mission. The `BundleCached` event redraws the
    // window, which brings this test up again.
    _missionStartButton->SetEnabled(!_awaitingContent && level.Region()->IsCached());
}

void Missions::CenterOnSelectedRegion() {
    _centeredWidth = _regionCenterChild->Get<widgets::Widget>()->Width();
    // Panels are matched by their region's data and not by position, so their order in the scene
    // does not matter here.
    const auto panel = std::ranges::find(_regions, Regions().Selected(), &Region::Data);
    if (panel == _regions.end()) {
        throw engine::Error("The map has no panel for {}", Regions().Selected()->Name());
    }
    _regionCenterChild->CenterOn((*panel)->Owner());
}

// Jumps to the selected region when the window opens. The strong spring is in force for one frame,
// then the usual strength returns for the player's own scrolling.
engine::Routine Missions::SnapToSelectedRegion() {
    co_await engine::NextFrame();
    _regionCenterChild->SetSpringStrength(SnapSpringStrength);
    CenterOnSelectedRegion();
    co_await engine::NextFrame();
    _regionCenterChild->SetSpringStrength(_springStrength);
    // Listening starts only after the jump, so a panel centered on the way cannot change the
    // selected region. `OnDisable` removes the handler, and the next opening adds it again.
    _regionCenterChild->Centered.Add(this, &Missions::OnRegionCenter);
}

void Missions::OnRegionCenter(engine::SceneObject& panel) {
    // Scrolling to a panel selects its region; an object without a `Region` is ignored.
    if (const Ref<Region> region = panel.Get<Region>()) {
        Regions().SetSelected(region->Data());
    }
}

}  // namespace quorrel::Menu
