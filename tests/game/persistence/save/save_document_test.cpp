/*
 * Checks how a save document becomes file bytes, and how saving and loading keep a game on disk
 * through damage and failed writes. A save goes by way of a temporary file, and the former save
 * becomes the backup; loading falls back to that backup when the save does not read. The documents
 * differ in version, so comparing what was loaded with a version tells which file it came from.
 */
#include "game/persistence/save/save_document.h"

#include <csignal>

#include <gmock/gmock.h>
#include <sys/resource.h>

#include "engine/assets/assets.h"
#include "engine/base/encoding.h"
#include "engine/base/files.h"
#include "engine/net/digest.h"
#include "game/persistence/save/save_document_asset.h"
#include "game/persistence/save/save_encoding.h"
#include "support/engine_test.h"

namespace quorrel::Ovix::Core {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::StartsWith;

// The keys A and B each appear twice, inside and outside the nested object, which makes the
// encoder write the repeats as $0 and $1.
SaveDocument Sample() {
    return SaveDocument(7, SaveObject({{"A", SaveObject({{"A", 1}, {"B", true}})}, {"B", SaveArray({"金", false})}}));
}

// Worked out apart from the code, with another implementation of the checksum and the cipher.
constexpr std::string_view SampleHex =
    "4b5652318a5a1e3500"        // tag, checksum, plain
    "0700000002000000"          // version 7, two entries
    "01410102000000"            // A, an object of two entries
    "02243004000000000000f03f"  // $0, the number 1
    "01420501"                  // B, true
    "0224310202000000"          // $1, an array of two items
    "0303e987910500";           // a text of three bytes, false
constexpr std::string_view EncryptedSampleHex =
    "4b56523177d823370103d46b053ea87b5940333128ec9bb9901621d035594f00771d39265e0a73f185d744467e162d322dc6042d8093b6";

TEST(SaveDocument, MatchesFilesWrittenOutByHand) {
    EXPECT_EQ(engine::ToHex(SaveDocument().ToFileBytes()), "4b56523169df2265000000000000000000");
    EXPECT_EQ(engine::ToHex(Sample().ToFileBytes()), SampleHex);
    EXPECT_EQ(engine::ToHex(Sample().ToFileBytes("Secret")), EncryptedSampleHex);

    std::string plain = *engine::FromHex(SampleHex);
    EXPECT_EQ(SaveDocument::FromFileBytes(plain), Sample());
    // Only the lowest bit of the flag byte at offset 8 means encryption, so a 2 there still reads
    // as plain, and the key given is not used.
    EXPECT_EQ(SaveDocument::FromFileBytes(plain.replace(8, 1, "\2"), "any key"), Sample());

    const std::string encrypted = *engine::FromHex(EncryptedSampleHex);
    EXPECT_EQ(SaveDocument::FromFileBytes(encrypted, "Secret"), Sample());
    EXPECT_EQ(SaveDocument::FromFileBytes(encrypted, "Other"), std::nullopt);
    EXPECT_EQ(SaveDocument::FromFileBytes(encrypted), std::nullopt);
}

/// Starts with version 1 as the backup and the sample, version 7, as the save.
class SaveFileTest : public support::EngineTest {
protected:
    SaveFileTest() {
        EXPECT_TRUE(SaveDocument(1).Save(base));
        EXPECT_FALSE(fs::exists(backup));
        EXPECT_TRUE(Sample().Save(base));
    }

    // Replaces the save alone; the backup stays at version 1, so getting version 1 back means that
    // the save was refused.
    std::optional<SaveDocument> LoadWithFile(const std::string& bytes) {
        folder.Write(file, bytes);
        return SaveDocument::Load(base);
    }

    void ExpectFailedSave(const SaveDocument& survivor) {
        EXPECT_FALSE(SaveDocument(8, Sample().Root()).Save(base));
        EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("Error writing savegame: ")));
        EXPECT_EQ(SaveDocument::Load(base), survivor);
    }

    fs::path base = folder / "game";
    fs::path file = folder / "game.bin";
    fs::path backup = folder / "game.bin.bkp";
    fs::path temporary = folder / "game.bin.tmp";
};

