/*
 * Runs a WebSocket client on Boost.Asio and Beast, with one network thread per socket. The public
 * methods mostly post work to that thread, where a connection goes through look-up, TCP, TLS if
 * asked and the HTTP upgrade, then reads message after message and writes queued ones one by one.
 * Asynchronous steps carry the number of the attempt they began in and change nothing once a newer
 * one has started. An attempt's end goes through `Finish`, which reports it at most once. Blocking
 * calls wait on a condition variable that the network thread signals; called from a handler, they
 * do not wait.
 */
#include "engine/net/websocket.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "engine/base/error.h"
#include "engine/net/url.h"

namespace engine {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using PlainStream = websocket::stream<beast::tcp_stream>;
using SecureStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

constexpr int NormalClosure = 1000;
constexpr int AbnormalClosure = 1006;

/// Codes that an endpoint may put in a close frame (RFC 6455, 7.4).
bool MaySend(int code) {
    return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) || (code >= 3000 && code <= 4999);
}

// Negative waits count as zero and fractions of a millisecond are cut off: 1.5 s gives 1500 ms, -1
// s gives 0.
std::chrono::milliseconds Milliseconds(float seconds) {
    return std::chrono::milliseconds(static_cast<int64_t>(std::max(seconds, 0.0f) * 1000));
}

}  // namespace

/// One socket's state. The network thread holds it too, so a notification under way outlives the `WebSocket`.
/// Every member but the handlers and the waits is touched only on the network thread.
struct WebSocket::Connection : std::enable_shared_from_this<Connection> {
    std::string url;
    engine::Url parsed;
    bool secure = false;

    asio::io_context io;
    // Keeps `io.run` from returning while no operation is pending. `Shutdown` releases it so that
    // the thread can end.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::thread thread;
    std::optional<asio::ssl::context> tls;
    std::variant<std::monostate, std::unique_ptr<PlainStream>, std::unique_ptr<SecureStream>> stream;
    beast::flat_buffer incoming;
    /// Counts connection attempts, so that a late step of an old one changes nothing.
    uint64_t attempt = 0;
    bool opened = false;
    /// A stream takes one ping at a time: a ping still unanswered when the next is asked for stands for both.
    bool pinging = false;
    // True while no attempt is open to be reported, hence also at the start: `Close` on a socket
    // that never connected finds it set and returns without waiting.
    std::atomic<bool> closeReported = true;
    bool closing = false;
    std::optional<int> askedCode;
    std::string askedReason;
    struct Outgoing {
        std::string text;
        SendCompletion completion;
    };
    // The front message stays here while it is being written, because the write reads its text in
    // place. Appending to a deque does not move the elements it already holds.
    std::deque<Outgoing> outgoing;
    bool writing = false;

    CertificateCheck certificateCheck;
    bool noDelay = false;
    float waitSeconds = 2;
    // Covers TCP, TLS and the upgrade together, counted from the end of the look-up.
    float connectSeconds = 12;

    /// Held while a notification runs, so that the owner's destruction waits for it. Recursive, so a notification
    /// may close or destroy its own socket.
    std::recursive_mutex handlersLock;
    OpenHandler onOpen;
    MessageHandler onMessage;
    CloseHandler onClose;
    ErrorHandler onError;

    std::mutex stateLock;
    std::condition_variable stateChanged;
    std::atomic<bool> alive = false;
    /// Raised by every close notification and every open; waits compare against their start.
    uint64_t settledCount = 0;
    uint64_t pongCount = 0;

    bool OnNetworkThread() const { return std::this_thread::get_id() == thread.get_id(); }

    // Does nothing when there is no stream. A look-up that succeeds after a close during
    // connecting relies on this: its attempt is still current, but the stream is gone.
    template <class Action>
    void WithStream(Action&& action) {
        if (auto* plain = std::get_if<std::unique_ptr<PlainStream>>(&stream)) {
            action(**plain);
        } else if (auto* tlsStream = std::get_if<std::unique_ptr<SecureStream>>(&stream)) {
            action(**tlsStream);
        }
    }

