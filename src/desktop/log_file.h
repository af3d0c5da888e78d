#pragma once

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"

namespace desktop {

/// Writes the log to a file for as long as it lives, and errors to standard error too. The last run's file is kept
/// beside it. A file that has grown too long takes no more.
class LogFile {
public:
    /// Throws `Error` if the file cannot be written.
    explicit LogFile(const std::filesystem::path& path);

private:
    void Write(engine::Log::Level level, std::string_view message);

    std::ofstream _file;
    engine::Log::Listener _listener;
};

}  // namespace desktop
