/*
 * Hangs a copy of a gear model on a character and hands its skinned meshes over to that
 * character's skeleton. The copy is parented first, then reset, rebound and last of all stripped
 * of its own rig; the caller gets the finished piece and decides how long it stays.
 */
#include "game/gear/gear/gear_dressing.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/rendering.h"

namespace quorrel::Player::Gear {
namespace {

constexpr int LowQualityBones = 2;
constexpr int QualityBones = 4;
constexpr const char* ModelledRig = "Rig";

}  // namespace

engine::Ref<engine::SceneObject> DressOn(const engine::SceneObject* model, engine::SceneObject& anchor,
                                         const engine::SceneObject& body, int layer) {
    if (model == nullptr) {
        return nullptr;
    }
    const engine::Ref<engine::SceneObject> piece = engine::Instantiate(*model, {.parent = &anchor});
    piece->SetLocalPosition(engine::Vector3(0.0f));
    piece->SetLocalRotation(engine::NoRotation);
    piece->SetLocalScale(engine::Vector3(1.0f));
    piece->SetLayerRecursively(layer);
    const int bones = engine::Rendering::Get().QualityLevel() < 1 ? LowQualityBones : QualityBones;
    // Inactive children are bound too, so a part that is switched on later already follows the
    // body and has the same joint count.
    for (const engine::Ref<engine::SkinnedMeshRenderer>& skin :
         piece->GetAllInChildren<engine::SkinnedMeshRenderer>(engine::Inactive::Include)) {
        skin->BindToSkeleton(body);
        skin->SetQuality(bones);
    }
    // The piece's own skeleton, which it was modelled on, moves nothing now, and would only be found in its stead.
    if (const engine::Ref<engine::SceneObject> rig = piece->FindChild(ModelledRig)) {
        engine::DestroyImmediate(rig.Pointer());
    }
    return piece;
}

}  // namespace quorrel::Player::Gear