    template <class Notify>
    void Raise(Notify&& notify) {
        std::lock_guard lock(handlersLock);
        try {
            notify();
        } catch (const std::exception& error) {
            // Locks `handlersLock` a second time on this thread, which the recursive mutex
            // permits.
            ReportError(std::string("A WebSocket handler failed: ") + error.what());
        }
    }

    void ReportError(const std::string& message) {
        std::lock_guard lock(handlersLock);
        if (!onError) {
            return;
        }
        try {
            onError(message);
        } catch (...) {
            // An error handler that fails has nobody left to tell.
        }
    }

    // `alive` is set before the count rises, so a waiter woken by the count reads the matching
    // state. Raising the count under the lock keeps a waiter from missing the signal between its
    // test and its sleep.
    void Settle(bool open) {
        alive = open;
        {
            std::lock_guard lock(stateLock);
            ++settledCount;
        }
        stateChanged.notify_all();
    }

    void Start() {
        work.emplace(io.get_executor());
        // The thread owns a reference to the connection, so the state lives until `run` returns,
        // even if the `WebSocket` is gone by then.
        thread = std::thread([self = shared_from_this()] { self->io.run(); });
    }

    void BeginConnect() {
        // Must come before the new number and the cleared flags: if the old attempt has not been
        // reported yet, its close is raised here, and `Finish` accepts only the current number.
        DropStream(AbnormalClosure, "");
        const uint64_t current = ++attempt;
        opened = false;
        pinging = false;
        closing = false;
        closeReported = false;
        askedCode.reset();
        incoming.clear();
        if (secure) {
            // The context is configured before the stream is made from it, since an SSL object
            // takes over the verification settings when it is created.
            tls.emplace(asio::ssl::context::tls_client);
            if (certificateCheck) {
                InstallCertificateCheck(tls->native_handle(), certificateCheck);
            } else {
                tls->set_default_verify_paths();
                tls->set_verify_mode(asio::ssl::verify_peer);
                tls->set_verify_callback(asio::ssl::host_name_verification(parsed.host));
            }
            stream = std::make_unique<SecureStream>(io, *tls);
        } else {
            stream = std::make_unique<PlainStream>(io);
        }
        WithStream([&](auto& ws) {
            ws.read_message_max(MaxMessageBytes);
            // Captures `this` rather than a shared pointer: the connection owns the stream and the
            // stream this callback, so a shared pointer would close a cycle and neither would be
            // freed.
            ws.control_callback([this, current](websocket::frame_type kind, beast::string_view) {
                if (kind == websocket::frame_type::pong && current == attempt) {
                    {
                        std::lock_guard lock(stateLock);
                        ++pongCount;
                    }
                    stateChanged.notify_all();
                }
            });
        });
        // Shared with its own handler, because destroying a resolver cancels its look-up.
        auto resolver = std::make_shared<tcp::resolver>(io);
        const int port = parsed.port != 0 ? parsed.port : (secure ? 443 : 80);
        resolver->async_resolve(
            parsed.host, std::to_string(port),
            [self = shared_from_this(), resolver, current](beast::error_code error, tcp::resolver::results_type found) {
                if (current != self->attempt) {
                    return;
                }
                if (error) {
                    self->Fail(current, "Cannot resolve " + self->parsed.host + ": " + error.message());
                    return;
                }
                self->WithStream([&](auto& ws) {
                    auto& lowest = beast::get_lowest_layer(ws);
                    // One deadline for all steps until the upgrade is done; passing it makes the
                    // pending step fail with a timeout error, which ends in `Fail`.
                    lowest.expires_after(Milliseconds(self->connectSeconds));
                    lowest.async_connect(found, [self, current](beast::error_code connectError, const tcp::endpoint&) {
                        self->OnConnected(current, connectError);
                    });
                });
            });
    }

