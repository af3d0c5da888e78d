/*
 * Runs a Mosquitto process on loopback and hands out its addresses. Construction picks the ports,
 * writes mosquitto.conf and starts the process; a later Stop and Start reuse the same ports and
 * the same file. `_pid` is the one record of the child: above zero it has been forked and not yet
 * reaped, and -1 means there is none. Readiness is judged by connecting to the listeners, while
 * the broker's output goes to broker.log and is quoted in errors. Start and Stop take no lock, so
 * callers on several threads must hold one of their own.
 */
#include "services/broker.h"

#include <csignal>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace services {
namespace {

constexpr auto StartPatience = std::chrono::seconds(10);
constexpr auto PollPeriod = std::chrono::milliseconds(20);
constexpr int PortAttempts = 3;

std::filesystem::path BrokerProgram() {
    for (const char* candidate : {"/usr/sbin/mosquitto", "/usr/bin/mosquitto", "/usr/local/sbin/mosquitto"}) {
        if (access(candidate, X_OK) == 0) {
            return candidate;
        }
    }
    throw engine::Error("The Mosquitto broker is not installed (Debian's package \"mosquitto\")");
}

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Binding to port 0 makes the kernel choose a free port, which getsockname reads back. The socket
// is closed before returning, so the port is not reserved for the broker.
int FreePort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof(address);
    if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (socket >= 0) {
            close(socket);
        }
        throw engine::Error("No free loopback port for the broker");
    }
    close(socket);
    return ntohs(address.sin_port);
}

// A bare TCP connect is the probe, closed again without sending any MQTT data.
bool Accepts(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    const bool connected =
        socket >= 0 && connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (socket >= 0) {
        close(socket);
    }
    return connected;
}

}  // namespace

Broker::Broker(BrokerOptions options) : _options(std::move(options)) {
    std::filesystem::create_directories(_options.folder);
    // A port found free may be taken by another program before the broker listens on it; the broker then stops at
    // once, and other ports are tried.
    for (int attempt = 1;; ++attempt) {
        _port = _options.port > 0 ? _options.port : FreePort();
        if (!_options.certificate.empty() && !_options.key.empty()) {
            _tlsPort = FreePort();
        }
        WriteConfiguration();
        try {
            Start();
            return;
        } catch (const engine::Error&) {
            // A fixed port gets a single attempt, since trying again would meet the same port.
            // Otherwise the first two failures are swallowed and the third is passed on.
            if (_options.port > 0 || attempt == PortAttempts) {
                throw;
            }
        }
    }
}

Broker::~Broker() {
    Stop();
}

std::string Broker::Address() const {
    return "127.0.0.1:" + std::to_string(_port);
}

std::string Broker::TlsAddress() const {
    return "127.0.0.1:" + std::to_string(_tlsPort);
}

void Broker::WriteConfiguration() const {
    std::string text =
        "# Written by services: a broker on loopback for the game's chat.\n"
        "per_listener_settings false\n"
        "persistence false\n"
        "log_dest stderr\n"
        "log_type error\nlog_type warning\nlog_type notice\n"
        "max_packet_size 1048576\n";
    // Run as root, the broker would switch to a user of its own, who may not read these files.
    if (const passwd* self = getpwuid(getuid())) {
        text += std::string("user ") + self->pw_name + "\n";
    }
    // Its password file cannot hold the game's user names, which contain ":".
    text += "allow_anonymous true\n";
    text += "listener " + std::to_string(_port) + " 127.0.0.1\n";
    // `_tlsPort` is still 0 unless both certificate and key were given, so this also guards the
    // two paths. They are written as absolute, so that a later Start does not resolve them against
    // another working directory.
    if (_tlsPort > 0) {
        text += "listener " + std::to_string(_tlsPort) + " 127.0.0.1\n";
        text += "certfile " + std::filesystem::absolute(_options.certificate).string() + "\n";
        text += "keyfile " + std::filesystem::absolute(_options.key).string() + "\n";
    }
    engine::WriteFileAtomically(_options.folder / "mosquitto.conf", text);
}

void Broker::Start() {
    if (_pid > 0) {
        return;
    }
    // The strings are built before the fork: in a program with several threads, the child must not
    // allocate, as another thread may have held the allocator's lock at that moment.
    const std::string program = BrokerProgram().string();
    const std::string configuration = (_options.folder / "mosquitto.conf").string();
    const std::string output = (_options.folder / "broker.log").string();
    const pid_t parent = getpid();
    _pid = fork();
    if (_pid < 0) {
        _pid = -1;
        throw engine::Error("Cannot start the broker");
    }
    if (_pid == 0) {
        // The signals that services keeps for itself must reach the broker.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The death signal covers only a parent that dies after prctl. One that died between fork
        // and prctl shows here as a changed parent id.
        if (getppid() != parent) {
            _exit(1);
        }
        // Appending keeps the output of earlier runs, so the text quoted in an error may include
        // theirs.
        const int log = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        execl(program.c_str(), program.c_str(), "-c", configuration.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + StartPatience;
    while (!Accepts(_port) || (_tlsPort > 0 && !Accepts(_tlsPort))) {
        int status = 0;
        // Checked in each round, so that a broker that exits is noticed after about 20 ms instead
        // of the full 10 seconds. The child is reaped by this call, and `_pid` must be cleared so
        // that Stop does not signal a number that may since belong to another process.
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            _pid = -1;
            throw engine::Error("The broker stopped at once: {}", engine::ReadFile(output));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            Stop();
            throw engine::Error("The broker did not come up: {}", engine::ReadFile(output));
        }
        std::this_thread::sleep_for(PollPeriod);
    }
}

// Blocks until the broker has ended, so its ports are released before a following Start. Does
// nothing if there is no child.
void Broker::Stop() {
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }
}

}  // namespace services
