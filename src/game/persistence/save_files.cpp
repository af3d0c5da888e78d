/*
 * Picks the document that a run starts from, and moves or deletes save files. ChooseDocument ranks
 * the save at the current location against those left at older ones by player level, trying the
 * user's key and then the default one on each. It reports its source in the form that its refused
 * list takes, and the unreadable current files in the form that KeepAside takes. The functions
 * hold no state of their own between calls.
 */
#include "game/persistence/save_files.h"

#include <algorithm>
#include <array>
#include <vector>

#include <fmt/ranges.h>

#include "engine/base/encoding.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/json_reader.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/runtime.h"
#include "game/core/app.h"
#include "game/persistence/file_system_finder.h"
#include "game/persistence/profile/profile.h"

namespace quorrel::SaveFiles {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view BaseName = "savegame";
constexpr std::string_view AsideMark = ".unreadable-";
constexpr int NoLevel = -1;
constexpr size_t KeyBytes = 16;
// Stands in when the section has no defaultKey. It goes through the same parsing and length check
// as a configured value, so it must be 32 hexadecimal digits too.
constexpr std::string_view UnconfiguredKey = "5c91e2476bd03fa8147ec9b52d80f6a3";

std::string ReadDefaultKey(const engine::JsonReader& section) {
    section.AllowOnly({"defaultKey"});
    const auto configured = section.Find("defaultKey");
    const auto key = engine::FromHex(configured ? configured->String() : UnconfiguredKey);
    if (!key || key->size() != KeyBytes) {
        section.Fail("defaultKey must be 32 hexadecimal digits");
    }
    return *key;
}

// Checking and reading share one function, so a value that passes the check here is also one that
// DefaultSaveGameKey can use.
const engine::ConfigurationSection Section("save", [](const engine::JsonReader& section) { ReadDefaultKey(section); });

/// In a GUID's binary layout, the first three groups of digits have their lowest byte first.
std::optional<std::string> GuidBytes(std::string_view text) {
    std::string digits = engine::Trim(text);
    std::erase_if(digits, [](char character) { return engine::Contains("-{}()", {&character, 1}); });
    std::optional<std::string> bytes = engine::FromHex(digits);
    // Exactly 32 digits must be left once spaces at the ends, hyphens and brackets are gone.
    if (!bytes || bytes->size() != KeyBytes) {
        return std::nullopt;
    }
    // The groups have 4, 2 and 2 bytes, and the last 8 bytes stay as written. So
    // 00112233-4455-6677-8899-aabbccddeeff starts with the bytes 33 22 11 00, 55 44, 77 66, and
    // goes on with 88 99 aa.
    auto group = bytes->begin();
    for (const int length : {4, 2, 2}) {
        std::reverse(group, group + length);
        group += length;
    }
    return bytes;
}

std::array<fs::path, 2> FileAndBackup(const fs::path& path) {
    const fs::path file = SaveDocument::FileOf(path);
    return {file, SaveDocument::BackupOf(file)};
}

bool HasFiles(const fs::path& path) {
    return std::ranges::any_of(FileAndBackup(path), engine::FileExists);
}

std::vector<fs::path> OlderLocations() {
    std::vector<fs::path> locations{InternalFilePath(), ExternalFilePath(), TraditionalFilePath(), NoMountFilePath()};
    // The current location may be one of these four. Left in, its save would be read and counted a
    // second time as an older one.
    std::erase(locations, SaveFilePath());
    return locations;
}

int LevelOf(const std::optional<SaveDocument>& document) {
    return document ? GetPlayerLevel(document->Root()) : NoLevel;
}

void LogLevels(std::vector<int> levels) {
    std::ranges::sort(levels, std::greater());
    engine::Log::Info("LoadGame: non-null docs: {}", levels.size());
    engine::Log::Info("LoadGame: Player Level docs: {}", engine::OrNone(fmt::format("{}", fmt::join(levels, ", "))));
}

// A number is free only if neither a save nor a backup uses it, so the two files of one KeepAside
// call can share it. If unreadable-1 has just a backup, the result is unreadable-2.
fs::path FreeAsidePath() {
    for (int number = 1;; ++number) {
        fs::path path = SaveFilePath().concat(AsideMark).concat(std::to_string(number));
        if (!HasFiles(path)) {
            return path;
        }
    }
}

/// A copy would leave the unreadable file in place, where the next save would turn it into the backup and the one
/// after that would delete it.
void MoveAside(const fs::path& file, const fs::path& aside) {
    std::error_code error;
    // The throw lets KeepAside skip recording a file that did not move.
    if (fs::rename(file, aside, error); error) {
        throw engine::Error("Cannot keep the unreadable save {} as {}: {}", file.string(), aside.string(),
                            error.message());
    }
    engine::Log::Warning("The unreadable save {} is kept as {}", file.string(), aside.string());
}

// Reads exactly one file, so that ChooseDocument knows whether the save or its backup gave the
// document.
std::optional<SaveDocument> ReadKeyed(const fs::path& file, std::string_view userId) {
    std::optional<SaveDocument> document = SaveDocument::LoadOnly(file, SaveGameKeyFromUserId(userId));
    return document ? std::move(document) : SaveDocument::LoadOnly(file, DefaultSaveGameKey());
}

bool Lists(const std::vector<fs::path>& paths, const fs::path& path) {
    return std::ranges::find(paths, path) != paths.end();
}

void DeleteAt(const fs::path& path) {
    // The dot keeps names such as "savegames" out, while the extension of a save and the
    // ".unreadable-" mark both follow it, so copies set aside are matched too.
    const std::string prefix = std::string(BaseName) + '.';
    std::error_code noSuchFolder;
    // With the error code given, a folder that cannot be opened yields an empty loop instead of an
    // exception.
    for (const fs::path& file : fs::directory_iterator(path.parent_path(), noSuchFolder)) {
        if (file.filename().string().starts_with(prefix)) {
            // Guarded one by one, so a file that cannot be deleted does not keep the others.
            engine::Log::Guard([&] { engine::RemoveFile(file); });
        }
    }
}

}  // namespace

