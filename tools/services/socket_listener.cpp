/*
 * Serves WebSocket routes from one thread that runs one io_context. A session reads the upgrade
 * request, finds its route, applies a failure asked of it, accepts the WebSocket and then reads
 * messages in a loop, handing each to the route's callbacks. The session's state changes on that
 * thread alone, so it has no lock: Send, Close and Drop post their work there, and timers fire
 * there. Routes must be added before Listen, because sessions point into the list and read it
 * unguarded.
 */
#include "services/socket_listener.h"

#include <deque>
#include <thread>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/base/error.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/log.h"

namespace services {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// A longer message fails the read, which ends the session.
constexpr size_t MaxFrameBytes = size_t{1} << 20;
constexpr double MaxStallSeconds = 600;

struct Entry {
    std::string name;
    std::regex pattern;
    SocketRoute route;
};

constexpr const char* Loopback = "127.0.0.1";

// Clamps before converting, so the cast stays in range: -1 gives 0, 1.5 gives 1500, and 5000 gives
// 600000, which is ten minutes.
std::chrono::milliseconds Milliseconds(double seconds) {
    return std::chrono::milliseconds(static_cast<int64_t>(std::clamp(seconds, 0.0, MaxStallSeconds) * 1000));
}

}  // namespace

struct SocketListener::State {
    State(const Failures& failures, Record record) : failures(failures), record(std::move(record)) {}

    const Failures& failures;
    Record record;
    std::vector<Entry> routes;
    // Declared after the routes, so that it is destroyed before them: the handlers in its queue
    // hold sessions that point at routes.
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::thread thread;
    int port = 0;

    // Takes one connection, starts its session and asks for the next. The pending accept also
    // keeps the io_context from running out of work.
    void Accept() {
        acceptor.async_accept([self = this](beast::error_code error, tcp::socket socket) {
            if (error) {
                return;
            }
            std::make_shared<Session>(self, std::move(socket))->Start();
            self->Accept();
        });
    }

    // One connection. Each asynchronous step holds a shared pointer to the session, so it lasts at
    // least until the steps under way are done.
    struct Session : SocketPeer, std::enable_shared_from_this<Session> {
        Session(State* listener, tcp::socket socket) : listener(listener), ws(std::move(socket)) {}

        /// Outlives every session: its thread ends before it goes, and the sessions still waiting go with its queue.
        State* listener;
        websocket::stream<beast::tcp_stream> ws;
        beast::flat_buffer buffer;
        // A member, since the calls that read and accept it return before they are done with it.
        http::request<http::string_body> upgrade;
        std::string path;
        std::vector<std::string> captures;
        // Points into the listener's routes. Route sets it before the callbacks, Guard or Later
        // can need it.
        const Entry* entry = nullptr;
        // The name for failures and for the log of the upgrade; messages are logged under the
        // route's own name.
        std::string upgradeName;
        // The front is the text being written. A deque leaves it in place when others are added
        // behind it.
        std::deque<std::string> outgoing;
        // Set once the upgrade is accepted and not taken back; the end is told by `gone`, so a
        // usable session is open and not gone.
        bool open = false;
        bool gone = false;

        const std::string& Path() const override { return path; }
        const std::vector<std::string>& Captures() const override { return captures; }
        std::string ListenerHost() const override { return fmt::format("{}:{}", Loopback, listener->port); }

        std::optional<Failure> FailureOf(const std::string& route) const override {
            return listener->failures.Find(route);
        }

        void Start() {
            // A client that connects but sends no request is given up after 30 seconds. Upgrade
            // lifts this limit.
            beast::get_lowest_layer(ws).expires_after(std::chrono::seconds(30));
            http::async_read(ws.next_layer(), buffer, upgrade,
                             [self = shared_from_this()](beast::error_code error, size_t) {
                                 if (!error) {
                                     self->Route();
                                 }
                             });
        }

