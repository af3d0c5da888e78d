/*
 * Declares the event window and the row it repeats for each sub-event. Both are components whose
 * references are filled in by name through Describe, while the plain members after them hold
 * run-time state. The window pushes data down into its cells with Setup, and a cell answers only
 * through the MoreInfo callback it was given.
 */
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/base/date_time.h"
#include "game/content/bundles/bundle_downloader.h"
#include "game/ui/windows/window.h"

namespace widgets {
class Button;
class Label;
class Picture;
}  // namespace widgets

namespace quorrel {
class BundleDownloadStatusView;
class ItemData;
class RifleView;
class TimeLimitedEventInteractor;
class TimeLimitedSubEventData;
class WeaponData;
}  // namespace quorrel

namespace quorrel::Menu {

class Arsenal;
class BuyWeaponThanks;
class Control;
class Missions;
class Screen;

/// One sub-event's row in the event's window: its dates, its prize and whether it was won, missed or is still to come.
class TimeLimitedSubEventCell final : public engine::Component {
public:
    using MoreInfo = std::function<void(WeaponData&)>;

    static void Describe(engine::Type<TimeLimitedSubEventCell>& type);

    void Setup(const TimeLimitedSubEventData& subevent, bool isCurrent, engine::DateTime startsAt, bool showStartsIn,
               MoreInfo pressedMoreInfo);
    // Calls itself again through the download event until the texture is cached.
    void UpdateWeaponThumbnail();
    // Does nothing before the first Setup.
    void UpdateTimeLeft();
    /// Once for each `Setup`.
    void OnPressedMoreInfo();

private:
    void OnUpdate() override;
    void OnDestroy() override;

    engine::Ref<widgets::Label> _labelDate;
    engine::Ref<widgets::Label> _labelWeaponName;
    engine::Ref<widgets::Label> _labelTimeLeft;
    engine::Ref<engine::SceneObject> _objectCompleted;
    engine::Ref<engine::SceneObject> _objectFailed;
    engine::Ref<widgets::Picture> _textureWeapon;
    engine::Ref<engine::SceneObject> _flare;
    engine::Ref<BundleDownloadStatusView> _downloadStatus;
    engine::Ref<engine::SceneObject> _getItButton;

    // Not owned: it points into the event's list of sub-events. Null until the first Setup.
    const TimeLimitedSubEventData* _subevent = nullptr;
    engine::Ref<WeaponData> _weapon;
    engine::DateTime _expiresAt;
    bool _isCurrent = false;
    // Meaningful only while _showStartsIn is true.
    engine::DateTime _startsAt;
    bool _showStartsIn = false;
    // Empty before Setup and after the first press.
    MoreInfo _pressedMoreInfo;
    // Has to live as long as the row shows it, since the status view works on its address.
    std::optional<CompositeBundleDownloader> _thumbnail;
};

/// The window of the current time-limited event: its mission, its prizes, the rifle tier it asks for, the download of
/// its content and the button that starts its mission. It pays a completed sub-event's prize and congratulates. A
/// reference that is missing only keeps the start button as it is.
class TimeLimitedEventScreen final : public Window {
public:
    static void Describe(engine::Type<TimeLimitedEventScreen>& type);

    TimeLimitedEventInteractor& Interactor();

    void UpdateUI();
    void UpdateSubeventCells();
    void UpdateStartMissionButton();
    void UpdateRequirement();
    // Requests the weapons first, then goes on to DownloadMissionBundles.
    void RequestEventDownload();
    void DownloadMissionBundles();
    void OnStartMissionPressed();

protected:
    void OnLateEnable() override;
    void OnWillDismiss() override;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OnEventChanged();
    // A win changes the mission count and may complete the sub-event, so everything is redrawn.
    void OnLevelWon() { UpdateUI(); }
    void OnBundleReady(const std::string&);
    // Receiving a prize changes whether a row offers its button to get it.
    void InventoryOnItemAmountChanged(ItemData&, int, int) { UpdateSubeventCells(); }
    engine::Routine ShowWeaponCongratulationsProcess();
    void ShowInArsenal(WeaponData& weapon);

    engine::Ref<widgets::Label> _timeLeftLabel;
    engine::Ref<widgets::Label> _currentMissionLabel;
    engine::Ref<widgets::Label> _labelWeaponName;
    engine::Ref<widgets::Label> _eventTitle;
    engine::Ref<widgets::Label> _missionBrief;
    engine::Ref<widgets::Label> _labelRequirement;
    engine::Ref<widgets::Label> _missionDescription;
    engine::Ref<widgets::Picture> _missionTexture;
    engine::Ref<engine::SceneObject> _requirementNotMetIcon;
    engine::Ref<engine::SceneObject> _requirementMetIcon;
    engine::Ref<engine::SceneObject> _groupRequirement;
    engine::Ref<engine::SceneObject> _completed;
    engine::Ref<engine::SceneObject> _contentGroup;
    engine::Ref<engine::SceneObject> _singleEventObjects;
    engine::Ref<engine::SceneObject> _subeventsTable;
    // A fixed set of rows, reused for each event; its size limits how many sub-events can be seen.
    std::vector<engine::Ref<TimeLimitedSubEventCell>> _subeventCells;
    engine::Ref<widgets::Button> _startMissionButton;
    engine::Ref<BundleDownloadStatusView> _download;
    engine::Ref<RifleView> _rifleView;
    // Shown in the rifle view around a single event's prize.
    engine::Ref<engine::SceneObject> _customView;
    engine::Ref<Missions> _mission;
    engine::Ref<BuyWeaponThanks> _weaponThanks;
    engine::Ref<Screen> _timeLimitedScreen;
    engine::Ref<Control> _control;
    engine::Ref<Arsenal> _arsenal;
    engine::Ref<Screen> _screenArsenal;

    engine::Ref<TimeLimitedEventInteractor> _interactor;
    // Expiry of the current sub-event as of the last UpdateUI; OnUpdate counts down to it without
    // asking again.
    engine::DateTime _expireDate;
    engine::Ref<WeaponData> _weapon;
    // Last sub-event drawn by OnUpdate, kept only for comparison. It starts as null, so the first
    // current sub-event found among several counts as a change.
    const TimeLimitedSubEventData* _currentSubevent = nullptr;
    bool _isExpired = false;
    // Empty until DownloadMissionBundles first runs.
    std::optional<CompositeBundleDownloader> _downloader;
};

}  // namespace quorrel::Menu
