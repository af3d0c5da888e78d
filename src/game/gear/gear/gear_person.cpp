/*
 * Dresses a character in an outfit and lets bullet-proof gear soak up hits before health is
 * touched. DressAs decodes an outfit and passes it, at once or after the bundle has loaded, to
 * SetEquipments, which makes sure of the attachment points, hangs the models, then lists the
 * protected colliders and adds up the shield layers. AbsorbHit reads that list and spends those
 * layers; both damage entry points ask it first and go on to the base class's damage when it
 * declines. Two small helpers follow: one reports the end of a fall animation, the other swaps the
 * current render settings in and out.
 */
#include "game/gear/gear/gear_person.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/gear/gear_dressing.h"
#include "game/mission/level_controller.h"
#include "game/shooter/character_shooter.h"
#include "game/world/people/person_model.h"

namespace quorrel::Player::Gear {
namespace {

const engine::Registered<GearPerson, GearPersonDeathBehavior, GearRenderSettings> registered;

using Point = GearData::GearBulletProofPoints;

// Also the set of points that can be protected at all: a point left out here gets no collider in
// EnsureAttachments and is not looked up in SetEquipmentColliders.
constexpr std::array PointOrder{Point::Helmet, Point::LeftShoulder, Point::RightShoulder,
                                Point::Neck,   Point::Thorax,       Point::Abdomen};
// Slots whose gear may protect points. Shield layers come from just two of them, HeadTop and
// BodyArmor, so gear on Face or Torso can widen the protected area without adding layers.
constexpr std::array ArmouredSlots{GearSlot::HeadTop, GearSlot::Face, GearSlot::Torso, GearSlot::BodyArmor};

/// Where each slot's gear hangs on a body that does not say.
constexpr std::array<std::pair<GearSlot, std::string_view>, GearSlotCount> StandardAttachments{{
    {GearSlot::HeadTop, "HEAD"},
    {GearSlot::Eyes, "HEAD"},
    {GearSlot::Jaw, "HEAD"},
    {GearSlot::Face, "HEAD"},
    {GearSlot::BodyArmor, "BODYARMOR"},
    {GearSlot::Elbowpads, "HANDS"},
    {GearSlot::Hands, "HANDS"},
    {GearSlot::Torso, "TORSO"},
    {GearSlot::Belt, "TORSO"},
    {GearSlot::Kneepads, "LEGS"},
    {GearSlot::Legs, "LEGS"},
    {GearSlot::Shoes, "FEETS"},
}};
constexpr const char* AttachmentRoot = "BasePVP";

// A bit test rather than equality, so a value that combines Helmet with other flags still counts
// as the helmet.
bool HasHelmetFlag(Point point) {
    return (static_cast<int>(point) & static_cast<int>(Point::Helmet)) != 0;
}

}  // namespace

void GearPerson::EquipmentSlot::Describe(engine::Type<EquipmentSlot>& type) {
    type.Field("gearSlot", &EquipmentSlot::_gearSlot);
    // GearObject() dereferences this without a check, so the field is declared required.
    type.Field("gearObject", &EquipmentSlot::_gearObject).Required();
}

void GearPerson::GearPersonCollider::Describe(engine::Type<GearPersonCollider>& type) {
    type.Field("point", &GearPersonCollider::_point);
    type.Field("collider", &GearPersonCollider::_collider).Required();
}

void GearPerson::Describe(engine::Type<GearPerson>& type) {
    type.Base<quorrel::Person::Person>();
    type.Field("gearHitSound", &GearPerson::_gearHitSound);
    type.Field("slots", &GearPerson::_slots);
    type.Field("gearPersonColliders", &GearPerson::_gearPersonColliders);
}

void GearPerson::PreAwake() {
    Person::PreAwake();
    // The hit sound plays through the level controller's audio source. Without a controller the
    // reference stays empty, and DamageFeedBack skips the sound.
    if (const engine::Ref<LevelController> controller = LevelController::Instance()) {
        _audioSource = controller->Get<engine::AudioSource>();
    }
}

engine::Ref<PersonModel> GearPerson::CreateModel() {
    const engine::Ref<PersonModel> model = Owner().GetInChildren<PersonModel>(engine::Inactive::Include);
    return model ? model : Person::CreateModel();
}

void GearPerson::InitAnimation() {
    Person::InitAnimation();
    // The base finds the animator on the model's own object; a gear person's may sit lower.
    if (!PersonAnimator()) {
        if (const engine::Ref<engine::Animator> animator =
                Owner().GetInChildren<engine::Animator>(engine::Inactive::Include)) {
            animator->SetFloat("RandomNumber", engine::Random::Value());
        }
    }
}

void GearPerson::EnsureAttachments() {
    // Runs on every SetEquipments but fills a list just when it is empty, so attachment points and
    // colliders already set on the body are kept.
    if (_slots.empty()) {
        engine::Ref<engine::SceneObject> root = Owner().FindChild(AttachmentRoot);
        if (!root) {
            root = engine::SceneObject::Create(AttachmentRoot, &Owner());
        }
        for (const auto& [slot, group] : StandardAttachments) {
            // Several slots share a group: HeadTop creates "HEAD", and Eyes, Jaw and Face then
            // find that same anchor instead of making their own.
            engine::Ref<engine::SceneObject> anchor = root->FindChild(group);
            if (!anchor) {
                anchor = engine::SceneObject::Create(std::string(group), root.Pointer());
                // UpdateMesh passes the anchor's layer on to the gear it dresses, so a new anchor
                // takes the body's layer.
                anchor->SetLayer(Owner().Layer());
            }
            _slots.push_back({._gearSlot = slot, ._gearObject = anchor});
        }
    }
    // With no model yet the list stays empty, and the next SetEquipments tries again.
    if (_gearPersonColliders.empty() && Model()) {
        for (const Point point : PointOrder) {
            // The five points other than Helmet share the one body collider, so it can appear in
            // several entries, each with its own point.
            const engine::Ref<engine::Collider> collider =
                point == Point::Helmet ? Model()->HeadHitCollider() : Model()->BodyHitCollider();
            if (collider) {
                _gearPersonColliders.push_back({._point = point, ._collider = collider});
            }
        }
    }
}

void GearPerson::SetEquipments(Outfit outfit) {
    EnsureAttachments();
    // The outfit came by value, so the gaps are filled in this copy and the caller's outfit stays
    // unchanged.
    if (const engine::Ref<GearManager> manager = App::GearManager()) {
        manager->PopulateMissingGears(outfit);
    }
    // The face decides which ethnic variant all the pieces use. It is looked up in a pass of its
    // own because the outfit keeps insertion order, and Face may come after pieces that need the
    // answer.
    GearEthnicity ethnicity = GearEthnicity::Caucasian;
    for (const auto& [slot, gear] : outfit) {
        if (gear && gear->Slot() == GearSlot::Face) {
            ethnicity = gear->Ethnicity();
            break;
        }
    }
    for (const auto& [slot, gear] : outfit) {
        for (EquipmentSlot& equipment : _slots) {
            if (equipment._gearSlot == slot) {
                // Stored even if UpdateMesh then finds no model to show: the armour is worked out
                // from _gearData, not from the meshes.
                equipment._gearData = gear;
                UpdateMesh(equipment, gear.Pointer(), ethnicity);
            }
        }
    }
    // Must follow the loop, as it reads the _gearData set there.
    SetEquipmentColliders();
}

void GearPerson::DressAs(const engine::Json::Object& gearSet) {
    const engine::Ref<GearManager> manager = App::GearManager();
    if (!manager) {
        return;
    }
    const engine::Json parsed(gearSet);
    Outfit outfit = manager->DecodeGear(&parsed);
    // Decoding needs just the catalogue, but hanging the models needs the bundle, so dressing is
    // put off to a routine until the bundle is ready.
    if (manager->RequestBundle()) {
        SetEquipments(std::move(outfit));
    } else {
        Start(DressWhenLoaded(std::move(outfit)));
    }
}

// Takes the outfit by value so that the routine's own frame holds it across the wait, after
// DressAs has returned.
engine::Routine GearPerson::DressWhenLoaded(Outfit outfit) {
    co_await engine::Until([] { return App::GearManager() && App::GearManager()->IsBundleReady(); });
    SetEquipments(std::move(outfit));
}

void GearPerson::UpdateMesh(EquipmentSlot& slot, GearData* gear, GearEthnicity ethnicity) {
    if (gear == nullptr || !gear->InGameTemplate()) {
        return;
    }
    const engine::Ref<engine::SceneObject> model = gear->GetTemplate(ethnicity);
    DressOn(model.Pointer(), slot.GearObject(), Model() ? Model()->Owner() : Owner(), slot.GearObject().Layer());
}

// Removes the hung pieces immediately. _gearData, the protected colliders and the shield layers
// are left alone, so this changes the look and not the armour.
void GearPerson::ClearEquipments() {
    for (const EquipmentSlot& slot : _slots) {
        for (const engine::Ref<engine::SceneObject>& child : slot.GearObject().Children()) {
            engine::DestroyImmediate(child.Pointer());
        }
    }
}

void GearPerson::SetEquipmentColliders() {
    _bulletProofColliders.clear();
    const auto worn = [&](GearSlot wanted) -> GearData* {
        const auto slot = std::ranges::find(_slots, wanted, &EquipmentSlot::_gearSlot);
        return slot == _slots.end() ? nullptr : slot->_gearData.Pointer();
    };
    if (GearData* helmet = worn(GearSlot::HeadTop)) {
        _headShieldLayers += helmet->ShieldLayers();
    }
    if (GearData* armour = worn(GearSlot::BodyArmor)) {
        _bodyShieldLayers += armour->ShieldLayers();
    }
    for (const GearSlot slot : ArmouredSlots) {
        const GearData* gear = worn(slot);
        if (gear == nullptr) {
            continue;
        }
        for (const Point point : PointOrder) {
            if (!gear->HasBulletProofPoint(point)) {
                continue;
            }
            // Two worn pieces may cover the same point, say HeadTop and Face both covering Helmet;
            // the entry is still listed once.
            const auto entry = std::ranges::find(_gearPersonColliders, point, &GearPersonCollider::_point);
            if (entry != _gearPersonColliders.end() &&
                std::ranges::find(_bulletProofColliders, &*entry) == _bulletProofColliders.end()) {
                // These are addresses of elements in _gearPersonColliders, so that vector must not
                // grow or be replaced while the list is in use.
                _bulletProofColliders.push_back(&*entry);
            }
        }
    }
}

const GearPerson::GearPersonCollider* GearPerson::HelmetEntry() const {
    const auto entry =
        std::ranges::find_if(_gearPersonColliders, [](const auto& each) { return HasHelmetFlag(each._point); });
    return entry == _gearPersonColliders.end() ? nullptr : &*entry;
}

bool GearPerson::IsColliderBulletProof(const engine::Collider* collider) const {
    return std::ranges::any_of(_bulletProofColliders,
                               [&](const auto* entry) { return entry->_collider.Pointer() == collider; });
}

bool GearPerson::IsHelmetCollider(const engine::Collider* collider) const {
    const GearPersonCollider* helmet = HelmetEntry();
    return helmet != nullptr && helmet->_collider && helmet->_collider.Pointer() == collider;
}

// Looks at the body's armour entries whether or not worn gear protects them; IsColliderBulletProof
// answers that other question.
bool GearPerson::IsBodyArmorCollider(const engine::Collider* collider) const {
    return std::ranges::any_of(_gearPersonColliders, [&](const auto& entry) {
        return !HasHelmetFlag(entry._point) && entry._collider.Pointer() == collider;
    });
}

bool GearPerson::AbsorbLastShot() {
    const engine::Ref<LevelController> controller = LevelController::Instance();
    const engine::Ref<CharacterShooter> shooter = controller ? controller->Player() : nullptr;
    return shooter && AbsorbHit(shooter->LastHits());
}

bool GearPerson::TakeDamages(double damage, bool headshot, bool isExplosion) {
    // The order matters: an absorbed shot spends a layer and returns false before the base class
    // can touch health.
    return !AbsorbLastShot() && Person::TakeDamages(damage, headshot, isExplosion);
}

bool GearPerson::TakeDamagesFrom(const Hits& hits, double damage, bool headshot, bool isExplosion) {
    return !AbsorbHit(hits) && Person::TakeDamages(damage, headshot, isExplosion);
}

// Goes through the shot's hits until a layer takes one, and that one absorbs the whole shot. Hits
// on unprotected colliders are passed over.
bool GearPerson::AbsorbHit(const Hits& hits) {
    for (const HitInfo& hit : hits) {
        if (!hit.person || !hit.collider) {
            continue;
        }
        // One hit wears one layer, however many of the points share the collider it struck.
        if (!IsColliderBulletProof(hit.collider.Pointer())) {
            continue;
        }
        const bool helmet = IsHelmetCollider(hit.collider.Pointer());
        int& layers = helmet ? _headShieldLayers : _bodyShieldLayers;
        // With 2 layers, the first hit leaves 1 and the second leaves 0, both absorbed; the third
        // gives -1, so the search moves on to the shot's next hit.
        if (--layers >= 0) {
            engine::Log::Info("{}'s {} took the hit, {} more to go", Owner().Name(), helmet ? "helmet" : "armour",
                              layers);
            return true;
        }
    }
    return false;
}

engine::Routine GearPerson::DamageFeedBack(engine::Vector3 /*shootPoint*/, engine::Vector3 /*shootDirection*/,
                                           engine::Ref<engine::SceneObject> hitTransform) {
    if (!IsAlive()) {
        co_return;
    }
    if (const engine::Ref<engine::Animator>& animator = PersonAnimator()) {
        // A missing hit object counts as a body hit.
        animator->SetTrigger(hitTransform && hitTransform->Tag() == "Head" ? "HitHead" : "HitBody");
    }
    if (_audioSource) {
        Framework::AudioSourceExtensions::PlayOneShot(*_audioSource, _gearHitSound);
    }
    Owner().SendMessage("DamageHit");
    co_await engine::Seconds(HitReactionTime());
    Owner().SendMessage("DamageHitEnded");
}

void GearPersonDeathBehavior::Describe(engine::Type<GearPersonDeathBehavior>& /*type*/) {}

void GearPersonDeathBehavior::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    // The update keeps coming while the state lasts, so the flag holds the message to a single
    // sending once the animation has played through.
    if (!_hasPlayerDied && state.normalizedTime >= 1.0f) {
        _hasPlayerDied = true;
        animator.Owner().SendMessageUpwards("OnFallEnded");
    }
}

