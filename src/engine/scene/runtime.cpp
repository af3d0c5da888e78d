/*
 * Holds the one running engine and drives it frame by frame. The constructor checks the
 * configuration and folders before it builds the shared state, `Frame` then takes systems,
 * lifecycle, physics and scheduler through a fixed order, and the destructor takes them down.
 * Other code reaches that state through `current`, which is set last and cleared last.
 * Configuration sections register their checks by name, so they must exist before the runtime that
 * reads a file naming them.
 */
#include "engine/scene/runtime.h"

#include <cerrno>
#include <map>

#include <unistd.h>

#include "engine/base/random.h"
#include "engine/scene/clock.h"
#include "engine/scene/runtime_state.h"

namespace engine {
namespace {

constexpr const char* StoredSettingsFile = "stored_settings.json";

Runtime* current = nullptr;

// A static inside the function is built on first use, so sections constructed during static
// initialisation can register in whatever order their files come. The keys are views, so the
// registered names must outlive the map.
std::map<std::string_view, void (*)(const JsonReader&)>& ConfigurationSections() {
    static std::map<std::string_view, void (*)(const JsonReader&)> sections;
    return sections;
}

void CheckConfiguration(const RuntimeOptions& options) {
    for (const JsonReader& section : JsonReader(options.configuration, options.configurationFile).Members()) {
        const auto known = ConfigurationSections().find(section.Name());
        if (known == ConfigurationSections().end()) {
            section.Fail(fmt::format("unknown section; expected one of {}",
                                     fmt::join(std::views::keys(ConfigurationSections()), ", ")));
        }
        known->second(section);
    }
}

void PrepareFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // `create_directories` reports no error for a folder that already exists, so access is asked
    // separately. Creating entries in a folder takes both write and execute permission.
    if (!error && access(folder.c_str(), W_OK | X_OK) != 0) {
        error.assign(errno, std::generic_category());
    }
    if (error) {
        throw Error("Cannot write to the folder {}: {}", folder.string(), error.message());
    }
}

/// Calls a phase of every system, those that are made along the way included.
template <class... Arguments>
void RunSystems(RuntimeState& state, void (System::*phase)(Arguments...), Arguments... arguments) {
    // Goes by index and rereads the size, because a phase may install a system and so reallocate
    // the vector, which would invalidate iterators.
    for (size_t i = 0; i < state.systems.size(); ++i) {
        Log::Guard([&] { (*state.systems[i].*phase)(arguments...); });
    }
}

}  // namespace

std::vector<std::filesystem::path> Folders::InstalledContent() {
    // The link names the running executable, so content is found beside it whatever the working
    // directory: `/opt/game/run` gives `/opt/game/data/authored`.
    const std::filesystem::path data = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data";
    return {data / "authored", data / "generated"};
}

RuntimeState::RuntimeState(const RuntimeOptions& options)
    : settings(options.folders.data / StoredSettingsFile), files(options.folders.content) {}

RuntimeState& RuntimeState::Get() {
    return *Runtime::Current()._state;
}

void System::Install(std::unique_ptr<System> system) {
    RuntimeState::Get().systems.push_back(std::move(system));
}

Runtime::Runtime(RuntimeOptions options) : _options(std::move(options)) {
    if (current || !_options.clock) {
        throw Error("A runtime needs a clock, and there can be only one at a time");
    }
    // Runs while `current` is still null, so a section's check must work from the reader it is
    // given; `Runtime::Current` would throw.
    CheckConfiguration(_options);
    PrepareFolder(_options.folders.data);
    PrepareFolder(_options.folders.cache);
    TimeZone::SetLocal(_options.zone);
    Random::Seed(_options.seed);
    _state = std::make_unique<RuntimeState>(_options);
    // Set only once nothing more can throw, so a failed construction leaves no runtime behind and
    // another can be made.
    current = this;
}

Runtime::~Runtime() {
    Lifecycle::SendQuit();
    _state->scenes.UnloadEverything();
    _state->lifecycle.EndFrame();
    _state->assets.DestroyAll();
    _state->lifecycle.EndFrame();
    while (!_state->systems.empty()) {
        // Systems go in reverse order of installation. Each leaves the list before it is
        // destroyed, so its destructor never meets itself there.
        const std::unique_ptr<System> last = std::move(_state->systems.back());
        _state->systems.pop_back();
    }
    Log::Guard([&] { _state->settings.Save(); });
    current = nullptr;
}

