#pragma once

#include <filesystem>
#include <string>

#include "engine/scene/runtime.h"

namespace desktop {

class CommandLine;

/// What the user may choose when starting the game.
struct Options {
    /// Empty for the edition's own.
    std::string language;
    std::string edition = "standard";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// If set, everything that the game writes goes below it; otherwise to the XDG folders.
    std::string dataDir;
    std::string settingsFile;

    void AddTo(CommandLine& commandLine);

    std::filesystem::path LogFile() const;
    /// The folders and the settings file's contents. Throws `Error` if the file is broken, or was named and is missing.
    engine::RuntimeOptions ForRuntime(engine::Clock& clock) const;
};

}  // namespace desktop