    void OnConnected(uint64_t current, beast::error_code error) {
        if (current != attempt) {
            return;
        }
        if (error) {
            Fail(current, "Cannot connect to " + url + ": " + error.message());
            return;
        }
        WithStream([&](auto& ws) {
            beast::error_code ignored;
            beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(noDelay), ignored);
        });
        if (auto* tlsStream = std::get_if<std::unique_ptr<SecureStream>>(&stream)) {
            // The server name travels in the first TLS message, so it has to be set before the
            // handshake; a server with several hosts picks its certificate by it.
            SSL_set_tlsext_host_name((*tlsStream)->next_layer().native_handle(), parsed.host.c_str());
            (*tlsStream)
                ->next_layer()
                .async_handshake(asio::ssl::stream_base::client, [self = shared_from_this(),
                                                                  current](beast::error_code tlsError) {
                    if (current != self->attempt) {
                        return;
                    }
                    if (tlsError) {
                        self->Fail(current, "The TLS handshake with " + self->url + " failed: " + tlsError.message());
                        return;
                    }
                    self->Upgrade(current);
                });
        } else {
            Upgrade(current);
        }
    }

    void Upgrade(uint64_t current) {
        // Host "h", port 8443, path "/x" and query "y=1" give the target "/x?y=1" and the Host
        // header "h:8443". Without a port in the address the header is just "h".
        std::string target = parsed.path.empty() ? "/" : parsed.path;
        if (!parsed.query.empty()) {
            target += "?" + parsed.query;
        }
        std::string host = parsed.host;
        if (parsed.port != 0) {
            host += ":" + std::to_string(parsed.port);
        }
        WithStream([&](auto& ws) {
            ws.async_handshake(host, target, [self = shared_from_this(), current](beast::error_code error) {
                if (current != self->attempt) {
                    return;
                }
                if (error) {
                    self->Fail(current, "The WebSocket handshake with " + self->url + " failed: " + error.message());
                    return;
                }
                self->WithStream([](auto& opened) {
                    // Without this the connect deadline would still cut the open connection. From
                    // here the WebSocket layer's own limits hold: 30 s for the closing handshake,
                    // none for idleness, and no automatic pings.
                    beast::get_lowest_layer(opened).expires_never();
                    opened.set_option(websocket::stream_base::timeout{std::chrono::seconds(30),
                                                                      websocket::stream_base::none(), false});
                });
                self->opened = true;
                // Comes before the notification, so a thread blocked in `Connect` may go on before
                // `onOpen` has finished.
                self->Settle(true);
                self->Raise([&] {
                    if (self->onOpen) {
                        self->onOpen();
                    }
                });
                self->Read(current);
                self->WriteNext();
            });
        });
    }

    void Read(uint64_t current) {
        WithStream([&](auto& ws) {
            ws.async_read(incoming, [self = shared_from_this(), current](beast::error_code error, size_t) {
                if (current != self->attempt) {
                    return;
                }
                if (error) {
                    self->OnReadEnded(current, error);
                    return;
                }
                std::string text = beast::buffers_to_string(self->incoming.data());
                // The buffer is emptied before the handler runs, as the next read would append to
                // what is left. That read starts only after the handler returns, so messages
                // arrive one at a time and in order, and a slow handler holds back all else on
                // this thread.
                self->incoming.consume(self->incoming.size());
                self->Raise([&] {
                    if (self->onMessage) {
                        self->onMessage(text);
                    }
                });
                if (current == self->attempt && self->opened) {
                    self->Read(current);
                }
            });
        });
    }

    // Chooses what `onClose` gets. A close frame from the peer gives its code and reason, or 1000
    // if it carried no code; any other end gives 1006. A code asked for by the owner wins over
    // both: after `CloseAsync(3000, "bye")` the handler gets 3000 and "bye", whatever the peer
    // answered.
    void OnReadEnded(uint64_t current, beast::error_code error) {
        int code = AbnormalClosure;
        std::string reason;
        if (error == websocket::error::closed) {
            WithStream([&](auto& ws) {
                code = ws.reason().code == websocket::close_code::none ? NormalClosure
                                                                       : static_cast<int>(ws.reason().code);
                reason = std::string(ws.reason().reason.data(), ws.reason().reason.size());
            });
        } else if (!closing) {
            ReportError("The WebSocket connection to " + url + " failed: " + error.message());
        }
        if (askedCode) {
            code = *askedCode;
            reason = askedReason;
        }
        Finish(current, code, reason);
    }

    // Ends an attempt that did not get as far as open. After a close was asked for, the error is
    // the expected result of the cancelled step and is not reported.
    void Fail(uint64_t current, const std::string& message) {
        if (!closing) {
            ReportError(message);
        }
        Finish(current, askedCode.value_or(AbnormalClosure), askedCode ? askedReason : message);
    }

    /// Ends the attempt: fails what waits to be sent and raises the close notification once.
    void Finish(uint64_t current, int code, const std::string& reason) {
        if (current != attempt || closeReported) {
            return;
        }
        // Set first, so that a later path to this point returns above. `Close` waits for this
        // flag, and `Settle` below wakes it, so that `Close` may return before `onClose` has run.
        closeReported = true;
        opened = false;
        FailOutgoing();
        Settle(false);
        Raise([&] {
            if (onClose) {
                onClose(code, reason);
            }
        });
    }

    // Includes the message being written, which is still at the front. When that write's own
    // handler runs later, it finds the queue empty or the attempt outdated and returns, so the
    // completion is not called twice.
    void FailOutgoing() {
        auto failed = std::move(outgoing);
        outgoing.clear();
        writing = false;
        for (auto& message : failed) {
            if (message.completion) {
                Raise([&] { message.completion(false); });
            }
        }
    }

    void DropStream(int code, const std::string& reason) {
        if (!std::holds_alternative<std::monostate>(stream)) {
            // Closing the socket makes the pending operations end with an error; their handlers
            // run later, from the queue.
            WithStream([](auto& ws) { beast::get_lowest_layer(ws).close(); });
            Finish(attempt, code, reason);
        }
        // The stream's handlers still to run hold this connection, not the stream, so it may go only after them.
        asio::post(io, [self = shared_from_this(), old = std::move(stream)]() mutable { old = std::monostate{}; });
        // A moved-from variant keeps its alternative with an empty pointer, which `WithStream`
        // would dereference.
        stream = std::monostate{};
    }

    // Nothing is queued ahead of the opening: a message sent while still connecting or already
    // closing gets false at once.
    void Send(Outgoing message) {
        if (!opened || closing) {
            if (message.completion) {
                Raise([&] { message.completion(false); });
            }
            return;
        }
        outgoing.push_back(std::move(message));
        WriteNext();
    }

    void WriteNext() {
        if (writing || outgoing.empty() || !opened) {
            return;
        }
        // Beast allows one write at a time, so the next message waits until this one's handler
        // clears the flag.
        writing = true;
        const uint64_t current = attempt;
        WithStream([&](auto& ws) {
            ws.text(true);
            ws.async_write(asio::buffer(outgoing.front().text),
                           [self = shared_from_this(), current](beast::error_code error, size_t) {
                               if (current != self->attempt || self->outgoing.empty()) {
                                   return;
                               }
                               Outgoing sent = std::move(self->outgoing.front());
                               self->outgoing.pop_front();
                               self->writing = false;
                               if (sent.completion) {
                                   self->Raise([&] { sent.completion(!error); });
                               }
                               // After a failed write the rest stays queued until the attempt ends
                               // and `FailOutgoing` answers it.
                               if (!error) {
                                   self->WriteNext();
                               }
                           });
        });
    }

    void BeginClose(int code, const std::string& reason) {
        askedCode = code;
        askedReason = reason;
        if (closeReported) {
            return;
        }
        // The caller has cleared this already, but an opening handled before this step may have
        // raised it again.
        alive = false;
        if (!opened) {
            // Still connecting: there is nobody to say goodbye to.
            closing = true;
            // The drop keeps the attempt number, so the cancelled step still counts as current
            // when it ends. With `closing` raised beforehand, `Fail` stays silent about it.
            DropStream(code, reason);
            return;
        }
        if (closing) {
            return;
        }
        closing = true;
        const uint64_t current = attempt;
        // A code that may not be sent goes out as 1000, while `onClose` still gets the asked one,
        // such as 1006. A control frame holds 125 bytes, of which the code takes two, leaving 123
        // for the reason.
        const websocket::close_reason sent(static_cast<websocket::close_code>(MaySend(code) ? code : NormalClosure),
                                           reason.substr(0, 123));
        WithStream([&](auto& ws) {
            ws.async_close(sent, [self = shared_from_this(), current](beast::error_code) {
                self->Finish(current, self->askedCode.value_or(NormalClosure), self->askedReason);
            });
        });
    }

    void Ping(uint64_t& pongsBefore, bool& sent) {
        if (!opened || closing) {
            return;
        }
        {
            std::lock_guard lock(stateLock);
            pongsBefore = pongCount;
        }
        sent = true;
        if (pinging) {
            return;
        }
        pinging = true;
        const uint64_t current = attempt;
        WithStream([&](auto& ws) {
            ws.async_ping({}, [self = shared_from_this(), current](beast::error_code) {
                // Only the same attempt's ping may clear the flag; `BeginConnect` has reset it for
                // a newer stream, which may have a ping of its own under way.
                if (self->attempt == current) {
                    self->pinging = false;
                }
            });
        });
    }

    void Shutdown() {
        // Once the stream is gone and nothing waits, the thread runs out of work and ends.
        asio::post(io, [self = shared_from_this()] {
            // With both flags raised the drop notifies nobody, and the new attempt number silences
            // the steps still queued. Messages not yet written are discarded without calling their
            // completions.
            self->closing = true;
            self->closeReported = true;
            self->DropStream(AbnormalClosure, "");
            ++self->attempt;
            self->outgoing.clear();
            self->work.reset();
        });
        if (OnNetworkThread()) {
            // Called from a handler: a thread cannot join itself, so it is let go and finishes
            // through the reference it holds.
            thread.detach();
        } else if (thread.joinable()) {
            thread.join();
        }
    }

    /// Runs `step` on the network thread and waits up to `seconds` until `done` holds, the count of settled states
    /// having been noted before the step.
    template <class Step, class Done>
    bool WaitFor(Step step, Done done, float seconds) {
        uint64_t before = 0;
        {
            std::lock_guard lock(stateLock);
            // Noted before the step is posted, since the step might settle before this thread
            // begins to wait. With 3 noted here, an opening raises the count to 4 and `before`
            // still tells the two apart.
            before = settledCount;
        }
        // The step is copied into the queue because it may run after the wait has timed out.
        asio::post(io, [self = shared_from_this(), step] { step(*self); });
        // Waiting here would block the very thread that has to run the step.
        if (OnNetworkThread()) {
            return false;
        }
        std::unique_lock lock(stateLock);
        return stateChanged.wait_for(lock, Milliseconds(seconds), [&] { return done(before); });
    }
};

