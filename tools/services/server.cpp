/*
 * Runs the services over HTTP on the loopback address, with a socket listener beside it. The
 * constructor binds the port, adds the control routes, lets the registered services add theirs,
 * and then starts the threads, so the route and address lists need no lock. A request passes the
 * pre-routing check and reaches its wrapped handler, where a failure asked of the route comes
 * before the service's answer; what the HTTP server refuses by itself goes through the error
 * handler. Requests are logged by Record, under a lock. The destructor wakes stalled requests
 * before it joins the serving thread.
 */
#include "services/server.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <ranges>
#include <set>
#include <thread>

#include <httplib.h>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/net/url.h"
#include "services/clock.h"
#include "services/content.h"
#include "services/failures.h"
#include "services/service.h"
#include "services/store.h"

namespace services {
namespace {

constexpr const char* Loopback = "127.0.0.1";
// A megabyte. The HTTP server itself refuses a longer body with 413, and the error handler set in
// the constructor gives that its text.
constexpr size_t MaxRequestBytes = size_t{1} << 20;
// Bounds the list in memory alone; the log file keeps the older lines.
constexpr size_t KeptRequests = 10000;
/// What a connection closed without an answer declares, so that the client waits for more.
constexpr size_t PromisedBytes = 64;
constexpr auto StallCheckPeriod = std::chrono::milliseconds(20);  // how soon a stall sees that it was called off

/// What the HTTP server refused before any route saw the request, by the status it answered.
std::string_view Refusal(int status) {
    switch (status) {
        case 400:
            return "malformed request";
        case 404:
            return "no such route";
        case 405:
            return "method not allowed";
        case 413:
            return "request body too large";
        case 414:
            return "address too long";
        case 416:
            return "range not satisfiable";
        case 431:
            return "headers too large";
        // Other statuses split at 500: 503 reads as a server error, 418 as a refused request.
        default:
            return status >= 500 ? "server error" : "request refused";
    }
}

/// The first field that the address or a form body names twice, of which the HTTP server would keep one; none.
std::optional<std::string> FieldGivenTwice(const httplib::Request& request) {
    std::set<std::string> names;
    const auto scan = [&names](std::string_view pairs) -> std::optional<std::string> {
        for (const auto part : std::views::split(pairs, '&')) {
            const std::string_view pair(part.begin(), part.end());
            // Names are compared unescaped, so "a=1&%61=2" gives "a" twice. A pair without "=" is
            // all name, and the empty pair in "a=1&&b=2" is skipped.
            if (!pair.empty() && !names.insert(engine::UrlUnescape(pair.substr(0, pair.find('=')))).second) {
                return engine::UrlUnescape(pair.substr(0, pair.find('=')));
            }
        }
        return std::nullopt;
    };
    // Both scans fill the same set, so a field given once in the address and once in a form body
    // counts as given twice.
    if (const size_t query = request.target.find('?'); query != std::string::npos) {
        if (std::optional<std::string> twice = scan(std::string_view(request.target).substr(query + 1))) {
            return twice;
        }
    }
    // A prefix test, since a charset may follow the type. Other bodies, such as JSON, are not made
    // of pairs.
    if (request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
        return scan(request.body);
    }
    return std::nullopt;
}

}  // namespace

const std::string& Request::Field(std::string_view name) const {
    // Static, because a reference to it is returned and must outlive the call; a found value lives
    // as long as the request. An absent field and an empty one look alike here, so a caller that
    // must tell them apart asks `fields` itself.
    static const std::string none;
    const auto found = fields.find(std::string(name));
    return found == fields.end() ? none : found->second;
}

Reply Reply::Json(const engine::Json& value, int status) {
    return {.status = status, .body = value.Dump()};
}

// The message becomes the "error" member of a JSON object, so clients find the reason in one place
// whatever the status.
Reply Reply::Error(int status, std::string_view message) {
    return Json(engine::Json::Object{{"error", std::string(message)}}, status);
}

Reply Reply::Text(std::string text, int status) {
    return {.status = status, .contentType = "text/plain; charset=utf-8", .body = std::move(text)};
}

Reply Reply::File(std::string bytes, std::string contentType) {
    return {.contentType = std::move(contentType), .body = std::move(bytes)};
}

std::optional<std::string> ReadFileInside(const std::filesystem::path& folder, const std::filesystem::path& name) {
    std::error_code error;
    // An empty folder is kept empty and ends in none below, instead of being resolved.
    const std::filesystem::path root = folder.empty() ? folder : std::filesystem::canonical(folder, error);
    if (root.empty() || error) {
        return std::nullopt;
    }
    // Resolving the joined path takes out each ".." and link before the comparison. An absolute
    // name replaces the root in the join and is then judged like the others.
    const std::filesystem::path file = std::filesystem::canonical(root / name, error);
    // The paths are compared by component, not by character: with the root /srv/pics, the name
    // ../pics2/a.png resolves to /srv/pics2/a.png, which differs from the root at "pics2", so
    // nothing is read, although the one text begins with the other.
    if (error || !std::filesystem::is_regular_file(file, error) ||
        std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first != root.end()) {
        return std::nullopt;
    }
    // Reading can still fail after the checks, as for a file without permission; the caller gets
    // the same none as for a missing one.
    try {
        return engine::ReadFile(file);
    } catch (const engine::Error&) {
        return std::nullopt;
    }
}

// Members are built in the order of their declaration and go in reverse, and the code relies on
// it: building the store first makes the data folder, in which the log is then opened, and the
// socket listener refers to the failures and calls Record, so it comes after what they use.
// Handlers hold this object's address, so it must not move; the server keeps it on the heap.
struct Server::State : Routes {
    explicit State(const ServerOptions& options)
        : data(options.dataFolder),
          content(options.contentFolder),
          clock(options.now),
          store((std::filesystem::create_directories(data), data / "services.sqlite")),
          log(data / "requests.log", std::ios::app) {}

