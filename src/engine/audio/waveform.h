#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Sound as 16-bit samples, with the channels interleaved.
struct Waveform {
    int channels = 1;  // 1 or 2
    int rate = 44100;  // samples a second in each channel
    std::vector<int16_t> samples;

    double Seconds() const;
};

/// Reads a mono or stereo WAV file of 8, 16, 24 or 32-bit integer samples. Any other file, or one that is cut short,
/// is an `Error` that begins with `name`.
Waveform DecodeWav(std::string_view bytes, std::string_view name);
/// The length of the sound in such a file, checked as `DecodeWav` checks it, without reading its samples.
double WavSeconds(std::string_view bytes, std::string_view name);

std::string EncodeWav(const Waveform& waveform);

}  // namespace engine
