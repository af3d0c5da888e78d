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
    float Length() const { return _seconds; }
    /// Shared, so that a sound under way outlasts its clip. A clip from a file that stays reads its samples when they
    /// are first asked for, and again after `LetGo`.
    const std::shared_ptr<const Waveform>& Samples() const;
    /// Frees the samples of a clip read from a file that stays, such as a long track that is not to be heard for a
    /// while; a sound under way keeps its own share. Does nothing to any other clip.
    void LetGo();

private:
    void Read(const AssetFile& file) override;

    mutable std::shared_ptr<const Waveform> _waveform;
    float _seconds = 0;
    bool _fromFile = false;
};

}  // namespace engine
