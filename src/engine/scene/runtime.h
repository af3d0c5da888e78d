#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/json.h"

namespace engine {

class Clock;
class JsonReader;
class StoredSettings;

/// Where a run reads and writes.
struct Folders {
    /// Where content is looked for, in order.
    std::vector<std::filesystem::path> content;
    /// Saves, stored settings and the key store.
    std::filesystem::path data;
    /// What can be fetched or made again.
    std::filesystem::path cache;

    /// The authored and the generated content beside the running program.
    static std::vector<std::filesystem::path> InstalledContent();
};

/// All that a run takes from outside, so that it can be repeated exactly.
struct RuntimeOptions {
    Folders folders;
    /// Must outlive the runtime.
    Clock* clock = nullptr;
    TimeZone zone;
    uint64_t seed = 1;
    /// The user's settings file, an object with one section to a feature, and the name that errors give it.
    Json configuration = Json::Object();
    std::string configurationFile = "settings";
};

/// The running engine: scenes, assets, systems and the frame loop. A program owns one at a time, and everything in the
/// engine that is reached by a plain function belongs to it. Destroying it runs the quit steps, then the disable and
/// destroy steps, and writes the stored settings.
class Runtime {
public:
    /// Throws `Error` if the data or cache folder cannot be written.
    explicit Runtime(RuntimeOptions options);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static bool Exists();
    /// Throws `Error` if there is none.
    static Runtime& Current();

    const RuntimeOptions& Options() const { return _options; }

    /// Runs one frame. Without `rasterise`, all is done but making the picture.
    void Frame(bool rasterise = true);
    /// Whether the running frame makes a picture.
    bool Rasterises() const { return _rasterises; }

    /// Goes to the background or comes back, with the focus and pause steps. No change, no steps.
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }

    /// Asks the program to stop after this frame.
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    /// Stops the game for good, for a fault that it cannot get over, such as content that does not load. The reason is
    /// logged as an error; the program shows it, and ends with a failure. The first reason counts.
    void Fail(const std::string& reason);
    /// Empty while nothing has failed.
    const std::string& Failure() const { return _failure; }

    /// Frames a second that the program should not exceed; 0 for no limit of the game's own.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int rate) { _targetFrameRate = rate; }

private:
    friend struct RuntimeState;

    void SimulatePhysics();

    RuntimeOptions _options;
    std::unique_ptr<struct RuntimeState> _state;
    bool _rasterises = false;
    bool _paused = false;
    bool _quitRequested = false;
    std::string _failure;
    int _targetFrameRate = 0;
};

/// The running game's stored settings.
StoredSettings& Settings();

/// A section of the user's settings file. Define one, `const`, in the source file of the feature that reads it; `check`
/// reads it strictly when a runtime starts, so that a mistake in the file, or an unknown section, is an error at once.
class ConfigurationSection {
public:
    ConfigurationSection(std::string_view name, void (*check)(const JsonReader&));

    /// The section in the running game's file, or an empty object.
    JsonReader Read() const;

private:
    std::string_view _name;
};

}  // namespace engine
