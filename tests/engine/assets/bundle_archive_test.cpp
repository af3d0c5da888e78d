#include "engine/assets/bundle_archive.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"

namespace engine {
namespace {

/// Bytes that do not repeat, so that deflating leaves them about as long.
std::string Noise(size_t size, uint32_t seed) {
    std::string noise(size, '\0');
    for (char& byte : noise) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<char>(seed >> 16);
    }
    return noise;
}

/// A picture is stored as it is, anything else deflated.
const std::string stored = Noise(size_t{40} << 10, 3);
const std::string deflated = std::string(size_t{200} << 10, 'a') + Noise(size_t{40} << 10, 5);
const std::string packed = PackBundle("Mixed", {{"textures/Stored.png", stored}, {"models/Deflated.glb", deflated}});

/// The packed bytes with one bit changed halfway through the data of `path`, which follows the name in its header.
std::string DamagedWithin(const std::string& path) {
    std::string bytes = packed;
    const size_t data = bytes.find(path) + path.size();
    const size_t next = bytes.find("PK", data + 1);
    bytes[data + (next - data) / 2] ^= 0x10;
    return bytes;
}

TEST(BundleArchiveTest, GivesWhatWasPackedWhetherStoredOrDeflated) {
    const BundleArchive archive(packed, "Mixed");
    EXPECT_LT(packed.size(), deflated.size());
    EXPECT_EQ(archive.Read("textures/Stored.png"), stored);
    EXPECT_EQ(archive.Read("models/Deflated.glb"), deflated);
    EXPECT_EQ(archive.Read(BundleArchive::IndexEntry), R"({"name":"Mixed"})");
}

TEST(BundleArchiveTest, AChangedBitInAStoredOrDeflatedEntryIsDamage) {
    for (const std::string path : {"textures/Stored.png", "models/Deflated.glb"}) {
        const BundleArchive archive(DamagedWithin(path), "Damaged");
        EXPECT_THAT([&] { archive.Read(path); },
                    testing::ThrowsMessage<Error>(testing::HasSubstr(path + " is damaged in the bundle Damaged")))
            << path;
        EXPECT_THAT([&] { archive.Verify(); }, testing::Throws<Error>()) << path;
    }
}

}  // namespace
}  // namespace engine
