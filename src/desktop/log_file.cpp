/*
 * Receives log messages through a listener and appends them, one line each, to a file begun anew
 * in each run.
 */
#include "desktop/log_file.h"

#include <cerrno>
#include <cstring>

#include "engine/base/error.h"

namespace desktop {
namespace {

constexpr std::streamoff MaxBytes = 16 << 20;

std::ofstream OpenAnew(const std::filesystem::path& path) {
    std::error_code ignored;  // Opening the file says why.
    std::filesystem::create_directories(path.parent_path(), ignored);
    // Replaces the ".old" of the run before. On a first run there is nothing to rename, and that
    // error is ignored.
    std::filesystem::rename(path, path.string() + ".old", ignored);
    std::ofstream file(path);
    if (!file) {
        throw engine::Error("Cannot write the log {}: {}", path.string(), std::strerror(errno));
    }
    return file;
}

}  // namespace

LogFile::LogFile(const std::filesystem::path& path)
    : _file(OpenAnew(path)),
      _listener([this](engine::Log::Level level, std::string_view message) { Write(level, message); }) {}

void LogFile::Write(engine::Log::Level level, std::string_view message) {
    // Checked before writing, so the last line may end past the limit.
    if (_file.tellp() > MaxBytes) {
        return;
    }
    const std::string line = fmt::format("{}: {}\n", engine::Log::NameOf(level), message);
    // Flushed line by line, so that a crash does not lose the latest messages.
    _file << line << std::flush;
    if (level >= engine::Log::Level::Error) {
        std::fputs(line.c_str(), stderr);
    }
}

}  // namespace desktop
