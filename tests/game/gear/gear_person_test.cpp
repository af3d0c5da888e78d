/*
 * Dresses a character from the gear bundle and checks what the outfit does to it: which piece each
 * slot gets, how shield layers absorb hits before health is lost, and how the end of a death
 * animation is reported. The fixture must have the bundle ready before it instantiates the person,
 * and the tests then work on that one person. Hits are built by hand from named colliders, and a
 * small listener component counts the reports of a fall.
 */
#include "game/gear/gear/gear_person.h"

#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/type.h"
#include "game/core/app.h"
#include "game/gear/gear/gear_manager.h"
#include "game/world/people/person_model.h"
#include "game_support/game_test.h"

namespace quorrel {

/// Hears that a fall has ended.
class FallListener : public engine::Component {
public:
    // Binds the handler to the name "OnFallEnded", so the component can be told of a fall without
    // the sender knowing its C++ type.
    static void Describe(engine::Type<FallListener>& type) { type.Method("OnFallEnded", &FallListener::OnFallEnded); }
    void OnFallEnded() { ++ended; }
    int ended = 0;
};

namespace {

using namespace Player::Gear;

// An object at namespace scope is built at program start, so the type is registered before a test
// adds the component.
const engine::Registered<FallListener> registered;

class GearPersonTest : public support::GameTest {
protected:
    GearPersonTest() {
        StartApp();
        RunFrames(1);
        // The models are in the gear bundle, which the arena loads before its characters.
        App::GearManager()->RequestBundle();
        RunFrames(2);
        EXPECT_TRUE(App::GearManager()->IsBundleReady());
        person = engine::Instantiate(*engine::Assets::LoadTemplate("gear/GearPerson"))->Get<GearPerson>();
        RunFrames(1);
    }

    static engine::Ref<GearData> Gear(std::string_view name) {
        return engine::Assets::Load<GearData>(std::string("gear/") + std::string(name));
    }
    // Makes a list of one hit with only the person and the collider filled in. The collider's name
    // must exist on the person, because the search result is used without a check.
    Player::Hits HitOn(std::string_view colliderName) const {
        Player::HitInfo hit;
        hit.person = person.Pointer();
        hit.collider = person->Owner().FindDescendant(colliderName)->Get<engine::Collider>();
        return {hit};
    }

