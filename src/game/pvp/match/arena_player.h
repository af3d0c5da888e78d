#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/base/rotation.h"
#include "engine/base/vector.h"
#include "game/persistence/profile/patent.h"

namespace engine {
class SceneObject;
}

namespace quorrel {

class ArenaCharacterLifebar;
class ArenaCharacterMessenger;
class FlagData;
class IArenaPlayer;
class PlayerScoreInfo;
class WeaponData;

/// The health of an arena participant. Damage while dead is ignored by every implementation.
class IHealthCharacter {
public:
    virtual ~IHealthCharacter() = default;

    /// `shooter` may be none, as for a kill that a server replays.
    virtual void TakeDamage(double damage, bool headShot, IArenaPlayer* shooter) = 0;
    virtual bool IsDead() const = 0;
    virtual double MaxHealth() const = 0;
    virtual double CurrentHealth() const = 0;
    /// With the health before and after.
    virtual engine::Event<double, double>& OnHealthChanged() = 0;
};

/// One participant of an arena match, the local player or an opponent. The match's controllers, the spawn manager, the
/// messengers and the score rules see participants only through this. Owned by its scene object.
class IArenaPlayer {
public:
    virtual ~IArenaPlayer() = default;

    virtual WeaponData* CurrentWeapon() const = 0;
    virtual engine::SceneObject& SceneObject() = 0;
    /// None until the match sets one.
    virtual ArenaCharacterMessenger* Messenger() const = 0;
    virtual void SetMessenger(ArenaCharacterMessenger* messenger) = 0;
    virtual const std::string& PublicId() const = 0;
    virtual void SetPublicId(std::string id) = 0;
    /// Once, as play starts: health and interface.
    virtual void OnSpawn() = 0;
    /// On every respawn: full health, alive.
    virtual void Reset() = 0;
    /// The zero vector until the participant is placed.
    virtual engine::Vector3 SpawnPosition() const = 0;
    virtual int SpawnIndex() const = 0;
    virtual void SetSpawnPosition(int index, const engine::Vector3& position,
                                  std::vector<IArenaPlayer*> visibleTargets) = 0;
    /// Those that can be seen and shot from the current spawn spot.
    virtual const std::vector<IArenaPlayer*>& CurrVisibleTargets() const = 0;
    virtual void SetCurrVisibleTargets(std::vector<IArenaPlayer*> targets) = 0;
    virtual PlayerScoreInfo& ScoreInfo() = 0;
    /// The display name. Named apart from the scene object's own name.
    virtual std::string DisplayName() const = 0;
    /// The colour markup put before the name in the kill feed.
    virtual std::string FeedColor() const = 0;
    virtual int GearRating() const = 0;
    virtual quorrel::Patent Patent() const = 0;
    /// The flag beside the name; none shows no flag.
    virtual engine::Ref<FlagData> CountryFlag() const = 0;
    virtual IHealthCharacter& HealthCharacter() = 0;
    virtual bool IsLocal() const = 0;
    /// Set on a target while a shot at it waits to be validated.
    virtual bool IsWaitingValidate() const = 0;
    virtual void SetIsWaitingValidate(bool waiting) = 0;
    virtual void TransmitStatus(const engine::Quaternion& orientation, float aim) = 0;
    /// `target` may be none, for a miss.
    virtual void SendShot(IArenaPlayer* target, bool headShot, bool hit, double damage) = 0;
    virtual void SendRespawn(bool bought) = 0;
    virtual void OnStatusReceived(const engine::Quaternion& rotation, float aim) = 0;
    virtual void OnShotValidated(const std::string& shotId, IArenaPlayer* target, bool headShot, bool hit,
                                 double damage) = 0;

    /// The bar over the participant, once the arena's interface layer has given one.
    const engine::Ref<ArenaCharacterLifebar>& LifeBar() const { return _lifeBar; }
    void SetLifeBar(engine::Ref<ArenaCharacterLifebar> bar) { _lifeBar = std::move(bar); }

private:
    engine::Ref<ArenaCharacterLifebar> _lifeBar;
};

/// The aim value of a rotation: its pitch negated, in -180 to 180, positive when looking up.
float AimValueOf(const engine::Quaternion& rotation);
/// The rotation with only its yaw left.
engine::Quaternion YawOf(const engine::Quaternion& rotation);

}  // namespace quorrel
