#include "game/pvp/match/characters/pvp_custom.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/type.h"

namespace quorrel {

namespace {

const engine::Registered<PVPCustom> registered;

}  // namespace

void PVPCustom::Describe(engine::Type<PVPCustom>& type) {
    type.Field("armsNull", &PVPCustom::_armsNull).Required();
    type.Field("arms", &PVPCustom::_arms);
    type.Method("ChangeArms", &PVPCustom::ChangeArms);
}

void PVPCustom::ChangeArms() {
    if (_arms.empty()) {
        return;
    }
    _armItemIndex = (_armItemIndex + 1) % static_cast<int>(_arms.size());
    const engine::Ref<engine::SkinnedMeshRenderer> look =
        _arms[_armItemIndex]
            ? _arms[_armItemIndex]->GetInChildren<engine::SkinnedMeshRenderer>(engine::Inactive::Include)
            : nullptr;
    const engine::Ref<engine::SkinnedMeshRenderer> arms =
        _armsNull->GetInChildren<engine::SkinnedMeshRenderer>(engine::Inactive::Include);
    if (!look || !arms) {
        return;
    }
    arms->SetSharedMesh(look->SharedMesh());
    arms->SetSharedMaterial(look->SharedMaterial());
}

}  // namespace quorrel
