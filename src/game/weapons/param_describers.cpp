/*
 * Turns a weapon parameter into what a screen needs to show it: a texture name, a localized name
 * and a formatted value. The factory reads the value out of the given parameters and picks the
 * describer by parameter. The base class looks up the parameter's own name and prints the plain
 * number, and the two classes here override both. A describer keeps a copy of the value, so it
 * must be made again after the weapon changes.
 */
#include "game/weapons/param_describers.h"

#include "engine/scene/type.h"
#include "game/core/utils/texts.h"
#include "widgets/localization.h"

namespace quorrel {
namespace {

namespace Localization = widgets::Localization;

class StabilityDescriber final : public DefaultParamDescriber {
public:
    using DefaultParamDescriber::DefaultParamDescriber;

    std::string Name() const override { return Localization::Get("Stability"); }
    std::string FormattedValue() const override { return engine::Format("{0:P1}", Value()); }
};

class ZoomDescriber final : public DefaultParamDescriber {
public:
    using DefaultParamDescriber::DefaultParamDescriber;

    std::string Name() const override { return VantorUtils::Capitalize(Localization::Get("Zoom")); }
    // A value of 2.5 reads "2.5x".
    std::string FormattedValue() const override { return engine::Format("{0}x", Value()); }
};

const engine::Registered<ParamTextures, ParamDescriberFactory> registered;

}  // namespace

void ParamTextures::Describe(engine::Type<ParamTextures>& type) {
    type.Base<DataAsset>();
    type.Field("textureStabilityName", &ParamTextures::textureStabilityName).Required();
    type.Field("textureRangeName", &ParamTextures::textureRangeName).Required();
    type.Field("textureDamageName", &ParamTextures::textureDamageName).Required();
    type.Field("textureMaxZoomName", &ParamTextures::textureMaxZoomName).Required();
}

DefaultParamDescriber::DefaultParamDescriber(std::string textureName, float value, WeaponParam param)
    : _textureName(std::move(textureName)), _value(value), _param(param) {}

std::string DefaultParamDescriber::Name() const {
    // The enumerator's name doubles as the localization key, so renaming one also changes the text
    // that is looked up.
    return Localization::Get(engine::EnumName(_param));
}

std::string DefaultParamDescriber::FormattedValue() const {
    return engine::ToText(_value);
}

void ParamDescriberFactory::Describe(engine::Type<ParamDescriberFactory>& type) {
    type.Field("textures", &ParamDescriberFactory::_textures).Required();
}

std::unique_ptr<IParamDescriber> ParamDescriberFactory::CreateParamDescriber(WeaponParam param,
                                                                             const WeaponParams& params) const {
    // A parameter that the weapon lacks counts as 0, so it still gets a describer.
    const float value = params.GetParamValue(param).value_or(0);
    switch (param) {
        case WeaponParam::NormalizedStability:
            return std::make_unique<StabilityDescriber>(_textures->textureStabilityName, value, param);
        case WeaponParam::MaxZoom:
            return std::make_unique<ZoomDescriber>(_textures->textureMaxZoomName, value, param);
        case WeaponParam::Range:
            return std::make_unique<DefaultParamDescriber>(_textures->textureRangeName, value, param);
        case WeaponParam::Damage:
            return std::make_unique<DefaultParamDescriber>(_textures->textureDamageName, value, param);
        // Callers that go through all parameters must expect null here.
        default:
            return nullptr;
    }
}

}  // namespace quorrel
