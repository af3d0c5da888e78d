#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace quorrel::Framework {

/// A sound and how loud to play it.
class IAudioClipInfo {
public:
    virtual ~IAudioClipInfo() = default;

    /// None is silence.
    virtual engine::Ref<engine::AudioClip> Clip() const = 0;
    virtual float Volume() const = 0;
};

/// In a file: `{"clip": "ui/click", "volume": 0.5}`.
class AudioClipInfo final : public IAudioClipInfo {
public:
    static void Describe(engine::Type<AudioClipInfo>& type);

    engine::Ref<engine::AudioClip> Clip() const override { return _clip; }
    float Volume() const override { return _volume; }

    /// Plays it once as a sound of the interface, from no place and through any change of scene.
    void Play() const;

private:
    engine::Ref<engine::AudioClip> _clip;
    float _volume = 1.0f;
};

/// These play nothing while the player has turned the sound off.
namespace AudioSourceExtensions {

void PlayOneShot(engine::AudioSource& source, const IAudioClipInfo& sound);
/// One of them at random, if there are any.
void PlayOneShot(engine::AudioSource& source, const std::vector<AudioClipInfo>& sounds);

}  // namespace AudioSourceExtensions
}  // namespace quorrel::Framework
