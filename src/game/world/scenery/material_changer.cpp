/*
 * Overrides a material by exchange: each parameter gives its value to the material and keeps the
 * old one in the same field, so one and the same pass both applies and undoes. OnStart finds the
 * material if none is given and runs the pass; OnDestroy may run it again. The material is shared,
 * so whatever else uses it changes too, and changers that override the same property must be
 * undone in the opposite order to get its first value back.
 */
#include "game/world/scenery/material_changer.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"

namespace quorrel {
namespace {

const engine::Registered<MaterialChanger> registered;

/// Leaves the list reversed, so that a property that is named twice gets its first value back.
template <class Parameter>
void SwapEach(std::vector<Parameter>& parameters, engine::Material& material) {
    for (Parameter& parameter : parameters) {
        parameter.Swap(material);
    }
    // Say a red material has one property set to green, then to blue. Applying leaves red in the
    // first entry and green in the second. Undone in reverse, the material goes to green and then
    // to red; in the same order it would end green. The second pass also puts the list back in its
    // first order.
    std::ranges::reverse(parameters);
}

}  // namespace

void MaterialChanger::FindGroup::Describe(engine::Type<FindGroup>& type) {
    type.Field("objectName", &FindGroup::objectName);
    type.Field("materialName", &FindGroup::materialName);
}

void MaterialChanger::ColorParameter::Describe(engine::Type<ColorParameter>& type) {
    type.Field("param", &ColorParameter::param);
    type.Field("color", &ColorParameter::color);
}

void MaterialChanger::ColorParameter::Swap(engine::Material& material) {
    // The material's colour is read while the argument is worked out, so before SetColor
    // overwrites it.
    material.SetColor(param, std::exchange(color, material.GetColor(param)));
}

void MaterialChanger::FloatParameter::Describe(engine::Type<FloatParameter>& type) {
    type.Field("param", &FloatParameter::param);
    type.Field("value", &FloatParameter::value);
}

void MaterialChanger::FloatParameter::Swap(engine::Material& material) {
    // With a value of 0.2 and 0.7 in the material, the material gets 0.2 and the field keeps 0.7;
    // a second call swaps them back.
    material.SetFloat(param, std::exchange(value, material.GetFloat(param)));
}

void MaterialChanger::VectorParameter::Describe(engine::Type<VectorParameter>& type) {
    type.Field("param", &VectorParameter::param);
    type.Field("value", &VectorParameter::value);
}

void MaterialChanger::VectorParameter::Swap(engine::Material& material) {
    material.SetVector(param, std::exchange(value, material.GetVector(param)));
}

void MaterialChanger::TextureParameter::Describe(engine::Type<TextureParameter>& type) {
    type.Field("param", &TextureParameter::param);
    type.Field("texture", &TextureParameter::texture);
    type.Field("offset", &TextureParameter::offset);
    type.Field("tiling", &TextureParameter::tiling);
}

void MaterialChanger::TextureParameter::Swap(engine::Material& material) {
    material.SetTexture(param, std::exchange(texture, material.GetTexture(param)));
    // Offset and tiling are exchanged along with the texture, so an entry that leaves them at 0
    // and 1 still replaces the material's own until the undo.
    material.SetTextureOffset(std::exchange(offset, material.TextureOffset(param)), param);
    material.SetTextureScale(std::exchange(tiling, material.TextureScale(param)), param);
}

void MaterialChanger::Describe(engine::Type<MaterialChanger>& type) {
    type.Field("targetMaterial", &MaterialChanger::_targetMaterial);
    type.Field("findMaterial", &MaterialChanger::_findMaterial);
    type.Field("resetOnDestroy", &MaterialChanger::_resetOnDestroy);
    type.Field("shader", &MaterialChanger::_shader);
    type.Field("colorParameters", &MaterialChanger::_colorParameters);
    type.Field("floatParameters", &MaterialChanger::_floatParameters);
    type.Field("vectorParameters", &MaterialChanger::_vectorParameters);
    type.Field("textureParameters", &MaterialChanger::_textureParameters);
}

void MaterialChanger::OnStart() {
    // A material that is given directly wins; the search is only for when there is none.
    if (!_targetMaterial) {
        _targetMaterial = FindMaterial();
    }
    if (_targetMaterial && !_applied) {
        SwapAll();
    }
}

void MaterialChanger::OnDestroy() {
    // A changer destroyed before its start has not applied anything, and a pass now would put the
    // overrides in rather than take them out. With _resetOnDestroy off, the overrides stay in the
    // material.
    if (_targetMaterial && _applied && _resetOnDestroy) {
        SwapAll();
    }
}

engine::Ref<engine::Material> MaterialChanger::FindMaterial() const {
    // An empty object name skips the search. A missing object or renderer also ends in a null
    // result, which OnStart accepts.
    const auto object = _findMaterial.objectName.empty() ? nullptr : engine::Scenes::Find(_findMaterial.objectName);
    engine::Ref<engine::Material> found;
    if (const auto renderer = object ? object->Get<engine::Renderer>() : nullptr) {
        for (const auto& material : renderer->SharedMaterials()) {
            if (material && material->Name() == _findMaterial.materialName) {
                found = material;
            }
        }
    }
    return found;
}

void MaterialChanger::SwapAll() {
    // Without a shader of its own the changer leaves the material's in place, in both passes,
    // since the field then stays empty.
    if (_shader) {
        _targetMaterial->SetShader(std::exchange(_shader, _targetMaterial->Shader()));
    }
    SwapEach(_colorParameters, *_targetMaterial);
    SwapEach(_floatParameters, *_targetMaterial);
    SwapEach(_vectorParameters, *_targetMaterial);
    SwapEach(_textureParameters, *_targetMaterial);
    // Flipped once a pass: while true, the fields hold the material's former values and no longer
    // the overrides.
    _applied = !_applied;
}

}  // namespace quorrel