    void Get(std::string name, std::string pattern, Handler handler) override {
        // Know comes first, because the next line moves the name away. The other methods keep the
        // same order.
        failures.Know(name);
        server.Get(pattern, Wrap(std::move(name), std::move(handler)));
    }

    void Post(std::string name, std::string pattern, Handler handler) override {
        failures.Know(name);
        server.Post(pattern, Wrap(std::move(name), std::move(handler)));
    }

    void Put(std::string name, std::string pattern, Handler handler) override {
        failures.Know(name);
        server.Put(pattern, Wrap(std::move(name), std::move(handler)));
    }

    void Delete(std::string name, std::string pattern, Handler handler) override {
        failures.Know(name);
        server.Delete(pattern, Wrap(std::move(name), std::move(handler)));
    }

    // Only noted here; GameSettings puts the host and the port before the path.
    void Address(std::string setting, std::string path) override { addresses.emplace_back(setting, path); }

    void Socket(std::string name, std::string pattern, SocketRoute route) override {
        failures.Know(name);
        // A socket route can have failures under names besides its own, and these are made known
        // as well.
        for (const std::string& failure : route.failureNames) {
            failures.Know(failure);
        }
        sockets.Add(std::move(name), pattern, std::move(route));
    }

    void SocketAddress(std::string setting, std::string path) override { socketAddresses.emplace_back(setting, path); }

    // Called from the HTTP server's threads and from the socket listener's. One lock covers the
    // list and the file, so both keep the same order. Serve calls this before the answer is sent,
    // so a client that has its answer finds the request in Requests.
    void Record(const std::string& method, const std::string& target, const std::string& route, int status) {
        const std::scoped_lock lock(requestsLock);
        // At 10000 entries the oldest goes before the new one comes, so the list never grows
        // beyond that.
        if (requests.size() == KeptRequests) {
            requests.erase(requests.begin());
        }
        requests.push_back({method, target, route, status});
        const std::string line =
            fmt::format("{} {} {} -> {}", method, target, route.empty() ? "(no route)" : route, status);
        engine::Log::Info("services: {}", line);
        // Flushed line by line, so that the file can be followed while the server runs.
        log << line << '\n' << std::flush;
    }

    // The lambda owns the name and the handler, since the HTTP server calls it long after the
    // route was added.
    httplib::Server::Handler Wrap(std::string name, Handler handler) {
        return [this, name = std::move(name), handler = std::move(handler)](const httplib::Request& request,
                                                                            httplib::Response& response) {
            Serve(name, handler, request, response);
        };
    }

