#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scenes.h"
#include "support/temporary_folder.h"

namespace support {

/// Boots the real engine in a temporary folder, on a stepped clock at 60 frames a second, with the real content and
/// whatever the test writes on top of it. An error in the log that the test has not taken fails it.
class EngineTest : public testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    /// Ends the runtime as a quit would, and starts another on the same folders and clock with the present `options`.
    void Reboot();

    /// Adds a content file such as "templates/Lamp.json".
    void WriteContent(const std::string& path, std::string bytes);
    /// Loads a scene of these objects, a JSON list, in place of the present ones. That takes one frame.
    void LoadScene(const std::string& objects);
    /// Clones a template with this JSON.
    engine::Ref<engine::SceneObject> Spawn(const std::string& object);

    void RunFrames(int count = 1);
    void RunSeconds(double seconds);
    /// Runs frames until `done` holds, for at most that much game time; the result says whether it did.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, double seconds = 30);
    /// The same, waiting for something outside, such as a server, in real time. Frames pass too, about one a
    /// millisecond.
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& done, double realSeconds = 60);
    /// The same as `RunUntil`, with the frames at the clock's pace in real time, as a player's game runs them: for a
    /// wait on a server that the game itself counts in game time, which frames run flat out would cut short.
    [[nodiscard]] bool RunAtPace(const std::function<bool()>& done, double seconds);

    /// The errors logged since the last call, which then no longer fail the test.
    std::vector<std::string> TakeErrors();
    /// Whether any message so far, at any level, contains the text.
    bool Logged(std::string_view text) const;
    /// How many messages so far contain it: for a step that must show a line again.
    int TimesLogged(std::string_view text) const;

    static constexpr double FramesPerSecond = 60;

    TemporaryFolder folder;
    engine::SteppedClock clock{FramesPerSecond};
    engine::RuntimeOptions options;
    /// Whether frames make a picture.
    bool rasterise = false;
    std::unique_ptr<engine::Runtime> runtime;

private:
    struct Recording;

    std::unique_ptr<Recording> _recording;
};

}  // namespace support