TEST_F(SaveFileTest, CuttingOrFlippingAnyByteFallsBackToTheBackup) {
    const std::string good = engine::ReadFile(file);
    constexpr size_t FlagOffset = 8;
    for (size_t i = 0; i < good.size(); ++i) {
        EXPECT_EQ(LoadWithFile(good.substr(0, i)), SaveDocument(1)) << i;
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = good;
            flipped[i] ^= static_cast<char>(1 << bit);
            // The checksum covers the body, not the flag. Setting bit 0 claims encryption, which
            // cannot be read without a key; the other seven bits change nothing.
            const bool stillPlain = i == FlagOffset && bit > 0;
            EXPECT_EQ(LoadWithFile(flipped), stillPlain ? Sample() : SaveDocument(1)) << i << " " << bit;
        }
    }
}

TEST_F(SaveFileTest, AFileThatPassesItsChecksumButDoesNotDecodeFallsBackToo) {
    // The checksum is worked out anew over each cut body, so only the decoding can refuse it.
    for (const std::string& body : {Sample().ToRawBytes().substr(0, 20), std::string()}) {
        EXPECT_EQ(LoadWithFile("KVR1" + EncodeWord(engine::Crc32(body)) + '\0' + body), SaveDocument(1));
    }
    EXPECT_TRUE(Logged("Error reading savegame: "));
    fs::remove(backup);
    EXPECT_EQ(SaveDocument::Load(base), std::nullopt);
}

TEST_F(SaveFileTest, AFullDiskLeavesTheSaveAndItsBackup) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops, since an unprivileged process could not raise the hard one again.
    // With the signal ignored, a write past 20 bytes fails with an error instead of ending the
    // process.
    const rlimit tiny{.rlim_cur = 20, .rlim_max = limit.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool saved = SaveDocument(8, Sample().Root()).Save(base);
    // Lifted before the first expectation, whose output could run into the limit too.
    setrlimit(RLIMIT_FSIZE, &limit);

    EXPECT_FALSE(saved);
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("Error writing savegame: ")));
    EXPECT_EQ(SaveDocument::Load(base), Sample());
    EXPECT_EQ(SaveDocument::LoadFromBinary(backup), SaveDocument(1));
}

TEST_F(SaveFileTest, AWriteThatFailsAtAnyStepLeavesALoadableGame) {
    // A folder in the way stops the step that needs its name.
    fs::create_directory(temporary);
    ExpectFailedSave(Sample());
    fs::remove(temporary);

    fs::remove(backup);
    fs::create_directory(backup);
    ExpectFailedSave(Sample());
    fs::remove(backup);

    // The good save now lies only under the backup's name, and a folder blocks the save's own, so
    // loading has to come from the backup.
    fs::rename(file, backup);
    fs::create_directory(file);
    ExpectFailedSave(Sample());
    fs::remove(file);

    // With the folders gone, saving works again. There was no save to move aside, so the backup is
    // still the sample.
    EXPECT_TRUE(SaveDocument(9).Save(base));
    EXPECT_EQ(SaveDocument::Load(base), SaveDocument(9));
    EXPECT_EQ(SaveDocument::LoadFromBinary(backup), Sample());
    EXPECT_FALSE(fs::exists(temporary));

    base = folder / "missing/game";
    EXPECT_FALSE(Sample().Save(base));
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST_F(SaveFileTest, AnAssetHoldsADocument) {
    const auto asset = engine::Assets::Create<SaveDocumentAsset>();
    EXPECT_EQ(asset->Document(), SaveDocument());
    asset->SetDocument(Sample());
    EXPECT_EQ(engine::Assets::Clone(*asset).As<SaveDocumentAsset>()->Document(), Sample());
}

}  // namespace
}  // namespace quorrel::Ovix::Core