void GearRenderSettings::Describe(engine::Type<GearRenderSettings>& type) {
    type.Base<RenderSettingsAdditive>();
}

// Records the scene's values before OnEnable overwrites them; OnDisable writes back exactly these,
// so a setting saved here must also be restored there.
void GearRenderSettings::OnCreate() {
    const engine::RenderSettings& scene = engine::RenderSettings::Current();
    _defaultAmbientColor = scene.ambientLight;
    _defaultFogMode = scene.fogMode;
    _defaultFogColor = scene.fogColor;
    _defaultFogDensity = scene.fogDensity;
    _defaultFogStartDistance = scene.fogStartDistance;
    _defaultFogEndDistance = scene.fogEndDistance;
}

void GearRenderSettings::OnEnable() {
    ApplySettings();
}

void GearRenderSettings::OnDisable() {
    engine::RenderSettings& scene = engine::RenderSettings::Current();
    scene.ambientLight = _defaultAmbientColor;
    scene.fogMode = _defaultFogMode;
    scene.fogColor = _defaultFogColor;
    scene.fogDensity = _defaultFogDensity;
    scene.fogStartDistance = _defaultFogStartDistance;
    scene.fogEndDistance = _defaultFogEndDistance;
}

}  // namespace quorrel::Player::Gear