bool Runtime::Exists() {
    return current != nullptr;
}

Runtime& Runtime::Current() {
    if (!current) {
        throw Error("The engine is not running");
    }
    return *current;
}

void Runtime::Frame(bool rasterise) {
    RuntimeState& state = *_state;
    _rasterises = rasterise;
    state.time.Advance(_options.clock->Tick());

    RunSystems(state, &System::OnFrameBegin);
    RunSystems(state, &System::OnInput);
    state.scenes.AdvanceLoads();
    state.lifecycle.RunStarts();
    SimulatePhysics();
    state.lifecycle.RunUpdates();
    state.scheduler.ResumeFrameWaits();
    state.lifecycle.RunStarts();
    RunSystems(state, &System::OnAnimate);
    state.lifecycle.RunLateUpdates();
    state.lifecycle.RunStarts();
    RunSystems(state, &System::OnLateUpdate);
    RunSystems(state, &System::OnDraw);
    state.scheduler.ResumeEndOfFrameWaits();
    state.lifecycle.EndFrame();
    state.assets.EndFrame();
    RunSystems(state, &System::OnFrameEnd);
}

void Runtime::SimulatePhysics() {
    // The step is a float a hair short of 0.02; count in exact steps so that they keep pace with game time.
    constexpr double StepSeconds = 0.02;
    constexpr double ToleranceSeconds = 1e-9;

    RuntimeState& state = *_state;
    // Code run inside the steps reads the step length as its delta; the frame's own is put back
    // afterwards.
    const float frameDelta = std::exchange(state.time.delta, Time::PhysicsStepSeconds);
    // With 0.05 s unsimulated, two steps run and 0.01 s stays for later frames, so `OnPhysicsDone`
    // gets 0.5. The tolerance lets 0.0199999999 count as a full step; the remainder may then fall
    // just below zero, which `Clamp01` brings back to 0.
    for (; state.time.unsimulated + ToleranceSeconds >= StepSeconds; state.time.unsimulated -= StepSeconds) {
        RunSystems(state, &System::OnBeforePhysicsStep);
        state.lifecycle.RunPhysicsSteps();
        RunSystems(state, &System::OnPhysicsStep);
        state.scheduler.ResumePhysicsWaits();
        state.lifecycle.RunStarts();
    }
    state.time.delta = frameDelta;
    RunSystems(state, &System::OnPhysicsDone, Clamp01(static_cast<float>(state.time.unsimulated / StepSeconds)));
}

void Runtime::SetPaused(bool paused) {
    if (std::exchange(_paused, paused) == paused) {
        return;
    }
    // The resume steps ask how long the game has been away.
    if (FrameTime& time = _state->time; !paused && time.firstTick) {
        time.real = _options.clock->Elapsed() - *time.firstTick;
    }
    RunSystems(*_state, &System::OnPause, paused);
    Lifecycle::SendPause(paused);
    if (paused) {
        // Comes after systems and components have heard of the pause, so settings they change in
        // response are saved too.
        Log::Guard([&] { _state->settings.Save(); });
    } else {
        _state->time.lastTick.reset();
    }
}

void Runtime::Fail(const std::string& reason) {
    // The first reason stays and later ones are dropped unlogged. The substitute for an empty
    // reason keeps `_failure` non-empty, which is what marks the failure.
    if (_failure.empty()) {
        _failure = reason.empty() ? "an unknown fault" : reason;
        Log::Error("The game cannot go on: {}", _failure);
    }
}

StoredSettings& Settings() {
    return RuntimeState::Get().settings;
}

ConfigurationSection::ConfigurationSection(std::string_view name, void (*check)(const JsonReader&)) : _name(name) {
    ConfigurationSections().emplace(name, check);
}

JsonReader ConfigurationSection::Read() const {
    const RuntimeOptions& options = Runtime::Current().Options();
    const JsonReader file(options.configuration, options.configurationFile);
    // A section absent from the file reads as an empty object that still carries the file's name.
    return file.Find(_name).value_or(JsonReader(Json::Object(), options.configurationFile));
}

}  // namespace engine
