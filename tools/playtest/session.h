#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "desktop/failure_screen.h"
#include "desktop/options.h"
#include "engine/base/log.h"
#include "engine/base/temporary_folder.h"
#include "engine/platform/window.h"
#include "engine/scene/clock.h"

namespace quorrel {
struct Edition;
}

namespace playtest {

/// What a run is started with.
struct Settings {
    desktop::Options game;
    std::string script;
    std::string outDir = ".";
    int seed = 1;
    int framesPerSecond = 60;
    bool verbose = false;

    /// None if all is well, or else the status to exit with.
    std::optional<int> Parse(std::vector<std::string> arguments);
};

/// One run of the real game, offscreen and on the stepped clock. The game starts with the first command that needs it,
/// so the ones before may still change how. Unless told otherwise it plays in an empty folder of its own.
class Session {
public:
    static constexpr float DefaultPatienceSeconds = 30;

    Session(Settings settings, std::vector<std::string> commandLine);
    ~Session();

    /// These throw `Error` once the game has started.
    void AddOptions(std::vector<std::string> options);
    void OpenSceneInstead(std::string name);
    void CopyIntoDataFolder(const std::filesystem::path& folder);
    /// Changes the edition that the options choose, at every start.
    void ChangeEdition(std::function<void(quorrel::Edition&)> change);

    /// Starts the game if it is not running. Throws `Error` if it has asked to quit.
    engine::Runtime& Game();
    engine::SteppedClock& Clock();
    /// Quits in good order. The next command that needs the game starts it again on the same folder.
    void Quit();
    bool HasAskedToQuit() const { return _runtime && _runtime->QuitRequested(); }

    const Settings& RunSettings() const { return _settings; }
    /// From now on a frame never runs ahead of real time, so that a peer elsewhere, in real time, keeps up.
    void PaceWithRealTime(bool on);

    void RunFrames(int count = 1);
    /// Real seconds, as the game sees them.
    void RunSeconds(float seconds);
    /// Runs frames until `done` holds, for at most that long, not counting the frames in which a request is under way,
    /// which may last as long in real time, and never less than the default; the result says whether it did.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, float seconds = DefaultPatienceSeconds);
    void SaveScreenshot(const std::filesystem::path& file);

    /// A file named in the script, which is relative to the folder of the script that names it.
    std::filesystem::path BesideScript(const std::filesystem::path& file) const;
    /// The scripts being run, the outermost first: a script is entered before its first line and left after its last.
    /// Throws `Error` for a script that would include itself.
    void EnterScript(std::filesystem::path file);
    void LeaveScript() { _scripts.pop_back(); }
    void AllowLog(std::string text) { _allowed.push_back(std::move(text)); }
    bool WasLogged(std::string_view text);
    /// Throws `Error` for the errors in the log, and the flaws of the interface, that are new and not allowed.
    void CheckLog();

private:
    void Hear(engine::Log::Level level, std::string_view message);
    void RequireNotStarted() const;
    std::filesystem::path DataFolder() const;

    Settings _settings;
    std::vector<std::string> _commandLine;
    std::string _scene;
    std::vector<std::filesystem::path> _scripts;
    std::vector<std::string> _allowed;
    std::vector<std::function<void(quorrel::Edition&)>> _editionChanges;

    std::mutex _logLock;
    std::vector<std::string> _messages;
    std::vector<std::string> _problems;
    engine::Log::Listener _listener;

    engine::TemporaryFolder _scratch;
    std::optional<engine::SteppedClock> _clock;
    std::optional<engine::Window> _window;
    std::optional<engine::Runtime> _runtime;
    std::optional<desktop::FailureScreen> _failure;
    /// Whether frames keep to real time throughout, rather than only while an answer is awaited.
    bool _realTime = false;
    /// When the next frame may run; none while the run is not paced.
    std::optional<std::chrono::steady_clock::time_point> _nextFrameAt;
};

}  // namespace playtest