        void Route() {
            const std::string target(upgrade.target());
            // The query takes no part in the match: "/chat?room=1" is matched as "/chat".
            path = target.substr(0, target.find('?'));
            for (const Entry& candidate : listener->routes) {
                std::smatch match;
                // The first route added that matches the whole path wins.
                if (std::regex_match(path, match, candidate.pattern)) {
                    entry = &candidate;
                    upgradeName = candidate.name;
                    for (size_t i = 1; i < match.size(); ++i) {
                        captures.push_back(match[i].str());
                    }
                    break;
                }
            }
            if (!websocket::is_upgrade(upgrade) || entry == nullptr) {
                // An unknown path gets 404 whether or not an upgrade was asked; 426 is for a known
                // path requested without one.
                entry == nullptr ? Refuse(404, "", "no such route") : Refuse(426, "", "expected a WebSocket upgrade");
                return;
            }
            if (entry->route.upgradeName) {
                // A route can name the upgrade by its captures, so that a failure can be asked of
                // some of its paths alone.
                upgradeName = entry->route.upgradeName(captures);
            }
            const std::optional<Failure> failure = FailureOf(upgradeName);
            if (failure && failure->kind == Failure::Kind::Close) {
                listener->record("WS", target, upgradeName, 0);
                Drop();
            } else if (failure && failure->kind == Failure::Kind::Stall) {
                // The socket is not open yet; without the flag, After would drop the action when
                // the timer fires.
                After(failure->seconds, [self = shared_from_this()] { self->Upgrade(); }, true);
            } else if (failure && failure->kind == Failure::Kind::Status) {
                Refuse(failure->status, upgradeName, fmt::format("{} asked of {}", failure->status, upgradeName));
            } else {
                // Also reached with the kinds Empty and Body, which do not affect an upgrade.
                Upgrade();
            }
        }

        void Refuse(int status, const std::string& route, const std::string& what) {
            listener->record("WS", std::string(upgrade.target()), route, status);
            // Shared with the completion handler, because the message must last until it is
            // written. 11 means HTTP/1.1.
            auto answer = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(status), 11);
            answer->set(http::field::content_type, "application/json");
            answer->body() = engine::Json(engine::Json::Object{{"error", what}}).Dump();
            answer->prepare_payload();
            http::async_write(ws.next_layer(), *answer,
                              [self = shared_from_this(), answer](beast::error_code, size_t) { self->Drop(); });
        }

        void Upgrade() {
            // The limit from Start must go, as the WebSocket layer brings timeouts of its own, set
            // below.
            beast::get_lowest_layer(ws).expires_never();
            ws.read_message_max(MaxFrameBytes);
            ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
            ws.async_accept(upgrade, [self = shared_from_this()](beast::error_code error) {
                if (error) {
                    return;
                }
                self->open = true;
                self->listener->record("WS", std::string(self->upgrade.target()), self->upgradeName, 101);
                // Reading starts only after `opened` has returned, so the route does not get a
                // message before it.
                self->Guard([&] {
                    if (self->entry->route.opened) {
                        self->entry->route.opened(self);
                    }
                });
                self->Read();
            });
        }

        void Read() {
            // A read appends to the buffer; without this, a message would begin with the text of
            // the one before.
            buffer.clear();
            ws.async_read(buffer, [self = shared_from_this()](beast::error_code error, size_t) {
                if (error) {
                    // Set before `closed` is called, so that what it sends on this session is
                    // dropped.
                    self->gone = true;
                    self->Guard([&] {
                        if (self->entry->route.closed) {
                            self->entry->route.closed(self);
                        }
                    });
                    return;
                }
                const std::string text = beast::buffers_to_string(self->buffer.data());
                self->listener->record("FRAME", self->path, self->entry->name, 0);
                self->Guard([&] {
                    if (self->entry->route.message) {
                        self->entry->route.message(self, text);
                    }
                });
                // The next read is asked for only once the message has been handled, so a
                // session's messages come one at a time and in order.
                if (!self->gone) {
                    self->Read();
                }
            });
        }

        template <class Action>
        void Guard(Action&& action) {
            Guarded(*entry, path, std::forward<Action>(action));
        }

        // An exception that escaped a callback would leave io.run and, with it, the thread's
        // function, which ends the program. Static, so that Later can use it without a session.
        template <class Action>
        static void Guarded(const Entry& entry, const std::string& path, Action&& action) {
            try {
                action();
            } catch (const std::exception& error) {
                engine::Log::Error("services: the socket route {} failed on {}: {}", entry.name, path, error.what());
            }
        }

