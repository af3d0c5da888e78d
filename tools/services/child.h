#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace services {

/// The `services` program run as a child process on a free loopback port, for a test, a playtest or `./play`. It
/// stops with SIGTERM when this goes, and by itself if its parent dies. Construction throws `engine::Error` if the
/// program does not come up within a few seconds, with what it printed.
class Child {
public:
    /// `options` are the program's own, `--data` and `--port` aside. The data folder is kept, so that a new child on
    /// it finds the old one's state.
    Child(std::filesystem::path dataFolder, std::vector<std::string> options = {},
          std::filesystem::path program = Program());
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child();

    /// `services` beside the running program, or beside the folder that holds it.
    static std::filesystem::path Program();

    /// "http://127.0.0.1:PORT/".
    const std::string& Url() const { return _url; }
    /// The game's settings file that points at it, written when it started.
    std::filesystem::path GameSettings() const { return _data / "game-settings.json"; }
    /// As the route "/control/fail": an empty mode clears. Blocks; throws `engine::Error` if refused.
    void Fail(const std::string& route, std::string_view mode) const;
    /// Blocks; throws `engine::Error` if refused.
    void AdvanceClock(double seconds) const;

private:
    void Post(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields) const;

    std::filesystem::path _data;
    std::string _url;
    int _pid = -1;
};

}  // namespace services