    engine::Ref<GearPerson> person;
};

TEST_F(GearPersonTest, AnEmptyOutfitDressesEverySlotInTheDefaultsWhichFollowTheBody) {
    person->SetEquipments({});
    for (const GearPerson::EquipmentSlot& slot : person->Slots()) {
        ASSERT_TRUE(slot._gearData) << engine::EnumName(slot.Slot());
        EXPECT_TRUE(slot._gearData->IsDefault());
    }
    const engine::SceneObject& head = *person->Owner().FindDescendant("BasePVP")->FindChild("HEAD");
    EXPECT_EQ(head.ChildCount(), 4);  // the cap, the glasses, the bandana and the face
    for (const auto& skin : person->Owner().FindDescendant("BasePVP")->GetAllInChildren<engine::SkinnedMeshRenderer>(
             engine::Inactive::Include)) {
        for (const engine::Ref<engine::SceneObject>& joint : skin->Joints()) {
            EXPECT_EQ(joint, person->Owner().FindDescendant(joint->Name())) << joint->Name();
        }
    }
    // No armour was worn, so a hit on the head is a hit.
    EXPECT_FALSE(person->IsColliderBulletProof(HitOn("HeadCollider").front().collider.Pointer()));
}

TEST_F(GearPersonTest, AHelmetTakesAsManyHitsAsItHasLayersAndTheArmourTakesTheBodysOwn) {
    person->SetMaxHealth(100);
    person->SetCurrentHealth(100);
    // The layers come from the pieces worn: CombatHelmet gives the head 2 and SoftArmor gives the
    // body 1.
    person->SetEquipments({{GearSlot::HeadTop, Gear("CombatHelmet")}, {GearSlot::BodyArmor, Gear("SoftArmor")}});
    ASSERT_EQ(person->HeadShieldLayers(), 2);
    ASSERT_EQ(person->BodyShieldLayers(), 1);
    const engine::Collider* head = HitOn("HeadCollider").front().collider.Pointer();
    EXPECT_TRUE(person->IsHelmetCollider(head));
    EXPECT_TRUE(person->IsColliderBulletProof(head));

    // The head's layers go 2, 1, 0 over these two hits while health stays at 100. The third hit
    // finds none left, takes the count to -1 and costs health.
    EXPECT_FALSE(person->TakeDamagesFrom(HitOn("HeadCollider"), 10, true, false));
    EXPECT_FALSE(person->TakeDamagesFrom(HitOn("HeadCollider"), 10, true, false));
    EXPECT_EQ(person->CurrentHealth(), 100);
    person->TakeDamagesFrom(HitOn("HeadCollider"), 10, true, false);
    EXPECT_LT(person->CurrentHealth(), 100);

    // The body armour's one layer, then the body; the legs never had any.
    const double before = person->CurrentHealth();
    EXPECT_FALSE(person->TakeDamagesFrom(HitOn("BodyCollider"), 10, false, false));
    EXPECT_EQ(person->HeadShieldLayers(), -1);
    EXPECT_EQ(person->BodyShieldLayers(), 0);
    EXPECT_EQ(person->CurrentHealth(), before);
    person->TakeDamagesFrom(HitOn("LegsCollider"), 10, false, false);
    EXPECT_LT(person->CurrentHealth(), before);

    // Worn through, each hit still counts once, though most of the armour's points share the body's one collider.
    const double worn = person->CurrentHealth();
    // The count keeps falling below zero, one for each hit: 0 becomes -1 here and -2 after the
    // next. A hit counted once for each armour point on the collider would drop it faster. The
    // head's count stays at -1 throughout, since the two are kept apart.
    person->TakeDamagesFrom(HitOn("BodyCollider"), 10, false, false);
    EXPECT_EQ(person->BodyShieldLayers(), -1);
    EXPECT_LT(person->CurrentHealth(), worn);
    person->TakeDamagesFrom(HitOn("BodyCollider"), 10, false, false);
    EXPECT_EQ(person->BodyShieldLayers(), -2);
    EXPECT_EQ(person->HeadShieldLayers(), -1);

    // Dressing again adds the layers once more.
    person->SetEquipments({{GearSlot::HeadTop, Gear("CombatHelmet")}});
    // Layers are added to what is left, not reset: the head stood at -1 and the helmet brings 2,
    // so -1 + 2 = 1.
    EXPECT_EQ(person->HeadShieldLayers(), 1);
}

// A served outfit may file a piece under a slot that no body has: that piece is passed over, and it still counts as the
// wearer's own, so no default takes its place.
TEST_F(GearPersonTest, AnOutfitWithAStraySlotDressesWhatItCan) {
    const Outfit outfit{{GearSlot::Face, Gear("FaceBlack")}, {static_cast<GearSlot>(40), Gear("Boots")}};
    person->SetEquipments(outfit);
    // Dereferences whatever the search finds, so the wanted slot must be one the person has.
    const auto slot = [&](GearSlot wanted) {
        return std::ranges::find(person->Slots(), wanted, &GearPerson::EquipmentSlot::Slot)->_gearData;
    };
    EXPECT_EQ(slot(GearSlot::Face), Gear("FaceBlack"));
    EXPECT_EQ(slot(GearSlot::Legs), Gear("Trousers"));
    // Boots are shoes, so even under the stray key 40 they keep the default shoes off, and the
    // slot stays empty. Legs was given nothing and gets the default Trousers.
    EXPECT_EQ(slot(GearSlot::Shoes), nullptr);
}

TEST_F(GearPersonTest, AFallIsReportedOnceWhenItsStateHasPlayedThrough) {
    engine::Animator& animator = *person->PersonAnimator();
    FallListener& listener = *person->Owner().Add<FallListener>();
    GearPersonDeathBehavior behaviour;
    // A normalizedTime of 1 means the state has played through once. At 0.5 nothing is told, at
    // 1.0 the fall is reported, and at 1.5 the same behaviour object stays silent.
    behaviour.OnStateUpdate(animator, {.name = "Fall", .length = 1, .normalizedTime = 0.5f});
    EXPECT_EQ(listener.ended, 0);
    behaviour.OnStateUpdate(animator, {.name = "Fall", .length = 1, .normalizedTime = 1.0f});
    behaviour.OnStateUpdate(animator, {.name = "Fall", .length = 1, .normalizedTime = 1.5f});
    EXPECT_EQ(listener.ended, 1);
}

TEST_F(GearPersonTest, AKilledCharactersDeathStateTellsItsFallOnceItHasPlayedThrough) {
    engine::Animator& animator = *person->PersonAnimator();
    ASSERT_EQ(animator.Controller()->Name(), "GearPerson");
    FallListener& listener = *person->Owner().Add<FallListener>();
    engine::SceneObject& head = person->HeadHitCollider()->Owner();
    // One point more than the health left is enough to kill, and the call answers true.
    ASSERT_TRUE(person->TakeDamages(person->CurrentHealth() + 1, true, false));
    // The head is passed as the part that was hit, and the animator then goes to the state
    // "DeathHead".
    person->DoFeedBack(head.Position(), engine::Axis::Forward, &head);
    ASSERT_TRUE(RunUntil([&] { return animator.CurrentState().name == "DeathHead"; }, 1));
    EXPECT_TRUE(person->Dying());
    ASSERT_TRUE(RunUntil([&] { return !person->Dying(); }, 5));
    EXPECT_GE(animator.CurrentState().normalizedTime, 1.0f);
    // Runs on past the end of the state, so a report repeated on later frames would show in the
    // count.
    RunSeconds(1);
    EXPECT_EQ(listener.ended, 1);
}

}  // namespace
}  // namespace quorrel
