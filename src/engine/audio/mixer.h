#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/waveform.h"
#include "engine/base/vector.h"

namespace engine {

/// Makes waveforms heard. It knows nothing of scenes or clocks and is never asked what is playing, so the game
/// behaves the same without one. Only one can be open at a time.
class Mixer {
    class Device;

public:
    enum class Output {
        Speakers,
        Loopback,  // mixes only when asked to, and hands over the result
    };

    using Channel = size_t;

    /// How a channel sounds at the moment.
    struct Tuning {
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        Vector3 direction{0};  // from the listener, in its own axes; zero is everywhere at once
        float reverb = 0;      // how much of it the room echoes, 0 to 1
    };

    static constexpr size_t ChannelCount = 96;
    static constexpr int LoopbackRate = 44100;  // samples a second

    /// None if there is no such device.
    static std::unique_ptr<Mixer> Open(Output output);

    explicit Mixer(std::unique_ptr<Device> device);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer();

    /// The channel is the caller's until released or cut. None if all are taken.
    std::optional<Channel> Start(const std::shared_ptr<const Waveform>& waveform, double fromSeconds,
                                 const Tuning& tuning);
    void Tune(Channel channel, const Tuning& tuning);
    /// How long the room's echo takes to die away, shared by every channel. Without the library's effects there is no
    /// echo, and this does nothing.
    void SetReverbDecay(float seconds);
    bool HasReverb() const { return _room != 0; }

    /// Gives a channel back, letting it play to the end of its waveform.
    void Release(Channel channel);
    /// Gives a channel back, silencing it without a click.
    void Cut(Channel channel);

    /// Frees the copies of waveforms that nobody else holds any more.
    void DropUnused();

    /// The next stretch of a loopback mix, in stereo.
    Waveform Render(double seconds);

private:
    struct Slot;
    struct Buffer;

    std::optional<Channel> FindFreeChannel() const;
    unsigned BufferOf(const std::shared_ptr<const Waveform>& waveform);

    std::unique_ptr<Device> _device;
    std::vector<Slot> _slots;
    std::vector<Buffer> _buffers;
    unsigned _room = 0;  // the effect slot that every channel sends to
    unsigned _echo = 0;  // the reverb in it
    float _decay = 0;
};

}  // namespace engine
