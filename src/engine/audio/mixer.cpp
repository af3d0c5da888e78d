/*
 * Plays waveforms through OpenAL on a fixed set of sources, one to a channel. `Start` takes a
 * channel and `Tune` adjusts it, until `Release` lets it ring out or `Cut` silences it; either way
 * the caller must not use it again. Waveforms are copied into buffers, one for each, which
 * `DropUnused` deletes once the waveform is gone and no source sounds it. Where the effects
 * extension works, all channels feed a single reverb.
 */
#include "engine/audio/mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <algorithm>
#include <array>
#include <cmath>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

// Pairs of a name and a value, ended by 0. They must match what `Render` allots: two channels of
// 16 bits.
constexpr std::array<ALCint, 7> LoopbackFormat{ALC_FORMAT_CHANNELS_SOFT,
                                               ALC_STEREO_SOFT,
                                               ALC_FORMAT_TYPE_SOFT,
                                               ALC_SHORT_SOFT,
                                               ALC_FREQUENCY,
                                               Mixer::LoopbackRate,
                                               0};

/// On a machine with no sound card, the drivers print a page of complaints on standard error.
ALCdevice* OpenSpeakersQuietly() {
    // Standard error belongs to the whole process, so whatever another thread writes there before
    // it is restored is lost too.
    const int standardError = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    ::dup2(nowhere, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    ::dup2(standardError, STDERR_FILENO);
    ::close(nowhere);
    ::close(standardError);
    return device;
}

bool IsSounding(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void Empty(ALuint source) {
    // A source must be stopped first, as OpenAL refuses to change the buffer of one that is
    // playing.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, AL_NONE);
}

}  // namespace

constexpr float DefaultDecaySeconds = 1.5f;

struct Mixer::Slot {
    ALuint source = 0;
    ALuint buffer = AL_NONE;
    ALuint send = AL_FILTER_NULL;  // sets how much reaches the room
    // Lies outside the range of 0 to 1 that `Tune` clamps to, so the first tuning is sent whatever
    // its value.
    float reverb = -1;             // as last sent; none yet
    // True while a caller holds the channel; a source no longer taken may still be ringing.
    bool taken = false;
};

struct Mixer::Buffer {
    // Weak, so that a buffer does not keep the samples alive, and its expiry tells `DropUnused`
    // that nobody needs them.
    std::weak_ptr<const Waveform> waveform;
    ALuint name = 0;
};

// Owns the device and its context, and counts as open only when both were made. The context is
// made current, as the plain `al` calls act on that one.
class Mixer::Device {
public:
    explicit Device(Output output) {
        const bool loopback = output == Output::Loopback;
        _handle = loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : OpenSpeakersQuietly();
        if (_handle) {
            _context = alcCreateContext(_handle, loopback ? LoopbackFormat.data() : nullptr);
            alcMakeContextCurrent(_context);
        }
    }

    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    ~Device() {
        if (_context) {
            // The context is let go before it is destroyed, and destroyed before its device is
            // closed, as a device does not close while it has contexts.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(_context);
        }
        if (_handle) {
            alcCloseDevice(_handle);
        }
    }

    bool IsOpen() const { return _context != nullptr; }
    ALCdevice* Handle() const { return _handle; }

private:
    ALCdevice* _handle = nullptr;
    ALCcontext* _context = nullptr;
};

std::unique_ptr<Mixer> Mixer::Open(Output output) {
    auto device = std::make_unique<Device>(output);
    return device->IsOpen() ? std::make_unique<Mixer>(std::move(device)) : nullptr;
}

Mixer::Mixer(std::unique_ptr<Device> device) : _device(std::move(device)), _slots(ChannelCount) {
    // Callers work distance into the gain, so the library must not weaken the sound again. The
    // sources are relative to the listener, which lets a direction serve as a position.
    alDistanceModel(AL_NONE);
    for (Slot& slot : _slots) {
        alGenSources(1, &slot.source);
        alSourcei(slot.source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    if (alcIsExtensionPresent(_device->Handle(), "ALC_EXT_EFX") != ALC_TRUE) {
        return;
    }
    // Clears any earlier error, so that the one test below speaks for these effect calls alone;
    // the first error stays until it is read.
    alGetError();
    alGenAuxiliaryEffectSlots(1, &_room);
    alGenEffects(1, &_echo);
    alEffecti(_echo, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
    for (Slot& slot : _slots) {
        alGenFilters(1, &slot.send);
        alFilteri(slot.send, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    }
    if (alGetError() != AL_NO_ERROR) {
        // A room of 0 means no reverb, which `Tune` and `SetReverbDecay` both test for.
        _room = 0;
        return;
    }
    // This also puts the effect into the room for the first time.
    SetReverbDecay(DefaultDecaySeconds);
}

Mixer::~Mixer() {
    // Sources go first, as a buffer or effect slot still in use by one cannot be deleted. The
    // device is a member, so its context outlasts this body.
    for (const Slot& slot : _slots) {
        alDeleteSources(1, &slot.source);
        if (slot.send != AL_FILTER_NULL) {
            alDeleteFilters(1, &slot.send);
        }
    }
    if (_room) {
        alDeleteAuxiliaryEffectSlots(1, &_room);
        alDeleteEffects(1, &_echo);
    }
    for (const Buffer& buffer : _buffers) {
        alDeleteBuffers(1, &buffer.name);
    }
}

std::optional<Mixer::Channel> Mixer::Start(const std::shared_ptr<const Waveform>& waveform, double fromSeconds,
                                           const Tuning& tuning) {
    const std::optional<Channel> channel = FindFreeChannel();
    if (!channel) {
        return std::nullopt;
    }
    Slot& slot = _slots[*channel];
    // A released sound that still rings on this source ends here.
    Empty(slot.source);
    slot.taken = true;
    slot.buffer = BufferOf(waveform);
    alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(slot.buffer));
    // The offset needs its buffer in place, and counts frames: 0.5 s at a rate of 44100 is 22050.
    // It has to lie within the waveform.
    alSourcei(slot.source, AL_SAMPLE_OFFSET, static_cast<ALint>(fromSeconds * waveform->rate));
    // Tuned before it plays, so that the first samples already have the right gain.
    Tune(*channel, tuning);
    alSourcePlay(slot.source);
    return channel;
}

void Mixer::Tune(Channel channel, const Tuning& tuning) {
    const ALuint source = _slots[channel].source;
    alSourcef(source, AL_GAIN, tuning.gain);
    alSourcef(source, AL_PITCH, tuning.pitch);
    alSourcei(source, AL_LOOPING, tuning.loop);
    // The library's space is right-handed.
    alSource3f(source, AL_POSITION, tuning.direction.x, tuning.direction.y, -tuning.direction.z);

    Slot& slot = _slots[channel];
    const float reverb = std::clamp(tuning.reverb, 0.0f, 1.0f);
    if (_room && reverb != slot.reverb) {
        // A filter's new settings reach a send only when it is set again.
        alFilterf(slot.send, AL_LOWPASS_GAIN, reverb);
        alFilterf(slot.send, AL_LOWPASS_GAINHF, 1);
        // At 0 the source is taken off the room altogether.
        alSource3i(source, AL_AUXILIARY_SEND_FILTER, reverb > 0 ? static_cast<ALint>(_room) : AL_EFFECTSLOT_NULL, 0,
                   static_cast<ALint>(slot.send));
        slot.reverb = reverb;
    }
}

void Mixer::SetReverbDecay(float seconds) {
    // Clamped before it is compared, so that a value beyond the limits does not set the same decay
    // again on each call.
    seconds = std::clamp(seconds, AL_REVERB_MIN_DECAY_TIME, AL_REVERB_MAX_DECAY_TIME);
    if (!_room || seconds == _decay) {
        return;
    }
    alEffectf(_echo, AL_REVERB_DECAY_TIME, seconds);
    // The slot takes a copy of the effect.
    alAuxiliaryEffectSloti(_room, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(_echo));
    _decay = seconds;
}

void Mixer::Release(Channel channel) {
    _slots[channel].taken = false;
    // A loop would otherwise never end, and its source and buffer would stay busy.
    alSourcei(_slots[channel].source, AL_LOOPING, AL_FALSE);
}

void Mixer::Cut(Channel channel) {
    // The library smooths a change of gain, but not a stop.
    alSourcef(_slots[channel].source, AL_GAIN, 0);
    // The source plays on unheard to its end or until `Start` reuses it, and its buffer stays
    // until then.
    Release(channel);
}

void Mixer::DropUnused() {
    std::erase_if(_buffers, [this](const Buffer& buffer) {
        const auto plays = [&](const Slot& slot) { return slot.buffer == buffer.name && IsSounding(slot.source); };
        if (!buffer.waveform.expired() || std::ranges::any_of(_slots, plays)) {
            return false;
        }
        // Silent sources may still hold the buffer, and OpenAL does not delete one that is
        // attached. Clearing the name also keeps a later buffer of the same name from being taken
        // for this one.
        for (Slot& slot : _slots) {
            if (slot.buffer == buffer.name) {
                Empty(slot.source);
                slot.buffer = AL_NONE;
            }
        }
        alDeleteBuffers(1, &buffer.name);
        return true;
    });
}

// Works only on a mixer opened for loopback, which moves on by just the time rendered here. Each
// frame takes two samples, left and right.
Waveform Mixer::Render(double seconds) {
    const auto frames = static_cast<ALCsizei>(std::lround(seconds * LoopbackRate));
    Waveform mix{.channels = 2, .rate = LoopbackRate, .samples = std::vector<int16_t>(size_t{2} * frames)};
    alcRenderSamplesSOFT(_device->Handle(), mix.samples.data(), frames);
    return mix;
}

// Prefers a silent source and falls back on the last one still ringing, whose tail is lost. With 0
// taken, 1 ringing and 2 silent it gives 2; with all taken, none.
std::optional<Mixer::Channel> Mixer::FindFreeChannel() const {
    std::optional<Channel> ringing;
    for (Channel channel = 0; channel < _slots.size(); ++channel) {
        if (_slots[channel].taken) {
            continue;
        }
        if (!IsSounding(_slots[channel].source)) {
            return channel;
        }
        ringing = channel;
    }
    return ringing;
}

unsigned Mixer::BufferOf(const std::shared_ptr<const Waveform>& waveform) {
    for (const Buffer& buffer : _buffers) {
        // An expired entry locks to null, so it never matches a live waveform, even one at the
        // same address.
        if (buffer.waveform.lock() == waveform) {
            return buffer.name;
        }
    }
    Buffer& buffer = _buffers.emplace_back(Buffer{.waveform = waveform});
    alGenBuffers(1, &buffer.name);
    // The size is in bytes: one second of stereo at 44100 is 88200 samples, or 176400 bytes.
    // OpenAL copies them, so the waveform may go afterwards.
    alBufferData(buffer.name, waveform->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, waveform->samples.data(),
                 static_cast<ALsizei>(waveform->samples.size() * sizeof(int16_t)), waveform->rate);
    return buffer.name;
}

}  // namespace engine
