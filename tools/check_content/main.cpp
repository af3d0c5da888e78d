// Loads all of the game's content and prints what is wrong with it.

#include <cstdlib>

#include "desktop/options.h"
#include "engine/assets/content_check.h"
#include "engine/base/temporary_folder.h"
#include "engine/scene/clock.h"

int main() {
    // The folder and the clock are declared before the runtime that uses them, so they are
    // destroyed after it.
    const engine::TemporaryFolder folder;
    engine::SteppedClock clock;
    const engine::Runtime runtime(desktop::Options{.dataDir = folder.Path()}.ForRuntime(clock));

    const engine::ContentCheck::Result result = engine::ContentCheck::Run();
    for (const std::string& problem : result.problems) {
        fmt::print("{}\n", problem);
    }
    fmt::print("{} files checked, {} problems\n", result.files, result.problems.size());
    // A run that checked no files fails too, so content that was not found cannot pass for content
    // without problems.
    return result.files > 0 && result.problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
