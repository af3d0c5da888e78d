/*
 * Decodes, measures and encodes WAV bytes, starting from one tiny file written out by hand and
 * then altered byte by byte. DecodeWav and WavSeconds are given the same bytes throughout, since
 * they must agree on the length of a sound file and on which files are broken.
 */
#include "engine/audio/waveform.h"

#include <gmock/gmock.h>

#include "engine/base/encoding.h"
#include "engine/base/error.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::StartsWith;
using testing::ThrowsMessage;

/// Two frames of 16-bit stereo at 8,000 Hz.
std::string StereoFile() {
    // 44 bytes of header, then 8 of samples. Numbers are little-endian, so 0100 ffff 0080 ff7f
    // reads as 1, -1, -32768 and 32767.
    return *FromHex(
        "524946462c00000057415645"
        "666d74201000000001000200401f0000007d000004001000"
        "64617461080000000100ffff0080ff7f");
}

TEST(Waveform, ReadsAndWritesAFileLaidOutByHand) {
    const Waveform waveform = DecodeWav(StereoFile(), "a.wav");
    EXPECT_EQ(waveform.channels, 2);
    EXPECT_DOUBLE_EQ(waveform.Seconds(), 2.0 / 8000);
    EXPECT_DOUBLE_EQ(WavSeconds(StereoFile(), "a.wav"), 2.0 / 8000);
    EXPECT_THAT(waveform.samples, ElementsAre(1, -1, -32768, 32767));
    EXPECT_EQ(EncodeWav(waveform), StereoFile());
}

TEST(Waveform, ReadsOtherWidthsAndSkipsUnknownChunks) {
    std::string file = StereoFile();
    // Byte 34 holds the bits of a sample. At 32 bits the 8 data bytes are two samples, 0xffff0001
    // and 0x7fff8000, of which the upper halves are kept: -1 and 32767.
    file[34] = 32;
    EXPECT_THAT(DecodeWav(file, "a.wav").samples, ElementsAre(-1, 32767));
    EXPECT_DOUBLE_EQ(WavSeconds(file, "a.wav"), 1.0 / 8000);
    file[34] = 8;
    // A chunk of odd size is followed by a padding byte that its size does not count: here 1 byte,
    // x, and a zero.
    file.insert(36, std::string("note\1\0\0\0x\0", 10));
    // Samples of 8 bits are unsigned around 128, so byte 1 becomes (1 - 128) * 256 = -32512 and
    // byte 128 becomes 0.
    EXPECT_THAT(DecodeWav(file, "a.wav").samples, ElementsAre(-32512, -32768, 32512, 32512, -32768, 0, 32512, -256));
    EXPECT_DOUBLE_EQ(WavSeconds(file, "a.wav"), 4.0 / 8000);
}

TEST(Waveform, ABrokenFileIsAnErrorThatNamesIt) {
    std::vector<std::string> broken;
    for (size_t length = 0; length < StereoFile().size(); ++length) {
        broken.push_back(StereoFile().substr(0, length));
    }
    // The format's size, the encoding, the channels, the rate, the width and the data's size.
    for (const size_t offset : {19, 20, 22, 27, 34, 43}) {
        // Bytes 19, 27 and 43 are the highest of their four-byte numbers, so 0xff there makes a
        // value above four billion.
        broken.push_back(StereoFile().replace(offset, 1, "\xff"));
    }
    for (const std::string& file : broken) {
        EXPECT_THAT([&] { DecodeWav(file, "a.wav"); }, ThrowsMessage<Error>(StartsWith("a.wav: "))) << ToHex(file);
        EXPECT_THAT([&] { WavSeconds(file, "a.wav"); }, ThrowsMessage<Error>(StartsWith("a.wav: "))) << ToHex(file);
    }
}

}  // namespace
}  // namespace engine
