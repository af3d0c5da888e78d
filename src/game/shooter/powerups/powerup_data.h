#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/scene/routine.h"
#include "game/core/utils/ranges.h"
#include "game/persistence/items/item_data.h"
#include "game/shooter/powerups.h"

namespace engine {
class Component;
class Shader;
}  // namespace engine

namespace quorrel::Player::Powerup {

/// A power-up: an item that the player spends during a mission for an effect that lasts until the kill cam or the
/// end. The asset is shared and outlives scenes; its running flag is reset whenever it is loaded again, and a start
/// while it runs, or with none left, does nothing.
class PowerupData : public ItemData {
public:
    enum class SaveTag { TutorialDone = 0 };

    static void Describe(engine::Type<PowerupData>& type);

    /// Raised as the power-up starts.
    engine::Event<> Activated;

    /// The class of a kind, or none for `None`.
    static const std::type_info* GetPowerupType(Powerups kind);
    /// The first power-up of the player's inventory that is exactly of that kind, or none.
    static engine::Ref<PowerupData> GetDataFromEnum(Powerups kind);

    /// Spends one and runs the effect as a routine of `runner`.
    void Execute(engine::Component& runner);
    /// Runs the effect without spending, whatever is left.
    void TutorialExecute(engine::Component& runner);
    /// The effect ends at its next step.
    void Stop() { _executing = false; }

    bool Executing() const { return _executing; }
    bool TutorialDone() const { return _tutorialDone; }
    void SetTutorialDone(bool done) { _tutorialDone = done; }
    /// Title and content, split at "|".
    const std::string& TutorialKey() const { return _tutorialKey.key; }
    std::string Description() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void SaveTo(SaveObject& object, const SaveDocument& document) const override;
    void LoadFrom(const SaveObject& object, const SaveDocument& document) override;

    /// Set-up, then one step at each frame's end while it runs, then the ending.
    engine::Routine ActionUpdate();
    virtual void SetUp() = 0;
    virtual void Step() {}
    virtual void End() {}

private:
    void Begin(engine::Component& runner);

    widgets::TextKey _tutorialKey;
    widgets::TextKey _descriptionKey;
    bool _tutorialDone = false;
    bool _executing = false;
};

/// Precision: every hit on a person kills, hit boxes grow, the bullet flies straight, and where it would land is
/// marked.
class PowerBullet : public PowerupData {
public:
    static void Describe(engine::Type<PowerBullet>& type);

protected:
    void SetUp() override;
    void Step() override;
    void End() override;

private:
    void HideMarkers();

    float _headColliderScale = 1;
    float _bodyColliderScale = 1;
    engine::Ref<engine::SceneObject> _marker;  // a template
    int _maxMarkerCount = 4;

    std::vector<engine::Ref<engine::SceneObject>> _markers;
};

/// Spotter: the targets show through walls in a flashing colour.
class TargetHelper : public PowerupData {
public:
    static void Describe(engine::Type<TargetHelper>& type);

    /// The colour's alpha at a phase of the flashing.
    float AlphaAt(float phase) const;

protected:
    void SetUp() override;
    void Step() override;
    void End() override;

private:
    void SetColor(const engine::Color& color) const;

    engine::Ref<engine::Shader> _seeThroughShader;
    std::string _seeThroughColorParameter = "_SeeThroughColor";
    engine::Color _seeThroughColor{1, 1, 1, 1};
    VantorUtils::Range _seeThroughAlphaRange;
    float _seeThroughFlashSpeed = 1;  // radians a second

    float _phase = 0;
};

/// SlowMo: while the player aims, time eases down to a fraction of its pace.
class SlowMotion : public PowerupData {
public:
    static void Describe(engine::Type<SlowMotion>& type);

protected:
    void SetUp() override;
    void Step() override;

private:
    float _timeScaleMultiplier = 0.3f;
    float _transitionSpeed = 4;

    double _lastTime = 0;  // real seconds
};

}  // namespace quorrel::Player::Powerup