        // Whether the session can take the text is decided when the posted work runs, not when
        // Send is called; if it is not open or is gone, the text is dropped without notice.
        void Send(std::string text) override {
            asio::post(ws.get_executor(), [self = shared_from_this(), text = std::move(text)]() mutable {
                if (self->gone || !self->open) {
                    return;
                }
                self->outgoing.push_back(std::move(text));
                // A stream allows one write at a time. When "a" and then "b" are sent, "a" makes
                // the size 1 and starts the write; "b" makes it 2 and waits until WriteNext's
                // handler has removed "a".
                if (self->outgoing.size() == 1) {
                    self->WriteNext();
                }
            });
        }

        void WriteNext() {
            ws.text(true);
            ws.async_write(asio::buffer(outgoing.front()),
                           [self = shared_from_this()](beast::error_code error, size_t) {
                               self->outgoing.pop_front();
                               if (error) {
                                   self->gone = true;
                                   self->outgoing.clear();
                               } else if (!self->outgoing.empty()) {
                                   self->WriteNext();
                               }
                           });
        }

        void After(double seconds, std::function<void()> action) override { After(seconds, std::move(action), false); }

        // The handler holds the timer, whose destruction would cancel the wait, and the session,
        // which therefore lasts until the timer fires. Whether to act is decided then: if the
        // session has gone meanwhile, the action is skipped.
        void After(double seconds, std::function<void()> action, bool beforeOpen) {
            auto timer = std::make_shared<asio::steady_timer>(ws.get_executor(), Milliseconds(seconds));
            timer->async_wait(
                [self = shared_from_this(), timer, action = std::move(action), beforeOpen](beast::error_code error) {
                    if (!error && !self->gone && (beforeOpen || self->open)) {
                        self->Guard(action);
                    }
                });
        }

        // Unlike After, this holds no session, only the route's pointer and a copy of the path, so
        // the action runs even if the connection has ended. It is lost if the listener stops
        // first.
        void Later(double seconds, std::function<void()> action) override {
            auto timer = std::make_shared<asio::steady_timer>(ws.get_executor(), Milliseconds(seconds));
            timer->async_wait([timer, entry = entry, path = path, action = std::move(action)](beast::error_code error) {
                if (!error) {
                    Guarded(*entry, path, action);
                }
            });
        }

        // Starts the closing handshake; `gone` is set when that ends. A close frame has room for
        // 123 bytes of reason after its code.
        void Close(int code, std::string reason) override {
            asio::post(ws.get_executor(), [self = shared_from_this(), code, reason = std::move(reason)] {
                if (self->gone || !self->open) {
                    return;
                }
                self->ws.async_close(websocket::close_reason(static_cast<websocket::close_code>(code), reason),
                                     [self](beast::error_code) { self->gone = true; });
            });
        }

        // Closes the connection without a handshake. A read under way then fails, which ends the
        // reading loop.
        void Drop() override {
            asio::post(ws.get_executor(), [self = shared_from_this()] {
                self->gone = true;
                beast::get_lowest_layer(self->ws).close();
            });
        }
    };
};

SocketListener::SocketListener(const Failures& failures, Record record)
    : _state(std::make_shared<State>(failures, std::move(record))) {}

// Stopping makes run return without waiting for the sessions, whose `closed` callbacks are not
// called for it. The thread is not joinable if Listen was not called or threw.
SocketListener::~SocketListener() {
    _state->io.stop();
    if (_state->thread.joinable()) {
        _state->thread.join();
    }
}

// The pattern is compiled here, so that a malformed one throws when the route is added and not
// when a client connects.
void SocketListener::Add(std::string name, const std::string& pattern, SocketRoute route) {
    _state->routes.push_back({std::move(name), std::regex(pattern), std::move(route)});
}

void SocketListener::Listen(int port) {
    State& state = *_state;
    beast::error_code error;
    const tcp::endpoint endpoint(asio::ip::make_address(Loopback), static_cast<unsigned short>(port));
    state.acceptor.open(endpoint.protocol(), error);
    if (!error) {
        state.acceptor.set_option(asio::socket_base::reuse_address(true), error);
        state.acceptor.bind(endpoint, error);
    }
    if (!error) {
        state.acceptor.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error) {
        throw engine::Error("Cannot listen for WebSocket on {}:{}: {}", Loopback, port, error.message());
    }
    // Asked of the socket, since with port 0 the system has chosen the number.
    state.port = state.acceptor.local_endpoint().port();
    // Queued before the thread starts, because run returns at once when there is nothing to wait
    // for.
    state.Accept();
    state.thread = std::thread([&state] { state.io.run(); });
}

int SocketListener::Port() const {
    return _state->port;
}

}  // namespace services
