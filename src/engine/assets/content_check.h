#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

/// Loads every asset, template and scene of the running game without running a step, and lists what is wrong.
/// Define a `const ContentCheck` in a source file to add a check of your own; it reports by throwing `Error` or by
/// logging errors.
class ContentCheck {
public:
    using SceneCheck = void (*)(const std::string& sceneName, const std::vector<SceneObject*>& roots);

    /// Runs once.
    explicit ContentCheck(void (*check)());
    /// Runs for every scene.
    explicit ContentCheck(SceneCheck check);

    struct Result {
        int files = 0;
        std::vector<std::string> problems;
    };

    static Result Run();
};

}  // namespace engine
