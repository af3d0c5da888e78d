/*
 * Runs the engine for a test, frame by frame, and keeps what must outlast a single runtime: the
 * files that the test wrote and the log. Each reboot mounts those files again. The waiting methods
 * all drive frames and differ in what limits them: game time, real time, or game time held to the
 * pace of real time.
 */
#include "support/engine_test.h"

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include <gmock/gmock.h>

#include "engine/assets/assets.h"
#include "engine/assets/content_files.h"

namespace support {
namespace {

// A content source with a single file, held in memory.
class WrittenFile final : public engine::AssetSource {
public:
    WrittenFile(std::string path, std::string bytes) : _path(std::move(path)), _bytes(std::move(bytes)) {}

    std::vector<std::string> Paths() const override { return {_path}; }
    std::string Read(const std::string&) const override { return _bytes; }

private:
    std::string _path;
    std::string _bytes;
};

}  // namespace

struct EngineTest::Recording {
    std::vector<std::shared_ptr<WrittenFile>> files;
    // Guards both lists of messages, which the listener may fill while a test reads them.
    std::mutex lock;
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    // Declared last, so it is destroyed first, while the lists and the lock that it uses still
    // exist.
    engine::Log::Listener listener{[this](engine::Log::Level level, std::string_view message) {
        const std::scoped_lock guard(lock);
        messages.emplace_back(message);
        if (level >= engine::Log::Level::Error) {
            errors.emplace_back(message);
        }
    }};
};

EngineTest::EngineTest() : _recording(std::make_unique<Recording>()) {
    options.folders = {engine::Folders::InstalledContent(), folder / "data", folder / "cache"};
    options.clock = &clock;
    Reboot();
}

EngineTest::~EngineTest() {
    // Ending the runtime first lets errors from its shutdown count as well.
    runtime.reset();
    EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "Errors were logged";
}

void EngineTest::Reboot() {
    // The old runtime must be gone before the next is built; a plain assignment would build the
    // new one while the old still lived.
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>(options);
    for (const auto& file : _recording->files) {
        engine::ContentFiles::Mount(file);
    }
}

void EngineTest::WriteContent(const std::string& path, std::string bytes) {
    engine::ContentFiles::Mount(_recording->files.emplace_back(std::make_shared<WrittenFile>(path, std::move(bytes))));
}

void EngineTest::LoadScene(const std::string& objects) {
    WriteContent("scenes/Test.json", R"({"objects": )" + objects + "}");
    engine::Scenes::Load("Test");
    RunFrames();
}

engine::Ref<engine::SceneObject> EngineTest::Spawn(const std::string& object) {
    // The count of written files makes the name unique: with two written it is "Spawned2", and
    // writing this one raises the count for the next.
    const std::string name = fmt::format("Spawned{}", _recording->files.size());
    WriteContent("templates/" + name + ".json", object);
    return engine::Instantiate(engine::Assets::LoadTemplate(name));
}

void EngineTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        runtime->Frame(rasterise);
    }
}

void EngineTest::RunSeconds(double seconds) {
    static_cast<void>(RunUntil([] { return false; }, seconds));
}

bool EngineTest::RunUntil(const std::function<bool()>& done, double seconds) {
    // Sixtieths of a second add up inexactly, and a sum just below the limit would cost one frame
    // more. For 1 second the end is 0.999999 later, which 60 frames pass.
    constexpr double Tolerance = 1e-6;
    // The condition is tested before the time, so it may hold without any frame, and still counts
    // if the last frame fulfils it.
    for (const double end = engine::Time::Real() + seconds - Tolerance; !done(); RunFrames()) {
        if (engine::Time::Real() >= end) {
            return false;
        }
    }
    return true;
}

bool EngineTest::WaitUntil(const std::function<bool()>& done, double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    for (; !done(); RunFrames()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        // Leaves the processor to the server, and keeps the game's clock from racing ahead while
        // the test waits.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool EngineTest::RunAtPace(const std::function<bool()>& done, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / FramesPerSecond));
    Clock::time_point next = Clock::now();
    return RunUntil(
        [&] {
            // The condition is asked once before each frame, which makes it the place to sleep,
            // for about 16.7 ms a frame.
            if (done()) {
                return true;
            }
            // The step is added to the last due time, not to the present, so a slow frame is made
            // up by shorter sleeps after it.
            next += frame;
            std::this_thread::sleep_until(next);
            return false;
        },
        seconds);
}

std::vector<std::string> EngineTest::TakeErrors() {
    const std::scoped_lock guard(_recording->lock);
    return std::exchange(_recording->errors, {});
}

bool EngineTest::Logged(std::string_view text) const {
    return TimesLogged(text) > 0;
}

int EngineTest::TimesLogged(std::string_view text) const {
    const std::scoped_lock guard(_recording->lock);
    // Counts messages, not occurrences: one that holds the text twice counts once.
    return static_cast<int>(
        std::ranges::count_if(_recording->messages, [&](auto& message) { return message.find(text) != message.npos; }));
}

}  // namespace support