    // Answers one request of a route: a failure asked of it decides first, else the handler does.
    // A stall only delays; when its time is over, or the server stops, the handler answers as
    // usual.
    void Serve(const std::string& route, const Handler& handler, const httplib::Request& request,
               httplib::Response& response) {
        std::optional<Failure> failure = failures.Find(route);
        if (failure && failure->kind == Failure::Kind::Stall) {
            // A test that asks another failure of the route meanwhile ends the stall, and is answered that; one that
            // clears the route's failure leaves the requests under way to their stall.
            using Clock = std::chrono::steady_clock;
            const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                               std::chrono::duration<double>(failure->seconds));
            // True while the wait should go on. A cleared failure counts as unchanged; another
            // kind, or a stall of another length, ends the wait.
            const auto stalled = [&] {
                const std::optional<Failure> now = failures.Find(route);
                return !now || (now->kind == Failure::Kind::Stall && now->seconds == failure->seconds);
            };
            std::unique_lock lock(stopLock);
            // With a stall of 5 seconds, and a status of 503 asked after 2, the loop wakes within
            // about 20 milliseconds, sees the change and the request is answered 503. Waiting
            // gives up the lock, so other stalled requests and the destructor can take it
            // meanwhile.
            while (!stopping && Clock::now() < until && stalled()) {
                stopped.wait_until(lock, std::min(until, Clock::now() + StallCheckPeriod));
            }
            if (!stopping && !stalled()) {
                // If the new failure is a stall too, it is not waited for: no branch below takes
                // that kind, so the handler answers.
                failure = failures.Find(route);
            }
        }
        Reply reply;
        if (failure && failure->kind == Failure::Kind::Close) {
            // The provider fails at its first call, when the headers have already promised 64
            // bytes, so the connection ends short of them.
            response.set_content_provider(PromisedBytes, "application/json",
                                          [](size_t, size_t, httplib::DataSink&) { return false; });
            Record(request, route, 0);
            return;
        } else if (failure && failure->kind == Failure::Kind::Status) {
            reply = Reply::Error(failure->status, fmt::format("{} asked of {}", failure->status, route));
        } else if (failure && failure->kind == Failure::Kind::Empty) {
            // A default reply: status 200 with an empty body.
            reply = {};
        } else if (failure && failure->kind == Failure::Kind::Body) {
            reply = {.body = failure->body};
        } else {
            reply = Answer(route, handler, request);
        }
        response.status = reply.status;
        response.set_content(reply.body, reply.contentType.c_str());
        Record(request, route, reply.status);
    }

    // Turns the HTTP server's request into the services' own and calls the handler. Exceptions
    // from the handler become a 500 that carries their text, so that Serve still has a reply to
    // send and to record.
    Reply Answer(const std::string& route, const Handler& handler, const httplib::Request& request) {
        services::Request asked{.method = request.method, .path = request.path, .body = request.body};
        if (const std::optional<std::string> twice = FieldGivenTwice(request)) {
            return Reply::Error(400, fmt::format("{}: given twice", *twice));
        }
        for (const auto& [name, value] : request.params) {
            asked.fields.emplace(name, value);
        }
        // Match 0 is the whole path. A group that took no part in the match gives an empty text,
        // so the captures after it keep their places.
        for (size_t i = 1; i < request.matches.size(); ++i) {
            asked.captures.push_back(request.matches[i].str());
        }
        try {
            return handler(asked);
        } catch (const std::exception& error) {
            engine::Log::Error("services: {} failed on {}: {}", route, request.target, error.what());
            return Reply::Error(500, error.what());
        }
    }

    void Record(const httplib::Request& request, const std::string& route, int status) {
        Record(request.method, request.target, route, status);
    }

    std::filesystem::path data;
    Content content;
    services::Clock clock;
    Store store;
    Failures failures;
    std::vector<std::pair<std::string, std::string>> addresses;
    std::vector<std::pair<std::string, std::string>> socketAddresses;
    httplib::Server server;
    // Stays 0 until the constructor has bound a port. It is settled before the threads start, so
    // it is read without a lock.
    int port = 0;
    std::thread thread;

    // Guards `stopping`, which stalled requests watch while they wait on `stopped`.
    std::mutex stopLock;
    std::condition_variable stopped;
    bool stopping = false;

    mutable std::mutex requestsLock;
    std::vector<LoggedRequest> requests;
    std::ofstream log;
    /// WebSocket has a port of its own, since the HTTP server cannot hand a connection over. Last, so that it
    /// stops first.
    SocketListener sockets{
        failures, [this](const std::string& method, const std::string& target, const std::string& route, int status) {
            Record(method, target, route, status);
        }};
};

