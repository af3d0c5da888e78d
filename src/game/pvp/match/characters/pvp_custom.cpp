/*
 * Cycles the looks of the arms below one hand object. `ChangeArms` moves the index on, finds the
 * new look's renderer and copies its mesh and material to the renderers that `ArmRenderers`
 * gathers by name.
 */
#include "game/pvp/match/characters/pvp_custom.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/type.h"

namespace quorrel {

namespace {

const engine::Registered<PVPCustom> registered;

/// The arms of a rifle in the hand, as the art names them.
constexpr std::array<std::string_view, 2> ArmNames{"RightArm", "LeftArm"};

}  // namespace

void PVPCustom::Describe(engine::Type<PVPCustom>& type) {
    type.Field("armsNull", &PVPCustom::_armsNull).Required();
    type.Field("arms", &PVPCustom::_arms);
    type.Method("ChangeArms", &PVPCustom::ChangeArms);
}

std::vector<engine::Ref<engine::MeshRenderer>> PVPCustom::ArmRenderers() const {
    std::vector<engine::Ref<engine::MeshRenderer>> arms =
        _armsNull->GetAllInChildren<engine::MeshRenderer>(engine::Inactive::Include);
    // Drops all renderers but the arms, so the other parts below the hand keep their own
    // materials.
    std::erase_if(arms, [](const engine::Ref<engine::MeshRenderer>& renderer) {
        return std::ranges::find(ArmNames, renderer->Owner().Name()) == ArmNames.end();
    });
    return arms;
}

void PVPCustom::ChangeArms() {
    if (_arms.empty()) {
        return;
    }
    // With three looks the index goes 0, 1, 2 and back to 0. It starts at 0, so the first call
    // shows the second look.
    _armItemIndex = (_armItemIndex + 1) % static_cast<int>(_arms.size());
    const engine::Ref<engine::SceneObject>& lookObject = _arms[_armItemIndex];
    const engine::Ref<engine::MeshRenderer> look =
        lookObject ? lookObject->GetInChildren<engine::MeshRenderer>(engine::Inactive::Include) : nullptr;
    // The index has already moved, so the next call goes on to the look after this one.
    if (!look) {
        return;
    }
    // Gathered anew at each call, so arms that came below the hand since the last one are dressed
    // too.
    for (const engine::Ref<engine::MeshRenderer>& arm : ArmRenderers()) {
        if (look->SharedMesh()) {
            arm->SetSharedMesh(look->SharedMesh());
        }
        arm->SetSharedMaterial(look->SharedMaterial());
    }
}

}  // namespace quorrel
