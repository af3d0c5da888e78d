#pragma once

#include <filesystem>
#include <string>

namespace services {

/// How a broker is started.
struct BrokerOptions {
    /// Holds the broker's configuration, password file and log; made if missing.
    std::filesystem::path folder;
    /// The plain listener; 0 for a free one.
    int port = 0;
    /// A TLS listener beside it on a free port, presenting this certificate and key (PEM files), when both are given.
    std::filesystem::path certificate;
    std::filesystem::path key;
};

/// A Mosquitto broker on loopback, run as a child process with a configuration written here. It stops with SIGTERM
/// when this goes, and by itself if its parent dies. It keeps no state across a stop. Starting throws
/// `engine::Error` if the broker is missing or does not take connections within a few seconds.
class Broker {
public:
    explicit Broker(BrokerOptions options);
    Broker(const Broker&) = delete;
    Broker& operator=(const Broker&) = delete;
    ~Broker();

    /// The ports stay those of the first start, so that clients find it again.
    void Start();
    void Stop();
    bool Running() const { return _pid > 0; }

    int Port() const { return _port; }
    /// 0 without TLS.
    int TlsPort() const { return _tlsPort; }
    /// "127.0.0.1:PORT".
    std::string Address() const;
    std::string TlsAddress() const;

private:
    void WriteConfiguration() const;

    BrokerOptions _options;
    int _port = 0;
    int _tlsPort = 0;
    int _pid = -1;
};

}  // namespace services
