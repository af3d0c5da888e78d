#pragma once

#include <functional>
#include <optional>

#include "game/content/bundles/bundle_downloader.h"
#include "game/ui/windows/window.h"
#include "widgets/localization.h"

namespace widgets {
class Button;
class CenterOnChild;
class Label;
class Picture;
}  // namespace widgets

namespace quorrel {
class BundleDownloadStatusView;
class LevelData;
class RegionData;
}  // namespace quorrel

namespace quorrel::Menu {

class BuyEnergy;
class Region;
class SpecOpsPresentation;
class Upgrades;
class WeaponInfoEventRequiredPopup;
class WeaponInfoRecommendedPopup;

/// The campaign map's window: it shows the selected city and mission, and starts `App::SelectedLevel()`. The selection
/// itself is the profile's. Other menus borrow its checks for levels of their own. A start that is not possible does
/// nothing. What concerns starting is in "missions_start.cpp".
class Missions final : public Window {
public:
    static void Describe(engine::Type<Missions>& type);

    /// Selects the level, with the menus' sound for that.
    static void ChangeMission(LevelData& level);

    engine::Event<> WillStartMission;
    /// While it has listeners, `CheckStartMission` raises it and starts nothing.
    engine::Event<> MissionStartCall;

    void NextMission() { StepMission(1); }
    void PreviousMission() { StepMission(-1); }
    void NextRegion() { StepRegion(1); }
    void PreviousRegion() { StepRegion(-1); }
    void UpdateUI();

    /// Starts if the energy and the weapon are enough; otherwise opens the popup that says what is missing.
    void TryStartMission();
    /// Asks about neither. From then on the window stays as it is until it is shown again.
    void StartMission();
    void CheckStartMission();

    /// Each closes the other popups first. With `startOnDismiss`, equipping the suggested weapon goes on to the
    /// mission.
    void ShowUpgradeRequired(bool startOnDismiss);
    void ShowUpgradeRequired(std::function<void()> onEquipped);
    void ShowUpgradeRecommended(bool startOnDismiss);
    void ShowEventRequiredPopup(int tier);
    const engine::Ref<WeaponInfoRecommendedPopup>& RecommendedUpgradePopup() const { return _recommendedParamsPopup; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

    static void StepMission(int step);
    static void StepRegion(int step);
    void ShowRegion(const RegionData& region);
    void ShowMission(const LevelData& level);
    /// False while the daily mission is locked: the window then shows the time left instead of the mission.
    bool ShowDaily(const LevelData& level);
    void ShowDailyTimer() const;
    void ShowMissionNumber(const LevelData& level) const;
    void CheckContent(const LevelData& level);
    void CenterOnSelectedRegion();
    engine::Routine SnapToSelectedRegion();
    void OnRegionCenter(engine::SceneObject& panel);
    void ListenForStarts();
    /// All but that one, which may be none.
    void DismissPopups(const Window* kept) const;
    engine::Routine PresentAndPlay(engine::Ref<LevelData> level);

    engine::Ref<widgets::Label> _missionTitleLabel;
    engine::Ref<widgets::Label> _missionDescriptionLabel;
    engine::Ref<widgets::Label> _missionTypeLabelNumbers;
    engine::Ref<widgets::Label> _missionRepetitionLabelNumbers;
    widgets::TextKey _missionTypeNumberText;
    widgets::TextKey _missionRepetitionNumberFormat;
    engine::Ref<engine::SceneObject> _missionCompletedWidget;
    engine::Ref<widgets::Button> _missionNextButton;
    engine::Ref<widgets::Button> _missionPreviousButton;
    engine::Ref<widgets::Label> _missionEnergyCostLabel;
    engine::Ref<engine::SceneObject> _missionTypeInfo;
    /// A video's bonus, for a player past the first city's opening missions.
    engine::Ref<engine::SceneObject> _watchVideoButton;
    /// The banner that announces the daily reward boost; once shown it stays.
    engine::Ref<engine::SceneObject> _topText;
    engine::Ref<engine::SceneObject> _missionEmptyInfo;
    engine::Ref<engine::SceneObject> _regionLockedInfo;
    engine::Ref<engine::SceneObject> _dailyLockedInfo;
    engine::Ref<widgets::Label> _dailyLockedLabelNumbers;
    engine::Ref<widgets::Label> _dailyLockedTimer;
    engine::Ref<widgets::Label> _softCurrencyRewardLabel;
    widgets::TextKey _xpRewardText;
    engine::Ref<widgets::Label> _xpRewardLabel;
    engine::Ref<widgets::Label> _regionNameLabel;
    engine::Ref<widgets::Button> _regionNextButton;
    engine::Ref<widgets::Button> _regionPreviousButton;
    engine::Ref<widgets::CenterOnChild> _regionCenterChild;
    engine::Ref<widgets::Button> _missionStartButton;
    engine::Ref<SpecOpsPresentation> _specOpsPresentation;
    engine::Ref<BundleDownloadStatusView> _missionDownloadStatus;
    engine::Ref<widgets::Picture> _regionPreviewPortrait;
    engine::Ref<WeaponInfoRecommendedPopup> _recommendedParamsPopup;
    engine::Ref<WeaponInfoRecommendedPopup> _requiredParamsPopup;
    engine::Ref<WeaponInfoEventRequiredPopup> _eventRequirementPopup;
    engine::Ref<BuyEnergy> _buyEnergyPopup;
    engine::Ref<Upgrades> _upgrades;

    std::vector<engine::Ref<Region>> _regions;
    bool _allowUpdateUI = true;
    std::optional<CompositeBundleDownloader> _missionContent;
    bool _awaitingContent = false;
    float _springStrength = 0;
    int _centeredWidth = 0;
};

}  // namespace quorrel::Menu
