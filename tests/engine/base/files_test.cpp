/*
 * Writes, reads and maps files in a temporary folder, then keeps StoredSettings in one of them.
 * The cases turn on what survives: a failed write leaves the old bytes, a mapping outlives the
 * file's replacement, and settings that cannot be understood are moved aside.
 */
#include "engine/base/files.h"

#include <gtest/gtest.h>

#include "engine/base/error.h"
#include "engine/base/stored_settings.h"
#include "support/temporary_folder.h"

namespace engine {
namespace {

class Files : public testing::Test {
protected:
    support::TemporaryFolder folder;
    // The parent folder does not exist yet, so the first write has to create it.
    const std::filesystem::path file = folder.Path() / "new folder" / "values";
};

TEST_F(Files, AreReplacedWholeAndReadWithinABound) {
    WriteFileAtomically(file, "a longer first text");
    // The length is given because a plain literal would end at the zero byte. The limits below
    // count it too: 3 bytes pass a limit of 3 and fail one of 2.
    WriteFileAtomically(file, std::string("a\0b", 3));
    EXPECT_EQ(ReadFile(file, 3), std::string("a\0b", 3));
    EXPECT_THROW(ReadFile(file, 2), Error);
    EXPECT_THROW(ReadFile(file.parent_path()), Error);

    // A mapping keeps the bytes that it was made from when the file is replaced.
    const std::shared_ptr<const std::string_view> mapped = MapFile(file, 3);
    EXPECT_THROW(MapFile(file, 2), Error);
    EXPECT_THROW(MapFile(file.parent_path()), Error);
    EXPECT_THROW(MapFile(folder.Path() / "missing"), Error);
    WriteFileAtomically(file, "");
    // mmap refuses a length of zero, so an empty file is a case of its own and has to give an
    // empty view.
    EXPECT_EQ(*MapFile(file), "");
    EXPECT_EQ(*mapped, std::string_view("a\0b", 3));
}

TEST_F(Files, AreReadWholeWhetherTheirSizeIsKnownBeforehandOrNot) {
    // Several times the chunk that a file of no known size is read in.
    std::string bytes(size_t{300} << 10, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The pattern repeats every 251 bytes, a prime, so it never lines up with chunks sized by
        // powers of two, and a lost or swapped chunk would show.
        bytes[i] = static_cast<char>(i * 131 % 251);
    }
    WriteFileAtomically(file, bytes);
    EXPECT_EQ(ReadFile(file), bytes);
    EXPECT_THROW(ReadFile(file, bytes.size() - 1), Error);
    WriteFileAtomically(file, "");
    EXPECT_EQ(ReadFile(file), "");
    // The system's own files give no size, and still have their bytes.
    EXPECT_NE(ReadFile("/proc/self/status").find("Pid:"), std::string::npos);
}

TEST_F(Files, AFailedWriteLeavesTheOldBytes) {
    WriteFileAtomically(file, "old");
    // A folder takes the name under which the new bytes are first written, so the write fails
    // before the real file is touched.
    std::filesystem::create_directory(file.string() + ".tmp");
    EXPECT_THROW(WriteFileAtomically(file, "new"), Error);
    EXPECT_EQ(ReadFile(file), "old");
}

TEST_F(Files, StoredSettingsKeepTheirTypesBetweenRuns) {
    StoredSettings first(file);
    first.SetInt("count", 2);
    first.SetFloat("seconds", 2.0f);
    // JSON has no number for infinity; this value must not keep the other settings from being
    // saved and read back.
    first.SetFloat("endless", std::numeric_limits<float>::infinity());
    first.SetString("name", "万");
    first.SetInt("gone", 1);
    first.DeleteKey("gone");
    first.Save();

    const StoredSettings second(file);
    EXPECT_EQ(second.GetInt("count"), 2);
    EXPECT_EQ(second.GetFloat("seconds"), 2.0f);
    // A number saved as a float is not handed out as an int, even when it is whole, so the
    // fallback is returned.
    EXPECT_EQ(second.GetInt("seconds", -1), -1);
    EXPECT_EQ(second.GetString("name"), "万");
    EXPECT_FALSE(second.HasKey("gone"));
}

TEST_F(Files, DamagedStoredSettingsAreSetAside) {
    // The text is valid JSON, but a list is no kind of setting. The whole file is refused, the
    // good "count" included.
    WriteFileAtomically(file, R"({"count": 2, "list": []})");
    EXPECT_TRUE(StoredSettings(file).Keys().empty());
    EXPECT_TRUE(FileExists(file.string() + ".damaged"));
}

}  // namespace
}  // namespace engine
