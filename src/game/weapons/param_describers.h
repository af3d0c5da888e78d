#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "game/weapons/weapon_params.h"

namespace quorrel {

/// The sprites of the four headline parameters.
struct ParamTextures : engine::DataAsset {
    static void Describe(engine::Type<ParamTextures>& type);

    std::string textureStabilityName;
    std::string textureRangeName;
    std::string textureDamageName;
    std::string textureMaxZoomName;
};

/// One headline parameter of a weapon, ready to be shown.
class DefaultParamDescriber {
public:
    DefaultParamDescriber(std::string textureName, float value, WeaponParam param);
    virtual ~DefaultParamDescriber() = default;

    const std::string& TextureName() const { return _textureName; }
    float Value() const { return _value; }
    WeaponParam Param() const { return _param; }
    virtual std::string Name() const;
    virtual std::string FormattedValue() const;

private:
    std::string _textureName;
    float _value;
    WeaponParam _param;
};

using IParamDescriber = DefaultParamDescriber;

/// On the application root.
class ParamDescriberFactory : public engine::Component {
public:
    static void Describe(engine::Type<ParamDescriberFactory>& type);

    /// None but for normalised stability, range, damage and zoom.
    std::unique_ptr<IParamDescriber> CreateParamDescriber(WeaponParam param, const WeaponParams& params) const;

private:
    engine::Ref<ParamTextures> _textures;
};

}  // namespace quorrel
