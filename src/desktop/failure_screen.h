#pragma once

#include <memory>

namespace engine {
class Runtime;
class SceneLoad;
}  // namespace engine

namespace desktop {

/// What the window shows once the game cannot go on (`engine::Runtime::Fail`): what is broken, and a button to leave,
/// above everything else. A first scene that does not load counts as such a failure. If the screen itself cannot be
/// shown, the program leaves at once; the reason is on standard error either way.
class FailureScreen {
public:
    explicit FailureScreen(std::shared_ptr<engine::SceneLoad> start) : _start(std::move(start)) {}

    /// After every frame.
    void Update(engine::Runtime& runtime);

private:
    std::shared_ptr<engine::SceneLoad> _start;
    bool _shown = false;
};

}  // namespace desktop
