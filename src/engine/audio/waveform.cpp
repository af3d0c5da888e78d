/*
 * Converts between the bytes of a WAV file and interleaved 16-bit samples. Reading starts in
 * `ReadLayout`, which finds and checks the format and data chunks; `DecodeWav` then copies the
 * samples, while `WavSeconds` only does sums on the sizes. The layout's data is a view into the
 * caller's bytes, so those must outlive it. `EncodeWav` goes the other way and writes 16-bit
 * samples only.
 */
#include "engine/audio/waveform.h"

#include <bit>
#include <cstring>

#include "engine/base/error.h"

namespace engine {
namespace {

constexpr size_t FileHeaderBytes = 12;
constexpr size_t ChunkHeaderBytes = 8;
constexpr size_t FormatBytes = 16;
constexpr uint32_t IntegerSamples = 1;
constexpr uint32_t LowestRate = 4000;
constexpr uint32_t HighestRate = 192000;

// Little-endian, as WAV stores its numbers: the bytes 44 AC 00 00 give 0xAC44, or 44100. The
// caller must have checked that `offset + width` lies within the bytes, and `width` may be 4 at
// most.
uint32_t ReadNumber(std::string_view bytes, size_t offset, size_t width) {
    uint32_t number = 0;
    for (size_t i = 0; i < width; ++i) {
        // Going through `uint8_t` keeps a byte of 0x80 or more from spreading its sign into the
        // higher bits.
        number |= uint32_t{static_cast<uint8_t>(bytes[offset + i])} << (8 * i);
    }
    return number;
}

void WriteNumber(std::string& bytes, size_t number, size_t width) {
    for (size_t i = 0; i < width; ++i) {
        bytes.push_back(static_cast<char>(number >> (8 * i)));
    }
}

// Walks the chunks from the front and returns the body of the first whose name matches. The step
// to the next chunk is held to the bytes left, since a last chunk of odd length may lack its
// padding byte.
std::string_view FindChunk(std::string_view chunks, std::string_view id, std::string_view name) {
    while (chunks.size() >= ChunkHeaderBytes) {
        const size_t size = ReadNumber(chunks, 4, 4);
        // The loop condition ensures that the subtraction cannot wrap. A chunk that claims more
        // than is left ends the search, even if it is the one sought.
        if (size > chunks.size() - ChunkHeaderBytes) {
            break;
        }
        if (chunks.starts_with(id)) {
            return chunks.substr(ChunkHeaderBytes, size);
        }
        // Chunks are padded to an even length.
        chunks.remove_prefix(std::min(chunks.size(), ChunkHeaderBytes + size + size % 2));
    }
    throw Error("{}: the sound is cut short", name);
}

/// 8-bit samples are unsigned; of wider ones, the top 16 bits are kept.
int16_t ReadSample(std::string_view data, size_t offset, size_t width) {
    // Flipping the top bit moves the middle of the unsigned range to zero: 0x80 becomes 0, 0xFF
    // becomes 32512 and 0x00 becomes -32768. For 24 bits the two bytes read start at `offset + 1`.
    return static_cast<int16_t>(width == 1 ? (ReadNumber(data, offset, 1) ^ 0x80) << 8
                                           : ReadNumber(data, offset + width - 2, 2));
}

/// What the header of a WAV file says, checked as `DecodeWav` checks it.
struct WavLayout {
    uint32_t channels;
    uint32_t rate;
    size_t width;  // bytes to a sample
    std::string_view data;
};

// Each search starts again right after the file header, so the two chunks may come in either order
// with others between them.
WavLayout ReadLayout(std::string_view bytes, std::string_view name) {
    // The length is tested first because `substr` throws when it starts beyond the end.
    if (bytes.size() < FileHeaderBytes || !bytes.starts_with("RIFF") || bytes.substr(8, 4) != "WAVE") {
        throw Error("{}: not a WAV file", name);
    }
    const std::string_view format = FindChunk(bytes.substr(FileHeaderBytes), "fmt ", name);
    if (format.size() < FormatBytes || ReadNumber(format, 0, 2) != IntegerSamples) {
        throw Error("{}: only plain integer samples can be read", name);
    }
    const uint32_t channels = ReadNumber(format, 2, 2);
    const uint32_t rate = ReadNumber(format, 4, 4);
    const uint32_t bits = ReadNumber(format, 14, 2);
    // Bits that pass are 8, 16, 24 or 32, so a sample is 1 to 4 bytes wide and fits `ReadNumber`.
    // At least one channel also keeps the divisor below from being zero.
    if (channels < 1 || channels > 2 || rate < LowestRate || rate > HighestRate || bits < 8 || bits > 32 || bits % 8) {
        throw Error("{}: cannot play {} channels of {} bits at {} Hz", name, channels, bits, rate);
    }

    const std::string_view data = FindChunk(bytes.substr(FileHeaderBytes), "data", name);
    const size_t width = bits / 8;
    // Only whole frames pass: in 24-bit stereo a frame is 6 bytes, so 12 bytes are accepted and 10
    // are not.
    if (data.empty() || data.size() % (width * channels) != 0) {
        throw Error("{}: the sound is cut short", name);
    }
    return {channels, rate, width, data};
}

}  // namespace

double Waveform::Seconds() const {
    return static_cast<double>(samples.size()) / channels / rate;
}

double WavSeconds(std::string_view bytes, std::string_view name) {
    const WavLayout layout = ReadLayout(bytes, name);
    // `ReadLayout` has made sure that the width divides the size evenly. For 16-bit stereo at
    // 44100 Hz, 176400 bytes are 88200 samples, or one second.
    return static_cast<double>(layout.data.size() / layout.width) / layout.channels / layout.rate;
}

Waveform DecodeWav(std::string_view bytes, std::string_view name) {
    const auto [channels, rate, width, data] = ReadLayout(bytes, name);
    Waveform waveform{.channels = static_cast<int>(channels), .rate = static_cast<int>(rate)};
    waveform.samples.resize(data.size() / width);
    // On a big-endian machine 16-bit data takes the loop below, which puts each sample together
    // from its bytes.
    if (width == sizeof(int16_t) && std::endian::native == std::endian::little) {
        // The usual kind, already laid out as the samples are in memory: a long track is read at once.
        std::memcpy(waveform.samples.data(), data.data(), data.size());
        return waveform;
    }
    for (size_t i = 0; i < waveform.samples.size(); ++i) {
        waveform.samples[i] = ReadSample(data, i * width, width);
    }
    return waveform;
}

std::string EncodeWav(const Waveform& waveform) {
    const size_t frameBytes = waveform.channels * sizeof(int16_t);
    const size_t dataBytes = waveform.samples.size() * sizeof(int16_t);
    std::string bytes = "RIFF";
    // This size counts all that follows it: the 44 bytes of headers less the first 8, plus the
    // data. Two mono samples give 40 in a file of 48 bytes.
    WriteNumber(bytes, FileHeaderBytes + ChunkHeaderBytes + FormatBytes + dataBytes, 4);
    bytes += "WAVEfmt ";
    WriteNumber(bytes, FormatBytes, 4);
    WriteNumber(bytes, IntegerSamples, 2);
    WriteNumber(bytes, waveform.channels, 2);
    WriteNumber(bytes, waveform.rate, 4);
    WriteNumber(bytes, waveform.rate * frameBytes, 4);
    WriteNumber(bytes, frameBytes, 2);
    WriteNumber(bytes, 8 * sizeof(int16_t), 2);
    bytes += "data";
    // Two-byte samples make this size even, so no padding byte has to follow the data.
    WriteNumber(bytes, dataBytes, 4);
    for (const int16_t sample : waveform.samples) {
        WriteNumber(bytes, static_cast<uint16_t>(sample), sizeof(int16_t));
    }
    return bytes;
}

}  // namespace engine
