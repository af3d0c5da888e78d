#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/base/date_time.h"
#include "game/persistence/save/saveable.h"

namespace quorrel::Ovix::Core {

/// Why a save was not written. The message names the file; the code is the system's, or none for another failure.
struct SaveWriteFailure {
    std::string message;
    std::error_code code;
};

/// A player's whole progress, and the file that holds it (docs/formats/save.md). A key is at least four bytes, or
/// empty for none. A base path is the file's path without its extension.
class SaveDocument {
public:
    static constexpr int UndefinedVersion = 0;
    static constexpr std::string_view BinaryTag = "KVR1";
    static constexpr std::string_view BackupExtension = ".bkp";

    SaveDocument() = default;
    explicit SaveDocument(SaveObject root) : _root(std::move(root)) {}
    explicit SaveDocument(int version, SaveObject root = {}) : _version(version), _root(std::move(root)) {}

    int Version() const { return _version; }
    const SaveObject& Root() const { return _root; }
    SaveObject& Root() { return _root; }

    /// Replaces the file so that the last good save survives any failure; the replaced file becomes the backup.
    /// A failure is logged and gives false.
    bool Save(const std::filesystem::path& basePath, std::string_view key = {}) const;
    bool SaveToBinary(const std::filesystem::path& file, std::string_view key = {}) const;
    /// The same, with the failure for one who must tell the player.
    std::optional<SaveWriteFailure> TrySaveToBinary(const std::filesystem::path& file, std::string_view key = {}) const;

    /// Reads the file, or its backup if anything at all is wrong with the file. Never throws.
    static std::optional<SaveDocument> Load(const std::filesystem::path& basePath, std::string_view key = {});
    static std::optional<SaveDocument> LoadFromBinary(const std::filesystem::path& file, std::string_view key = {});
    /// That file alone, never its backup. Never throws.
    static std::optional<SaveDocument> LoadOnly(const std::filesystem::path& file, std::string_view key = {});

    std::string ToFileBytes(std::string_view key = {}) const;
    /// None for a wrong tag or checksum, or a missing key. A body that does not decode is an `engine::Error`.
    static std::optional<SaveDocument> FromFileBytes(std::string_view bytes, std::string_view key = {});

    /// The body alone: no tag, checksum or cipher.
    std::string ToRawBytes() const;
    /// No bytes give an empty document; malformed ones are an `engine::Error`.
    static SaveDocument FromRawBytes(std::string_view bytes);

    static std::filesystem::path FileOf(const std::filesystem::path& basePath);
    static std::filesystem::path BackupOf(const std::filesystem::path& file);

    /// Every save makes a new file, so this is also when it was last written.
    static engine::DateTime GetCreationDateUtc(const std::filesystem::path& basePath, engine::DateTime fallback);

    bool operator==(const SaveDocument&) const = default;

private:
    int _version = UndefinedVersion;
    SaveObject _root;
};

}  // namespace quorrel::Ovix::Core
