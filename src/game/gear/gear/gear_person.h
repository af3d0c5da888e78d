#pragma once

#include <vector>

#include "engine/animation/state_script.h"
#include "engine/base/json.h"
#include "game/core/audio/audio_clip_info.h"
#include "game/gear/gear/gear_manager.h"
#include "game/shooter/hit_info.h"
#include "game/world/people/person.h"
#include "game/world/scenery/daytime.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

namespace quorrel::Player::Gear {

/// A person dressed in gear, the base of the arena's characters: the pieces of an outfit hang on the body's attachment
/// points and follow its joints, and bullet-proof gear takes hits before health does. A slot of the outfit that the
/// body has no attachment point for is passed over, and so is gear without a model. The models are in the gear bundle,
/// which must be loaded first.
class GearPerson : public quorrel::Person::Person {
public:
    /// Where the gear of one slot is put on.
    struct EquipmentSlot {
        static void Describe(engine::Type<EquipmentSlot>& type);

        GearSlot Slot() const { return _gearSlot; }
        engine::SceneObject& GearObject() const { return *_gearObject; }

        GearSlot _gearSlot = GearSlot::HeadTop;
        engine::Ref<engine::SceneObject> _gearObject;
        engine::Ref<GearData> _gearData;
    };
    /// A body collider that gear can make bullet-proof.
    struct GearPersonCollider {
        static void Describe(engine::Type<GearPersonCollider>& type);

        GearData::GearBulletProofPoints _point = GearData::GearBulletProofPoints::Helmet;
        engine::Ref<engine::Collider> _collider;
    };

    static void Describe(engine::Type<GearPerson>& type);

    /// The attachment groups of a gear person's body, below its child "BasePVP".
    static constexpr std::array<std::string_view, 6> AttachmentGroups{"HEAD",  "TORSO", "BODYARMOR",
                                                                      "FEETS", "HANDS", "LEGS"};

    void SetEquipments(Outfit outfit);
    /// Dresses it in an outfit as matchmaking sends it, parsed, once the gear bundle is loaded: an empty one gives the
    /// default outfit.
    void DressAs(const engine::Json::Object& gearSet);
    void ClearEquipments();
    int HeadShieldLayers() const { return _headShieldLayers; }
    int BodyShieldLayers() const { return _bodyShieldLayers; }
    bool IsColliderBulletProof(const engine::Collider* collider) const;
    bool IsHelmetCollider(const engine::Collider* collider) const;
    bool IsBodyArmorCollider(const engine::Collider* collider) const;
    /// What each slot wears.
    const std::vector<EquipmentSlot>& Slots() const { return _slots; }

    bool TakeDamages(double damage, bool headshot, bool isExplosion) override;
    /// The same, for the hits of a given shot: false if armour took it.
    bool TakeDamagesFrom(const Hits& hits, double damage, bool headshot, bool isExplosion);
    /// Whether the armour takes a hit of the shot, which then costs it a layer.
    bool AbsorbHit(const Hits& hits);
    /// The same for the level's player's last shot.
    bool AbsorbLastShot();

protected:
    void PreAwake() override;
    double InitialMaxHealth() const override { return InitialHealth; }
    /// The model among the children, else one cloned as any person's is.
    engine::Ref<PersonModel> CreateModel() override;
    void InitAnimation() override;
    engine::Routine DamageFeedBack(engine::Vector3 shootPoint, engine::Vector3 shootDirection,
                                   engine::Ref<engine::SceneObject> hitTransform) override;

private:
    /// The arena sets health from the gear rating.
    static constexpr double InitialHealth = 5.0;

    /// A body built at run time from a character template has neither attachment points nor armour colliders of its
    /// own: it gets the standard groups below "BasePVP", and its model's head and body colliders.
    void EnsureAttachments();
    void UpdateMesh(EquipmentSlot& slot, GearData* gear, GearEthnicity ethnicity);
    engine::Routine DressWhenLoaded(Outfit outfit);
    void SetEquipmentColliders();
    const GearPersonCollider* HelmetEntry() const;

    Framework::AudioClipInfo _gearHitSound;
    std::vector<EquipmentSlot> _slots;
    std::vector<GearPersonCollider> _gearPersonColliders;
    engine::Ref<engine::AudioSource> _audioSource;
    std::vector<const GearPersonCollider*> _bulletProofColliders;
    int _headShieldLayers = 0;
    int _bodyShieldLayers = 0;
};

/// On a fall's animation state: tells the animator's object upwards, once, that the fall has ended.
class GearPersonDeathBehavior : public engine::StateScript {
public:
    static void Describe(engine::Type<GearPersonDeathBehavior>& type);

    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

private:
    bool _hasPlayerDied = false;
};

/// The gear view's lighting, put in force while it is enabled; the scene's own comes back after.
class GearRenderSettings : public RenderSettingsAdditive {
public:
    static void Describe(engine::Type<GearRenderSettings>& type);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Color _defaultAmbientColor;
    engine::FogMode _defaultFogMode = engine::FogMode::Linear;
    engine::Color _defaultFogColor;
    float _defaultFogDensity = 0.0f;
    float _defaultFogStartDistance = 0.0f;
    float _defaultFogEndDistance = 0.0f;
};

}  // namespace quorrel::Player::Gear
