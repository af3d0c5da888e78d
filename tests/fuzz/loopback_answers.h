#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http.h"
#include "game/services/rest/base_rest_client.h"
#include "game/services/rest/rest_client.h"
#include "game/services/rest/serializers.h"
#include "running_game.h"
#include "support/http_server.h"

/// A server on loopback that gives every request the answer made of the input, and is the game's proxy, so that
/// every request that the game makes, to any address an answer names, ends there.
struct LoopbackAnswers {
    /// Statuses that a service may answer with: the first byte of the input picks one, the rest is the body.
    static constexpr std::array<int, 8> Statuses = {200, 201, 204, 400, 404, 409, 500, 503};

    support::HttpServer server{support::JsonAnswer("null")};

    static LoopbackAnswers& ForTheWholeRun() {
        static LoopbackAnswers* const answers = new LoopbackAnswers();
        return *answers;
    }

    LoopbackAnswers() {
        std::string proxy = server.Url();
        proxy.pop_back();
        engine::SetHttpProxy(proxy);
    }

    /// Aims a service's staging and production clients at the server, with the JSON that the root gives them.
    void Serve(quorrel::BaseRestClientDependent& service, const std::string& agent) const {
        const auto client = std::make_shared<quorrel::RestClient>(
            server.Url(), quorrel::UserAgent{agent, "1"}, std::make_shared<const quorrel::JsonRequestSerializer>(),
            std::make_shared<const quorrel::JsonResponseSerializer>());
        service.SetStagingClient(client);
        service.SetProductionClient(client);
    }

    void AnswerWith(const uint8_t* data, size_t size) {
        const int status = size == 0 ? 200 : Statuses[data[0] % Statuses.size()];
        const std::string body =
            size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
        server.SetAnswer(support::JsonAnswer(body, status));
    }
};

/// Runs frames until `done`. A call that has not ended after 20 s of real time never will: that is a hang, and the
/// run stops with it.
inline void FramesUntil(RunningGame& game, const std::function<bool()>& done) {
    constexpr auto Limit = std::chrono::seconds(20);
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::steady_clock::now() - start > Limit) {
            std::fputs("A call to the service never ended\n", stderr);
            std::abort();
        }
        game.Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

/// Counts the callbacks of calls that must each end in exactly one.
class Endings {
public:
    explicit Endings(size_t calls) : _counts(std::make_shared<std::vector<int>>(calls, 0)) {}

    /// What the call numbered `call` runs as it ends.
    std::function<void()> Of(size_t call) const {
        return [counts = _counts, call] { ++(*counts)[call]; };
    }
    bool AllEnded() const {
        return std::ranges::all_of(*_counts, [](int count) { return count > 0; });
    }
    /// Stops the run if a call ended twice.
    void ExpectEachOnce() const {
        if (!std::ranges::all_of(*_counts, [](int count) { return count == 1; })) {
            std::fputs("A call to the service ended more than once\n", stderr);
            std::abort();
        }
    }

private:
    std::shared_ptr<std::vector<int>> _counts;
};
