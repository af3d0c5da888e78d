/*
 * Starts the services program as a child process, waits until it is ready, and then steers it by
 * posting to its control routes. The two meet in the data folder: the child's output goes to
 * output.log, and the file "address" both signals that it is up and holds its URL. The destructor
 * asks the child to stop and waits for it.
 */
#include "services/child.h"

#include <csignal>
#include <thread>

#include <fcntl.h>
#include <httplib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace services {
namespace {

constexpr auto StartPatience = std::chrono::seconds(15);
constexpr auto PollPeriod = std::chrono::milliseconds(20);

// The error code keeps a failed check from throwing in place of the start error being put
// together; a missing log gives an empty text.
std::string Output(const std::filesystem::path& data) {
    std::error_code error;
    return std::filesystem::exists(data / "output.log", error) ? engine::ReadFile(data / "output.log") : "";
}

}  // namespace

std::filesystem::path Child::Program() {
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // The second candidate serves programs one folder down: build/tests/x finds build/services.
    for (const std::filesystem::path& candidate : {folder / "services", folder.parent_path() / "services"}) {
        if (std::filesystem::is_regular_file(candidate)) {
            return candidate;
        }
    }
    throw engine::Error("There is no services program beside {}", folder.string());
}

Child::Child(std::filesystem::path dataFolder, std::vector<std::string> options, std::filesystem::path program)
    : _data(std::move(dataFolder)) {
    std::filesystem::create_directories(_data);
    // An address left by an earlier child would end the wait below at once, with a stale URL.
    std::filesystem::remove(_data / "address");
    std::vector<std::string> words = {
        program.string(), "--data", _data.string(), "--port", "0", "--write-settings", GameSettings().string()};
    words.insert(words.end(), options.begin(), options.end());
    // These pointers lead into the strings of `words`, which must not be changed or grown from
    // here until execv.
    std::vector<char*> arguments;
    for (std::string& word : words) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);
    const std::string output = (_data / "output.log").string();
    const pid_t parent = getpid();

    _pid = fork();
    if (_pid < 0) {
        throw engine::Error("Cannot start {}", program.string());
    }
    if (_pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) {
            _exit(1);
        }
        // Truncated at each start, so an error quotes this run's output alone.
        const int log = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + StartPatience;
    while (!std::filesystem::exists(_data / "address")) {
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            _pid = -1;
            throw engine::Error("services stopped at once: {}", Output(_data));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // SIGKILL cannot be ignored, so the wait after it does not depend on the child's
            // cooperation. The cleanup has to happen here, because the destructor does not run
            // when the constructor throws.
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
            _pid = -1;
            throw engine::Error("services did not come up: {}", Output(_data));
        }
        std::this_thread::sleep_for(PollPeriod);
    }
    _url = engine::ReadFile(_data / "address");
}

Child::~Child() {
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
}

void Child::Fail(const std::string& route, std::string_view mode) const {
    Post("/control/fail", {{"route", route}, {"mode", std::string(mode)}});
}

// The seconds travel as text with six decimals: 1.5 is sent as "1.500000".
void Child::AdvanceClock(double seconds) const {
    Post("/control/clock", {{"advance", std::to_string(seconds)}});
}

void Child::Post(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields) const {
    httplib::Client client(_url.substr(0, _url.size() - 1));
    httplib::Params params;
    for (const auto& [name, value] : fields) {
        params.emplace(name, value);
    }
    const httplib::Result result = client.Post(path, params);
    // An empty result means that no response came, so httplib's own error is quoted; otherwise the
    // body tells why the route refused.
    if (!result || result->status != 200) {
        throw engine::Error("services refused {}: {}", path,
                            result ? result->body : httplib::to_string(result.error()));
    }
}

}  // namespace services
