#pragma once

#include <memory>

#include "engine/assets/asset.h"

namespace engine {

struct Waveform;

/// A sound: a WAV file below `sounds/`, named like "weapons/shot_rifle". A broken file is an `Error` that names it.
class AudioClip : public Asset {
public:
    static void Describe(Type<AudioClip>& type);

    AudioClip();
    explicit AudioClip(Waveform waveform);

    /// In seconds.
    float Length() const;
    /// Shared, so that a sound under way outlasts its clip.
    const std::shared_ptr<const Waveform>& Samples() const { return _waveform; }

private:
    void Read(const AssetFile& file) override;

    std::shared_ptr<const Waveform> _waveform;
};

}  // namespace engine
