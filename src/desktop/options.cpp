/*
 * Declares the game's options and turns the chosen values into folders and a configuration for the
 * runtime. AddTo binds the members to the command line, whose Parse must have run before LogFile
 * and ForRuntime are asked. Both find their folders through FolderFor, where --data-dir goes
 * before the XDG variables.
 */
#include "desktop/options.h"

#include <cstdlib>

#include "desktop/command_line.h"
#include "engine/base/error.h"
#include "engine/base/files.h"

namespace desktop {
namespace {

std::filesystem::path XdgFolder(const char* variable, const char* belowHome) {
    // A relative path in such a variable is to be ignored.
    if (const char* value = std::getenv(variable); value && *value == '/') {
        return std::filesystem::path(value) / "quorrel";
    }
    const char* home = std::getenv("HOME");
    if (!home || *home == '\0') {
        throw engine::Error("Neither HOME nor {} is set; name a folder with --data-dir", variable);
    }
    return std::filesystem::path(home) / belowHome / "quorrel";
}

std::filesystem::path FolderFor(const Options& options, const char* variable, const char* belowHome) {
    // Empty means not given, as the command line refuses an empty text. Made absolute, the folder
    // stays the same if the working directory changes.
    return options.dataDir.empty() ? XdgFolder(variable, belowHome) : std::filesystem::absolute(options.dataDir);
}

}  // namespace

void Options::AddTo(CommandLine& commandLine) {
    commandLine.AddChoice("--language", language, "The language of all texts", {"ChineseSoft", "English"});
    commandLine.AddChoice("--edition", edition, "\"full\" turns on the features that this edition has off",
                          {"standard", "full"});
    // The size in the help text repeats the defaults of width and height, so change them together.
    commandLine.AddSize("--size", width, height, "The window's size (1280x720)");
    commandLine.AddFlag("--fullscreen", fullscreen, "Fill the screen");
    commandLine.Add("--data-dir", dataDir, "One folder for saves, cache, settings and log");
    commandLine.Add("--settings", settingsFile, "The settings file");
}

std::filesystem::path Options::LogFile() const {
    return FolderFor(*this, "XDG_STATE_HOME", ".local/state") / "quorrel.log";
}

engine::RuntimeOptions Options::ForRuntime(engine::Clock& clock) const {
    engine::RuntimeOptions options;
    // Only the address is kept, so the clock must outlive the runtime that gets these options.
    options.clock = &clock;
    options.folders.content = engine::Folders::InstalledContent();
    options.folders.data = FolderFor(*this, "XDG_DATA_HOME", ".local/share");
    // Under --data-dir the data, settings and log share the folder itself, and only the cache gets
    // one of its own below it.
    options.folders.cache = dataDir.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : options.folders.data / "cache";

    options.configurationFile = settingsFile.empty()
                                    ? (FolderFor(*this, "XDG_CONFIG_HOME", ".config") / "settings.json").string()
                                    : settingsFile;
    // The default file may be missing, and the configuration then stays as it was constructed. A
    // named one is read without asking, so that its absence is an error.
    if (!settingsFile.empty() || engine::FileExists(options.configurationFile)) {
        options.configuration =
            engine::Json::ParseAuthored(engine::ReadFile(options.configurationFile), options.configurationFile);
    }
    return options;
}

}  // namespace desktop
