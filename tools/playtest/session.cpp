#include "playtest/session.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "desktop/command_line.h"
#include "desktop/host.h"
#include "engine/net/network.h"
#include "engine/net/reachability.h"
#include "engine/render/image.h"
#include "engine/render/rendering.h"
#include "engine/scene/scenes.h"
#include "game/core/edition.h"
#include "playtest/command.h"
#include "playtest/interface.h"
#include "widgets/flaws.h"

namespace playtest {
namespace {

std::string Description() {
    std::string text = "Plays the game from a script, one command to a line:\n";
    for (const auto& [name, command] : Command::All()) {
        text += fmt::format("  {} {}\n", name, command->usage);
    }
    return text;
}

}  // namespace

std::optional<int> Settings::Parse(std::vector<std::string> arguments) {
    desktop::CommandLine commandLine("playtest", Description());
    commandLine.Add("SCRIPT", script, "The script, or - for standard input", true);
    commandLine.Add("--out", outDir, "Where screenshots go");
    commandLine.Add("--seed", seed, "Seeds all that is random", 0, std::numeric_limits<int>::max());
    commandLine.Add("--fps", framesPerSecond, "Frames to a second of the stepped clock (60)", 5, 1000);
    commandLine.AddFlag("--verbose", verbose, "Print the whole log");
    game.AddTo(commandLine);
    return commandLine.Parse(std::move(arguments));
}

Session::Session(Settings settings, std::vector<std::string> commandLine)
    : _settings(std::move(settings)),
      _commandLine(std::move(commandLine)),
      _listener([this](engine::Log::Level level, std::string_view message) { Hear(level, message); }) {
    // A phone on a wireless network, whatever this machine has, so that a run goes the same way everywhere.
    engine::OverrideReachability(engine::Reachability::ViaLocalAreaNetwork);
}

Session::~Session() = default;

void Session::Hear(engine::Log::Level level, std::string_view message) {
    if (_settings.verbose) {
        fmt::print("{}: {}\n", engine::Log::NameOf(level), message);
    }
    const std::scoped_lock guard(_logLock);
    _messages.emplace_back(message);
    if (level >= engine::Log::Level::Error) {
        _problems.emplace_back(message);
    }
}

void Session::RequireNotStarted() const {
    if (_runtime) {
        throw engine::Error("this must come before the game starts");
    }
}

void Session::AddOptions(std::vector<std::string> options) {
    RequireNotStarted();
    // The command line comes last, and so wins.
    options.insert(options.end(), _commandLine.begin(), _commandLine.end());
    if (_settings.Parse(std::move(options))) {
        throw engine::Error("these are not valid options");
    }
}

void Session::ChangeEdition(std::function<void(quorrel::Edition&)> change) {
    _editionChanges.push_back(std::move(change));
}

void Session::OpenSceneInstead(std::string name) {
    RequireNotStarted();
    _scene = std::move(name);
}

void Session::CopyIntoDataFolder(const std::filesystem::path& folder) {
    RequireNotStarted();
    std::filesystem::create_directories(DataFolder());
    std::filesystem::copy(folder, DataFolder(), std::filesystem::copy_options::recursive);
}

std::filesystem::path Session::DataFolder() const {
    return _settings.game.dataDir.empty() ? _scratch.Path() : std::filesystem::path(_settings.game.dataDir);
}

std::filesystem::path Session::BesideScript(const std::filesystem::path& file) const {
    return (_scripts.empty() ? std::filesystem::path(_settings.script) : _scripts.back()).parent_path() / file;
}

void Session::EnterScript(std::filesystem::path file) {
    const auto same = [&](const std::filesystem::path& open) {
        std::error_code error;
        return std::filesystem::equivalent(open, file, error);
    };
    if (std::ranges::any_of(_scripts, same)) {
        throw engine::Error("{} is already being run", file.string());
    }
    _scripts.push_back(std::move(file));
}

engine::SteppedClock& Session::Clock() {
    return _clock ? *_clock : _clock.emplace(_settings.framesPerSecond);
}

engine::Runtime& Session::Game() {
    if (HasAskedToQuit()) {
        throw engine::Error("the game has quit");
    }
    if (_runtime) {
        return *_runtime;
    }
    desktop::Options game = _settings.game;
    game.dataDir = DataFolder();
    engine::RuntimeOptions options = game.ForRuntime(Clock());
    options.seed = _settings.seed;

    _window.emplace(engine::WindowOptions{.width = game.width, .height = game.height, .offscreen = true});
    _runtime.emplace(std::move(options));
    desktop::ChooseEdition(game);
    for (const auto& change : _editionChanges) {
        change(quorrel::Edition::Current());
    }
    // As in the game's own window, a failure shows; a scene opened instead of the game stays the script's affair.
    _failure.emplace(_scene.empty() ? desktop::StartGame() : nullptr);
    if (!_scene.empty()) {
        engine::Scenes::Load(_scene);
    }
    _runtime->Frame(false);
    return *_runtime;
}

void Session::Quit() {
    CheckLog();
    _failure.reset();
    _runtime.reset();
    _window.reset();
}

void Session::PaceWithRealTime(bool on) {
    _realTime = on;
    _nextFrameAt.reset();
}

void Session::RunFrames(int count) {
    for (int i = 0; i < count && !HasAskedToQuit(); ++i) {
        if (engine::Runtime& game = Game(); game.IsPaused()) {
            Clock().Tick();
        } else {
            game.Frame(false);
            _failure->Update(game);
        }
        // Frame by frame, so that time skipped with no frame is not waited for; a slow frame is not made up. A server
        // answers in real time, so while the game awaits an answer against a deadline of its stepped clock, that clock
        // keeps to real time too: else a late answer on a busy machine would miss a deadline it meets in a window.
        if (_realTime || engine::IsAnswerAwaited()) {
            const auto now = std::chrono::steady_clock::now();
            const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(1.0 / _settings.framesPerSecond));
            _nextFrameAt = std::max(_nextFrameAt.value_or(now) + frame, now);
            std::this_thread::sleep_until(*_nextFrameAt);
        } else {
            _nextFrameAt.reset();
        }
    }
}