WebSocket::WebSocket(const std::string& url) : _connection(std::make_shared<Connection>()) {
    const auto parsed = engine::Url::Parse(url);
    if (!parsed || (parsed->scheme != "ws" && parsed->scheme != "wss")) {
        throw Error("Not a WebSocket address: {}", url);
    }
    _connection->url = url;
    _connection->parsed = *parsed;
    _connection->secure = parsed->scheme == "wss";
    // Comes after the address is accepted: a constructor that throws runs no destructor, so a
    // thread started earlier would never be shut down.
    _connection->Start();
}

WebSocket::~WebSocket() {
    _connection->Shutdown();
}

const std::string& WebSocket::Url() const {
    return _connection->url;
}

void WebSocket::OnOpen(OpenHandler handler) {
    std::lock_guard lock(_connection->handlersLock);
    _connection->onOpen = std::move(handler);
}

void WebSocket::OnMessage(MessageHandler handler) {
    std::lock_guard lock(_connection->handlersLock);
    _connection->onMessage = std::move(handler);
}

void WebSocket::OnClose(CloseHandler handler) {
    std::lock_guard lock(_connection->handlersLock);
    _connection->onClose = std::move(handler);
}

void WebSocket::OnError(ErrorHandler handler) {
    std::lock_guard lock(_connection->handlersLock);
    _connection->onError = std::move(handler);
}

