#pragma once

#include <deque>

#include "engine/animation/animated.h"
#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"

namespace engine {

class PoseMixer;
struct AnimationEvent;

/// One clip of an `Animation`. The public members may be written at any time.
class AnimationState {
public:
    explicit AnimationState(Ref<AnimationClip> clip) : wrap(clip->Wrap()), _clip(std::move(clip)) {}

    /// Seconds. It counts on past the length in a clip that repeats.
    float time = 0.0f;
    /// Below 0 plays backwards.
    float speed = 1.0f;
    WrapMode wrap;

    const std::string& Name() const { return _clip->Name(); }
    float Length() const { return _clip->Length(); }

private:
    friend class Animation;

    WrapMode Wrap() const;
    bool AtEnd() const;
    float TimeInClip() const;

    Ref<AnimationClip> _clip;
    bool _playing = false;
    bool _justBegun = false;
    float _weight = 0.0f;
    float _fadeRate = 0.0f;  // weight a second; below 0 it is fading out
};

/// Plays simple clips on its object and those below, on game time. Disabling it stops them. A name that it has no clip
/// for is logged as a warning and changes nothing.
class Animation : public Component, private Animated {
public:
    static void Describe(Type<Animation>& type);

    Animation();
    ~Animation() override;

    /// The first of its clips, or none.
    Ref<AnimationClip> DefaultClip() const;
    /// Does nothing for a clip that it has.
    void AddClip(Ref<AnimationClip> clip);

    /// None for an unknown name. A state lasts as long as the component.
    AnimationState* State(std::string_view clipName);
    std::deque<AnimationState>& States();

    /// Plays a clip alone, from where it stands; one that has run to its end begins again.
    void Play();
    void Play(std::string_view clipName);
    /// Fades a clip in and all others out. Asking again while it does so is harmless.
    void CrossFade(std::string_view clipName, float seconds);
    /// Stops and rewinds every clip, and leaves the pose as it is.
    void Stop();
    void Rewind();
    bool IsPlaying() const;
    bool IsPlaying(std::string_view clipName) const;

    /// Poses the objects now, by the times of the playing clips.
    void Sample();

private:
    void Validate() const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAnimate() override;

    static void Advance(AnimationState& state, std::vector<const AnimationEvent*>& reached);

    std::vector<Ref<AnimationClip>> _clips;
    bool _playOnEnable = false;

    std::deque<AnimationState> _states;
    std::unique_ptr<PoseMixer> _mixer;
};

}  // namespace engine
