/*
 * Ties a renderer to the lists of Rendering, and answers for its materials and its visibility.
 * Enabling adds it and disabling removes it, and it holds a slot only in between. The visibility
 * tests go through the sights kept from the last frame drawn, so they do not follow a camera that
 * has moved since.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <utility>

#include "engine/render/detail_levels.h"
#include "engine/render/rendering.h"
#include "engine/scene/type.h"

namespace engine {
namespace {

const Registered<Renderer> registered;

}  // namespace

void DrawHook::Hooked() {
    // The exchange lets only the first listener through, so later ones do not enter the renderer
    // twice. While it has no slot only the flag is set, and Rendering::Add enters it once it is
    // enabled.
    if (!std::exchange(_renderer._drawHooked, true) && _renderer._slot) {
        Rendering::Get()._hooked.push_back(&_renderer);
    }
}

void Renderer::Describe(Type<Renderer>& type) {
    type.Field("materials", &Renderer::_materials);
    type.Field("castsShadow", &Renderer::_castsShadow);
}

Ref<Material> Renderer::SharedMaterial() const {
    return _materials.empty() ? Ref<Material>() : _materials.front();
}

void Renderer::SetSharedMaterial(Ref<Material> material) {
    // Grows an empty list to one and leaves a longer one alone: of three materials, the second and
    // third stay.
    _materials.resize(std::max<size_t>(_materials.size(), 1));
    _materials.front() = std::move(material);
}

Ref<Material> Renderer::OwnMaterial() {
    if (!_materials.empty()) {
        MakeOwn(_materials.front());
    }
    return SharedMaterial();
}

const std::vector<Ref<Material>>& Renderer::OwnMaterials() {
    for (Ref<Material>& material : _materials) {
        MakeOwn(material);
    }
    return _materials;
}

bool Renderer::IsVisible() const {
    // As `Sight::Sees`, but the detail level first: for what asks every frame, such as the wheels of far cars and
    // the other detail levels of people, it is the cheaper test that most often fails.
    return _slot && std::ranges::any_of(Rendering::Get()._lastSights, [&](const Rendering::Sight& sight) {
               return sight.mask.Contains(Owner().Layer()) && IsChosenDetail(&sight.view) &&
                      sight.frustum.Sees(WorldBounds());
           });
}

bool Renderer::MayBeVisible(const Bounds& box, int layer) {
    return std::ranges::any_of(Rendering::Get()._lastSights, [&](const Rendering::Sight& sight) {
        return sight.mask.Contains(layer) && sight.frustum.Sees(box);
    });
}

bool Renderer::MayBeVisible(const Bounds& box, int layer, float detailDistance) {
    return std::ranges::any_of(Rendering::Get()._lastSights, [&](const Rendering::Sight& sight) {
        return sight.mask.Contains(layer) && DetailLevels::MayChooseFirst(sight.view, box, detailDistance) &&
               sight.frustum.Sees(box);
    });
}

bool Renderer::IsChosenDetail(const View* view) const {
    // Every group must agree, so a renderer in no group is always chosen. Without a view, or with
    // an empty group, the level asked for is 0, and a renderer listed at level 1 fails.
    return std::ranges::all_of(_details, [&](const Detail& detail) {
        return detail.level == (view != nullptr && detail.group ? detail.group->LevelFor(*view) : 0);
    });
}

void Renderer::OnEnable() {
    Rendering::Get().Add(*this);
}

void Renderer::OnDisable() {
    Rendering::Get().Remove(*this);
}

void Renderer::MakeOwn(Ref<Material>& material) {
    // A material that is already one of the copies stays, so repeated calls copy nothing more. If
    // two entries share one material, each gets its own copy, since the second still points at the
    // shared one when its turn comes.
    if (material && std::ranges::count(_copies, material.Pointer(), &Ref<Material>::Pointer) == 0) {
        material = material->Copy();
        _copies.push_back(material);
    }
}

}  // namespace engine
