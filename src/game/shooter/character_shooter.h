#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "game/mission/event_manager.h"
#include "game/shooter/hit_info.h"

namespace engine {
class Animator;
}

namespace quorrel {
class FakeBullet;
class KillCam;
class SightControl;
class WeaponData;
}  // namespace quorrel

namespace quorrel::Player {

class CameraMovement;
class Weapon;
class WeaponBob;

/// The player in a level: builds the mission's weapon, turns presses into shots, keeps the clip, and hands the winning
/// shot to the kill cam. Without a weapon it ignores all input. The source is split by concern, into
/// "character_shooter_*.cpp".
class CharacterShooter : public engine::Component {
public:
    static void Describe(engine::Type<CharacterShooter>& type);

    /// With the bullets now in the clip.
    engine::Event<int> CurrentAmmoChanged;
    /// The first thing met was neither a person nor a hittable. With the place.
    engine::Event<const engine::Vector3&> ShotMiss;
    engine::Event<const Hits&> ShotHit;
    engine::Event<> StartReloading;
    /// Just before the clip is refilled.
    engine::Event<> EndReloading;

    // The weapon: character_shooter.cpp.

    const engine::Ref<Player::CameraMovement>& CameraMovement() const { return _cameraMovement; }
    const engine::Ref<quorrel::SightControl>& SightControl() const { return _sightControl; }
    /// None until its content has arrived.
    engine::Ref<Player::Weapon> Weapon();
    /// Takes the first enabled behaviour on the model, where there are several.
    void ChangeWeaponBehavior();
    const std::vector<engine::Ref<engine::Animator>>& WeaponAnimation() const { return _weaponAnimation; }
    engine::Ref<engine::Animator> HandAnimator() const;
    bool ShowWeapon() const;
    void SetShowWeapon(bool show);

    // Firing: character_shooter_shot.cpp.

    /// The fire button. An automatic weapon fires while it is held, any other when it is let go.
    void ShootDown() { TryStartAutoShooting(); }
    void ShootUp();
    /// A hard press on the screen, which fires any weapon at once.
    void ForceTouchShootDown();
    void ForceTouchShootUp() { TryStopAutoShooting(); }
    /// Does nothing while the weapon cools down or is empty.
    virtual void Shoot();

    /// Through the screen's centre, moved by wind and drop: the way that a shot would take now.
    engine::Ray AimRay() const;
    engine::LayerMask ShootMask() const { return _shootMask; }
    Hits ShootTest();
    /// The living person or whole hittable that a shot would meet first. One test serves the whole frame.
    const std::optional<HitInfo>& CheckHitTarget();
    const Hits& LastHits() const { return _hits; }
    const engine::Ray& OffsetRay() const { return _offsetRay; }

    /// Whether a hit on a person is moved to the middle of the collider.
    bool NormalizeHitPoints() const { return _normalizeHitPoints; }
    void SetNormalizeHitPoints(bool normalize) { _normalizeHitPoints = normalize; }
    /// Whether a shot that meets a mission target spares everything else.
    bool PrioritizeTargets() const { return _prioritizeTargets; }
    void SetPrioritizeTargets(bool prioritize) { _prioritizeTargets = prioritize; }

    // What a shot shows: character_shooter_feedback.cpp.

    /// The seconds from the last shot's trail to what it does to those it hit.
    float KillDelay() const;
    /// Plays the last shot's trail, and after the delay what it does.
    void ShowFeedbacks(bool hasWantedPerson = false);
    /// Gives the view to the kill cam, which has just been shown.
    void ShowKillCam();
    void ChangeKillCamBullet(engine::SceneObject* bullet);

    // The clip: character_shooter_reload.cpp.

    int CurrentAmmo() const { return _currentAmmo; }
    /// Raises nothing.
    void SetCurrentAmmo(int bullets) { _currentAmmo = bullets; }
    /// Also while the bolt is worked.
    bool IsReloading() const { return _reloading || _boltCycles > 0; }
    /// Drops what is left in the clip, unless it is full.
    void ReloadFromButton();

protected:
    void OnStart() override;
    virtual void HandleEvent(const EventManager::Event& event);
    virtual engine::Routine PerformShoot();

    /// After a miss: turns the tip about wind and drop on if the crosshair itself was on somebody.
    void TestFakeShoot();
    /// What a shot of a subclass met, for the feedback and the kill cam.
    void SetLastHits(Hits hits) { _hits = std::move(hits); }
    void OnAfterShot();
    void DoWeaponFeedback(bool hasWantedPerson);

    void OnUpdate() override;

private:
    void OnLateUpdate() override { _aimChecked = false; }
    engine::Routine TakeUpWeapon(engine::Ref<WeaponData> weapon);
    engine::Routine SetPlayerWeapon(engine::Ref<WeaponData> weapon);
    engine::Routine SwapWeapon(engine::Ref<WeaponData> weapon);
    void Carry();
    engine::Routine AdjustWeapon();
    /// The animators of the arms that are on: one that is off leaves the reload to the hand rig.
    std::vector<engine::Ref<engine::Animator>> ArmsRigs() const;
    void MeasureDistance();

    bool MayFireAtThisZoom() const;
    bool TryStartAutoShooting();
    bool TryStopAutoShooting();
    void TryNormalShoot();

    engine::Routine SingleShotFeedback(Hits hits, bool hasWantedPerson);
    engine::Routine PelletFeedback(HitInfo hit, bool hasWantedPerson);
    void PlayTrail(const HitInfo& hit, BulletHitType type);
    void NotifyShot() const;
    void KillCamHit();

    engine::Routine NonAutoShotInterval();
    void StartReload();
    engine::Routine Reloading();
    /// The short reload that the instant-reload mod has won for this reload, if it has.
    static std::optional<float> InstantReloadTime();
    engine::Routine FitReloadAnimation(float seconds);
    void FinishWeaponReloadAfter(float seconds);

    engine::Ref<Player::CameraMovement> _cameraMovement;
    engine::Ref<WeaponBob> _hand;
    engine::LayerMask _distanceMask;
    engine::LayerMask _shootMask;
    float _shootDuration = 0.7f;  // seconds before a reload begins
    engine::Ref<engine::SceneObject> _scopeCam;
    engine::Ref<FakeBullet> _bulletTrail;
    float _killDelay = 0;  // seconds a metre
    engine::Ref<quorrel::SightControl> _sightControl;
    float _nonSemiAutomaticDelay = 1.8f;  // seconds that working the bolt takes

    engine::Ref<WeaponData> _weaponData;
    engine::Ref<Player::Weapon> _weapon;
    std::vector<engine::Ref<engine::Animator>> _weaponAnimation;
    engine::Ref<KillCam> _killCam;
    int _currentAmmo = 0;
    float _coolDownTime = 0;  // seconds
    bool _autoFiring = false;
    bool _reloading = false;
    engine::RoutineHandle _reload;
    int _boltCycles = 0;  // under way
    bool _normalizeHitPoints = false;
    bool _prioritizeTargets = false;
    bool _hasReloadScaleAdjusted = false;
    Hits _hits;
    engine::Ray _offsetRay;
    bool _aimChecked = false;
    std::optional<HitInfo> _checkHitOutput;
};

}  // namespace quorrel::Player
