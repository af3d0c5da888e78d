#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace widgets {
class Picture;
}

namespace quorrel {
class BundleDownloadStatusView;
class MapTimeLimitedEventPin;
class RegionData;
}  // namespace quorrel

namespace quorrel::Menu {

class MapMissionPin;

/// A city's panel of the map: its picture and pins, or its cover while it is locked. It also has the city downloaded or
/// deleted as the player nears or leaves it. Its place among its siblings says which city it is; a panel beyond the
/// last switches itself off.
class Region final : public engine::Component {
public:
    enum class PinType {
        Main,
        Special,
        MainRepetition,
        SecondaryRepetition,
        MostWanted,
        DailyMission,
        TimeEvent,
        Tournament,
        StarterPack
    };

    struct PinPosition {
        static void Describe(engine::Type<PinPosition>& type);

        engine::Ref<engine::SceneObject> pinTransform;
        PinType pinType = PinType::Main;
    };

    static void Describe(engine::Type<Region>& type);

    engine::Ref<RegionData> Data() const;
    /// Where that kind of pin goes, or none.
    engine::Ref<engine::SceneObject> GetPinWaypoint(PinType type) const;
    /// Takes charge of the mission pins that are below it now.
    void AdoptPins();
    void UpdateUI();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    bool IsOutOfSight() const;
    void ShowPins() const;
    void ShowLockedCover() const;
    void DownloadRegion() const;
    void ToggleValueChanged(const MapMissionPin& pin) const;
    /// Shows the time-limited event's pin while the player may see the event, once its picture is there.
    void UpdateEventPin();
    bool ShouldShowEventPin() const;
    engine::Routine LoadEventPinPicture();

    engine::Ref<engine::SceneObject> _lockedObject;
    engine::Ref<BundleDownloadStatusView> _downloadStatus;
    engine::Ref<widgets::Picture> _unlockedBackground;
    std::vector<PinPosition> _regionPinsWaypoints;
    engine::Ref<MapTimeLimitedEventPin> _timeLimitedEventPin;

    std::vector<engine::Ref<MapMissionPin>> _pins;
    double _lastRetry = 0;  // real seconds
    engine::RoutineHandle _eventPinPicture;
};

}  // namespace quorrel::Menu
