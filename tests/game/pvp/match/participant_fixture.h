/*
 * Stands in for an arena player with plain fields, so that scoring and damage rules can run
 * without a scene. One object is both the player and its own health character: a validated shot
 * goes to the target's `TakeDamage`, which lowers `_health`, and `IsDead` follows from that. The
 * score record is a real one, which the rules change in place.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "game/pvp/match/arena_player.h"
#include "game/pvp/match/score/arena_score.h"

namespace quorrel::test {

/// A participant with no body, for the rules that see only the participant interfaces.
class Participant : public IArenaPlayer, public IHealthCharacter {
public:
    // `weapon` is borrowed and must outlive its use here. A `health` of zero or less gives a
    // participant that is dead from the start.
    explicit Participant(std::string id, double health = 100, WeaponData* weapon = nullptr)
        : _id(std::move(id)), _health(health), _weapon(weapon) {}

    engine::Ref<FlagData> flag;

    WeaponData* CurrentWeapon() const override { return _weapon; }
    engine::SceneObject& SceneObject() override { throw std::logic_error("no body"); }
    ArenaCharacterMessenger* Messenger() const override { return nullptr; }
    void SetMessenger(ArenaCharacterMessenger*) override {}
    // The id doubles as the display name, so `SetPublicId` changes both.
    const std::string& PublicId() const override { return _id; }
    void SetPublicId(std::string id) override { _id = std::move(id); }
    void OnSpawn() override {}
    // Goes back to 100, whatever health the constructor was given.
    void Reset() override { _health = 100; }
    engine::Vector3 SpawnPosition() const override { return engine::Vector3(0.0f); }
    int SpawnIndex() const override { return -1; }
    void SetSpawnPosition(int, const engine::Vector3&, std::vector<IArenaPlayer*>) override {}
    const std::vector<IArenaPlayer*>& CurrVisibleTargets() const override { return _targets; }
    void SetCurrVisibleTargets(std::vector<IArenaPlayer*> targets) override { _targets = std::move(targets); }
    PlayerScoreInfo& ScoreInfo() override { return _score; }
    std::string DisplayName() const override { return _id; }
    std::string FeedColor() const override { return ""; }
    int GearRating() const override { return 0; }
    quorrel::Patent Patent() const override { return quorrel::Patent::CopperRaven; }
    engine::Ref<FlagData> CountryFlag() const override { return flag; }
    IHealthCharacter& HealthCharacter() override { return *this; }
    bool IsLocal() const override { return false; }
    bool IsWaitingValidate() const override { return false; }
    void SetIsWaitingValidate(bool) override {}
    void TransmitStatus(const engine::Quaternion&, float) override {}
    void SendShot(IArenaPlayer*, bool, bool, double) override {}
    void SendRespawn(bool) override {}
    void OnStatusReceived(const engine::Quaternion&, float) override {}
    void OnShotValidated(const std::string&, IArenaPlayer* target, bool headShot, bool, double damage) override {
        // A shot without a target changes nothing.
        if (target != nullptr) {
            target->HealthCharacter().TakeDamage(damage, headShot, this);
        }
    }

    void TakeDamage(double damage, bool, IArenaPlayer*) override {
        // Health may pass below zero, 30 - 31 giving -1, but the dead take no further damage.
        // `_changed` is not raised, so listeners to health hear nothing.
        if (_health > 0) {
            _health -= damage;
        }
    }
    bool IsDead() const override { return _health <= 0; }
    double MaxHealth() const override { return 100; }
    double CurrentHealth() const override { return _health; }
    engine::Event<double, double>& OnHealthChanged() override { return _changed; }

private:
    std::string _id;
    double _health;
    WeaponData* _weapon;
    std::vector<IArenaPlayer*> _targets;
    PlayerScoreInfo _score;
    engine::Event<double, double> _changed;
};

}  // namespace quorrel::test
