#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/base/error.h"

namespace engine {

/// A failure of the system's file calls, with the system's code, so that a caller can say in its own words what went
/// wrong (a full disk, a missing right).
class FileError : public Error {
public:
    FileError(const std::string& message, std::error_code code) : Error(message), _code(code) {}

    std::error_code Code() const { return _code; }

private:
    std::error_code _code;
};

constexpr size_t DefaultMaxFileBytes = size_t{256} * 1024 * 1024;

/// The bytes of a whole file. One that is missing, unreadable or over `maxBytes` is an `Error` that names the path.
std::string ReadFile(const std::filesystem::path& path, size_t maxBytes = DefaultMaxFileBytes);
/// Gives the bytes of a file to `take` a slice of at most `sliceBytes` at a time, so that it is never held whole.
/// A file that is missing or unreadable is an `Error` that names the path and gives the system's reason.
void ReadFileInSlices(const std::filesystem::path& path, size_t sliceBytes,
                      const std::function<void(std::string_view)>& take);
/// Bytes held where a mapped file's would be, for those that only some sources can map.
std::shared_ptr<const std::string_view> HoldBytes(std::string bytes);
/// The bytes of `ReadFile`, mapped read-only rather than read: only the parts that are used take memory, which the
/// system may take back and read again. They stay valid while the pointer is held; the file must not shrink meanwhile.
std::shared_ptr<const std::string_view> MapFile(const std::filesystem::path& path,
                                                size_t maxBytes = DefaultMaxFileBytes);

/// Replaces a file so that a crash or a power cut leaves either the old bytes or the new: writes a temporary file
/// beside it, syncs, renames, and syncs the folder, which is created if need be. Only its owner can read the file.
/// A failure is an `Error` that names the path, and leaves the old file as it was.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// As `WriteFileAtomically`, but the folder must exist, and the old file becomes `backup`, in the same folder. After a
/// crash or a failure, the old bytes are under one of the two names.
void ReplaceFile(const std::filesystem::path& path, std::string_view bytes, const std::filesystem::path& backup);

/// Whether a regular file is there. Never throws.
bool FileExists(const std::filesystem::path& path);
/// Why `path` cannot be opened as a regular file to be read, in the words of `ReadFile`'s errors ("Cannot read PATH:
/// REASON"), or nothing if it can. Never throws.
std::optional<std::string> WhyUnreadable(const std::filesystem::path& path);

/// Removing what is absent is harmless; any other failure is an `Error` that names the path.
void RemoveFile(const std::filesystem::path& path);

}  // namespace engine
