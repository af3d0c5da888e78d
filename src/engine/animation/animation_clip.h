#pragma once

#include <memory>

#include "engine/assets/asset.h"

namespace engine {

class JsonReader;
struct ClipData;

/// What a simple clip does at its end.
enum class WrapMode {
    Default = 0,  ///< Whatever its file says.
    Once = 1,     ///< It stops.
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,  ///< It goes on playing its last moment.
};

/// An animation of poses and fields, read from `clips/<name>.json`; see docs/formats/animators.md.
class AnimationClip : public Asset {
public:
    static void Describe(Type<AnimationClip>& type);

    /// The animation of a model, both named in a file. Fails at the name that is wrong.
    static ClipData ReadFromModel(const JsonReader& modelName, const JsonReader& animationName);

    /// Seconds.
    float Length() const;
    WrapMode Wrap() const { return _wrap; }
    const std::shared_ptr<const ClipData>& Data() const { return _data; }

private:
    void Read(const AssetFile& file) override;

    std::shared_ptr<const ClipData> _data;
    WrapMode _wrap = WrapMode::Once;
};

}  // namespace engine
