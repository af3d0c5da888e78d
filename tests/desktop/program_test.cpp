// The programs themselves, started as a user would start them.

#include <csignal>
#include <thread>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/base/files.h"
#include "support/temporary_folder.h"

namespace {

using testing::HasSubstr;

/// One of the programs beside this one, with no display and no sound, and with `home` as the user's folder. It runs
/// in `folder`, if one is given.
class Program {
public:
    // The arguments come by value because the first is rewritten here and posix_spawn wants
    // pointers to writable text. A plain name is looked up beside the test's own executable; an
    // absolute path, such as that of an installed copy or of the play script, replaces that folder
    // when joined with / and is used as it is.
    Program(const support::TemporaryFolder& home, std::vector<std::string> arguments,
            std::string videoDriver = "offscreen", const std::filesystem::path& folder = {}) {
        arguments[0] = std::filesystem::read_symlink("/proc/self/exe").parent_path() / arguments[0];
        // This is the whole environment of the child. Nothing is inherited, so neither the user's
        // display nor their real home folder can reach the program.
        std::vector<std::string> environment = {"HOME=" + home.Path().string(), "SDL_VIDEODRIVER=" + videoDriver,
                                                "ALSOFT_DRIVERS=null", "ASAN_OPTIONS=detect_leaks=0"};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // The file is opened without O_CREAT, so it must exist already; the initializer of _output
        // writes it empty. Standard error is then made a copy of standard output, in that order,
        // so both streams end up in the one file.
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, _output.c_str(), O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
        if (!folder.empty()) {
            posix_spawn_file_actions_addchdir_np(&files, folder.c_str());
        }
        EXPECT_EQ(posix_spawn(&_process, arguments[0].c_str(), &files, nullptr, Pointers(arguments).data(),
                              Pointers(environment).data()),
                  0);
        posix_spawn_file_actions_destroy(&files);
    }

    // Kills a program that was not finished, for example when a failed ASSERT left the test early,
    // so that no test leaves a process behind.
    ~Program() {
        if (_process != 0) {
            Finish(SIGKILL);
        }
    }

