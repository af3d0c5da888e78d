#pragma once

#include "game/pvp/match/arena_participant.h"
#include "game/shooter/camera_movement.h"
#include "game/shooter/character_shooter.h"

namespace quorrel {
namespace Game::Multiplayer {
struct CharacterServerStatus;
}

/// The local player in an arena match. It aims, zooms and reloads as in the campaign, but its shots do no damage of
/// their own: each hit goes to its messenger, and the damage lands when the shot is validated. It sends its heading at
/// most every 0.2 s, when the yaw has moved by more than 5 degrees; its health is its gear rating. On the level's
/// player object, registered by the arena's level controller before play starts.
class ArenaCharacterShooter : public Player::CharacterShooter, public ArenaParticipant, public IHealthCharacter {
public:
    static void Describe(engine::Type<ArenaCharacterShooter>& type);

    /// After each validated shot of the local player that had a target.
    static engine::Event<>& OnDealDamage();

    /// With the damage and the shooter's object, before the death test.
    engine::Event<double, engine::SceneObject*> OnDamageTaken;

    void SetupArenaCharacter(ArenaCharacterMessenger* messenger);
    /// The health the game server holds for the player after a reconnection.
    void OnResyncReceived(const Game::Multiplayer::CharacterServerStatus& status);
    /// Tells the game server the player is back; nothing without a messenger.
    void SendReconnected();

    // IArenaPlayer
    WeaponData* CurrentWeapon() const override;
    engine::SceneObject& SceneObject() override { return Owner(); }
    void OnSpawn() override;
    void Reset() override;
    std::string DisplayName() const override;
    std::string FeedColor() const override { return "[00FF00]"; }
    int GearRating() const override;
    quorrel::Patent Patent() const override;
    /// The flag of the hub's player record.
    engine::Ref<FlagData> CountryFlag() const override;
    IHealthCharacter& HealthCharacter() override { return *this; }
    bool IsLocal() const override { return true; }
    void TransmitStatus(const engine::Quaternion& orientation, float aim) override;
    void SendShot(IArenaPlayer* target, bool headShot, bool hit, double damage) override;
    void SendRespawn(bool bought) override;
    void OnStatusReceived(const engine::Quaternion&, float) override {}
    void OnShotValidated(const std::string& shotId, IArenaPlayer* target, bool headShot, bool hit,
                         double damage) override;

    // IHealthCharacter
    void TakeDamage(double damage, bool headShot, IArenaPlayer* shooter) override;
    bool IsDead() const override { return _isDead; }
    double MaxHealth() const override { return _maxHealth; }
    double CurrentHealth() const override { return _currentHealth; }
    engine::Event<double, double>& OnHealthChanged() override { return _onHealthChanged; }

    int MinPlayerHealth() const { return _minPlayerHealth; }

protected:
    engine::Routine PerformShoot() override;

private:
    void OnUpdate() override;
    void TransmitHeading();
    void Die(IArenaPlayer* shooter, bool headShot);
    engine::Ref<engine::Animator> Hands() const;

    float _transmitFrequency = 0.2f;  // physics-step seconds
    float _angleTreshold = 5;         // degrees
    int _minPlayerHealth = 0;

    engine::Quaternion _lastTransmitedRotation{0.0f, 0.0f, 0.0f, 0.0f};
    double _nextUpdateTime = 0;
    bool _isDead = false;
    double _maxHealth = 0;
    double _currentHealth = 0;
    engine::Event<double, double> _onHealthChanged;
};

/// The arena's aiming camera: the zoom is the one set from outside, or 1. The campaign's rules of zoom, reloading
/// included, do not apply.
class MultiplayerCameraMovement : public Player::CameraMovement {
public:
    static void Describe(engine::Type<MultiplayerCameraMovement>& type);

    float CurrentZoom() const override { return GetZoom(); }

protected:
    float GetZoom() const override { return OverrideZoom().value_or(1.0f); }
};

}  // namespace quorrel
