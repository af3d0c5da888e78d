// The commands that set a run up, pass time and press keys.

#include <algorithm>
#include <fstream>

#include "engine/base/enums.h"
#include "engine/base/error.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "game/ui/windows/window.h"
#include "playtest/command.h"
#include "playtest/session.h"

namespace playtest {
namespace {

/// "90s", "15m", "2h" or "3d".
double SecondsOf(const std::string& duration) {
    // Each unit is its length in seconds, so 15m comes to 15 * 60 = 900.
    static const std::map<char, double> units = {{'s', 1}, {'m', 60}, {'h', 3600}, {'d', 86400}};
    // The shortest duration is one character and its unit: a lone "s" fails here, and so does
    // "90", whose last character is no unit.
    if (duration.size() < 2 || !units.contains(duration.back())) {
        throw engine::Error("expected a duration such as 90s, 15m, 2h or 3d");
    }
    return Arguments({duration.substr(0, duration.size() - 1)}).Number(0) * units.at(duration.back());
}

const Command options("options", "OPTION...",
                      [](Session& session, const Arguments& arguments) { session.AddOptions(arguments.Words()); });

// The folder is looked up beside the script that names it, so an included script brings its own.
const Command prepared("prepared", "FOLDER", [](Session& session, const Arguments& arguments) {
    session.CopyIntoDataFolder(session.BesideScript(arguments[0]));
});

// The nested run makes this file the current script until it ends, so paths inside it start from
// its own folder. A line that fails in it ends the including script too, which adds its own
// position to the message.
const Command include("include", "FILE", [](Session& session, const Arguments& arguments) {
    const std::filesystem::path file = session.BesideScript(arguments[0]);
    std::ifstream script(file);
    if (!script) {
        throw engine::Error("cannot read {}", file.string());
    }
    Command::RunScript(session, script, file);
});

const Command scene("scene", "NAME",
                    [](Session& session, const Arguments& arguments) { session.OpenSceneInstead(arguments[0]); });

const Command waitCommand("wait", "SECONDS", [](Session& session, const Arguments& arguments) {
    session.RunSeconds(arguments.Number(0));
});

// The clock jumps without playing the time in between; the frames after it let the game notice.
const Command skipTime("skip-time", "DURATION", [](Session& session, const Arguments& arguments) {
    session.Clock().Skip(SecondsOf(arguments[0]));
    session.RunFrames();
});

// The duration is read first, so a malformed one throws before the game is paused. The clock must
// jump between the two calls, so that the game finds the time gone when it resumes.
const Command background("background", "DURATION", [](Session& session, const Arguments& arguments) {
    const double seconds = SecondsOf(arguments[0]);
    session.Game().SetPaused(true);
    session.Clock().Skip(seconds);
    session.Game().SetPaused(false);
    session.RunFrames();
});

const Command key("key", "KEY [SECONDS]", [](Session& session, const Arguments& arguments) {
    const std::optional<engine::Key> pressed = engine::ParseEnum<engine::Key>(arguments[0], true);
    if (!pressed) {
        throw engine::Error("there is no such key");
    }
    // Called for its effect alone, as in `restart`: the game has to be up before its input queue
    // is fetched.
    session.Game();
    if (*pressed == engine::Key::Escape) {
        // The back key waits, as a player does, for the windows on their way in or out to settle: a popup that is
        // still coming or going holds it. One that never settles gets the press all the same.
        static_cast<void>(session.RunUntil([] {
            return std::ranges::none_of(
                engine::Scenes::FindAll<quorrel::Menu::Window>(),
                [](const engine::Ref<quorrel::Menu::Window>& window) { return window->IsTransitioning(); });
        }));
    }
    auto& input = engine::System::Get<engine::InputQueue>();
    input.KeyDown(*pressed);
    // Frames must run between press and release, or both would reach the game together. With
    // SECONDS the key stays down that much longer.
    session.RunFrames();
    if (arguments.Count() > 1) {
        session.RunSeconds(arguments.Number(1));
    }
    input.KeyUp(*pressed);
    session.RunFrames();
});

// Puts fingers 0 to COUNT - 1 down on one spot before a frame runs, so the game sees them at once,
// and lifts them together after it.
const Command fingers("fingers", "COUNT", [](Session& session, const Arguments& arguments) {
    const int count = engine::ToInt(arguments.Number(0));
    const engine::Vector2 corner(1.0f);
    session.Game();
    auto& input = engine::System::Get<engine::InputQueue>();
    for (int finger = 0; finger < count; ++finger) {
        input.FingerDown(finger, corner);
    }
    session.RunFrames();
    for (int finger = 0; finger < count; ++finger) {
        input.FingerUp(finger, corner);
    }
    session.RunFrames(2);
});

const Command shot("shot", "FILE",
                   [](Session& session, const Arguments& arguments) { session.SaveScreenshot(arguments[0]); });

// `Game` after `Quit` brings up a new game within the same session.
const Command restart("restart", "", [](Session& session, const Arguments&) {
    session.Quit();
    session.Game();
});

const Command allowLog("allow-log", "TEXT...",
                       [](Session& session, const Arguments& arguments) { session.AllowLog(arguments.Rest(0)); });

// The words are joined by single spaces before the search, so text with wider gaps needs double
// quotes.
const Command expectLog("expect-log", "TEXT...", [](Session& session, const Arguments& arguments) {
    if (!session.RunUntil([&] { return session.WasLogged(arguments.Rest(0)); })) {
        throw engine::Error("that was not logged");
    }
});

const Command expectQuit("expect-quit", "", [](Session& session, const Arguments&) {
    // A game that has already asked is not waited for. Asking does not end it, so `Quit` follows.
    if (!session.HasAskedToQuit() && !session.RunUntil([&] { return session.HasAskedToQuit(); })) {
        throw engine::Error("the game is still running");
    }
    session.Quit();
});

}  // namespace
}  // namespace playtest
