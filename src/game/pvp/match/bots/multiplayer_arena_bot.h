#pragma once

#include <string>
#include <vector>

#include "game/pvp/match/arena_participant.h"
#include "game/pvp/match/characters/multiplayer_person.h"

namespace quorrel {
class ArenaPlayerInfo;
}

namespace quorrel::Game::Multiplayer {

struct CharacterServerStatus;

/// An opponent of an arena match as this device sees it: a person at a spawn spot who turns, aims, fires and dies. Its
/// brain (`MultiplayerArenaBotController`) chooses its heading and shots; the body sends them through its messenger,
/// eases towards the heading that comes back, and applies the damage of its validated shots. Its hit points are the
/// opponent's gear rating; another player of an online match has, as on his own copy of the game, at least the least
/// health of a player. Made by the arena's spawn manager, which calls `SetInfo` before anything else.
class MultiplayerArenaBot : public MultiplayerPerson, public ArenaParticipant, public IHealthCharacter {
public:
    static void Describe(engine::Type<MultiplayerArenaBot>& type);

    engine::Event<> OnRespawned;
    /// A validated shot of this bot has left its target dead.
    engine::Event<> OnKilledTarget;

    void SetInfo(const ArenaPlayerInfo& info);
    void SetupMessengerCallbacks(ArenaCharacterMessenger& messenger);
    /// The health the game server holds for this opponent after a reconnection; a dead one waits for its respawn.
    void OnResyncReceived(const CharacterServerStatus& status);
    /// The heading the brain wants.
    void SetFrameStatus(const engine::Quaternion& rotation, float aim);
    /// Fires at the target: a body shot does half the damage. Gives the seconds until the next shot.
    float ExecuteShot(IArenaPlayer& target, bool headShot);
    engine::SceneObject& AvatarTransform() { return Owner(); }
    bool DebugPause() const { return _debugPause; }
    void SetDebugPause(bool pause) { _debugPause = pause; }
    float AimValue() const { return _aimValue; }

    // IArenaPlayer
    WeaponData* CurrentWeapon() const override { return _currentWeapon.Pointer(); }
    engine::SceneObject& SceneObject() override { return Owner(); }
    void OnSpawn() override;
    void Reset() override;
    void SetSpawnPosition(int index, const engine::Vector3& position, std::vector<IArenaPlayer*> targets) override;
    std::string DisplayName() const override { return _name; }
    std::string FeedColor() const override { return "[e86d1e]"; }
    int GearRating() const override { return _gearRating; }
    quorrel::Patent Patent() const override { return _patent; }
    engine::Ref<FlagData> CountryFlag() const override { return _flag; }
    IHealthCharacter& HealthCharacter() override { return *this; }
    bool IsLocal() const override { return false; }
    void TransmitStatus(const engine::Quaternion& orientation, float aim) override;
    void SendShot(IArenaPlayer* target, bool headShot, bool hit, double damage) override;
    void SendRespawn(bool bought) override;
    void OnStatusReceived(const engine::Quaternion& rotation, float aim) override;
    void OnShotValidated(const std::string& shotId, IArenaPlayer* target, bool headShot, bool hit,
                         double damage) override;

    // IHealthCharacter
    void TakeDamage(double damage, bool headShot, IArenaPlayer* shooter) override;
    bool IsDead() const override { return _isDead; }
    double MaxHealth() const override { return _maxHealth; }
    double CurrentHealth() const override { return Person::CurrentHealth(); }
    engine::Event<double, double>& OnHealthChanged() override { return _onHealthChanged; }

    /// The campaign's shot: the level's player, if it takes part in the match, is the shooter.
    bool TakeDamages(double damage, bool headshot, bool isExplosion) override;
    /// Shows the hit once the shot at this bot has been validated.
    void DoFeedBack(const engine::Vector3& shootPoint, const engine::Vector3& shootDirection,
                    engine::SceneObject* hitTransform) override;
    void Die(bool headShot, IArenaPlayer* shooter);

protected:
    void OnStart() override;
    void OnUpdate() override;
    double InitialMaxHealth() const override { return _maxHealth; }

private:
    void KillBy(bool headShot, IArenaPlayer* shooter);
    void EaseHeading();
    void Transmit();
    engine::Routine HeldFeedback(engine::Vector3 point, engine::Vector3 direction,
                                 engine::Ref<engine::SceneObject> hitTransform);

    float _turnAnimAngleThreshold = 5;  // degrees
    float _transmitFrequency = 0.2f;    // physics-step seconds
    float _angleTreshold = 5;           // degrees
    float _networkSyncLerpRate = 15;    // a second

    int _gearRating = 0;
    /// The gear rating; for another player of an online match, no less than the least health of a player.
    int _maxHealth = 0;
    engine::Quaternion _lastTransmitedRotation{0.0f, 0.0f, 0.0f, 0.0f};
    double _nextUpdateTime = 0;
    float _aimValue = 0;
    engine::Quaternion _syncAvatarRotation = engine::NoRotation;
    float _syncAimValue = 0;
    engine::Quaternion _frameRotation = engine::NoRotation;
    float _frameAim = 0;
    double _damage = 0;
    std::string _name;
    quorrel::Patent _patent = quorrel::Patent::CopperRaven;
    engine::Ref<FlagData> _flag;
    engine::RoutineHandle _pendingFeedback;
    bool _debugPause = false;
    bool _isDead = false;
    engine::Event<double, double> _onHealthChanged;
    engine::Ref<WeaponData> _currentWeapon;
};

}  // namespace quorrel::Game::Multiplayer
