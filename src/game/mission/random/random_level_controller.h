#pragma once

#include <memory>
#include <vector>

#include "game/core/utils/ranges.h"
#include "game/mission/level_controller.h"

namespace engine {
class Animator;
class Material;
}  // namespace engine

namespace quorrel {

class MissionBriefing;
class StoreItemPackData;
class LongItemData;
class VIP;
namespace Framework {
class IRandom;
}

namespace RandomMission {

class PhotoShooter;
class SpotManager;

/// The controller of a mission that is laid out when it loads: where the player stands, who the targets are and where,
/// which VIP comes, the wind and what the briefing says. Every choice is drawn from one source seeded by the level, so
/// that a seed always gives the same mission: a failed repeatable mission comes back as it was, a won one changes.
/// The scene is built in a fixed order before the base controller starts, with the loading screen kept up meanwhile.
/// A scene whose managers, VIPs or photo are badly authored fails the content check; at run time a manager with no
/// candidates places nothing.
class RandomLevelController : public LevelController {
public:
    static void Describe(engine::Type<RandomLevelController>& type);

    /// The mission's source; none while no random mission runs.
    static Framework::IRandom* Random();
    /// The running controller. Only ask once `LevelController::Instance()` is known to be a random one.
    static engine::Ref<RandomLevelController> Instance();

    const engine::Ref<VIP>& CurrentVIP() const { return _currentVIP; }
    bool HideWeaponDuringMenus() const { return _hideWeaponDuringMenus; }
    int MaxTargetPaths() const { return _maxTargetPaths; }
    /// The pack that sells skips, and the item whose amount counts those that the player owns.
    static engine::Ref<StoreItemPackData> SkipStoreItem();
    static engine::Ref<LongItemData> SkipData();

    /// Throws when the scene as written could give a mission that can't be laid out or can't end: a manager placed
    /// twice, a player spot manager that chooses other than one spot, fewer target spots in sight than targets to draw,
    /// no target to draw, or a player spot with no VIP to offer while the scene has VIPs.
    void CheckLayout() const;

    void ActivateVIP(VIP& vip);
    void DeactivateAllVips();
    void SelectWind();
    void OnSkip();
    void PerformSkip();

    void Win(bool showKillCam) override;
    /// Ignored once the mission's end has been settled; the message is a text key, and "Lost" or none stands for the
    /// briefing's own. It always counts against the level.
    void Fail(const std::string& failMessage, bool isCheat) override;
    /// Only the level's own targets count.
    void OnTargetEliminated(engine::SceneObject& target) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void ConnectEvents() override;
    void ShowBriefing() override;
    void ShowPause() override;
    void OnStartMission() override;
    void OnPausePressed() override;
    void OnResume() override;
    std::string GetWinMessage() const override;
    std::string GetLostTip() const override;

private:
    int LevelSeed() const;
    void GateBallistics();
    engine::Routine Build();
    void StartMissionDelayed();
    engine::Routine DelayedResume();
    void ShowWeaponModel(bool show) const;
    engine::Routine StopTimeAfterWin();
    void OnLevelEnded();

    float _useWindChance = 0;
    float _minWindValue = 0;
    float _maxWindValue = 0;
    engine::Ref<SpotManager> _playerSpotManager;
    engine::Ref<SpotManager> _targetSpotManager;
    engine::Ref<SpotManager> _vipSpotManager;
    engine::Ref<SpotManager> _personSpotManager;
    bool _destroyPlayerSpots = true;
    engine::Ref<PhotoShooter> _photoShooter;
    engine::Ref<engine::Animator> _photoHand;
    int _maxTargetPaths = 1;
    bool _pauseAfterEnd = false;
    float _endPauseDelay = 0;  // real seconds
    bool _hideWeaponDuringMenus = false;
    VantorUtils::RangeInt _addInnocents;
    engine::Ref<engine::SceneObject> _innocentTemplate;
    bool _isProtect = false;
    std::vector<engine::Ref<VIP>> _vips;

    engine::Ref<MissionBriefing> _missionBriefing;
    engine::Ref<VIP> _currentVIP;
    bool _starting = false;
};

}  // namespace RandomMission
}  // namespace quorrel