Server::Server(ServerOptions options) : _state(std::make_unique<State>(options)) {
    State& state = *_state;
    state.server.set_payload_max_length(MaxRequestBytes);
    state.server.set_keep_alive_max_count(1);  // an idle connection would delay stopping
    // A request with neither a length nor chunks has no body, but the HTTP server would wait for one until its read
    // timed out: it is refused at once instead.
    // A length that is no length is refused before the body is read, as the HTTP server would take it for a length
    // beyond the most it takes and wait for that many bytes until its read timed out.
    state.server.set_pre_routing_handler([&state](const httplib::Request& request, httplib::Response& response) {
        // Records the request itself: the answer has a body, so the error handler below passes it
        // over and it is logged once. Handled keeps the HTTP server from looking for a route.
        const auto refuse = [&](int status, std::string_view message) {
            response.status = status;
            response.set_content(Reply::Error(status, message).body, "application/json");
            state.Record(request, "", response.status);
            return httplib::Server::HandlerResponse::Handled;
        };
        // Checked first, because get_header_value gives a single value and would hide the second.
        if (request.get_header_value_count("Content-Length") > 1) {
            return refuse(400, "Content-Length: given twice");
        }
        if (request.has_header("Content-Length")) {
            const std::string length = request.get_header_value("Content-Length");
            // digits10 is 19 for 64 bits, and a number of 19 digits always fits, so the length
            // cannot overflow. An empty value, "-1" and "12a" fail too. A large but well-formed
            // length passes here and meets the limit on the body later.
            const bool digits = !length.empty() && length.size() <= std::numeric_limits<uint64_t>::digits10 &&
                                std::ranges::all_of(length, [](char c) { return c >= '0' && c <= '9'; });
            if (!digits) {
                return refuse(400, "Content-Length: expected a number of bytes");
            }
            return httplib::Server::HandlerResponse::Unhandled;
        }
        // Other methods, such as GET and DELETE, may come without a length and go on to their
        // routes.
        const bool bodyExpected = request.method == "POST" || request.method == "PUT" || request.method == "PATCH";
        if (!bodyExpected || request.has_header("Transfer-Encoding")) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        return refuse(411, "expected a Content-Length, 0 for no body");
    });
    state.server.set_error_handler([&state](const httplib::Request& request, httplib::Response& response) {
        // A route's own answers have a body; the rest found no route, or were refused before one.
        if (response.body.empty()) {
            response.set_content(Reply::Error(response.status, Refusal(response.status)).body, "application/json");
            state.Record(request, "", response.status);
        }
    });

    // Lives only as long as this constructor runs: a service must copy what its handlers need from
    // it, while the store, clock and content it refers to last as long as the server's state. The
    // services get this one object in turn, so what one sets in it is seen by those opened later.
    Context context{.store = state.store,
                    .clock = state.clock,
                    .content = state.content,
                    .pictures = options.picturesFolder,
                    .bundles = options.bundlesFolder,
                    .data = state.data,
                    .chatTls = options.chatTls,
                    .everyBanner = options.everyBanner};
    if (options.port == 0) {
        state.port = state.server.bind_to_any_port(Loopback);
    } else if (state.server.bind_to_port(Loopback, options.port)) {
        state.port = options.port;
    }
    // Covers both ways to fail: bind_to_any_port gives a negative number, and a fixed port that
    // cannot be bound leaves the initial 0.
    if (state.port <= 0) {
        throw engine::Error("Cannot listen on {}:{}", Loopback, options.port);
    }
    // Waits for the binding, since with port 0 the number is not known earlier, and precedes the
    // services, which are given the host.
    context.host = fmt::format("http://{}:{}", Loopback, state.port);

    // Added through Post like a service's route, so it is logged and checked for repeated fields.
    // An error that Set throws becomes a 400 here; left to Answer, it would be a 500.
    state.Post("control.fail", "/control/fail", [&state](const Request& request) {
        try {
            state.failures.Set(request.Field("route"), request.Field("mode"));
        } catch (const engine::Error& error) {
            return Reply::Error(400, error.what());
        }
        return Reply::Json(engine::Json::Object{});
    });
    state.Post("control.clock", "/control/clock", [&state](const Request& request) {
        // Everything is checked before the clock moves, so that a refused request changes nothing.
        for (const auto& [name, value] : request.fields) {
            if (name != "now" && name != "advance") {
                return Reply::Error(400, fmt::format("{}: unknown field; expected now=TIME or advance=SECONDS", name));
            }
        }
        if (request.fields.empty()) {
            return Reply::Error(400, "expected now=TIME or advance=SECONDS");
        }
        std::optional<engine::DateTime> now;
        // Asks `contains`, since Field gives an empty text for an absent field as well. A date
        // that is present but cannot be read is refused, not passed over.
        if (request.fields.contains("now") && !(now = ParseInstant(request.Field("now")))) {
            return Reply::Error(400, "now: expected a date such as 2026-01-05T09:00:00Z");
        }
        std::optional<double> seconds;
        if (request.fields.contains("advance") && !(seconds = engine::TryParseDouble(request.Field("advance")))) {
            return Reply::Error(400, "advance: expected seconds");
        }
        // With both fields, the move is tried on the new date before Set; TryAdvance alone would
        // refuse only after the clock had been set.
        if (seconds && now && !Moved(*now, *seconds)) {
            return Reply::Error(400, "advance: the clock cannot hold the date it would reach");
        }
        if (now) {
            state.clock.Set(*now);
        }
        // For "advance" alone this is the check itself. With now=2026-01-05T09:00:00Z and
        // advance=3600, the clock is set to nine and then moved on by an hour.
        if (seconds && !state.clock.TryAdvance(*seconds)) {
            return Reply::Error(400, "advance: the clock cannot hold the date it would reach");
        }
        return Reply::Json(engine::Json::Object{{"now", services::ToText(state.clock.Now())}});
    });
    for (const Registration::Entry& service : Registration::All()) {
        service.open(state, context);
    }
    // Comes after the services have opened, when the names of their routes have been passed to
    // Know.
    for (const std::string& failure : options.failures) {
        state.failures.SetFromOption(failure);
    }
    // Comes after the services have added their socket routes, which the listener's thread reads
    // without a lock. Port 0 takes a free one.
    state.sockets.Listen(0);
    // Started after the steps that may throw: if the constructor throws, the server's destructor
    // does not run, and destroying a thread that is still joinable would end the program.
    state.thread = std::thread([&state] { state.server.listen_after_bind(); });
    // Stopping is lost on a server that has not begun to listen.
    while (!state.server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The order matters: stalled requests are released first, because the HTTP thread ends only when
// the requests under way are done. The state goes after the join.
Server::~Server() {
    {
        // Set under the lock, so that the change cannot fall between a request's test of the flag
        // and its wait, where the notice would be missed.
        const std::scoped_lock lock(_state->stopLock);
        _state->stopping = true;
    }
    _state->stopped.notify_all();
    _state->server.stop();
    _state->thread.join();
}

int Server::Port() const {
    return _state->port;
}

std::string Server::Url() const {
    return fmt::format("http://{}:{}/", Loopback, _state->port);
}

// The reference is good only for as long as the server lives.
Clock& Server::Clock() {
    return _state->clock;
}

// An error from Set reaches the caller here, where the control route would turn it into a 400.
void Server::Fail(const std::string& route, std::string_view mode) {
    _state->failures.Set(route, mode);
}

// Copied under the lock, so that the caller can walk the list while further requests are recorded.
std::vector<LoggedRequest> Server::Requests() const {
    const std::scoped_lock lock(_state->requestsLock);
    return _state->requests;
}

engine::Json Server::GameSettings() const {
    engine::Json settings = engine::Json::Object{};
    for (const auto& [setting, path] : _state->addresses) {
        engine::Json* member = &settings;
        std::string_view rest = setting;
        // Goes down one level for each dot. For "environments.tournament.staging" it enters
        // "environments", then "tournament", and leaves "staging" in `rest`, the member that gets
        // the address.
        for (size_t dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
            const std::string_view name = rest.substr(0, dot);
            const engine::Json* found = member->Find(name);
            // An object already there is put back as a copy with its members, so that two settings
            // under one prefix both stay; a value of another kind gives way to an empty object.
            member = &member->Set(name, found && found->IsObject() ? *found : engine::Json(engine::Json::Object{}));
            rest.remove_prefix(dot + 1);
        }
        member->Set(rest, fmt::format("http://{}:{}{}", Loopback, _state->port, path));
    }
    for (const auto& [setting, path] : _state->socketAddresses) {
        settings.Set(setting, fmt::format("ws://{}:{}{}", Loopback, _state->sockets.Port(), path));
    }
    return settings;
}

}  // namespace services