void Session::RunSeconds(float seconds) {
    Game();
    for (int frames = engine::RoundToInt(seconds * static_cast<float>(_settings.framesPerSecond));
         frames > 0 && !HasAskedToQuit(); --frames) {
        RunFrames();
        CheckLog();
    }
}

bool Session::RunUntil(const std::function<bool()>& done, float seconds) {
    Game();
    // The stepped clock may run far ahead of the services beside the game, whose answers come in real time, and on a
    // busy machine late: the frames of patience count only while no request is under way, and a request may take as
    // long in real time, and at least as long as a wait's default, which a request of a busy machine's services may
    // take. What the answer sets going then has its frames all the same.
    constexpr double MostRealSeconds = 1e6;
    const double realSeconds = std::clamp<double>(seconds, DefaultPatienceSeconds, MostRealSeconds);
    const auto realEnd =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(realSeconds));
    for (int frames = engine::RoundToInt(seconds * static_cast<float>(_settings.framesPerSecond)); !done();) {
        const bool awaited = engine::IsNetworkBusy() && std::chrono::steady_clock::now() < realEnd;
        if ((!awaited && frames-- <= 0) || HasAskedToQuit()) {
            return false;
        }
        RunFrames();
        CheckLog();
    }
    return true;
}

void Session::SaveScreenshot(const std::filesystem::path& file) {
    Game();
    const std::filesystem::path path = _settings.outDir / file;
    std::filesystem::create_directories(path.parent_path());
    engine::Rendering::Get().Screenshot().SavePng(path);
}

bool Session::WasLogged(std::string_view text) {
    const std::scoped_lock guard(_logLock);
    return std::ranges::any_of(_messages,
                               [&](const std::string& message) { return message.find(text) != message.npos; });
}

void Session::CheckLog() {
    if (_runtime) {
        Interface::ReportFlaws();
    }
    std::vector<std::string> problems = _runtime ? widgets::Flaws::Take() : std::vector<std::string>();
    {
        const std::scoped_lock guard(_logLock);
        std::ranges::move(std::exchange(_problems, {}), std::back_inserter(problems));
    }
    std::erase_if(problems, [this](const std::string& problem) {
        return std::ranges::any_of(_allowed,
                                   [&](const std::string& text) { return problem.find(text) != problem.npos; });
    });
    if (!problems.empty()) {
        throw engine::Error("the game reported:\n  {}", fmt::join(problems, "\n  "));
    }
}

}  // namespace playtest