fs::path SaveFilePath() {
    return FileSystemFinder::GetFilePath() / BaseName;
}

fs::path InternalFilePath() {
    return fs::path(FileSystemFinder::InternalDataPath) / BaseName;
}

fs::path ExternalFilePath() {
    return fs::path(FileSystemFinder::ExternalDataPath) / BaseName;
}

fs::path TraditionalFilePath() {
    return engine::Runtime::Current().Options().folders.data / BaseName;
}

fs::path NoMountFilePath() {
    return fs::path(FileSystemFinder::NoMountDataPath) / BaseName;
}

std::string DefaultSaveGameKey() {
    return ReadDefaultKey(Section.Read());
}

std::string SaveGameKeyFromUserId(std::string_view userId) {
    std::string key = DefaultSaveGameKey();
    if (const std::optional<std::string> guid = GuidBytes(userId)) {
        // Both sides are 16 bytes, as ReadDefaultKey and GuidBytes accept no other length, so
        // every byte of the key is combined with one of the GUID.
        std::ranges::transform(key, *guid, key.begin(), std::bit_xor<char>());
    }
    return key;
}

std::optional<SaveDocument> GetDocumentFromPath(const fs::path& path, std::string_view userId) {
    if (!HasFiles(path)) {
        return std::nullopt;
    }
    std::optional<SaveDocument> document = SaveDocument::Load(path, SaveGameKeyFromUserId(userId));
    return document ? std::move(document) : SaveDocument::Load(path, DefaultSaveGameKey());
}

int GetPlayerLevel(const SaveObject& root) {
    // A missing profile or level gives -1, but a level stored as something other than a number
    // reads as 0.
    return root[App::SaveTag::UserProfile].AsObject().Get(User::Profile::SaveTag::XPLevel, NoLevel).AsInt();
}

Choice ChooseDocument(std::string_view userId, const std::vector<fs::path>& refused) {
    Choice choice;
    for (const fs::path& file : FileAndBackup(SaveFilePath())) {
        // The save comes first, so the backup is tried only if the save is missing, refused or
        // unreadable. A refused file is not listed as unreadable.
        if (choice.document || !engine::FileExists(file) || Lists(refused, file)) {
            continue;
        }
        choice.document = ReadKeyed(file, userId);
        if (choice.document) {
            choice.source = file;
        } else {
            choice.unreadable.push_back(file);
        }
    }
    std::vector<int> levels;
    if (choice.document) {
        levels.push_back(LevelOf(choice.document));
    }
    for (const fs::path& location : OlderLocations()) {
        std::optional<SaveDocument> older =
            Lists(refused, location) ? std::nullopt : GetDocumentFromPath(location, userId);
        if (!older) {
            continue;
        }
        // Only a strictly higher level replaces the choice. With 12 at the current location and
        // 12, 15 and 13 at older ones, the 15 is taken and the log shows 15, 13, 12, 12.
        levels.push_back(LevelOf(older));
        // Any readable document wins over none, whatever its level.
        if (!choice.document || LevelOf(older) > LevelOf(choice.document)) {
            choice.document = std::move(older);
            choice.fromOlderLocation = true;
            choice.source = location;
        }
    }
    LogLevels(std::move(levels));
    return choice;
}

bool HasCurrentFiles() {
    return HasFiles(SaveFilePath());
}

std::vector<fs::path> KeepAside(const std::vector<fs::path>& files) {
    const auto current = FileAndBackup(SaveFilePath());
    // Chosen once, before anything moves. Asking again after the first move would give the backup
    // a different number from its save.
    const auto copies = FileAndBackup(FreeAsidePath());
    std::vector<fs::path> kept;
    for (size_t i = 0; i < current.size(); ++i) {
        if (Lists(files, current[i]) && engine::FileExists(current[i])) {
            engine::Log::Guard([&] {
                MoveAside(current[i], copies[i]);
                kept.push_back(copies[i]);
            });
        }
    }
    return kept;
}

void DeleteAll() {
    DeleteAt(SaveFilePath());
    std::ranges::for_each(OlderLocations(), DeleteAt);
}

}  // namespace quorrel::SaveFiles
