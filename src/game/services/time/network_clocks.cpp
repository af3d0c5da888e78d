/*
 * Asks for the time over NTP and over HTTP without blocking the caller. Each Sync first clears the
 * ready state, then starts a request whose callback checks and converts the answer. A usable
 * answer goes to Accept, which stores the time and raises OnReady; other outcomes leave the clock
 * not ready. The callbacks hold a Ref to their clock and test it, since the clock may be gone when
 * they run.
 */
#include "game/services/time/network_clocks.h"

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/net/datagram.h"
#include "engine/net/http.h"
#include "engine/net/url.h"
#include "game/core/per_run.h"
#include "game/core/utils/dates.h"
#include "game/services/service_settings.h"

namespace quorrel::Ovix::Core::Ntp {
namespace {

using engine::DateTime;

constexpr size_t MessageBytes = 48;
constexpr size_t TransmitTimeOffset = 40;
// In binary this is 00 100 011: leap indicator 0, version 4 and mode 3, a client.
constexpr char Version4Client = 0x23;
constexpr float GiveUpSeconds = 120;
constexpr size_t MaxTimeTextBytes = 1024;

uint64_t BigEndianWord(std::string_view bytes) {
    uint64_t word = 0;
    for (const char byte : bytes.substr(0, 4)) {
        // Where char is signed, a byte of 0x80 or more would be sign-extended without the cast and
        // fill the upper bits with ones.
        word = word << 8 | static_cast<unsigned char>(byte);
    }
    return word;
}

/// A loopback address where nothing listens is a stand-in server that is not running, and the game does without it:
/// that is no fault to warn of at every start.
bool NothingSetUpAt(const std::string& address, const engine::HttpTransfer& transfer) {
    const std::optional<engine::Url> url = engine::Url::Parse(address);
    // A loopback server that does respond, even with an error, is not excused, and neither is an
    // address that fails to parse.
    return !transfer.Response() && url &&
           (url->host == "127.0.0.1" || url->host == "localhost" || url->host == "[::1]");
}

struct NoClockTold {
    bool told = false;
};

}  // namespace

void NetworkClock::Accept(DateTime serverTime) {
    // Both values are set before the event, because a listener may read Ready and ServerTime at
    // once.
    _serverTime = serverTime;
    _ready = true;
    OnReady();
}

void NtpClock::Sync() {
    BeginSync();
    const std::vector<std::string>& servers = ServiceSettings::Current().timeServers;
    // The index moves on at every Sync, whatever the last result, so a server that failed is not
    // asked again straight away. With ten servers, 9 wraps to (9 + 1) % 10 = 0.
    _lastSrv = (_lastSrv + 1) % servers.size();
    try {
        engine::ResolveHost(servers[_lastSrv], [self = engine::Ref<NtpClock>(this)](const auto& addresses) {
            if (addresses.empty()) {
                engine::Log::Warning("No NTP server found!");
            } else if (self) {
                self->Ask(addresses.front());
            }
        });
    } catch (const std::exception& error) {
        engine::Log::Warning("Exception ocurred acquiring NTP server: {}", error.what());
    }
}

void NtpClock::Ask(const std::string& address) {
    std::string request(MessageBytes, '\0');
    request[0] = Version4Client;
    engine::ExchangeDatagram(address, _port, request, GiveUpSeconds,
                             [self = engine::Ref<NtpClock>(this)](const std::optional<std::string>& answer) {
                                 // A missing answer becomes an empty string, which ReadAnswer
                                 // rejects as too short.
                                 if (const auto time = ReadAnswer(answer.value_or("")); time && self) {
                                     self->Accept(*time);
                                 }
                             });
}

std::optional<DateTime> NtpClock::ReadAnswer(std::string_view answer) {
    if (answer.size() < MessageBytes) {
        return std::nullopt;
    }
    const uint64_t seconds = BigEndianWord(answer.substr(TransmitTimeOffset));
    const uint64_t fraction = BigEndianWord(answer.substr(TransmitTimeOffset + 4));
    if (seconds == 0 && fraction == 0) {
        return std::nullopt;
    }
    // The fraction counts 1/2^32 of a second: 2^31 * 1000 >> 32 is 500 ms. With 2208988800
    // seconds, the result is half a second past the start of 1970. The parentheses are needed
    // because + binds tighter than >>.
    const uint64_t milliseconds = seconds * 1000 + (fraction * 1000 >> 32);
    return DateTime(1900, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc).AddMilliseconds(static_cast<double>(milliseconds));
}

void HTTPClock::Sync() {
    BeginSync();
    const std::string address = ServiceSettings::Current().timeUrl;
    const auto complete = [self = engine::Ref<HTTPClock>(this), address](const engine::HttpTransfer& transfer) {
        if (const std::string error = transfer.ErrorText(); !error.empty()) {
            if (!NothingSetUpAt(address, transfer)) {
                // An unanswered loopback address is logged once in a run, as information; other
                // errors warn each time.
                engine::Log::Warning("Core: error while getting remote clock: {}", error);
            } else if (!std::exchange(PerRun<NoClockTold>().told, true)) {
                engine::Log::Info("Core: no remote clock answers at {}; the game goes on without one", address);
            }
        } else if (const auto seconds = engine::TryParseLong(transfer.Response()->body); seconds && self) {
            self->Accept(DateTimeExtensions::FromEpoch(*seconds));
        }
    };
    engine::SendHttp({.url = address, .timeoutSeconds = GiveUpSeconds, .maxResponseBytes = MaxTimeTextBytes}, complete);
}

}  // namespace quorrel::Ovix::Core::Ntp
