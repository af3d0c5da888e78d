/*
 * Turns a save tree into the bytes of a file and back, and keeps a backup beside the file. Writing
 * goes from ToRawBytes through a SaveStream, gains a header and ends in ReplaceFile. Reading
 * undoes these steps in FromFileBytes and turns to the backup when the main file gives no
 * document. Errors thrown on the way are caught and logged in TryRead and TrySaveToBinary, so
 * callers of the load and save methods get an empty optional, false or a SaveWriteFailure instead.
 */
#include "game/persistence/save/save_document.h"

#include <chrono>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "game/persistence/save/save_encoding.h"
#include "game/persistence/save/save_stream.h"

namespace quorrel::Ovix::Core {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view BinaryExtension = ".bin";
constexpr size_t MaxFileBytes = 16 << 20;

// The tag fills bytes 0 to 3, the checksum 4 to 7 and the flag byte 8; the body starts at 9.
// ToFileBytes joins the parts in this order without using the offsets, so both must change
// together.
constexpr size_t ChecksumOffset = 4;
constexpr size_t FlagOffset = 8;
constexpr size_t BodyOffset = 9;
constexpr char Plain = 0;
constexpr char Encrypted = 1;

/// The key is mixed in so that a wrong one is noticed before the body is decoded.
uint32_t ChecksumField(const SaveStream& stream, std::string_view key) {
    // Only the first four bytes of the key take part. DecodeWord throws on a key of one to three
    // bytes.
    return stream.Crc() ^ (key.empty() ? 0 : DecodeWord(key));
}

std::optional<SaveDocument> TryRead(const fs::path& file, std::string_view key) {
    try {
        // A wrong tag or checksum comes back as an empty optional without a log entry; only thrown
        // errors are logged below.
        return SaveDocument::FromFileBytes(engine::ReadFile(file, MaxFileBytes), key);
    } catch (const engine::Error& error) {
        engine::Log::Warning("Error reading savegame: {}", error.what());
        return std::nullopt;
    }
}

}  // namespace

bool SaveDocument::Save(const fs::path& basePath, std::string_view key) const {
    return SaveToBinary(FileOf(basePath), key);
}

bool SaveDocument::SaveToBinary(const fs::path& file, std::string_view key) const {
    return !TrySaveToBinary(file, key);
}

std::optional<SaveWriteFailure> SaveDocument::TrySaveToBinary(const fs::path& file, std::string_view key) const {
    try {
        // The bytes are built inside the try, so a failure to encode is reported like a failure to
        // write.
        engine::ReplaceFile(file, ToFileBytes(key), BackupOf(file));
        return std::nullopt;
    } catch (const engine::Error& error) {
        engine::Log::Error("Error writing savegame: {}", error.what());
        // Only a FileError carries a system code; any other error leaves the code empty.
        const auto* fileError = dynamic_cast<const engine::FileError*>(&error);
        return SaveWriteFailure{.message = error.what(), .code = fileError ? fileError->Code() : std::error_code()};
    }
}

std::optional<SaveDocument> SaveDocument::Load(const fs::path& basePath, std::string_view key) {
    return LoadFromBinary(FileOf(basePath), key);
}

std::optional<SaveDocument> SaveDocument::LoadFromBinary(const fs::path& file, std::string_view key) {
    // A backup given by name is read alone. Otherwise the fallback would look for a name ending in
    // ".bkp.bkp".
    if (file.extension() == BackupExtension) {
        return TryRead(file, key);
    }
    // A missing file goes straight to the backup, without a warning about the file itself.
    std::optional<SaveDocument> document = engine::FileExists(file) ? TryRead(file, key) : std::nullopt;
    return document ? std::move(document) : TryRead(BackupOf(file), key);
}

std::optional<SaveDocument> SaveDocument::LoadOnly(const fs::path& file, std::string_view key) {
    return TryRead(file, key);
}

std::string SaveDocument::ToFileBytes(std::string_view key) const {
    SaveStream stream(key);
    // The body must go through the stream first, because the checksum is gathered on the way.
    const std::string body = stream.Write(ToRawBytes());
    return std::string(BinaryTag) + EncodeWord(ChecksumField(stream, key)) + (key.empty() ? Plain : Encrypted) + body;
}

std::optional<SaveDocument> SaveDocument::FromFileBytes(std::string_view bytes, std::string_view key) {
    // An empty body has the checksum 0, so a file whose tail was lost or zeroed could pass for an empty document.
    if (bytes.size() <= BodyOffset || !bytes.starts_with(BinaryTag)) {
        return std::nullopt;
    }
    // A file stored plain is read without the key even if the caller gives one; the checksum then
    // leaves the key out too, as it did on writing.
    if (bytes[FlagOffset] != Encrypted) {
        key = {};
    } else if (key.empty()) {
        return std::nullopt;
    }
    SaveStream stream(key);
    const std::string body = stream.Read(std::string(bytes.substr(BodyOffset)));
    // DecodeWord takes just the first four bytes of what it gets, so the rest of the file may
    // follow them.
    if (ChecksumField(stream, key) != DecodeWord(bytes.substr(ChecksumOffset))) {
        return std::nullopt;
    }
    return FromRawBytes(body);
}

std::string SaveDocument::ToRawBytes() const {
    return EncodeWord(static_cast<uint32_t>(_version)) + EncodeSaveObject(_root);
}

SaveDocument SaveDocument::FromRawBytes(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    // Throws on one to three bytes, so the substr below can't start past the end.
    const auto version = static_cast<int>(DecodeWord(bytes));
    return SaveDocument(version, DecodeSaveObject(bytes.substr(sizeof(uint32_t))));
}

fs::path SaveDocument::FileOf(const fs::path& basePath) {
    // Appends to the whole name and replaces nothing: "slot.1" becomes "slot.1.bin".
    return fs::path(basePath).concat(BinaryExtension);
}

fs::path SaveDocument::BackupOf(const fs::path& file) {
    return fs::path(file).concat(BackupExtension);
}

engine::DateTime SaveDocument::GetCreationDateUtc(const fs::path& basePath, engine::DateTime fallback) {
    std::error_code error;
    // With an error code, a missing file leads to the fallback and not to an exception.
    const fs::file_time_type written = fs::last_write_time(FileOf(basePath), error);
    if (error) {
        return fallback;
    }
    // The file clock may count from another epoch, so the time is converted to the system clock
    // first. Seconds as a double keep the fraction.
    const std::chrono::duration<double> sinceEpoch = std::chrono::file_clock::to_sys(written).time_since_epoch();
    return engine::DateTime::UnixEpoch().AddSeconds(sinceEpoch.count());
}

}  // namespace quorrel::Ovix::Core