void WebSocket::ClearHandlers() {
    // From another thread this waits for a running notification to end, and afterwards none of the
    // four is called. Completions of `SendAsync` are not affected.
    std::lock_guard lock(_connection->handlersLock);
    _connection->onOpen = {};
    _connection->onMessage = {};
    _connection->onClose = {};
    _connection->onError = {};
}

void WebSocket::SetCertificateCheck(CertificateCheck check) {
    // Settings go through the same queue as `ConnectAsync`, so one made before it applies to that
    // connection, and one made later to the next.
    asio::post(_connection->io, [connection = _connection, check = std::move(check)]() mutable {
        connection->certificateCheck = std::move(check);
    });
}

void WebSocket::SetNoDelay(bool noDelay) {
    asio::post(_connection->io, [connection = _connection, noDelay] { connection->noDelay = noDelay; });
}

void WebSocket::SetWaitTime(float seconds) {
    asio::post(_connection->io, [connection = _connection, seconds] { connection->waitSeconds = seconds; });
}

void WebSocket::SetConnectTimeout(float seconds) {
    asio::post(_connection->io, [connection = _connection, seconds] { connection->connectSeconds = seconds; });
}

void WebSocket::ConnectAsync() {
    asio::post(_connection->io, [connection = _connection] { connection->BeginConnect(); });
}