    /// The exit status, or -1 if a signal ended it.
    int Finish(int signal = 0) {
        int status = 0;
        // Signal 0 sends nothing, so Finish() just waits for the program to end by itself, however
        // long that takes. Call it once per program: it sets _process to 0, which tells the
        // destructor that nothing is left to end, and kill with process 0 would address the test's
        // own process group.
        kill(_process, signal);
        waitpid(std::exchange(_process, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Output() const { return engine::ReadFile(_output); }

private:
    static std::vector<char*> Pointers(std::vector<std::string>& texts) {
        // The extra element stays null and ends the list, as posix_spawn requires. The others
        // point into the given strings, which must stay alive and unchanged while the pointers are
        // used.
        std::vector<char*> pointers(texts.size() + 1);
        std::ranges::transform(texts, pointers.begin(), [](std::string& text) { return text.data(); });
        return pointers;
    }

    // Must be declared before _output, whose initializer writes a file in it; members are
    // initialized in the order of declaration.
    support::TemporaryFolder _folder;
    std::filesystem::path _output = _folder.Write("output", "");
    pid_t _process = 0;
};

// Each test gets a fresh home folder, and all programs that the test starts share it. That is how
// a second copy meets the first, and why logs and settings outlive a single run.
class Programs : public testing::Test {
protected:
    // Looks every 10 ms, up to 6000 times, so it gives up after about a minute. A log from an
    // earlier run in the same home matches at once, so tests that start the game repeatedly remove
    // it first.
    bool WaitForLog(std::string_view text) const {
        const std::filesystem::path log = home / ".local/state/quorrel/quorrel.log";
        for (int i = 0; i < 6000; ++i) {
            if (engine::FileExists(log) && engine::ReadFile(log).find(text) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    /// An installed copy of that program beside the build, whose content is the real one, a link to each file.
    std::filesystem::path Install(const char* program) const {
        const std::filesystem::path built = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        const std::filesystem::path installed = home / "installed";
        std::filesystem::create_directories(installed / "data");
        // The program is copied, not linked: started through a link, its /proc/self/exe would name
        // the build's file instead of the one in this folder.
        std::filesystem::copy_file(built / program, installed / program);
        for (const char* part : {"generated", "streaming"}) {
            std::filesystem::create_directory_symlink(std::filesystem::canonical(built / "data" / part),
                                                      installed / "data" / part);
        }
        // The authored folders are made for real and only their files are links, so that a test
        // can exchange a single file. A link to the whole folder, as for the two parts above,
        // would carry such a change into the checkout.
        const std::filesystem::path authored = installed / "data/authored";
        const std::filesystem::path source = std::filesystem::canonical(built / "data/authored");
        for (const std::filesystem::path& entry : std::filesystem::recursive_directory_iterator(source)) {
            const std::filesystem::path copy = authored / entry.lexically_relative(source);
            if (std::filesystem::is_directory(entry)) {
                std::filesystem::create_directories(copy);
            } else {
                std::filesystem::create_symlink(entry, copy);
            }
        }
        return installed;
    }

    /// Puts a file of that text in place of an installed copy's link.
    static void Replace(const std::filesystem::path& link, std::string_view text) {
        // The link goes first, so that the new text becomes a file of its own and the content it
        // pointed to stays as it was.
        std::filesystem::remove(link);
        engine::WriteFileAtomically(link, text);
    }

    support::TemporaryFolder home;
};

TEST_F(Programs, TheGameSaysPlainlyWhyItDoesNotStart) {
    const std::string broken = home.Write("broken.json", "{\n  \"services\": }");
    const std::string unknown = home.Write("unknown.json", R"({"colour": {}})");
    // Each row gives the arguments, the video driver, the exit status and a part of the output.
    // Status 2 stands for a wrong command line, 1 for a start that failed and 0 for a plain
    // answer. The last row shows that the game cannot start with the driver "none", so the rows
    // before it that use it get their answer without a window. A folder below broken.json can
    // never be made, as that is a regular file.
    const std::tuple<std::vector<std::string>, const char*, int, const char*> cases[] = {
        {{"quorrel", "--version"}, "none", 0, "quorrel 1."},
        {{"quorrel", "--help"}, "none", 0, "--data-dir"},
        {{"quorrel", "--fast"}, "none", 2, "Usage:"},
        {{"quorrel", "--size", "10x"}, "none", 2, "expected WxH"},
        {{"quorrel", "--data-dir", ""}, "none", 2, "--data-dir: expected a value, not nothing"},
        {{"quorrel", "--data-dir", " \t"}, "none", 2, "--data-dir: expected a value, not nothing"},
        {{"quorrel", "--settings", " "}, "none", 2, "--settings: expected a value, not nothing"},
        {{"quorrel", "--settings", broken}, "none", 1, "broken.json: parse error at line 2"},
        {{"quorrel", "--settings", "absent.json"}, "none", 1, "absent.json"},
        {{"quorrel", "--settings", unknown}, "offscreen", 1, "unknown.json: colour: unknown section"},
        {{"quorrel", "--data-dir", broken + "/saves"}, "none", 1, "Cannot write to the folder"},
        {{"quorrel"}, "none", 1, "quorrel: "},
    };
    for (const auto& [arguments, videoDriver, status, text] : cases) {
        Program game(home, arguments, videoDriver);
        EXPECT_EQ(game.Finish(), status) << arguments.back();
        EXPECT_THAT(game.Output(), HasSubstr(text));
    }
}

/// The checkout's `play`, found through the content that the build links to.
std::string PlayScript() {
    // The build's data/authored is a link; canonical follows it into the checkout, where play lies
    // beside the folder it leads to.
    return (std::filesystem::canonical(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data/authored")
                .parent_path() /
            "play")
        .string();
}

TEST_F(Programs, PlayRefusesAFolderOfNothingBeforeTheServicesStart) {
    for (const char* folder : {"", "  "}) {
        Program play(home, {PlayScript(), "--services", "--data-dir", folder});
        EXPECT_EQ(play.Finish(), 2) << '"' << folder << '"';
        EXPECT_THAT(play.Output(), HasSubstr("--data-dir: expected a value, not nothing"));
        EXPECT_FALSE(std::filesystem::exists(home / ".local")) << "the services started";
    }
}

// The program runs in the home folder, so the relative name -x must turn up there as a folder, and
// not be taken for an option by anything that play hands it to.
TEST_F(Programs, PlayStartsTheServicesInAFolderWhoseNameBeginsWithADash) {
    // The game only shows its version, so that play stops the services as soon as they have started.
    Program play(home, {PlayScript(), "--services", "--data-dir=-x", "--version"}, "none", home.Path());
    EXPECT_EQ(play.Finish(), 0) << play.Output();
    EXPECT_THAT(play.Output(), HasSubstr("Services on http://127.0.0.1:"));
    EXPECT_TRUE(std::filesystem::exists(home / "-x/services/services.sqlite"));
}

TEST_F(Programs, ABrokenContentFileIsNamedOnStandardErrorAndTheGameEndsWithAFailure) {
    const std::filesystem::path installed = Install("quorrel");
    for (const char* file : {"data/items/Energy.json", "scenes/MenusUI.json"}) {
        // Without this, the second round would find the first round's message in the old log and
        // signal the game too early.
        std::filesystem::remove_all(home / ".local");
        const std::filesystem::path link = installed / "data/authored" / file;
        // The target is read before Replace removes the link, so that the round can end by
        // restoring it and the next has just one broken file.
        const std::filesystem::path real = std::filesystem::read_symlink(link);
        Replace(link, "{\"broken\": ");
        Program game(home, {(installed / "quorrel").string(), "--size", "320x240"});
        ASSERT_TRUE(WaitForLog("The game cannot go on: ")) << file << game.Output();
        // The game stays up after reporting the fault until it is told to quit, and even then ends
        // with 1, where a sound run ended by the same signal gives 0.
        EXPECT_EQ(game.Finish(SIGTERM), 1) << file;
        EXPECT_THAT(game.Output(), HasSubstr(file)) << file;
        std::filesystem::remove(link);
        std::filesystem::create_symlink(real, link);
    }
}

TEST_F(Programs, OneCopyRunsToAFolderAndSignalsQuitItInGoodOrder) {
    for (const int signal : {SIGINT, SIGTERM}) {
        std::filesystem::remove_all(home / ".local/state");
        Program game(home, {"quorrel", "--size", "320x240"});
        // The wait makes sure that the first copy is well under way; otherwise the second might
        // win the folder, or the signal might come before the game can handle it.
        ASSERT_TRUE(WaitForLog("App Version: ")) << game.Output();

        Program second(home, {"quorrel"});
        EXPECT_EQ(second.Finish(), 1);
        EXPECT_THAT(second.Output(), HasSubstr("already running"));

        EXPECT_EQ(game.Finish(signal), 0) << game.Output();
        EXPECT_TRUE(WaitForLog("Quitting"));
        EXPECT_TRUE(engine::FileExists(home / ".local/share/quorrel/stored_settings.json"));
    }
}

TEST_F(Programs, AScriptFailsWithItsLineUnlessTheErrorIsAllowed) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"# nothing\njump", 1, "script.play:2: jump: unknown command"},
        {"wait", 1, "usage: wait SECONDS"},
        {"scene Nowhere\nwait 0.1", 1, "script.play:2: wait 0.1: the game reported"},
        {"allow-log cannot be loaded\nscene Nowhere\nwait 0.1\nrestart\nexpect-log Nowhere", 0, ""},
    };
    for (const auto& [script, status, text] : cases) {
        Program playtest(home, {"playtest", home.Write("script.play", script)});
        EXPECT_EQ(playtest.Finish(), status) << script;
        EXPECT_THAT(playtest.Output(), HasSubstr(text));
    }
}

TEST_F(Programs, APressWaitsForItsTargetToShowAsLongAsWaitForWouldAndSaysWhatNeverShowed) {
    // A button of the gallery that fades in only after twelve seconds of the game's clock, far longer than a press
    // used to wait, and within what a wait for a window allows.
    const std::filesystem::path installed = Install("playtest");
    const std::filesystem::path scene = installed / "data/authored/scenes/gallery/Dialogs.json";
    std::string text = engine::ReadFile(scene);
    const std::string_view button = R"("onClick": "Popups/NoBossDialog:Show"})";
    // The text searched for ends with the brace that closes the button, so what is inserted after
    // it becomes the next component of the same object. The search must match the file to the
    // letter, hence the assertion that follows.
    const size_t at = text.find(button);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + button.size(), R"(, "AlphaTweener": {"from": 0, "to": 1, "delay": 12, "duration": 0.2})");
    Replace(scene, text);
    // The wait-for after each press is short, so the twelve seconds must have been spent in the
    // tap or drag itself. A drag by 0 0 has to open the dialog just as a tap does.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"scene Dialogs\ntap OpenNoBossDialog\nwait-for NoBossDialog/Ok 1", 0, ""},
        {"scene Dialogs\ndrag OpenNoBossDialog 0 0\nwait-for NoBossDialog/Ok 1", 0, ""},
        {"scene Dialogs\ntap Nowhere", 1, "script.play:2: tap Nowhere: nothing named Nowhere shows"},
    };
    for (const auto& [script, status, message] : cases) {
        Program playtest(home, {(installed / "playtest").string(), home.Write("script.play", script)});
        EXPECT_EQ(playtest.Finish(), status) << script << playtest.Output();
        EXPECT_THAT(playtest.Output(), HasSubstr(message)) << script;
    }
}

TEST_F(Programs, AnIncludedScriptRunsInPlaceAndItsFailureNamesItsOwnLine) {
    home.Write("part/inner.play", "allow-log cannot be loaded\nscene Nowhere\ninclude deeper.play");
    home.Write("part/deeper.play", "wait 0.1\njump");
    home.Write("part/loop.play", "include ../script.play");
    // The texts of the first row follow the chain from the failing line outwards through both
    // includes. The second row is a circle, script.play to loop.play and back, which must be
    // refused instead of running forever.
    const std::tuple<const char*, int, std::vector<const char*>> cases[] = {
        {"include part/inner.play",
         1,
         {"part/deeper.play:2: jump: unknown command", "included from ", "part/inner.play:3: include deeper.play",
          "script.play:1: include part/inner.play"}},
        {"include part/loop.play", 1, {"part/loop.play:1: include ../script.play:", "is already being run"}},
        {"wait 0.1\ninclude absent.play", 1, {"script.play:2: include absent.play: cannot read "}},
    };
    for (const auto& [script, status, texts] : cases) {
        Program playtest(home, {"playtest", home.Write("script.play", script)});
        EXPECT_EQ(playtest.Finish(), status) << script;
        for (const char* text : texts) {
            EXPECT_THAT(playtest.Output(), HasSubstr(text)) << script;
        }
    }
    // With the faulty line gone the same chain must succeed, and the outer script goes on to the
    // line after its include.
    home.Write("part/deeper.play", "wait 0.1");
    Program playtest(home, {"playtest", home.Write("script.play", "include part/inner.play\nwait 0.1")});
    EXPECT_EQ(playtest.Finish(), 0) << playtest.Output();
}

}  // namespace
