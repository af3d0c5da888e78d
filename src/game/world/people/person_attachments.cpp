/*
 * Dresses a person from four slots and later lets the items go. PutOnAttachments takes a person's
 * own template first, else one drawn from the region's lists, and hands it to the attach calls.
 * The AttachInstanceTo methods hang a finished instance on a model bone and remember it in a
 * field. LeaveAttachment and the two right-hand methods work on those remembered items, so they do
 * nothing for an empty slot.
 */
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/type.h"
#include "game/campaign/level_data.h"
#include "game/campaign/region_data.h"
#include "game/core/app.h"
#include "game/core/utils/sampling.h"
#include "game/core/utils/scene_objects.h"
#include "game/world/people/person.h"
#include "game/world/people/person_model.h"
#include "game/world/physics_actions.h"

namespace quorrel::Person {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

constexpr float ThrowUpSpeed = 8;  // metres a second

// The parent is set first so that the local reset is measured from the bone; the item then sits
// exactly on it.
Ref<SceneObject> Fasten(SceneObject& instance, SceneObject& bone) {
    instance.SetParent(&bone);
    VantorUtils::ResetLocal(instance);
    return &instance;
}

// Without a level or region this yields default-made lists instead of failing, so dressing can go
// on with the person's own templates.
RegionData::GlobalAttachments LocalFashion(bool isMan) {
    const LevelData* level = App::CurrentLevel();
    const RegionData* region = level ? level->Region() : nullptr;
    if (!region) {
        return {};
    }
    return isMan ? region->ManGlobalAttachments() : region->WomanGlobalAttachments();
}

Person::Template OwnOrDrawn(const Person::Template& own, const std::vector<Person::Template>& choices) {
    return own ? own : VantorUtils::Sample(choices);
}

// Only children without a collider of their own go, so parts that can be hit stay on the head.
void BareHead(const SceneObject& head) {
    for (SceneObject* child : head.Children()) {
        if (!child->Get<engine::Collider>()) {
            engine::Destroy(child);
        }
    }
}

}  // namespace

void Person::Attachments::Describe(engine::Type<Attachments>& type) {
    type.Field("attachToHead", &Attachments::attachToHead);
    type.Field("attachToBody", &Attachments::attachToBody);
    type.Field("attachToLeftHand", &Attachments::attachToLeftHand);
    type.Field("attachToRightHand", &Attachments::attachToRightHand);
    type.Field("attachToHeadResourcePath", &Attachments::attachToHeadResourcePath);
    type.Field("attachToBodyResourcePath", &Attachments::attachToBodyResourcePath);
    type.Field("attachToLeftHandResourcePath", &Attachments::attachToLeftHandResourcePath);
    type.Field("attachToRightHandResourcePath", &Attachments::attachToRightHandResourcePath);
}

void Person::PutOnAttachments() {
    const RegionData::GlobalAttachments fashion = LocalFashion(_isMan);
    // Kept apart from the final choice, because afterwards nothing tells an own hat from a drawn
    // one.
    const Template ownHat = _attachments.HeadAttachment();
    if (const Template hat = OwnOrDrawn(ownHat, fashion.attachToHead)) {
        // Must come before AttachToHead: a new hat without a collider, already under the head,
        // would be destroyed as well. A man, or a woman with her own hat, keeps what is on the
        // head.
        if (!ownHat && !_isMan) {
            BareHead(_model->Head());
        }
        AttachToHead(*hat);
    }
    if (const Template worn = OwnOrDrawn(_attachments.BodyAttachment(), fashion.attachToBody)) {
        AttachToBody(*worn);
    }
    if (const Template held = OwnOrDrawn(_attachments.LeftHandAttachment(), fashion.attachToLeftHand)) {
        AttachToLeftHand(*held);
    }
    if (const Template held = OwnOrDrawn(_attachments.RightHandAttachment(), fashion.attachToRightHand)) {
        AttachToRightHand(*held);
    }
}

void Person::AttachInstanceToHead(SceneObject& instance) {
    _headAttachment = Fasten(instance, _model->Head());
    // This works on either side of the model's start: hair that has grown is hidden, and hair that
    // has not is never made.
    _model->SetShowHair(false);
}

void Person::AttachInstanceToBody(SceneObject& instance) {
    _bodyAttachment = Fasten(instance, _model->Body());
}

void Person::AttachInstanceToLeftHand(SceneObject& instance) {
    _leftHandAttachment = Fasten(instance, _model->LeftHand());
}

void Person::AttachInstanceToRightHand(SceneObject& instance) {
    _rightHandAttachment = Fasten(instance, _model->RightHand());
}

void Person::LeaveAttachment(SceneObject* attachment) {
    if (!attachment) {
        return;
    }
    engine::Collider* collider = attachment->GetInChildren<engine::Collider>();
    // The part with the collider is what falls, even when it sits deeper in the attachment;
    // without a collider the whole attachment falls.
    SceneObject& dropped = collider ? collider->Owner() : *attachment;
    dropped.SetParent(nullptr);
    engine::Rigidbody& body = *dropped.GetOrAdd<engine::Rigidbody>();
    if (collider) {
        collider->SetEnabled(true);
    }
    body.SetInterpolate(true);
    body.SetKinematic(false);
    body.SetUseGravity(true);

    // Points from the body to the item, with the height made positive so that the toss never goes
    // down. An offset of (3, -4, 0) becomes (3, 4, 0), then (0.6, 0.8, 0), and at a leave speed of
    // 5 the toss is (3, 4, 0). The same vector serves as spin and push.
    Vector3 away = dropped.Position() - BodyHitCollider()->Owner().Position();
    away.y = std::abs(away.y);
    const Vector3 toss = engine::Normalized(away) * _attachmentLeaveSpeed;
    body.AddTorque(toss, engine::ForceMode::VelocityChange);
    body.AddForce(toss, engine::ForceMode::VelocityChange);
}

void Person::LeaveRightHandAttachmentWithStop() {
    LeaveRightHandAttachment();
    // Only what is made to be thrown up carries the actions; anything else just drops.
    PhysicsActions* actions = _rightHandAttachment ? _rightHandAttachment->Get<PhysicsActions>() : nullptr;
    if (!actions) {
        return;
    }
    // Comes after the ordinary drop, whose sideways toss and spin would otherwise carry on; the
    // velocity set last is then straight up.
    actions->LockXZPosition();
    actions->ResetVelocity();
    actions->Rigidbody().SetVelocity(engine::Axis::Up * ThrowUpSpeed);
}

void Person::CallDelayedUncontrolledOnRightAttachment(float delay) {
    PhysicsActions* actions = _rightHandAttachment ? _rightHandAttachment->Get<PhysicsActions>() : nullptr;
    if (!actions) {
        return;
    }
    actions->SetKinematic(false);
    // Both timers count from this call, not from each other: with a delay of 0.5 the drifting
    // starts at 0.5 seconds and the collider is multiplied at 1.
    actions->CallAfter(delay, [actions] {
        actions->StartDrifting();
        actions->ResetVelocity();
        actions->DeactivateGravityAndKinematic();
    });
    actions->CallAfter(2 * delay, [actions] { actions->MultiplyCollider(); });
}

}  // namespace quorrel::Person