bool WebSocket::Connect() {
    auto& connection = *_connection;
    // With the default of 12 s this waits up to 13 s, so that after a quick look-up the stream's
    // own deadline ends the attempt first.
    connection.WaitFor([](Connection& self) { self.BeginConnect(); },
                       [&](uint64_t before) { return connection.settledCount > before; },
                       connection.connectSeconds + 1);
    return IsAlive();
}

void WebSocket::SendAsync(std::string text, SendCompletion completion) {
    asio::post(_connection->io,
               [connection = _connection, text = std::move(text), completion = std::move(completion)]() mutable {
                   connection->Send({std::move(text), std::move(completion)});
               });
}

void WebSocket::CloseAsync(int code, const std::string& reason) {
    // Cleared on the calling thread, so `IsAlive` turns false at once and not only when the close
    // is processed.
    _connection->alive = false;
    asio::post(_connection->io, [connection = _connection, code, reason] { connection->BeginClose(code, reason); });
}

void WebSocket::Close(int code, const std::string& reason) {
    auto& connection = *_connection;
    connection.alive = false;
    const bool closed =
        connection.WaitFor([code, reason](Connection& self) { self.BeginClose(code, reason); },
                           [&](uint64_t) { return connection.closeReported.load(); }, connection.waitSeconds);
    // The peer did not finish the closing handshake in time, or the call came from a handler. The
    // drop is queued behind `BeginClose` and reports the close itself unless that has happened by
    // then.
    if (!closed) {
        asio::post(connection.io, [connection = _connection] {
            connection->closing = true;
            connection->DropStream(connection->askedCode.value_or(NormalClosure), connection->askedReason);
        });
    }
}

bool WebSocket::Ping() {
    auto& connection = *_connection;
    if (!connection.alive || connection.OnNetworkThread()) {
        return false;
    }
    // Shared rather than local, because the posted step may run after this call has timed out and
    // returned.
    auto pongsBefore = std::make_shared<uint64_t>(0);
    auto sent = std::make_shared<bool>(false);
    auto posted = std::make_shared<bool>(false);
    asio::post(connection.io, [connection = _connection, pongsBefore, sent, posted] {
        connection->Ping(*pongsBefore, *sent);
        {
            std::lock_guard lock(connection->stateLock);
            *posted = true;
        }
        connection->stateChanged.notify_all();
    });
    std::unique_lock lock(connection.stateLock);
    // `posted` is tested first: it is raised under the lock after the other two are written, so
    // they are read only when complete. With 4 pongs counted at the start, the fifth ends the
    // wait.
    return connection.stateChanged.wait_for(lock, Milliseconds(connection.waitSeconds),
                                            [&] { return *posted && *sent && connection.pongCount > *pongsBefore; });
}

bool WebSocket::IsAlive() const {
    return _connection->alive;
}

bool WebSocket::Reconnect() {
    // With the default times this can block for 2 s and then 13 s. From a handler neither part
    // waits: the close and the new connection are queued in order, and the result is false.
    Close(NormalClosure, "");
    return Connect();
}

}  // namespace engine
